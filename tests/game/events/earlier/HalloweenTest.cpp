// The earlier Halloween screen on the real game scene and its template: the
// dice walk on the manual clock, the stages' stars and the boss countdown,
// entering a fight, the boss ranking's pages and short list, and the
// exchange's requirement rows.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/VienChinh.h"
#include "game/events/earlier/MenuEventHalloween.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "tests/game/events/earlier/SceneScreen.h"

namespace game::earliertest {
namespace {

using earlier::MenuEventHalloween;
using engine::ChildAt;
using engine::SceneObject;
using nlohmann::json;

// Plays the server to the Halloween screen: small builders make the JSON answers, and the tests
// answer requests by a part of their path, press scene buttons, step the clock and read back
// sprites, texts and positions. When a test starts, two requests are already pending, the load and
// the ranking's short list, so most begin with Load() and the ranking tests also settle the short
// list. The default answer is shared, and its star counts, bingo and start cell are the numbers
// that the later expectations build on.
json Stars(std::vector<int> stars) {
  json map = json::array();
  for (int s : stars) map.push_back({{"sao", std::to_string(s)}});
  return map;
}

// A load answer; `over` replaces top-level keys, `boss` members of "boss".
json LoadAnswer(const json& over = json::object(), const json& boss = json::object()) {
  // Four of the five stages have stars, which keeps the boss shut by default. Stage 0 with three
  // stars is the conquered one, and the three milestones cover one state each.
  json b = {{"Buffxuyengiap", "10"},
            {"Buffdame", "500"},
            {"Buffchimang", "5"},
            {"Bufftime", "30"},
            {"Map", Stars({3, 2, 1, 0, 2})},
            {"QuaTichLuy", json::array({"duocnhan", "chuaduocnhan", "danhan"})}};
  // A given member replaces the default whole; lists are not merged, so a "Map" override must name
  // all five stages.
  for (auto& [k, v] : boss.items()) b[k] = v;
  // The dice tests count from cell 20 and the exchange test from 40 bingo, so changing these
  // defaults changes their results.
  json a = {{"allNhiemvu", json::array({{{"dalam", "3"}, {"maxnhiemvu", "10"}}})},
            {"ManhDoi", json::array({{{"itemgi", "item"}, {"nameitem", "Vang"}, {"namekey", "VangHalloween"}}})},
            {"boss", b},
            {"timemoboss", "0"},
            {"timetop", "Xếp hạng theo thời gian"},
            {"thongbao", "Chào mừng"},
            {"bingo", "40"},
            {"diemquayden", "20"}};
  // Applied last, so a "boss" key in `over` would also discard what the second argument set.
  for (auto& [k, v] : over.items()) a[k] = v;
  return a;
}

// Row i gets the id "p" + i and the key firstKey + 10 * i: Rows(4) has the keys 100 to 130, and
// Rows(6, 160) has 160 to 210. The keys are numbers, unlike the text in "time".
json Rows(int n, int firstKey = 100) {
  json rows = json::array();
  for (int i = 0; i < n; ++i)
    rows.push_back({{"idobject", "p" + std::to_string(i)},
                    {"Toc", "Lua"},
                    {"Name", "Người " + std::to_string(i)},
                    {"time", std::to_string(i) + " giây"},
                    {"timetop", firstKey + 10 * i}});
  return rows;
}

// Names the board's parts by their child paths, so a change to the template's child order has to
// be followed here.
class Halloween : public SceneScreen<MenuEventHalloween> {
 protected:
  void Load(const json& a = LoadAnswer()) { AnswerGet("GetDataEvent", a); }
  SceneObject* Marker() { return At({0, 3}); }
  SceneObject* Cell(int i) { return At({0, 0, i}); }
  // The cell the marker stands on (its position with the 0.09 lift), or -1.
  int MarkerCell() {
    // Works from positions on the scene rather than from quayden, so the tests check what the
    // player sees apart from the screen's own counter.
    const engine::Vec3 m = Marker()->position();
    for (int i = 0; i < At({0, 0})->ChildCount(); ++i) {
      const engine::Vec3 c = Cell(i)->position();
      if (std::abs(c.x - m.x) < 1e-3f && std::abs(c.y + 0.09f - m.y) < 1e-3f) return i;
    }
    return -1;
  }
  bool RollOn() { return Interactable(screen->btnquay.Get()); }
};

// ---- the load and going home -----------------------------------------------------------------

TEST_F(Halloween, AFailedLoadHidesTheScreenWithoutGoingHome) {
  // Switched on first, so that finding it off afterwards shows the failed load did it.
  CrGame::ins->menulogin->SetActive(true);
  FailGet("/GetDataEvent/");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi khi tải dữ liệu."});
  EXPECT_FALSE(CrGame::ins->menulogin->activeSelf());
  EXPECT_FALSE(screen->sceneObject()->activeSelf());
  // Unlike going home, which destroys the menu, a failed load only hides it.
  EXPECT_NE(AllMenu::ins->Cached(MenuEventHalloween::kMenu), nullptr) << "kept in the menu cache";
  EXPECT_FALSE(At({0})->activeSelf()) << "the board page shows only after a load";
}

TEST_F(Halloween, GoingHomePutsTheGiftButtonBackAndTheCameraOnTheIsland) {
  // Taken before the load, so the test has the island whose position the camera must return to.
  SceneObject* island = IslandOnShow();
  Load();
  // Found by tag because its parent changes during the test: first the board page, at the end the
  // arena's GiaoDien.
  SceneObject* gift = SceneObject::FindWithTag("hopqua");
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->parent(), At({0}));
  EXPECT_TRUE(At({0})->activeSelf());
  engine::Ref<SceneObject> menu(screen->sceneObject());
  Press(At({0})->FindChild("btnVeNha"));
  EXPECT_FALSE(menu);
  SceneObject* camera = SceneObject::FindWithTag("MainCamera");
  EXPECT_EQ(camera->position().x, island->position().x);
  EXPECT_EQ(camera->position().y, island->position().y);
  // Only x and y follow the island; z is the camera's own fixed depth.
  EXPECT_EQ(camera->position().z, -10);
  EXPECT_TRUE(island->activeSelf());
  EXPECT_TRUE(CrGame::ins->giaodien->activeSelf());
  LoiDai* arena = NetworkManager::ins->loidai.As<LoiDai>().Get();
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(gift->parent(), arena->GiaoDien.Get());
}

// ---- the dice ------------------------------------------------------------------------------

TEST_F(Halloween, ARollWalksTheFaceStepsRoundTheLoopThenTheBonusCellAndGivesTheButtonBack) {
  Load();  // "diemquayden" 20: on cell 20, the next step onto 21
  ASSERT_EQ(MarkerCell(), 20);
  // quayden holds the cell the next step goes to, one ahead of the marker: 21 while it stands on
  // 20.
  ASSERT_EQ(screen->quayden, 21);
  Press(screen->btnquay.Get());
  // The button is off before any answer arrives, so a second roll cannot start while the first is
  // pending.
  EXPECT_FALSE(RollOn());
  AnswerGet("TungXucXac", {{"status", "ok"}, {"xucxac", "4"}, {"thongbao", "Bạn đi 4 bước"}, {"bingo", "41"},
                           {"randombingo", "2"}});
  // The texts change with the answer itself; the marker moves later, on the clock.
  EXPECT_EQ(TextOf(At({0, 4, 2})), "41");
  EXPECT_EQ(TextOf(At({0, 11, 1})), "Bạn đi 4 bước");
  EXPECT_EQ(TextOf(At({0, 4, 3, 0})), "+1");
  // Step k at 1.05 + 0.2 k s after the answer: cells 21, 22, 1, 2.
  const std::vector<int> walk = {21, 22, 1, 2};
  // StepSeconds takes a span, so `now` keeps the time passed since the answer.
  double now = 0;
  for (int k = 1; k <= 4; ++k) {
    const double at = 1.05 + 0.2 * k;
    // Each step is bracketed by 0.05 s on both sides. Step 1 is due at 1.05 + 0.2 = 1.25 s, so the
    // marker is read at 1.20 s and 1.30 s; step 2, due at 1.45 s, is read at 1.40 s and 1.50 s.
    h.StepSeconds(at - 0.05 - now);
    EXPECT_EQ(MarkerCell(), k == 1 ? 20 : walk[k - 2]) << "before step " << k;
    h.StepSeconds(0.1);
    now = at + 0.05;
    EXPECT_EQ(MarkerCell(), walk[k - 1]) << "step " << k;
  }
  EXPECT_EQ(SpriteOf(At({0, 2})), "4");
  // The walk ended on cell 2, so the next roll starts with 3.
  EXPECT_EQ(screen->quayden, 3);
  // 0.2 s after the last step: bonus cell 23 + 2 and its points.
  h.StepSeconds(1.05 + 0.8 + 0.2 + 0.05 - now);
  // The last step falls at 1.85 s and the bonus at 2.05 s; the clock now stands at 2.10 s. Cells
  // from 23 on lie outside the loop, so "randombingo" 2 means cell 25.
  EXPECT_EQ(MarkerCell(), 25);
  // The expected points are read from the cell's own label, so the test holds no copy of the
  // template's number.
  EXPECT_EQ(TextOf(At({0, 4, 3, 0})), "+" + TextOf(ChildAt(Cell(25), 1)));
  EXPECT_FALSE(RollOn());
  // Brings the clock to 2.40 s, past the button's return at 2.05 + 0.3 = 2.35 s.
  h.StepSeconds(0.3);
  EXPECT_TRUE(RollOn()) << "0.3 s after the bonus";
}

TEST_F(Halloween, FromTheLastCellTheNextRollStepsOntoCellOne) {
  Load(LoadAnswer({{"diemquayden", "22"}}));
  EXPECT_EQ(MarkerCell(), 22);
  Press(screen->btnquay.Get());
  // An empty "randombingo" stands for a roll without a bonus cell.
  AnswerGet("TungXucXac", {{"status", "ok"}, {"xucxac", "1"}, {"bingo", "41"}, {"randombingo", ""}});
  // Just past the one step of this roll, due at 1.25 s.
  h.StepSeconds(1.3);
  EXPECT_EQ(MarkerCell(), 1);
  EXPECT_EQ(screen->quayden, 2);
}

// Covers both ways a roll can come to nothing, a failed transfer and a refusal by the server. The
// second press also shows that the returned button really sends again.
TEST_F(Halloween, AFailedOrRefusedRollGivesTheButtonBack) {
  Load();
  Press(screen->btnquay.Get());
  FailGet("/TungXucXac/");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi"});
  EXPECT_TRUE(RollOn());
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());
  Press(screen->btnquay.Get());
  AnswerGet("TungXucXac", {{"status", "Hết lượt tung"}});
  // The first notice may still be listed, since no time has passed, so only the newest is
  // compared.
  EXPECT_EQ(Notices().back(), "Hết lượt tung");
  EXPECT_TRUE(RollOn());
  EXPECT_EQ(MarkerCell(), 20) << "nothing walked";
}

