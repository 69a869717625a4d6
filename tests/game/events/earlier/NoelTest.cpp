// The earlier Christmas screen on the real game scene and its template: the
// sock tree and its hooks, hanging through the confirm, the sock and snow
// milestones, the snow board's cells and the gate, the exchange's rows and
// a refused load.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/earlier/MenuEventNoel.h"
#include "game/net/NetworkManager.h"
#include "game/net/RequestJson.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "tests/game/events/earlier/EarlierGameScene.h"

namespace game::earliertest {
namespace {

using earlier::MenuEventNoel;
using engine::ChildAt;
using engine::SceneObject;
using nlohmann::json;

// Hooks of the given colours; `hung` says which carry a sock.
json Tree(const std::vector<bool>& hung, const std::vector<std::string>& colours = {}) {
  json t = json::array();
  for (std::size_t i = 0; i < hung.size(); ++i) {
    const std::string c = i < colours.size() ? colours[i] : std::vector<std::string>{"tatxanh", "tatvang", "tatdo"}[i % 3];
    t.push_back({{"nametat", c}, {"datreo", hung[i] ? "True" : "False"}});
  }
  return t;
}

json GateAt(const std::string& row, const std::string& cell) { return {{"hangtuyet", row}, {"otuyet", cell}}; }

// A load answer; `event` members replace the defaults.
json LoadAnswer(const json& event = json::object(), const std::string& status = "ok") {
  json e = {{"tatxanh", "3"},
            {"tatvang", "2"},
            {"tatdo", "0"},
            {"keogiangsinh", "25"},
            {"caythong", Tree({true, true, false, false, false})},
            {"solantreotat", "49"},
            {"allNhiemvu", json::array({{{"dalam", "3"}, {"maxnhiemvu", "10"}}})},
            {"QuaTichLuy", json::array({"chuaduocnhan"})},
            {"QuaTichLuyTuyet", json::array({"danhan", "duocnhan", "chuaduocnhan", "duocnhan"})},
            {"ManhDoi", json::array({{{"itemgi", "item"}, {"nameitem", "Vang"}, {"namekey", "VangNoel"}}})},
            {"allOTuyet", json::array({json::array({"damo", "duocmo", "chuamo"})})},
            {"phale", "12"},
            {"aituyet", "8"},
            {"vitricanhcong", GateAt("-1", "-1")}};
  for (auto& [k, v] : event.items()) e[k] = v;
  return {{"status", status}, {"infomotuyet", "Màn 9"}, {"event", e}};
}

class Noel : public EarlierGameScene<MenuEventNoel> {
 protected:
  void Reopen() {
    AllMenu::ins->DestroyMenu(MenuEventNoel::kMenu);
    h.Step();
    Open();
  }
  void Load(const json& a = LoadAnswer()) { AnswerGet("GetDataEvent", a); }
  SceneObject* Hook(int i) { return At({0, 0, 0, i}); }
  SceneObject* Cell(int r, int c) { return At({5, 1, r, c}); }
  SceneObject* Gate() { return At({5, 5}); }
  SceneObject* SockMilestone(int k) { return ChildAt(screen->mocqua.Get(), {1, 0, 0, k}); }
  SceneObject* SnowMilestone(int k) { return ChildAt(screen->contentmocquatuyet.Get(), k); }
  // The live sock on a hook (its child 0), or null.
  static SceneObject* Sock(SceneObject* hook) {
    for (int i = 0; hook != nullptr && i < hook->ChildCount(); ++i)
      if (!hook->Child(i)->isDestroying()) return hook->Child(i);
    return nullptr;
  }
  static bool Pressable(SceneObject* o) {
    auto* b = o->GetComponent<engine::Button>();
    return b != nullptr && b->enabled() && b->interactable;
  }
  // The milestones of a list whose claim button shows.
  static std::set<int> Claimable(SceneObject* list) {
    std::set<int> out;
    for (int k = 0; list != nullptr && k < list->ChildCount(); ++k)
      if (ChildAt(list, {k, 1})->activeSelf()) out.insert(k);
    return out;
  }
  static bool ConfirmUp() {
    SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
    return dialog != nullptr && !dialog->isDestroying() && dialog->activeInHierarchy();
  }