TEST_F(Halloween, BadBoardAnswersAreSkipped) {
  Load(LoadAnswer({{"diemquayden", "40"}}));
  EXPECT_EQ(screen->quayden, 1) << "a cell outside the board leaves the board as it was";
  Press(screen->btnquay.Get());
  // The status is ok, but both the face and the bonus are out of range, so the values themselves
  // must be checked.
  AnswerGet("TungXucXac", {{"status", "ok"}, {"xucxac", "9"}, {"bingo", "41"}, {"randombingo", "7"}});
  // A first step would fall at 1.25 s, so after 3 s any walk would show in quayden.
  h.StepSeconds(3);
  EXPECT_EQ(screen->quayden, 1) << "a face without a sprite walks nowhere";
  EXPECT_TRUE(RollOn());
}

// ---- stars and the boss countdown ------------------------------------------------------------

TEST_F(Halloween, FiveStarredStagesOpenTheBossAndStartTheCountdown) {
  // "timemoboss" counts in minutes: 1.5 gives a countdown of 90 s. The stars add up to 3 + 3 + 1 +
  // 2 + 3 = 12.
  Load(LoadAnswer({{"timemoboss", "1.5"}}, {{"Map", Stars({3, 3, 1, 2, 3})}}));
  EXPECT_EQ(TextOf(At({4, 2, 0, 0})), "12");
  // 12 of the 15 stars that five stages of three can give: 12 / 15 = 0.8.
  EXPECT_FLOAT_EQ(ChildAt(At({4, 2, 1}), 0)->GetComponent<engine::Image>()->fillAmount, 0.8f);
  // The boss follows the five stages, which are children 0 to 4.
  SceneObject* boss = At({4, 0, 5});
  EXPECT_TRUE(boss->GetComponent<engine::Button>()->enabled());
  EXPECT_FALSE(ChildAt(boss, 1)->activeSelf()) << "the lock";
  // Stage 2 has one star, so its first is lit and its second stays dark.
  EXPECT_EQ(SpriteOf(At({4, 0, 2, 0})), "SaoSang");
  EXPECT_EQ(SpriteOf(At({4, 0, 2, 1})), "SaoToi");
  EXPECT_TRUE(screen->timerIsRunning);
  SceneObject* fight = ChildAt(screen->txttimedemnguoc->parent(), 2);
  EXPECT_FALSE(Interactable(fight));
  h.Step();
  // One frame has already gone from the 90 s, and the text still reads 1:30 because TimeText shows
  // one second more.
  EXPECT_EQ(TextOf(screen->txttimedemnguoc.Get()), "0:1:30");
  // Still short of 90 s in all; the further second below passes the end and opens the fight.
  h.StepSeconds(89.5);
  EXPECT_FALSE(Interactable(fight));
  h.StepSeconds(1);
  EXPECT_TRUE(Interactable(fight));
  EXPECT_FALSE(screen->timerIsRunning);
}

TEST_F(Halloween, FourStarredStagesLeaveTheBossShut) {
  // Eleven stars, yet stage 2 has none. What opens the boss is a star on each of the five stages,
  // not the total: in the boss fight test five stages with one star each are enough.
  Load(LoadAnswer({{"timemoboss", "1.5"}}, {{"Map", Stars({3, 3, 0, 2, 3})}}));
  EXPECT_FALSE(At({4, 0, 5})->GetComponent<engine::Button>()->enabled());
  EXPECT_TRUE(At({4, 0, 5, 1})->activeSelf());
  EXPECT_FALSE(screen->timerIsRunning);
  EXPECT_EQ(TextOf(At({4, 2, 0, 0})), "11");
}

TEST_F(Halloween, TheCountdownReadsHoursMinutesSecondsOfOneSecondMore) {
  // 3725 + 1 = 3726 s, which is 1 h, 2 min and 6 s. The parts are not padded with zeros, and the
  // added second carries over: 59 reads as a full minute.
  EXPECT_EQ(MenuEventHalloween::TimeText(3725), "1:2:6");
  EXPECT_EQ(MenuEventHalloween::TimeText(59), "0:1:0");
  EXPECT_EQ(MenuEventHalloween::TimeText(0), "0:0:1");
}

// The default answer puts milestone 0 in the claimable state, 1 in the one not yet reached and 2
// in the claimed one. Child 1 of a milestone is its claim button and child 2 the "Đã nhận" label.
TEST_F(Halloween, MilestonesFollowTheirStates) {
  Load();
  SceneObject* track = At({4, 2, 2});
  EXPECT_EQ(SpriteOf(ChildAt(track, {0, 0})), screen->sprirehopquaduocnhan->name());
  EXPECT_TRUE(ChildAt(track, {0, 1})->activeSelf());
  EXPECT_FALSE(ChildAt(track, {0, 2})->activeSelf());
  EXPECT_EQ(SpriteOf(ChildAt(track, {0, 3})), screen->sprite2->name());
  EXPECT_EQ(SpriteOf(ChildAt(track, {1, 3})), screen->sprite1->name());
  EXPECT_TRUE(ChildAt(track, {2, 2})->activeSelf());
  EXPECT_EQ(TextOf(ChildAt(track, {2, 2})), "Đã nhận");
  Press(ChildAt(track, {0, 1}));
  ASSERT_EQ(UrlsWith("/NhanQuaTichLuy/taikhoan/acc-1/qua/0").size(), 1u);
  AnswerGet("NhanQuaTichLuy", {{"status", "ok"}});
  // A successful claim swaps the button for the label in place, without a new load.
  EXPECT_FALSE(ChildAt(track, {0, 1})->activeSelf());
  EXPECT_EQ(TextOf(ChildAt(track, {0, 2})), "Đã nhận");
  EXPECT_EQ(SpriteOf(ChildAt(track, {0, 0})), screen->sprirehopquaduocnhan->name()) << "the box stays";
}