  // Hangs on hook i through its confirm: the text asked, OK, the answer.
  void Hang(int i, const json& answer) {
    Press(Hook(i));
    AnswerBody("/XemTreoTat/", "Treo tất?");
    SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
    ASSERT_NE(dialog, nullptr);
    Press(dialog->FindChild("btnChon"));
    AnswerGet("TreoTat", answer);
  }
};

// ---- the tree ------------------------------------------------------------------------------

TEST_F(Noel, TheTreeHangsTheHungHooksAndOpensOnlyTheHookAfterTheLastHungOne) {
  struct Case {
    std::vector<bool> hung;
    std::set<int> socks, pressable;
  };
  const std::vector<Case> cases = {
      {{true, true, false, false, true}, {0, 1, 4}, {2}},
      {{false, false, false, false, false}, {}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hook 0 hung: " << c.hung[0]);
    screen->LoadCayThong(RequestJson::Parse(Tree(c.hung).dump()).value());
    h.Step();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Sock(Hook(i)) != nullptr, c.socks.contains(i)) << "hook " << i;
      EXPECT_EQ(Pressable(Hook(i)), c.pressable.contains(i)) << "hook " << i;
    }
  }
}

TEST_F(Noel, ALoadColoursTheHooksAndDressesEachSockByItsColour) {
  Load(LoadAnswer({{"caythong", Tree({true, true, true, false}, {"tatdo", "tatxanh", "tatvang", "tatdo"})}}));
  ASSERT_TRUE(At({0})->activeSelf());
  const std::vector<std::string> colours = {"do", "xanh", "vang"};
  for (int i = 0; i < 3; ++i) {
    SceneObject* sock = Sock(Hook(i));
    ASSERT_NE(sock, nullptr) << "hook " << i;
    EXPECT_EQ(SpriteOf(Hook(i)), "nut" + colours[i]);
    EXPECT_EQ(SpriteOf(sock), "keo" + colours[i]);
    EXPECT_EQ(SpriteOf(ChildAt(sock, {0, 0})), "tat" + colours[i]);
    EXPECT_NEAR(sock->position().y, Hook(i)->position().y - 0.2f, 1e-4f);
  }
  EXPECT_EQ(SpriteOf(Hook(3)), "nutdo");
  EXPECT_TRUE(Pressable(Hook(3)));
  EXPECT_EQ(MenuEventNoel::SockOf("nutvang"), "tatvang");
}

TEST_F(Noel, HangingAsksTheConfirmTextForTheHookPictureThenHangsThatColour) {
  Load();  // hooks 0 and 1 hung, hook 2 red; no red socks in stock; 49 socks hung
  Press(Hook(2));
  ASSERT_EQ(UrlsWith("/XemTreoTat/taikhoan/acc-1/nuttreo/nutdo").size(), 1u);
  AnswerBody("/XemTreoTat/", "Bạn muốn treo tất đỏ?");
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog->FindChild("txtThongBao")), "Bạn muốn treo tất đỏ?");
  Press(dialog->FindChild("btnChon"));
  ASSERT_EQ(UrlsWith("/TreoTat/taikhoan/acc-1").size(), 1u);
  EXPECT_EQ(UrlsWith("/TreoTat/taikhoan/acc-1")[0].find("/", UrlsWith("/TreoTat/taikhoan/acc-1")[0].find("acc-1")),
            std::string::npos)
      << "the hanging names neither hook nor colour";
  AnswerGet("TreoTat", {{"status", "ok"}});
  SceneObject* sock = Sock(Hook(2));
  ASSERT_NE(sock, nullptr);
  EXPECT_EQ(SpriteOf(ChildAt(sock, {0, 0})), "tatdo");
  EXPECT_FALSE(Pressable(Hook(2)));
  EXPECT_TRUE(Pressable(Hook(3)));
  EXPECT_EQ(TextOf(At({0, 3, 2, 0})), "0") << "a stock of 0 stays 0";
  EXPECT_EQ(TextOf(ChildAt(screen->mocqua.Get(), {0, 0})), "50");
  EXPECT_FALSE(ConfirmUp());
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());
}