// ---- entering a fight -----------------------------------------------------------------------

TEST_F(Halloween, AConqueredStageSendsNothing) {
  Load();
  // Stage 0 has all three stars in the default answer.
  Press(At({4, 0, 0}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Bạn đã chinh phục ải này!"});
  EXPECT_EQ(AllMenu::ins->Cached("MenuXacNhan"), nullptr);
  EXPECT_TRUE(UrlsWith("/LoadMap/").empty());
}

TEST_F(Halloween, TheConfirmedStageStartsTheFightWithTheMapAlone) {
  Load();
  VienChinh& stage = *VienChinh::vienchinh;
  SceneObject* pressed = At({4, 0, 2});
  Press(pressed);
  // The map's name is stored at the press, before the player confirms, and it is the pressed
  // object's own name.
  EXPECT_EQ(stage.nameMapvao, pressed->name());
  engine::Ref<SceneObject> dialog(AllMenu::ins->Cached("MenuXacNhan"));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(TextOf(dialog->FindChild("txtThongBao")), "Bạn muốn tấn công " + TextOf(ChildAt(pressed, 3)) + "?");
  // Clears what was sent earlier, so the count below covers this fight alone.
  net.socket().ClearEmits();
  Press(dialog->FindChild("btnChon"));
  ASSERT_EQ(UrlsWith("/LoadMap/taikhoan/acc-1/namemap/" + pressed->name()).size(), 1u);
  EXPECT_TRUE(CrGame::ins->panelLoadDao->activeSelf());
  auto id = OpenGet("/LoadMap/");
  ASSERT_TRUE(id);
  ASSERT_TRUE(net.http().Answer(*id, "ok"));
  h.Step();
  const auto asks = net.socket().EmitsOf("DoiHinhDanh");
  ASSERT_EQ(asks.size(), 1u);
  // dump() puts the name in quotes, so the payload is a JSON string and not an object with fields.
  EXPECT_EQ(asks[0].data, json(pressed->name()).dump()) << "the map alone, as a string";
  EXPECT_EQ(stage.chedodau, CheDoDau::Halloween);
  // The fight takes over in the same step that hides this screen, so both sides of the change are
  // checked together.
  EXPECT_TRUE(stage.enabled());
  auto* bg = stage.MapVienChinh->Child(0)->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(bg != nullptr && bg->sprite);
  EXPECT_EQ(bg->sprite->name(), "BGTinhVan");
  EXPECT_FALSE(screen->sceneObject()->activeSelf());
  EXPECT_FALSE(dialog) << "destroyed in the step of the answer";
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());
}

TEST_F(Halloween, AFailedFightRequestKeepsTheDialogAndTheNextOkSendsOne) {
  Load();
  // Stage 3 has no stars, so it can be attacked and brings up the dialog.
  Press(At({4, 0, 3}));
  engine::Ref<SceneObject> dialog(AllMenu::ins->Cached("MenuXacNhan"));
  ASSERT_TRUE(dialog);
  Press(dialog->FindChild("btnChon"));
  FailGet("/LoadMap/");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi khi tải dữ liệu."});
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());
  // The template closes the dialog on OK; the player asks again.
  Press(At({4, 0, 3}));
  ASSERT_TRUE(AllMenu::ins->Cached("MenuXacNhan"));
  Press(AllMenu::ins->Cached("MenuXacNhan")->FindChild("btnChon"));
  // Two in all, one for each OK. If the first dialog's handler were still attached, the second OK
  // would send a third.
  EXPECT_EQ(UrlsWith("/LoadMap/").size(), 2u) << "one request per OK";
  // Any body other than "ok" is a refusal here: its text becomes the notice, nothing goes out on
  // the socket and the screen stays.
  AnswerBody("/LoadMap/", "Hết lượt đánh");
  EXPECT_EQ(Notices().back(), "Hết lượt đánh");
  EXPECT_TRUE(net.socket().EmitsOf("DoiHinhDanh").empty());
  EXPECT_TRUE(screen->sceneObject()->activeSelf());
}

TEST_F(Halloween, TheBossFightAsksForTheBossMap) {
  // One star per stage opens the boss, and the default "timemoboss" of 0 leaves no countdown to
  // wait for.
  Load(LoadAnswer({}, {{"Map", Stars({1, 1, 1, 1, 1})}}));
  Press(At({4, 0, 5}));
  EXPECT_TRUE(At({5})->activeSelf());
  // The same button that the countdown test finds locked, reached through the parent of the timer
  // text.
  Press(ChildAt(screen->txttimedemnguoc->parent(), 2));
  EXPECT_EQ(VienChinh::vienchinh->nameMapvao, "BossHalloween");
  EXPECT_EQ(UrlsWith("/LoadMap/taikhoan/acc-1/namemap/BossHalloween").size(), 1u);
}

TEST_F(Halloween, TheLineUpButtonOpensTheLineUpMenuOnTheTopLayer) {
  Load();
  Press(At({0, 7}));
  SceneObject* lineup = AllMenu::ins->Cached("MenuDoiHinh");
  ASSERT_NE(lineup, nullptr);
  EXPECT_TRUE(lineup->activeSelf());
  EXPECT_EQ(lineup->parent(), SceneObject::FindWithTag("trencung"));
}

// ---- the boss ranking -------------------------------------------------------------------------