TEST_F(Noel, ARefusedHangingShowsItsStatusAndLeavesTheTree) {
  Load(LoadAnswer({{"caythong", Tree({true, false, false})}}));
  Hang(1, {{"status", "Bạn không còn tất để treo"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Bạn không còn tất để treo"});
  EXPECT_EQ(Sock(Hook(1)), nullptr);
  EXPECT_EQ(TextOf(At({0, 3, 1, 0})), "2");
  EXPECT_EQ(TextOf(ChildAt(screen->mocqua.Get(), {0, 0})), "49");
  EXPECT_FALSE(ConfirmUp());
}

TEST_F(Noel, HangingOnTheLastHookDrawsTheNextTreeWithoutTheOldSocks) {
  const int hooks = At({0, 0, 0})->ChildCount();
  std::vector<bool> all(hooks, true);
  all.back() = false;
  Load(LoadAnswer({{"caythong", Tree(all)}}));
  Hang(hooks - 1, {{"status", "ok"}, {"newcaythong", Tree(std::vector<bool>(hooks, false))}});
  h.Step();
  for (int i = 0; i < hooks; ++i) {
    EXPECT_EQ(Hook(i)->ChildCount(), 0) << "hook " << i;
    EXPECT_EQ(Pressable(Hook(i)), i == 0) << "hook " << i;
  }
  EXPECT_EQ(TextOf(At({0, 3, 1, 0})), "1") << "the yellow sock came out of the stock";
}

TEST_F(Noel, ATreeOrBoardLargerThanTheSceneIsDrawnUpToWhatTheSceneHolds) {
  const int hooks = At({0, 0, 0})->ChildCount();
  json board = json::array();
  for (int r = 0; r < 12; ++r) board.push_back(json(std::vector<std::string>(12, "duocmo")));
  Load(LoadAnswer({{"caythong", Tree(std::vector<bool>(hooks + 4, true))}, {"allOTuyet", board}}));
  ASSERT_TRUE(At({0})->activeSelf()) << "the load went through";
  for (int i = 0; i < hooks; ++i) EXPECT_NE(Sock(Hook(i)), nullptr) << "hook " << i;
  SceneObject* rows = At({5, 1});
  for (int r = 0; r < rows->ChildCount(); ++r)
    for (int c = 0; c < rows->Child(r)->ChildCount(); ++c)
      EXPECT_NE(Cell(r, c)->GetComponent<engine::Button>(), nullptr) << r << "/" << c;
}

TEST_F(Noel, ATreeDrawnTwiceInOneFrameKeepsOnlyTheSecondTreesSocks) {
  Load(LoadAnswer({{"caythong", Tree({true, false})}}));
  screen->LoadCayThong(RequestJson::Parse(Tree({true, false}).dump()).value());
  screen->LoadCayThong(RequestJson::Parse(Tree({false, false}).dump()).value());
  h.Step();
  EXPECT_EQ(Hook(0)->ChildCount(), 0);
}

// ---- milestones ----------------------------------------------------------------------------

TEST_F(Noel, EveryFiftiethSockUpTo2000MakesItsMilestoneClaimable) {
  struct Case {
    std::string before;
    std::set<int> claimable;
    int mark;  // the milestone child that takes the earned mark, -1 none
  };
  const std::vector<Case> cases = {{"49", {0}, 4}, {"99", {1}, 3}, {"2049", {}, -1}, {"50", {}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("socks before: " + c.before);
    Load(LoadAnswer({{"solantreotat", c.before}, {"caythong", Tree({true, false, false})}}));
    screen->DongYTreoTat(1, "tatxanh");
    AnswerGet("TreoTat", {{"status", "ok"}});
    SceneObject* list = ChildAt(screen->mocqua.Get(), {1, 0, 0});
    EXPECT_EQ(Claimable(list), c.claimable);
    for (int k : c.claimable) {
      EXPECT_FALSE(ChildAt(list, {k, 2})->activeSelf());
      EXPECT_EQ(SpriteOf(ChildAt(list, {k, c.mark})), "sprite2");
    }
    Reopen();
  }
}

TEST_F(Noel, TheLoadDrawsTheSnowMilestonesUpToTheFirstOneAhead) {
  Load();  // danhan, duocnhan, chuaduocnhan, duocnhan
  SceneObject* list = screen->contentmocquatuyet.Get();
  EXPECT_EQ(Claimable(list), std::set<int>{1});
  EXPECT_EQ(TextOf(ChildAt(list, {0, 2})), "Đã nhận");
  EXPECT_EQ(SpriteOf(ChildAt(list, {0, 4})), "sprite2");
  EXPECT_EQ(SpriteOf(ChildAt(list, {1, 3})), "sprite2");
  EXPECT_NE(SpriteOf(ChildAt(list, {3, 3})), "sprite2") << "drawing stopped at milestone 2";
  EXPECT_EQ(TextOf(ChildAt(list, {2, 2})), "9") << "threshold texts stay the template's";
  Press(ChildAt(list, {1, 1}));
  ASSERT_EQ(UrlsWith("/NhanQuaTichLuyTuyet/taikhoan/acc-1/qua/1").size(), 1u);
  AnswerGet("NhanQuaTichLuyTuyet", {{"status", "ok"}, {"keogiangsinh", "99"}});
  EXPECT_FALSE(ChildAt(list, {1, 1})->activeSelf());
  EXPECT_EQ(TextOf(ChildAt(list, {1, 2})), "Đã nhận");
  EXPECT_EQ(TextOf(At({0, 4, 0, 0})), "25") << "the snow claim leaves the candy canes";
}

TEST_F(Noel, PassingToTheNinthBoardMakesSnowMilestone2ClaimableAndTheTenthNone) {
  for (const auto& [passed, claimable] : std::vector<std::pair<std::string, std::set<int>>>{{"9", {1, 2}}, {"10", {1}}}) {
    SCOPED_TRACE("boards passed: " + passed);
    Load(LoadAnswer({{"vitricanhcong", GateAt("0", "1")}}));
    ASSERT_TRUE(Gate()->activeSelf());
    Press(Gate());
    AnswerGet("QuaMan", {{"status", "ok"}, {"aituyet", passed}, {"allOTuyet", json::array({json::array({"duocmo"})})}});
    EXPECT_FALSE(Gate()->activeSelf());
    EXPECT_EQ(TextOf(At({5, 3, 0, 0})), passed);
    EXPECT_EQ(Claimable(screen->contentmocquatuyet.Get()), claimable);
    Reopen();
  }
}

// ---- the board and the gate -----------------------------------------------------------------

TEST_F(Noel, TheBoardGivesOpenableCellsAButtonAndTakesItFromTheOthers) {
  Load();  // row 0: opened, openable, not yet
  EXPECT_FALSE(Cell(0, 0)->activeSelf());
  EXPECT_EQ(SpriteOf(Cell(0, 1)), "OTuyetSang");
  ASSERT_NE(Cell(0, 1)->GetComponent<engine::Button>(), nullptr);
  EXPECT_EQ(SpriteOf(Cell(0, 2)), "OTuyetToi");
  EXPECT_EQ(Cell(0, 2)->GetComponent<engine::Button>(), nullptr);
  EXPECT_EQ(SpriteOf(Cell(1, 0)), "OTuyetToi") << "cells the answer leaves out keep their state";

  Press(Cell(0, 1));
  ASSERT_EQ(UrlsWith("/MoOTuyet/taikhoan/acc-1/hangtuyet/0/otuyet/1").size(), 1u);
  EXPECT_TRUE(CrGame::ins->panelLoadDao->activeSelf());
  AnswerGet("MoOTuyet", {{"status", "ok"}, {"allOTuyet", json::array({json::array({"chuamo", "damo", "duocmo"})})},
                         {"infomotuyet", "Còn 3 ô"}, {"vitricanhcong", GateAt("-1", "-1")}});
  h.Step();
  EXPECT_TRUE(Cell(0, 0)->activeSelf());
  EXPECT_EQ(Cell(0, 0)->GetComponent<engine::Button>(), nullptr);
  EXPECT_FALSE(Cell(0, 1)->activeSelf());
  ASSERT_NE(Cell(0, 2)->GetComponent<engine::Button>(), nullptr);
  EXPECT_EQ(TextOf(At({5, 2, 0, 0})), "13");
  EXPECT_EQ(TextOf(At({5, 6})), "Còn 3 ô");
  EXPECT_FALSE(Gate()->activeSelf());
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());

  Press(Cell(0, 2));  // a refusal and a failed transfer leave the board
  AnswerGet("MoOTuyet", {{"status", "Ô tuyết này chưa mở được"}});
  Press(Cell(0, 2));
  FailGet("/MoOTuyet/");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Ô tuyết này chưa mở được", "Lỗi khi tải dữ liệu."}));
  EXPECT_TRUE(Cell(0, 2)->activeSelf());
  EXPECT_EQ(TextOf(At({5, 2, 0, 0})), "13");
}

TEST_F(Noel, TheGateGoesOnItsCellOnlyWhenHiddenAndOnlyOnACellTheBoardHas) {
  Load(LoadAnswer({{"vitricanhcong", GateAt("9", "9")}}));
  EXPECT_FALSE(Gate()->activeSelf()) << "no such cell";
  json open = {{"status", "ok"}, {"allOTuyet", json::array()}, {"vitricanhcong", GateAt("-1", "-1")}};
  Press(Cell(0, 1));
  AnswerGet("MoOTuyet", open);
  EXPECT_FALSE(Gate()->activeSelf()) << "row -1";
  open["vitricanhcong"] = GateAt("0", "2");
  Press(Cell(0, 1));
  AnswerGet("MoOTuyet", open);
  ASSERT_TRUE(Gate()->activeSelf());
  EXPECT_EQ(Gate()->position().x, Cell(0, 2)->position().x);
  EXPECT_EQ(Gate()->position().y, Cell(0, 2)->position().y);
  open["vitricanhcong"] = GateAt("0", "0");
  Press(Cell(0, 1));
  AnswerGet("MoOTuyet", open);
  EXPECT_EQ(Gate()->position().x, Cell(0, 2)->position().x) << "a gate on show stays";
}

// ---- the exchange and the load --------------------------------------------------------------

TEST_F(Noel, TheExchangeRowsCountCanesCrystalsAndTheBagsMedals) {
  Load();
  SceneObject* prize = screen->ContentManh->FindChild("VangNoel");
  ASSERT_NE(prize, nullptr);
  Press(prize);
  ASSERT_EQ(UrlsWith("/XemManhDoi/taikhoan/acc-1/namemanh/VangNoel").size(), 1u);
  AnswerGet("XemManhDoi", {{"keogiangsinh", "20"}, {"phale", ""}, {"HuyChuongDungKhi", "0"}, {"thongtin", "10.000 vàng"}});
  SceneObject* cost = At({3, 1});
  ASSERT_TRUE(cost->activeSelf());
  EXPECT_EQ(TextOf(ChildAt(cost, {0, 0})), "<color=#00ff00ff>25/20</color>");
  EXPECT_FALSE(ChildAt(cost, 1)->activeSelf());
  EXPECT_EQ(TextOf(ChildAt(cost, {2, 0})), "<color=#00ff00ff>0/0</color>");
  EXPECT_TRUE(ChildAt(cost, 3)->GetComponent<engine::Selectable>()->interactable);
  Press(ChildAt(cost, 3));
  AnswerGet("DoiManh", {{"status", "ok"}, {"keogiangsinh", "5"}, {"phale", "12"}});
  EXPECT_FALSE(cost->activeSelf());
  EXPECT_EQ(TextOf(At({0, 4, 0, 0})), "5");
}

TEST_F(Noel, TheGoldButtonOpensTheSummonOnItsOwnPanelAndSendsTheRowsDragon) {
  Load();
  SceneObject* page = At({0});
  Press(page->FindChild("btnRongVang"));
  ASSERT_TRUE(At({1})->activeSelf());
  EXPECT_EQ(At({1, 0, 2})->name(), "vang");
  SceneObject* summon = At({1, 0, 3});
  summon->GetComponent<engine::Selectable>()->interactable = true;  // as with all five parts in the bag
  Press(summon);
  EXPECT_EQ(UrlsWith("/TrieuHoiRongEventTet/taikhoan/acc-1/namerong/vang").size(), 1u);
  EXPECT_FALSE(Interactable(summon));
}

TEST_F(Noel, ALoadWithAnyStatusButOkShowsItAndLeavesTheScreen) {
  engine::Ref<SceneObject> menu(screen->sceneObject());
  Load(LoadAnswer({}, "0"));
  EXPECT_EQ(Notices(), std::vector<std::string>{"0"});
  h.Step();
  EXPECT_FALSE(menu);
  EXPECT_EQ(AllMenu::ins->Cached(MenuEventNoel::kMenu), nullptr);
  EXPECT_TRUE(CrGame::ins->giaodien->activeSelf());
}

}  // namespace
}  // namespace game::earliertest