class HalloweenTop : public Halloween {
 protected:
  // Row 0 is kept for the pioneer; ranked players start at row 1.
  SceneObject* Row(int i) { return At({5, 9, 0, 4, 1, i}); }
  // The short list and the ranking page share this path, and the oldest pending request is
  // answered first, so a test has to settle the short list before its page. An empty "idfb" means
  // there is no pioneer.
  void AnswerTop(const json& rows, const json& pioneer = {{"idfb", ""}}) {
    AnswerBody("/GetTop/top/", json{{"alltop", rows}, {"dungsitienphong", pioneer}}.dump());
  }
};

TEST_F(HalloweenTop, AShortPageRanksItsRowsAndDoesNotPageOn) {
  Load();
  screen->OpenMenuTop();
  EXPECT_EQ(UrlsWith("/GetTop/top/0").size(), 2u) << "the short list and this page";
  const auto id = OpenGet("/GetTop/top/0");
  ASSERT_TRUE(id);
  EXPECT_TRUE(net.http().Find(*id)->request.headers.empty()) << "no account, no header";
  AnswerTop(json::array());  // the short list: empty
  AnswerTop(Rows(4));
  // The first three places have badges of their own; from the fourth on they share Top.
  const std::vector<std::string> badges = {screen->Top1->name(), screen->Top2->name(), screen->Top3->name(),
                                           screen->Top->name()};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_TRUE(Row(r)->activeSelf());
    EXPECT_EQ(TextOf(ChildAt(Row(r), 5)), std::to_string(r));
    EXPECT_EQ(SpriteOf(ChildAt(Row(r), 3)), badges[r - 1]);
    // The object carries the player's id as its name.
    EXPECT_EQ(ChildAt(Row(r), 2)->name(), "p" + std::to_string(r - 1));
  }
  EXPECT_FALSE(Row(5)->activeSelf());
  EXPECT_FALSE(Row(0)->activeSelf()) << "no pioneer";
  // Four rows have the keys 100, 110, 120 and 130. The page is not full, so topcuoi ends on the
  // last key while the cursor stays at 0.
  EXPECT_EQ(screen->topcuoi, 130);
  EXPECT_EQ(screen->top, 0);
  // Counts all requests, so paging on from a short page must send nothing whatever.
  const auto sent = net.http().Calls().size();
  screen->sangtrangtop(1);
  EXPECT_EQ(net.http().Calls().size(), sent);
}

TEST_F(HalloweenTop, AFullPageMovesTheCursorToItsSixthKeyAndPagesOn) {
  Load();
  AnswerTop(json::array());  // the short list
  screen->OpenMenuTop();
  // Seven rows for six places: the seventh only shows that there is more to come.
  AnswerTop(Rows(7), {{"idfb", "ban"}, {"idobject", "px"}, {"Toc", "Lua"}, {"Name", "Bạn Thử"}, {"time", "9 giây"}});
  EXPECT_TRUE(Row(6)->activeSelf());
  // The keys run from 100 to 160, and the sixth is 100 + 5 * 10 = 150. The next page is asked for
  // with this cursor.
  EXPECT_EQ(screen->top, 150);
  EXPECT_EQ(screen->topcuoi, 100);
  EXPECT_TRUE(Row(0)->activeSelf());
  EXPECT_EQ(TextOf(ChildAt(Row(0), 3)), "Bạn Thử");
  screen->sangtrangtop(1);
  EXPECT_EQ(UrlsWith("/GetTop/top/150").size(), 1u);
  AnswerTop(Rows(6, 160));
  // Ranks go on across pages: with six rows to a page, row 1 of the second page is 6 + 1 = 7.
  EXPECT_EQ(TextOf(ChildAt(Row(1), 5)), "7");
  EXPECT_EQ(TextOf(ChildAt(Row(6), 5)), "12");
  // The badge follows the rank and not the row, so the first row of this page gets the common one.
  EXPECT_EQ(SpriteOf(ChildAt(Row(1), 3)), screen->Top->name());
  // The second answer names no pioneer, yet the row filled by the first page stays.
  EXPECT_TRUE(Row(0)->activeSelf()) << "the pioneer row kept";
  screen->exitMenuTop();
  EXPECT_FALSE(At({5, 9})->activeSelf());
  screen->OpenMenuTop();
  // The short list, the first opening and this one. Closing the ranking resets the cursor, or this
  // request would carry a later key.
  EXPECT_EQ(UrlsWith("/GetTop/top/0").size(), 3u) << "back to cursor 0";
}

TEST_F(HalloweenTop, TheShortListIsAskedUntilFilledOncePerScreenObjectAndAlwaysFromTheTop) {
  // Hides and shows the same object, so what the screen remembers survives, then steps once so
  // that the new requests go out.
  auto reshow = [this] {
    screen->sceneObject()->SetActive(false);
    screen->sceneObject()->SetActive(true);
    h.Step();
  };
  FailGet("/GetTop/top/");
  EXPECT_TRUE(Notices().empty()) << "a failed short list shows nothing";
  screen->trang = 7;  // the ranking left on a later page
  reshow();
  EXPECT_EQ(UrlsWith("/GetTop/top/0").size(), 2u) << "asked again, from the top";
  // Twelve rows arrive, but the short list takes the first ten.
  AnswerTop(Rows(12));
  EXPECT_EQ(At({5, 7})->ChildCount(), 10);
  EXPECT_EQ(TextOf(ChildAt(At({5, 7, 0}), 2)), "Người 0");
  EXPECT_EQ(ChildAt(At({5, 7, 0}), 1)->name(), "p0");
  reshow();
  // Two sends in all, the failed one and the one that filled the list; the last showing adds none.
  EXPECT_EQ(screen->shortListsSent(), 2);
  EXPECT_EQ(UrlsWith("/GetTop/top/").size(), 2u) << "filled once: not asked again";
}

// ---- the exchange -----------------------------------------------------------------------------

TEST_F(Halloween, ExchangeRowsReadBingoTheGemOfTheBagAndSnowflakes) {
  // The default answer gives the 40 bingo that the first row is measured against.
  Load();
  SceneObject* entry = At({3, 0, 2, 0, 1});
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name(), "VangHalloween");
  Inventory::ins->AddNgoc("ngocdo", 3);
  // Adds the difference to what the bag holds, so it ends up with 7 snowflakes whatever it began
  // with.
  Inventory::ins->AddItem("HoaTuyet", 7 - Inventory::ins->GetItem("HoaTuyet"));
  SceneObject* popup = At({3, 1});
  struct Case {
    json answer;
    std::vector<std::string> rows;  // "" for a hidden row
    bool button;
  };
  // The gem is looked up in two steps: "namengoc" names it, and the key of that name holds the
  // amount needed. An empty amount or name hides the row. A gem the bag lacks counts as 0, so 0/1
  // is red and 0/0 is met. The button is on only when all the shown rows are met.
  const std::vector<Case> cases = {
      {{{"BiNgo", "30"}, {"ngoc", {{"namengoc", "ngocdo"}}}, {"ngocdo", "2"}, {"HoaTuyet", "7"}, {"thongtin", "x"}},
       {"<color=#00ff00ff>40/30</color>", "<color=#00ff00ff>3/2</color>", "<color=#00ff00ff>7/7</color>"},
       true},
      {{{"BiNgo", "50"}, {"ngoc", {{"namengoc", ""}}}, {"HoaTuyet", ""}, {"thongtin", "x"}},
       {"<color=#ff0000ff>40/50</color>", "", ""},
       false},
      {{{"BiNgo", ""}, {"ngoc", {{"namengoc", "ngoclam"}}}, {"ngoclam", "1"}, {"thongtin", "x"}},
       {"", "<color=#ff0000ff>0/1</color>", ""},
       false},
      {{{"BiNgo", ""}, {"ngoc", {{"namengoc", "ngoclam"}}}, {"ngoclam", "0"}, {"thongtin", "x"}},
       {"", "<color=#00ff00ff>0/0</color>", ""},
       true},
  };
  for (const Case& c : cases) {
    // Pressing the entry again asks the server anew, which is why the number of requests below
    // equals the number of cases.
    Press(entry);
    AnswerGet("XemManhDoi", c.answer);
    ASSERT_TRUE(popup->activeSelf());
    for (int k = 0; k < 3; ++k) {
      if (c.rows[k].empty()) {
        EXPECT_FALSE(ChildAt(popup, k)->activeSelf()) << c.answer.dump() << " row " << k;
      } else {
        EXPECT_EQ(TextOf(ChildAt(popup, {k, 0})), c.rows[k]) << c.answer.dump();
      }
    }
    EXPECT_EQ(Interactable(ChildAt(popup, 3)), c.button) << c.answer.dump();
  }
  EXPECT_EQ(UrlsWith("/XemManhDoi/taikhoan/acc-1/namemanh/VangHalloween").size(), cases.size());

  // Relies on the last case leaving the button on, so a new case at the end must do the same.
  Press(ChildAt(popup, 3));
  AnswerBody("/DoiManh/", "Không đủ điểm bingo");
  EXPECT_EQ(Notices().back(), "Không đủ điểm bingo");
  EXPECT_TRUE(popup->activeSelf());
  // A refusal keeps the popup open but leaves the button off, so the test switches it on by hand
  // for the second try.
  EXPECT_FALSE(Interactable(ChildAt(popup, 3)));
  ChildAt(popup, 3)->GetComponent<engine::Selectable>()->interactable = true;
  Press(ChildAt(popup, 3));
  // The whole body "0" is the success answer of this request, and it closes the popup.
  AnswerBody("/DoiManh/", "0");
  EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
}  // namespace game::earliertest
