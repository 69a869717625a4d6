// The Lunar New Year 2024 screen on its real templates: envelopes and their
// paid confirmation, the firecracker on the manual clock, the coin track and
// the reward reveal, the rock-paper-scissors mini-game and the dragon
// exchange.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/testing/net/FakeHttp.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/GiaoDienThinhRong.h"
#include "game/events/y2024/GiaoDienMiniGameTet2024.h"
#include "game/events/y2024/GiaoDienTuoiCay.h"
#include "game/events/y2024/MenuEventTet2024.h"
#include "game/shell/ThongBaoChon.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/events/y2024/EventRoad.h"

namespace game::y2024test {
namespace {

using engine::SceneObject;
using nlohmann::json;

// A null object or one without a Text gives "<no text>", so a wrong path ends in a readable
// mismatch instead of a crash.
std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// A missing object, a missing Image and an Image without a sprite all give "". An expected ""
// therefore cannot tell these three cases apart.
std::string SpriteName(SceneObject* o) {
  auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  return image != nullptr && image->sprite.get() != nullptr ? image->sprite.get()->name() : "";
}

// Reads the name of the state the Animator is in now. Tests step the clock first and then compare,
// so the result depends on how much time has been stepped.
std::string StateOf(SceneObject* o) {
  auto* a = o != nullptr ? o->GetComponent<engine::Animator>() : nullptr;
  return a != nullptr ? a->GetCurrentStateInfo().name : "<no animator>";
}

// The body that opens the screen. The state sits under "data" here, while the later answers in
// these tests carry the same keys at the top level. By default envelopes 1 and 3 are unpicked, and
// 35 coins lie between milestones 30 and 60.
json Opening(json picked = {true, false, true, false, true, true}) {
  return {{"status", "0"},
          {"allMocDiemGD1", {10, 30, 60}},
          {"data",
           {{"AllLiXiNhan", std::move(picked)}, {"luothailixi", "1"}, {"QuaTichLuyGD1", {"duocnhan", "chuaduocnhan", "chuaduocnhan"}},
            {"DongXu", 35}, {"nhankilan", false}}}};
}

// Kind and amount are the same for every reward; only the picture name and the grade in tuchat
// vary. The grade chooses the frame around the picture, and one without a picture of its own
// leaves the template's frame.
json Reward(const char* name, const char* tuchat) {
  return {{"loaiitem", "ItemEvent"}, {"nameitem", name}, {"txtsoluong", "10"}, {"tuchat", tuchat}};
}

// Base of the fixtures below. It sets up a home whose gift button the event screen can borrow, and
// it gives access to the screen's objects by path. The mini-game and tree fixtures open their
// panels from the screen that Open() returns.
class Tet2024 : public EventRoad {
 protected:
  // The base goes first, because the home is built on its game(). The home must stand before any
  // screen opens, since opening takes the gift button from it.
  void SetUp() override {
    EventRoad::SetUp();
    home = eventstest::MakeGameHome(game(), 1, 0, true);
    eventstest::EnsureMusicPlayer();
    h.Step();
  }

  // Hands the answer straight to ParseData, so opening leaves no request to answer. The checks are
  // EXPECT because a fatal assertion cannot be used in a function that returns a value; callers
  // test for null themselves.
  MenuEventTet2024* Open(const json& answer = Opening()) {
    SceneObject* menu = menus().GetCreateMenu(MenuEventTet2024::kMenu, nullptr, true, 1);
    auto* s = menu != nullptr ? menu->GetComponent<MenuEventTet2024>() : nullptr;
    EXPECT_NE(s, nullptr);
    if (s != nullptr) s->ParseData(RequestJson::Parse(answer.dump()).value());
    h.Step();
    return s;
  }

  // Paths are relative to GiaoDienCayMai, the part of the screen with the tree, the coin track and
  // the buttons that open the other panels.
  SceneObject* Panel(MenuEventTet2024& s, const std::string& path) { return s.sceneObject()->Find("GiaoDienCayMai/" + path); }
  // The child index equals the index in AllLiXiNhan and the number sent as vitrichon, so the order
  // of the children under CayMai matters.
  SceneObject* Envelope(MenuEventTet2024& s, int i) { return Panel(s, "CayMai")->Child(i); }
  SceneObject* EnvelopeButton(MenuEventTet2024& s, int i) { return Envelope(s, i)->Child(0)->Child(0); }
  // The rows stand in the opposite order to the milestones. With three of them, row 2 is milestone
  // 0 (10 coins) and row 0 is milestone 2 (60 coins).
  SceneObject* Row(MenuEventTet2024& s, int r) { return Panel(s, "ScrollViewallMocQua/Viewport/Content")->Child(r); }
  // Null until a question has been asked. Afterwards the dialog may still be cached but inactive,
  // so a check that no question is open has to accept both.
  SceneObject* Confirm() { return menus().Cached("MenuXacNhan"); }

  // Holds the gift button and the HUD it belongs to, so a test can compare where the button hangs
  // before and after the screen closes.
  eventstest::GameHome home;
};

// ---- opening and envelopes ------------------------------------------------------

TEST_F(Tet2024, OpeningBorrowsTheGiftButtonAndDrawsTheTree) {
  MenuEventTet2024* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(MenuEventTet2024::inss.Get(), s);
  // The screen takes over the home's own button, not a copy: the pointers are equal and only the
  // parent changes, from the HUD to the top layer.
  EXPECT_EQ(s->btnHopQua.Get(), home.gift);
  EXPECT_EQ(home.gift->parent(), layer) << "the gift button sits on the top layer";
  EXPECT_EQ(TextOf(Panel(*s, "txtLuotHaiLiXi")), "Bạn có <color=lime>1</color> lượt hái lì xì");
  EXPECT_TRUE(Panel(*s, "KyLan9Sao")->activeSelf());
  EXPECT_EQ(TextOf(Panel(*s, "ScrollViewallMocQua/Header/txtDiem")), "35");

  // Closing has to hand the gift button back before the screen is gone, or the HUD would lose it.
  // From here on s points to a destroyed menu and must not be read.
  s->VeNha();
  h.Step();
  EXPECT_EQ(home.gift->parent(), home.hud) << "back on the HUD";
  EXPECT_EQ(menus().Cached(MenuEventTet2024::kMenu), nullptr);
}

// An envelope shows exactly when its flag is false, and the refresh button shows when no false
// flag is left. An empty list has no false flag either, so it also offers the refresh.
TEST_F(Tet2024, EnvelopesAndTheRefreshFollowThePickedList) {
  struct Case {
    const char* name;
    json picked;
    bool refresh;
  };
  for (const Case& c : {Case{"all picked", {true, true, true, true, true, true}, true},
                        Case{"one left", {true, true, false, true, true, true}, false},
                        Case{"empty list", json::array(), true}}) {
    SCOPED_TRACE(c.name);
    MenuEventTet2024* s = Open(Opening(c.picked));
    ASSERT_NE(s, nullptr);
    // Bounded by the case's own list, so the empty list checks no envelope, only the refresh
    // button below.
    for (int i = 0; i < static_cast<int>(c.picked.size()); ++i)
      EXPECT_EQ(Envelope(*s, i)->activeSelf(), !c.picked[i].get<bool>()) << i;
    EXPECT_EQ(Panel(*s, "btnLamMoi")->activeSelf(), c.refresh);
    // Drops the cached screen, so the next case starts from the template and not from the
    // envelopes this case has hidden.
    menus().DestroyMenu(MenuEventTet2024::kMenu);
    h.Step();
  }
  MenuEventTet2024* s = Open(Opening({true, true, true, true, true, true}));
  Press(Panel(*s, "btnLamMoi"));
  // The refresh answer carries nothing but new flags. Six times false brings the envelopes back
  // and, with unpicked ones present again, hides the button.
  AnswerOf("LamMoiCayMai", {{"status", "ok"}, {"AllLiXiNhan", {false, false, false, false, false, false}}});
  EXPECT_TRUE(Envelope(*s, 0)->activeSelf());
  EXPECT_FALSE(Panel(*s, "btnLamMoi")->activeSelf());
}

// The flag menuxacnhan reads backwards: true means the next pick still has to be confirmed. Pick 3
// goes out with "True", OK repeats 3 with "False", and both a refusal and a cancel set the flag to
// true again, so the following pick asks anew.
TEST_F(Tet2024, APaidPickAsksFirstAndSendsTheStoredEnvelope) {
  MenuEventTet2024* s = Open();
  ASSERT_NE(s, nullptr);
  Press(EnvelopeButton(*s, 3));
  // AnswerOf returns the request it answered, so the sent body can be checked after the answer has
  // already taken effect.
  json sent = AnswerOf("HaiLiXi", {{"status", "menuxacnhan"}, {"message", "Tốn 20 Kim cương?"}});
  EXPECT_EQ(sent["data"], (json{{"vitrichon", "3"}, {"menuxacnhan", "True"}}));
  SceneObject* dialog = Confirm();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_EQ(dialog->parent(), layer);
  auto* chon = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(chon->txtThongBao->text, "Tốn 20 Kim cương?");

  // OK: the stored envelope, confirmed, whatever control was pressed.
  Press(chon->btnChon->sceneObject());
  sent = AnswerOf("HaiLiXi", {{"status", "Không đủ Kim cương"}});
  EXPECT_EQ(sent["data"], (json{{"vitrichon", "3"}, {"menuxacnhan", "False"}}));
  // A status that is neither "ok" nor "menuxacnhan" is itself the message, and it is shown to the
  // player unchanged.
  EXPECT_EQ(Notices().back(), "Không đủ Kim cương");
  EXPECT_TRUE(s->menuxacnhan) << "a refused paid pick ends the confirmation";

  // The next pick is a new, unconfirmed one.
  Press(EnvelopeButton(*s, 1));
  sent = AnswerOf("HaiLiXi", {{"status", "menuxacnhan"}, {"message", "?"}});
  EXPECT_EQ(sent["data"], (json{{"vitrichon", "1"}, {"menuxacnhan", "True"}}));
  // Without the reset on cancel, the pick of envelope 5 below would go out with "False" and count
  // as confirmed although nobody agreed to its price.
  Press(events::FindBelow(Confirm(), "btnHuy"));
  EXPECT_TRUE(s->menuxacnhan) << "cancel resets";
  Press(EnvelopeButton(*s, 5));
  EXPECT_EQ(SentOf("HaiLiXi").back()["data"], (json{{"vitrichon", "5"}, {"menuxacnhan", "True"}}));
}

TEST_F(Tet2024, APickRevealsItsRewardAndRedrawsTheTree) {
  MenuEventTet2024* s = Open();
  ASSERT_NE(s, nullptr);
  Press(EnvelopeButton(*s, 1));
  // Checked before the answer on purpose: the opened look comes from the press alone, not from the
  // server.
  EXPECT_EQ(SpriteName(EnvelopeButton(*s, 1)), "BaoLiXiMo") << "the press look";
  AnswerOf("HaiLiXi", {{"status", "ok"}, {"luothailixi", "0"}, {"allqua", {Reward("DongXu", "khongco")}},
                       {"AllLiXiNhan", {true, true, true, false, true, true}},
                       {"QuaTichLuyGD1", {"danhan", "duocnhan", "chuaduocnhan"}}, {"allMocDiemGD1", {10, 30, 60}},
                       {"DongXu", 55}});
  // The counter and the envelopes follow the answer at once. The reward panel is looked for only
  // after another second on the clock.
  EXPECT_EQ(TextOf(Panel(*s, "txtLuotHaiLiXi")), "Bạn có <color=lime>0</color> lượt hái lì xì");
  EXPECT_FALSE(Envelope(*s, 1)->activeSelf());
  h.StepSeconds(1);
  SceneObject* reveal = s->menuevent["PanelNhanQua"].Get();
  ASSERT_NE(reveal, nullptr);
  EXPECT_EQ(reveal->parent(), s->sceneObject());
  SceneObject* grid = reveal->Find("PhanQua/LuoiQua");
  // One reward gives two children, because index 0 is already taken in the grid. Reward cells
  // start at index 1.
  ASSERT_EQ(grid->ChildCount(), 2);
  SceneObject* cell = grid->Child(1);
  // The first cell sits 0.5 to the left of the grid's origin and 0.6 above it. The tolerance
  // absorbs float rounding in the positions.
  EXPECT_NEAR(cell->position().x, grid->position().x - 0.5f, 1e-4);
  EXPECT_NEAR(cell->position().y, grid->position().y + 0.6f, 1e-4);
  SceneObject* frame = cell->Child(0)->Child(0);
  EXPECT_EQ(SpriteName(frame), "thuong") << "no picture of that grade: the template's frame";
  EXPECT_EQ(SpriteName(frame->Child(0)), "DongXu");
}

// ---- firecracker and coin track --------------------------------------------------

TEST_F(Tet2024, TheFirecrackerRunsOnceAtATimeOnItsClock) {
  MenuEventTet2024* s = Open();
  ASSERT_NE(s, nullptr);
  SceneObject* phao = Panel(*s, "PhaoTet2024");
  // The first press has to clear dotphao itself. If only the answer did, the second press would
  // send another request and set off a second firecracker.
  Press(Panel(*s, "btnDotPhao"));
  Press(Panel(*s, "btnDotPhao"));
  EXPECT_EQ(SentOf("DotPhaoGD1").size(), 1u) << "a second press before the answer";
  AnswerOf("DotPhaoGD1", {{"status", "ok"}, {"allqua", {Reward("XuDoMayMan", "hiem"), Reward("DongXu", "thuong")}},
                          {"QuaTichLuyGD1", {"duocnhan", "duocnhan", "chuaduocnhan"}}, {"allMocDiemGD1", {10, 30, 60}},
                          {"DongXu", 40}});
  EXPECT_EQ(StateOf(phao), "Explose");
  auto* sound = phao->GetComponent<engine::AudioSource>();
  // The answer starts the animation at once, while the sound has its own delay. This check and the
  // one after 0.3 s bracket its start.
  EXPECT_FALSE(sound->isPlaying());
  // The steps add up to 0.3, 2.3 and 7.3 s, each 0.05 s past an event at 0.25, 2.25 and 7.25 s.
  // Changing one of those delays means changing the steps here too.
  h.StepSeconds(0.3);
  EXPECT_TRUE(sound->isPlaying()) << "its sound at 0.25 s";
  EXPECT_FALSE(s->dotphao);
  // count() only looks. The bracket operator of a standard map would add an empty entry for the
  // key and spoil a later count.
  EXPECT_EQ(s->menuevent.count("PanelNhanQua"), 0u);
  h.StepSeconds(2);
  EXPECT_TRUE(s->dotphao) << "ready at 2.25 s";
  // The new coin count and the reveal belong to the moment the firecracker is ready again, not to
  // the arrival of the answer.
  EXPECT_EQ(TextOf(Panel(*s, "ScrollViewallMocQua/Header/txtDiem")), "40");
  EXPECT_NE(s->menuevent["PanelNhanQua"].Get(), nullptr);
  EXPECT_EQ(StateOf(phao), "Explose");
  h.StepSeconds(5);
  EXPECT_EQ(StateOf(phao), "Idlle") << "idle at 7.25 s";

  // No time is stepped after this refusal: there is no explosion to wait for, so dotphao has to be
  // true again right away.
  Press(Panel(*s, "btnDotPhao"));
  AnswerOf("DotPhaoGD1", {{"status", "Hết pháo"}});
  EXPECT_EQ(Notices().back(), "Hết pháo");
  EXPECT_TRUE(s->dotphao) << "a failure readies it at once";
}

// Each bar covers only the stretch from the milestone before it, so with 10, 30 and 60 the lengths
// are 10, 20 and 30. 35 coins fill the first two and (35 - 30) / 30 of the third; 5 coins fill 5 /
// 10 of the first and nothing more.
TEST_F(Tet2024, TheCoinTrackFillsAndClaimsByMilestone) {
  struct Case {
    int coins;
    float fills[3];  // by milestone
  };
  for (const Case& c : {Case{35, {1, 1, 5.0f / 30}}, Case{5, {0.5f, 0, 0}}}) {
    SCOPED_TRACE(c.coins);
    json answer = Opening();
    answer["data"]["DongXu"] = c.coins;
    MenuEventTet2024* s = Open(answer);
    ASSERT_NE(s, nullptr);
    // j counts milestones and 2 - j turns it into the row, because the rows stand in reverse
    // order.
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(Row(*s, 2 - j)->FindChild("Thanh")->GetComponent<engine::Image>()->fillAmount, c.fills[j], 1e-5) << j;
    // Row 1 is the 30-coin milestone. Its claim button stays active in both cases, with 35 coins
    // and with 5.
    EXPECT_TRUE(Row(*s, 1)->FindChild("btnNhan")->activeSelf()) << "a milestone below keeps its claim";
    menus().DestroyMenu(MenuEventTet2024::kMenu);
    h.Step();
  }
  MenuEventTet2024* s = Open();
  // The last row is the first milestone, so the request must carry mocqua "0" and not the row's
  // own index 2.
  Press(Row(*s, 2)->FindChild("btnNhan"));
  json sent = AnswerOf("NhanQuaTichLuyGd1", {{"status", "0"}, {"QuaTichLuyGD1", {"danhan", "chuaduocnhan", "chuaduocnhan"}},
                                             {"allMocDiemGD1", {10, 30, 60}}, {"DongXu", 35}});
  EXPECT_EQ(sent["class"], "EventTet2024");
  EXPECT_EQ(sent["data"], (json{{"mocqua", "0"}}));
  EXPECT_EQ(SpriteName(Row(*s, 2)->FindChild("TrangThai")), "danhan");
  // A second is the wait after which a pick's reveal was found above, so finding nothing here
  // means that a claim opens no reveal.
  h.StepSeconds(1);
  EXPECT_EQ(s->menuevent.count("PanelNhanQua"), 0u) << "no reveal after a claim";
}

// ---- the mini-game ---------------------------------------------------------------

class MiniGame : public Tet2024 {
 protected:
  // Opens the event screen first, since the mini-game is reached through its button and kept in
  // its menuevent. The counts are strings, as in the server's answer. Returns null when either
  // menu is missing.
  GiaoDienMiniGameTet2024* OpenGame(const char* coins = "2", const char* wins = "3") {
    host = Open();
    if (host == nullptr) return nullptr;
    Press(Panel(*host, "btnMiniGame"));
    AnswerOf("GetGiaoDienMiniGameTet", {{"status", "ok"}, {"XuDoMayMan", coins}, {"solanThangMiniGame", wins}, {"Vong", "2"}});
    SceneObject* menu = host->menuevent["GiaoDienMiniGame"].Get();
    EXPECT_NE(menu, nullptr);
    return menu != nullptr ? menu->GetComponent<GiaoDienMiniGameTet2024>() : nullptr;
  }
  SceneObject* G(GiaoDienMiniGameTet2024& m, const std::string& path) { return m.sceneObject()->Find("Khung/" + path); }
  // Every choice asks before it is sent, so a choice takes two presses: the button, such as
  // Keo/btnKeo for "Keo", and then OK in the dialog.
  void Choose(GiaoDienMiniGameTet2024& m, const char* pick) {
    Press(G(m, std::string(pick) + "/btn" + pick));
    Press(Confirm()->GetComponent<ThongBaoChon>()->btnChon->sceneObject());
  }
  // Builds the answer to a choice. The coin count is fixed at "1" so that it differs from the "2"
  // the game opens with, which makes a redrawn label visible.
  json Duel(const char* ketqua, const char* maychon, const char* minhchon, const char* wins = "4") {
    return {{"status", "ok"}, {"ketqua", ketqua}, {"maychon", maychon}, {"minhchon", minhchon},
            {"XuDoMayMan", "1"}, {"solanThangMiniGame", wins}, {"Vong", "2"}};
  }
  // Set by OpenGame. It is kept because the mini-game's menu is registered in this screen's
  // menuevent.
  MenuEventTet2024* host = nullptr;
};

// The price follows the coin count shown: "0" asks for 200 diamonds, "2" asks for one coin. The
// question names the button object, btnBua, while the request carries the plain choice "Bua".
TEST_F(MiniGame, TheConfirmNamesThePriceByTheCoinLabel) {
  for (const char* coins : {"0", "2"}) {
    SCOPED_TRACE(coins);
    GiaoDienMiniGameTet2024* m = OpenGame(coins);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->sceneObject()->parent(), layer);
    EXPECT_EQ(TextOf(G(*m, "txtVong")), "Vòng: <color=yellow>2</color>");
    Press(G(*m, "Bua/btnBua"));
    // The std::string makes this a comparison of characters; two const char pointers would be
    // compared by address.
    EXPECT_EQ(Confirm()->GetComponent<ThongBaoChon>()->txtThongBao->text,
              std::string(coins) == "0" ? "Bạn không có Xu đỏ may mắn. Chọn btnBua sẽ tốn 200 Kim cương!"
                                        : "Chọn btnBua sẽ tốn 1 Xu đỏ may mắn");
    Press(Confirm()->GetComponent<ThongBaoChon>()->btnChon->sceneObject());
    EXPECT_EQ(SentOf("ChonKeoBuaBao").back()["data"], (json{{"namechon", "Bua"}}));
    EXPECT_EQ(SentOf("ChonKeoBuaBao").back()["class"], "EventTet2024");
    menus().DestroyMenu(MenuEventTet2024::kMenu);
    h.Step();
  }
}

// The first slots, as many as there are wins, are white and the rest grey. Nine wins still light
// only the eight slots that exist.
TEST_F(MiniGame, GiftSlotsFollowTheWinCount) {
  constexpr float kGrey = 100.0f / 255.0f;
  struct Case {
    const char* wins;
    int white;
  };
  for (const Case& c : {Case{"3", 3}, Case{"0", 0}, Case{"8", 8}, Case{"9", 8}}) {
    SCOPED_TRACE(c.wins);
    GiaoDienMiniGameTet2024* m = OpenGame("2", c.wins);
    ASSERT_NE(m, nullptr);
    SceneObject* slots = G(*m, "AllQua");
    ASSERT_EQ(slots->ChildCount(), 8);
    for (int i = 0; i < 8; ++i) {
      const float v = i < c.white ? 1 : kGrey;
      // The slot and the picture inside it are separate Images, and both have to be tinted or the
      // gift would stand out on a grey slot.
      for (SceneObject* o : {slots->Child(i), slots->Child(i)->Child(0)}) {
        const engine::Color col = o->GetComponent<engine::Image>()->color;
        EXPECT_NEAR(col.r, v, 1e-6) << i;
        EXPECT_NEAR(col.b, v, 1e-6) << i;
        EXPECT_NEAR(col.a, 1, 1e-6) << i;
      }
    }
    // The text shows the count as it was sent, without the limit of the slots: nine wins read
    // "9/8".
    EXPECT_EQ(TextOf(G(*m, "txtTichLuy")),
              std::string("Tích lũy 8 lần thắng nhận quà lớn. Bạn đã tích lũy <color=lime>") + c.wins + "/8</color>");
    menus().DestroyMenu(MenuEventTet2024::kMenu);
    h.Step();
  }
}

// A duel runs in two phases. The answer starts the "Random" animation and lights the chosen
// button; two seconds later the result state, the text and the coin count are in place. Choices
// stay blocked in between.
TEST_F(MiniGame, ADuelShowsForTwoSecondsAndBlocksTheNextChoice) {
  GiaoDienMiniGameTet2024* m = OpenGame();
  ASSERT_NE(m, nullptr);
  SceneObject* show = G(*m, "ObjOanTuXi/KeoBuaBao");
  Choose(*m, "Keo");
  AnswerOf("ChonKeoBuaBao", Duel("Hoa", "Keo", "Keo"));
  EXPECT_TRUE(show->activeSelf());
  EXPECT_EQ(StateOf(show->Child(0)), "Random");
  EXPECT_EQ(SpriteName(G(*m, "Keo")), "btnSang");
  EXPECT_EQ(SpriteName(G(*m, "Bua")), "btnToi");
  // Pressed directly, not through Choose, because Choose goes on to press OK in a dialog that a
  // blocked choice does not open.
  Press(G(*m, "Bao/btnBao"));
  EXPECT_EQ(SentOf("ChonKeoBuaBao").size(), 1u);
  EXPECT_TRUE(show->activeSelf()) << "a choice during the show does nothing";
  h.StepSeconds(2.05);
  // A draw has a state of its own, the choice with "Hoa" added: Keo against Keo gives "KeoHoa".
  // Otherwise the state is the bare choice.
  EXPECT_EQ(StateOf(show->Child(0)), "KeoHoa");
  EXPECT_EQ(TextOf(G(*m, "txtKetQua")), "<color=yellow>Draw!!</color>");
  EXPECT_TRUE(G(*m, "txtKetQua")->activeSelf());
  EXPECT_EQ(TextOf(G(*m, "txtXuDoCo")), "1");

  Choose(*m, "Bao");
  AnswerOf("ChonKeoBuaBao", Duel("Thua", "Keo", "Bao"));
  h.StepSeconds(2.05);
  // This first child shows maychon: the answer has "Keo" there and "Bao" in minhchon, and the
  // state is "Keo".
  EXPECT_EQ(StateOf(show->Child(0)), "Keo");
  EXPECT_EQ(TextOf(G(*m, "txtKetQua")), "<color=red>Lose!!</color>");

  Choose(*m, "Bua");
  // A refusal has no show to wait for, so the flag is free without a step of the clock, and the
  // coin label keeps the "1" of the last duel.
  AnswerOf("ChonKeoBuaBao", {{"status", "Không đủ Kim cương"}});
  EXPECT_EQ(Notices().back(), "Không đủ Kim cương");
  EXPECT_TRUE(m->duocchonkeobuabao) << "a failure frees the next duel at once";
  EXPECT_EQ(TextOf(G(*m, "txtXuDoCo")), "1") << "counters kept";
}

// ---- the dragon exchange ------------------------------------------------------------

TEST_F(Tet2024, TheExchangeDrawsItsRowsAndCounters) {
  MenuEventTet2024* s = Open();
  ASSERT_NE(s, nullptr);
  Press(Panel(*s, "btnThinhRong"));
  // Two entries for three rows on purpose. The third row has no data, so it must end up with an
  // empty limit text and a button that cannot be clicked.
  AnswerOf("GetGiaoDienThinhRong", {{"status", "ok"}, {"RongDaDoi", "0"}, {"LenhBai", "60"},
                                    {"allQua", {{{"txtdadoi", "0/1"}, {"btn", true}}, {{"txtdadoi", "5/5"}, {"btn", false}}}}});
  SceneObject* menu = s->menuevent["GiaoDienThinhRong"].Get();
  ASSERT_NE(menu, nullptr);
  SceneObject* g = menu->Child(0);
  EXPECT_EQ(TextOf(g->FindChild("txtDaDoiRong")), "Đã đổi\r\n<color=lime>0/1</color>");
  EXPECT_EQ(TextOf(g->FindChild("txtSoLenhBaiCo")), "Đang có: 60");
  SceneObject* rows = g->Find("ScrollView/Viewport/Content");
  ASSERT_EQ(rows->ChildCount(), 3);
  const bool clickable[] = {true, false, false};
  const char* limits[] = {"0/1", "5/5", ""};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TextOf(rows->Child(i)->FindChild("txtGioiHan")), limits[i]) << i;
    EXPECT_EQ(rows->Child(i)->FindChild("btnDoi")->GetComponent<engine::Button>()->interactable, clickable[i]) << i;
  }
  Press(rows->Child(0)->FindChild("btnDoi"));
  json sent = AnswerOf("DoiQuaGiaoDienThinhRong", {{"status", "ok"}, {"RongDaDoi", "1"}, {"LenhBai", "10"},
                                                   {"allQua", {{{"txtdadoi", "1/1"}, {"btn", false}}}}});
  // The row object's name is the key the server receives, so renaming a row in the template
  // changes the request.
  EXPECT_EQ(sent["data"], (json{{"keyqua", rows->Child(0)->name()}}));
  // The colour follows the limit: lime at 0/1 while an exchange is left, red at 1/1 when it is
  // used up.
  EXPECT_EQ(TextOf(g->FindChild("txtDaDoiRong")), "Đã đổi\r\n<color=red>1/1</color>");
  EXPECT_EQ(Notices().back(), "Đã đổi!");
  Press(rows->Child(0)->FindChild("btnDoi"));
  // A refusal carries only its status, so the count of 10 from the last successful exchange has to
  // stay on screen.
  AnswerOf("DoiQuaGiaoDienThinhRong", {{"status", "Đã đổi hết lượt"}});
  EXPECT_EQ(Notices().back(), "Đã đổi hết lượt");
  EXPECT_EQ(TextOf(g->FindChild("txtSoLenhBaiCo")), "Đang có: 10");
}

}  // namespace
}  // namespace game::y2024test

// ---- the tree-watering panel --------------------------------------------------------

namespace game::y2024test {
namespace {

// The answer for the tree panel, with its keys at the top level. x1 names what a single watering
// costs; passing "KimCuong" makes the panel ask before the first one. The default tests pass 99
// waterings, one short of the first milestone and of the next tree size.
json TreeAnswer(int waterings, const char* x1 = "BinhThanhThuy") {
  return {{"status", "0"}, {"diemphaohoa", 7},
          {"YeuCau", {{"yeucauX1", {{"name", x1}, {"soluong", "1"}}}, {"yeucauX10", {{"name", "KimCuong"}, {"soluong", "100"}}}}},
          {"BinhThanhThuy", 12}, {"BaoLiXi", 2}, {"soluottuoicay", waterings},
          {"quatichluygdTuoiCay", {"chuaduocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}},
          {"allMocDiemGD2", {100, 200, 300, 500, 1000}}};
}

class TreePanel : public Tet2024 {
 protected:
  // Goes through the event screen's button like OpenGame does, so the panel hangs in
  // host->menuevent and its requests follow the usual road.
  GiaoDienTuoiCay* OpenTree(const json& answer = TreeAnswer(99)) {
    host = Open();
    if (host == nullptr) return nullptr;
    Press(Panel(*host, "btnTuoiCay"));
    AnswerOf("GetGiaoDienTuoiCay", answer);
    SceneObject* menu = host->menuevent["GiaoDienTuoiCay"].Get();
    EXPECT_NE(menu, nullptr);
    return menu != nullptr ? menu->GetComponent<GiaoDienTuoiCay>() : nullptr;
  }
  SceneObject* P(GiaoDienTuoiCay& t, const std::string& path) { return t.sceneObject()->Find("menuTuoiCay/" + path); }
  MenuEventTet2024* host = nullptr;
};

// The size changes at 100 and at 300 waterings, and the decoration comes with the largest tree.
// 301 must not add a second one, going back to 99 must remove it, and a count that is not a number
// falls back to the small tree.
TEST_F(TreePanel, TheTreeGrowsInThreeSizesWithOneDecoration) {
  // Set before the panel opens, because the background is chosen while the answer is parsed.
  // Parsing again at the end is what switches it to day.
  game().NgayDem = "Dem";
  GiaoDienTuoiCay* t = OpenTree();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->sceneObject()->parent(), layer);
  EXPECT_EQ(SpriteName(t->sceneObject()->Child(0)), "BGBanDem");
  EXPECT_EQ(TextOf(P(*t, "btnTop")->Child(0)), "7");
  EXPECT_EQ(TextOf(P(*t, "imgnuocthanh")->Child(1)), "12");
  EXPECT_EQ(TextOf(P(*t, "imgLiXi")->Child(1)), "2");
  SceneObject* holder = P(*t, "GocCay");
  struct Case {
    const char* waterings;
    const char* tree;
    int decorations;
  };
  for (const Case& c : {Case{"99", "CayMaiNho", 0}, Case{"100", "CayMaiVua", 0}, Case{"300", "CayMaiLon", 1},
                        Case{"301", "CayMaiLon", 1}, Case{"99", "CayMaiNho", 0}, Case{"nhieu", "CayMaiNho", 0}}) {
    SCOPED_TRACE(c.waterings);
    t->SetCayMaiLon(c.waterings);
    h.Step();
    EXPECT_EQ(SpriteName(holder->Child(1)), c.tree);
    // Two children belong to the holder itself, the tree being the one at index 1. Whatever
    // exceeds them is decoration.
    EXPECT_EQ(holder->ChildCount() - 2, c.decorations);
  }
  game().NgayDem = "Ngay";
  t->ParseData(RequestJson::Parse(TreeAnswer(99).dump()).value());
  EXPECT_EQ(SpriteName(t->sceneObject()->Child(0)), "BGBanNgay");
}

// The answer starts the can, and its numbers reach the panel only when the can is done, between
// 2.2 and 2.4 s. Claims stay blocked a little longer: a press at 2.4 s sends nothing, one at 2.6 s
// does.
TEST_F(TreePanel, AWateringPlaysTheCanThenRevealsAndRefreshes) {
  GiaoDienTuoiCay* t = OpenTree();
  ASSERT_NE(t, nullptr);
  Press(P(*t, "btnquayX1"));
  EXPECT_EQ(SentOf("TuoiCay").back()["data"], (json{{"solanquay", "1"}}));
  // 100 waterings reach the first milestone and the medium tree together. The water and envelope
  // counts differ from the opening 12 and 2, so old and new values can be told apart.
  json answer = TreeAnswer(100);
  answer["BinhThanhThuy"] = 11;
  answer["BaoLiXi"] = 3;
  answer["quatichluygdTuoiCay"][0] = "duocnhan";
  answer["allqua"] = {Reward("DongXu", "hiem")};
  AnswerOf("TuoiCay", answer);
  EXPECT_TRUE(P(*t, "BinhNuoc")->activeSelf());
  Press(P(*t, "btnquayX1"));
  h.StepSeconds(2.2);
  EXPECT_EQ(SentOf("TuoiCay").size(), 1u) << "no watering while the can plays";
  EXPECT_EQ(TextOf(P(*t, "imgnuocthanh")->Child(1)), "12") << "counters wait for the can";
  h.StepSeconds(0.2);
  EXPECT_FALSE(P(*t, "BinhNuoc")->activeSelf());
  EXPECT_EQ(TextOf(P(*t, "imgnuocthanh")->Child(1)), "11");
  EXPECT_EQ(TextOf(P(*t, "imgLiXi")->Child(1)), "3");
  EXPECT_EQ(SpriteName(P(*t, "GocCay")->Child(1)), "CayMaiVua");
  // The tree panel's reveal has its own key, PanelNhanQua2, apart from the PanelNhanQua of the
  // envelopes and the firecracker.
  EXPECT_NE(host->menuevent["PanelNhanQua2"].Get(), nullptr);
  Press(P(*t, "ScrollViewallMocQua/Viewport/Content/Moc4/btnNhan"));
  EXPECT_TRUE(SentOf("NhanQuaTichLuyGdTuoiCay").empty()) << "no claim within 2.5 s";
  h.StepSeconds(0.2);
  Press(P(*t, "ScrollViewallMocQua/Viewport/Content/Moc4/btnNhan"));
  json claim = AnswerOf("NhanQuaTichLuyGdTuoiCay", {{"status", "0"}, {"quatichluygdTuoiCay", {"danhan"}}, {"allMocDiemGD2", {100}},
                                                    {"soluottuoicay", 100}, {"BaoLiXi", 5}});
  // The names run against the milestones here too: of the five, Moc4 is the first one and sends
  // "0".
  EXPECT_EQ(claim["data"], (json{{"mocqua", "0"}}));
  EXPECT_EQ(TextOf(P(*t, "imgLiXi")->Child(1)), "5");

  Press(P(*t, "btnquayX1"));
  // This request refuses with status "2" and puts the text in "message", unlike the envelope
  // requests, whose status is the text.
  AnswerOf("TuoiCay", {{"status", "2"}, {"message", "Hết bình"}});
  EXPECT_EQ(Notices().back(), "Hết bình");
  EXPECT_TRUE(t->duocquay);
}

TEST_F(TreePanel, TheRankingFillsThePanelsWindowWithItsIcons) {
  GiaoDienTuoiCay* t = OpenTree();
  ASSERT_NE(t, nullptr);
  Press(P(*t, "btnTop"));
  json rows = json::array();
  // Scores fall from 500 to 490 over eleven rows. The next page is asked for with "top" 490, the
  // score of the eleventh row, so the last value made here decides the request below.
  for (int i = 0; i < 11; ++i)
    rows.push_back({{"idobject", "p" + std::to_string(i)}, {"idfb", ""}, {"Name", "N" + std::to_string(i)}, {"diemphaohoa", 500 - i}});
  json sent = AnswerOf("GetTopEvent", {{"status", "0"}, {"alltop", rows}});
  EXPECT_EQ(sent["data"], (json{{"top", "0"}, {"trang", "1"}}));
  SceneObject* window = t->sceneObject()->FindChild("MenuTop");
  ASSERT_TRUE(window->activeSelf());
  SceneObject* list = window->Find("Khung/MenuTop/DanhSach");
  EXPECT_EQ(TextOf(list->Child(0)->Child(4)), "N0");
  // The first place has a picture of its own, while the fourth row already uses the plain "Top".
  EXPECT_EQ(SpriteName(list->Child(0)->Child(3)), "Top1");
  EXPECT_EQ(SpriteName(list->Child(3)->Child(3)), "Top");
  Press(window->Find("Khung/btnSau"));
  EXPECT_EQ(SentOf("GetTopEvent").back()["data"], (json{{"top", "490"}, {"trang", "2"}}));
}

// The question belongs to the panel, not to the button: once the single watering has been
// confirmed, btnquayX11 sends its request without asking, although it costs diamonds as well.
TEST_F(TreePanel, TheFirstDiamondWateringAsksOncePerPanel) {
  GiaoDienTuoiCay* t = OpenTree(TreeAnswer(99, "KimCuong"));
  ASSERT_NE(t, nullptr);
  Press(P(*t, "btnquayX1"));
  ASSERT_NE(Confirm(), nullptr);
  EXPECT_TRUE(Confirm()->activeSelf());
  EXPECT_TRUE(SentOf("TuoiCay").empty());
  Press(Confirm()->GetComponent<ThongBaoChon>()->btnChon->sceneObject());
  // The refusal ends this watering without the can, so the next press is not blocked by a running
  // animation.
  AnswerOf("TuoiCay", {{"status", "2"}, {"message", "x"}});
  h.Step();
  ASSERT_TRUE(Confirm() == nullptr || !Confirm()->activeSelf()) << "OK closes the question";
  Press(P(*t, "btnquayX11"));
  EXPECT_EQ(SentOf("TuoiCay").size(), 2u) << "asked once";
  EXPECT_TRUE(Confirm() == nullptr || !Confirm()->activeSelf());
}

}  // namespace
}  // namespace game::y2024test

// ---- the tree panel's shard exchange -------------------------------------------------

namespace game::y2024test {
namespace {

TEST_F(TreePanel, TheExchangeShowsThePanelsPicturesAndPreparedRows) {
  // Three of the goods below show a dragon's picture, so the dragons have to be loaded before the
  // exchange draws its rows.
  eventstest::LoadDragons();
  GiaoDienTuoiCay* t = OpenTree();
  ASSERT_NE(t, nullptr);
  Press(P(*t, "btnDoiManh"));
  AnswerOf("MenuDoiManh", {{"status", "0"},
                           {"ManhDoi", {{{"itemgi", "itemevent"}, {"nameitem", "XuDoMayMan"}, {"namekey", "HopXu"}},
                                        {{"itemgi", "itemevent"}, {"nameitem", "BinhThanhThuy"}, {"namekey", "HopBinh"}},
                                        {{"itemgi", "rong"}, {"nameitem", "RongLua"}, {"namekey", "RongLuaKey"}},
                                        {{"itemgi", "avatar"}, {"nameitem", "RongLua"}, {"namekey", "AvtKey"}},
                                        {{"itemgi", "khac"}, {"nameitem", "RongLua"}, {"namekey", "KhacKey"}}}}});
  SceneObject* menu = host->menuevent["MenuDoiManh"].Get();
  ASSERT_NE(menu, nullptr);
  // The exchange opens inside the tree panel at index 1, so its place among the siblings, and with
  // it what it covers, is fixed.
  EXPECT_EQ(menu->parent(), t->sceneObject());
  EXPECT_EQ(menu->GetSiblingIndex(), 1);
  EXPECT_TRUE(menu->activeSelf());
  SceneObject* goods = menu->Find("Khung/DanhSach/Viewport/Content");
  struct Picture {
    const char* key;
    const char* sprite;
  };
  // Event items come from the event's own pictures only; every other kind is a dragon.
  for (const Picture& c : {Picture{"HopXu", "XuDoMayMan"}, Picture{"HopBinh", ""}, Picture{"RongLuaKey", "RongLua2"},
                           Picture{"AvtKey", "RongLua2"}, Picture{"KhacKey", "RongLua2"}}) {
    SCOPED_TRACE(c.key);
    ASSERT_NE(goods->FindChild(c.key), nullptr);
    EXPECT_EQ(SpriteName(goods->FindChild(c.key)->Child(0)), c.sprite);
  }

  SceneObject* needs = menu->Child(1);
  SceneObject* button = menu->Child(2);
  SceneObject* text = menu->Find("Khung/txtThongTin");
  // Counted before any goods are chosen, as the reference for the check that details only show and
  // hide existing rows.
  const int rows = needs->ChildCount();
  struct Detail {
    json answer;
    std::vector<const char*> shown;
    bool exchange;
    const char* info;
  };
  // KimCuong is needed in the first case, yet no row of that name may show. The second lists its
  // items in another order than their counts, so the two are matched by name. The third is a
  // refusal: every row hides and the text empties, and its exchange value is not read.
  const Detail details[] = {
      {{{"status", "0"}, {"manhdoi", {{"itemcan", {{{"nameitem", "BaoLiXi"}}, {{"nameitem", "KimCuong"}}}}, {"thongtin", "Hộp xu"}}},
        {"hienthisoitemco", {{"BaoLiXi", "3/5"}, {"KimCuong", "1/1"}}}, {"duocdoi", false}},
       {"BaoLiXi"}, false, "Hộp xu"},
      {{{"status", "0"}, {"manhdoi", {{"itemcan", {{{"nameitem", "DongXu"}}, {{"nameitem", "BaoLiXi"}}}}, {"thongtin", "Hộp bình"}}},
        {"hienthisoitemco", {{"BaoLiXi", "5/5"}, {"DongXu", "9/2"}}}, {"duocdoi", true}},
       {"BaoLiXi", "DongXu"}, true, "Hộp bình"},
      {{{"status", "2"}, {"message", "Không có vật phẩm này"}}, {}, true, ""},
  };
  for (const Detail& d : details) {
    SCOPED_TRACE(d.info);
    // The same goods are chosen each time. Only the answer differs, so rows left over from the
    // case before would be caught.
    Press(goods->FindChild("HopXu"));
    AnswerOf("XemManhDoi", d.answer);
    EXPECT_EQ(needs->ChildCount(), rows) << "rows are prepared, never made";
    for (int i = 0; i < needs->ChildCount(); ++i) {
      SceneObject* row = needs->Child(i);
      const bool shown = std::find(d.shown.begin(), d.shown.end(), row->name()) != d.shown.end();
      EXPECT_EQ(row->activeSelf(), shown) << row->name();
    }
    if (!d.shown.empty()) {
      EXPECT_EQ(button->activeSelf(), d.exchange);
      EXPECT_EQ(TextOf(needs->FindChild("BaoLiXi")->Child(1)), d.answer["hienthisoitemco"]["BaoLiXi"].get<std::string>());
    }
    EXPECT_EQ(TextOf(text), d.info);
  }

  host->GetCreateMenu("GiaoDien2", nullptr, false, 0);  // the panel always asks "DoiQua"
  Press(goods->FindChild("HopBinh"));
  AnswerOf("XemManhDoi", details[1].answer);
  ASSERT_TRUE(button->activeSelf());
  Press(button);
  const json sent = AnswerOf("DoiQua", {{"status", "0"}, {"message", "Đổi thành công"}, {"BaoLiXi", 0}});
  // The request names the goods looked at last, HopBinh, not the HopXu chosen in the loop above.
  EXPECT_EQ(sent["data"], (json{{"namemanh", "HopBinh"}}));
  EXPECT_EQ(t->namemanhchon, "HopBinh");
  // BaoLiXi comes as the number 0 here and must still be drawn as "0", not taken for a missing
  // value.
  EXPECT_EQ(TextOf(P(*t, "imgLiXi")->Child(1)), "0");
  EXPECT_FALSE(needs->FindChild("BaoLiXi")->activeSelf());
  EXPECT_EQ(Notices().back(), "Đổi thành công");
  Press(button);
  AnswerOf("DoiQua", {{"status", "2"}, {"message", "Không đủ"}});
  EXPECT_EQ(TextOf(P(*t, "imgLiXi")->Child(1)), "0") << "a refusal keeps the envelopes";

  Press(menu->Find("Khung/btnDong"));
  h.Step();
  // After the close button and a step the entry no longer refers to a living menu, so it tests as
  // false.
  EXPECT_FALSE(host->menuevent["MenuDoiManh"]);
}

}  // namespace
}  // namespace game::y2024test

// ---- fireworks gifting and the ranking's first page ---------------------------------------

namespace game::y2024test {
namespace {

// The friend list has its own URL and is found by it. An empty result is also useful: it proves
// that no list is being asked for.
std::optional<engine::HttpRequestId> OpenFriendList(engine::testing::FakeHttp& http) {
  for (const auto& c : http.Calls())
    if (c.state == engine::testing::FakeHttp::State::Open && c.request.url.find("GetListFriend") != std::string::npos) return c.id;
  return std::nullopt;
}

// Starts from the tree panel and adds the two gift windows: MenuChonPhao, where kind and count are
// chosen, and MenuTangPhao with the friends. Its Row hides the coin-track Row of the base fixture.
class Fireworks : public TreePanel {
 protected:
  SceneObject* Row(GiaoDienTuoiCay& t, const char* name) { return t.sceneObject()->Find(std::string("MenuChonPhao/Khung/") + name); }
  SceneObject* Window(GiaoDienTuoiCay& t, const char* name) { return t.sceneObject()->FindChild(name); }
  std::string Field(SceneObject* row) { return row->Child(3)->GetComponent<engine::InputField>()->text(); }
  SceneObject* Friends(GiaoDienTuoiCay& t) { return t.sceneObject()->Find("MenuTangPhao/Khung/Noi/DanhSach/Viewport/Content"); }
  // Opens the choice window with the owned counts of both kinds, small for Phao1Diem and large for
  // Phao10Diem.
  GiaoDienTuoiCay* OpenChoice(int small, int large) {
    GiaoDienTuoiCay* t = OpenTree();
    if (t == nullptr) return nullptr;
    Press(P(*t, "btnTangPhao"));
    AnswerOf("GetSoPhao", {{"status", "0"}, {"phaohoanho", small}, {"phaohoalon", large}});
    return t;
  }
  // Answers the open friend list with body (a transport failure when empty).
  void FriendList(const std::string& body) {
    // Requires an open request, so a test that expects a new one fails here if the panel did not
    // ask again. The step afterwards delivers the answer or the failure.
    auto id = OpenFriendList(http());
    ASSERT_TRUE(id) << "no friend list asked";
    if (body.empty()) http().Fail(*id);
    else http().Answer(*id, body);
    h.Step();
  }
};

// The field and soluongchon are two separate values. The plus and minus buttons move both, within
// 0 and the owned 2; the max button fills only the field, so "2" is shown while the choice stays
// disabled.
TEST_F(Fireworks, TheCountStepsWithinWhatIsOwned) {
  GiaoDienTuoiCay* t = OpenChoice(2, 0);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(Window(*t, "MenuChonPhao")->activeSelf());
  SceneObject* small = Row(*t, "Phao1Diem");
  EXPECT_EQ(TextOf(small->Child(2)), "2");
  EXPECT_EQ(TextOf(Row(*t, "Phao10Diem")->Child(2)), "0");
  SceneObject* choose = small->Child(5);
  struct Step {
    const char* button;
    const char* field;
    bool choosable;
  };
  for (const Step& s : {Step{"Bam/btnTru", "0", false}, Step{"Bam/btnCong", "1", true}, Step{"Bam/btnCong", "2", true},
                        Step{"Bam/btnCong", "2", true}, Step{"Bam/btnTru", "1", true}, Step{"Bam/btnTru", "0", false},
                        Step{"btnMax", "2", false}}) {
    SCOPED_TRACE(std::string(s.button) + " -> " + s.field);
    Press(small->Find(s.button));
    EXPECT_EQ(Field(small), s.field);
    EXPECT_EQ(choose->GetComponent<engine::Button>()->interactable, s.choosable);
  }
  EXPECT_EQ(t->soluongchon, 0) << "max copies the count into the field only";
  // A count outside 0 to the owned count: not a count (below 0) or the owned count (above).
  struct Typed {
    const char* typed;
    const char* after;
  };
  // Text that is no count, "hai" or "-3", is left as typed. 99 is first brought down to the owned
  // 2 and then lowered by one, which gives "1".
  for (const Typed& c : {Typed{"hai", "hai"}, Typed{"-3", "-3"}, Typed{"99", "1"}}) {
    SCOPED_TRACE(c.typed);
    small->Child(3)->GetComponent<engine::InputField>()->SetText(c.typed);
    Press(small->Find("Bam/btnTru"));
    EXPECT_EQ(Field(small), c.after);
  }
  EXPECT_EQ(t->soluongchon, 1);

  Press(P(*t, "btnTangPhao"));
  AnswerOf("GetSoPhao", {{"status", "2"}, {"message", "Chưa mở"}});
  EXPECT_EQ(Notices().back(), "Chưa mở");
}

TEST_F(Fireworks, TheFriendListIsAskedOnceWithTheTokenAndGiftsGoToTheRow) {
  // The space and the slash force escaping: they have to arrive as %20 and %2F, or the slash would
  // split the id into two path segments. The id sits on the shared login object and is put back at
  // the end.
  LoginFacebook::ins->id = "a b/c";
  GiaoDienTuoiCay* t = OpenChoice(5, 1);
  ASSERT_NE(t, nullptr);
  SceneObject* large = Row(*t, "Phao10Diem");
  Press(large->Find("Bam/btnCong"));
  Press(large->Child(5));
  auto id = OpenFriendList(http());
  ASSERT_TRUE(id);
  const auto& request = http().Calls().back().request;
  EXPECT_NE(request.url.find("/GetListFriend/id/a%20b%2Fc"), std::string::npos) << request.url;
  EXPECT_NE(std::find(request.headers.begin(), request.headers.end(),
                      std::pair<std::string, std::string>{"Authorization", std::string("Bearer ") + testsupport::kToken}),
            request.headers.end());
  // The loading panel may be absent in this scene, so it is checked only where it exists.
  if (game().panelLoadDao) EXPECT_TRUE(game().panelLoadDao->activeSelf());
  FriendList("");
  EXPECT_EQ(Notices().back(), "Lỗi khi tải dữ liệu.");
  // loadfriend turns true only with a good list. After a transport failure or a refusal it stays
  // false, which is why the next press asks again.
  EXPECT_FALSE(t->loadfriend);
  if (game().panelLoadDao) EXPECT_FALSE(game().panelLoadDao->activeSelf());
  EXPECT_TRUE(Window(*t, "MenuChonPhao")->activeSelf());

  Press(large->Child(5));
  FriendList(R"({"status":"Sai tài khoản"})");
  EXPECT_EQ(Notices().back(), "Sai tài khoản");
  EXPECT_FALSE(t->loadfriend);

  Press(large->Child(5));
  // Names longer than eight UTF-16 units are cut. Eight letters stay, nine become eight and dots,
  // and accented letters count as one. The last name is seven letters and a character of two
  // units, nine in all; a cut at eight would split that character, so it is dropped whole.
  const json friends = {{"status", "ok"},
                        {"data",
                         {{"allfriend",
                           {{{"name", "Tôi"}, {"idfb", "me"}, {"objectId", "o0"}},
                            {{"name", "ABCDEFGH"}, {"idfb", "f8"}, {"objectId", "o8"}},
                            {{"name", "ABCDEFGHI"}, {"idfb", "f9"}, {"objectId", "o9"}},
                            {{"name", "Hằng Nga Tiên"}, {"idfb", "fv"}, {"objectId", "ov"}},
                            {{"name", "ABCDEFG\xF0\x9F\x98\x80"}, {"idfb", "fe"}, {"objectId", "oe"}}}}}}};
  FriendList(friends.dump());
  EXPECT_TRUE(t->loadfriend);
  EXPECT_FALSE(Window(*t, "MenuChonPhao")->activeSelf());
  ASSERT_TRUE(Window(*t, "MenuTangPhao")->activeSelf());
  EXPECT_EQ(t->PhaoChon, "Phao10Diem");
  EXPECT_EQ(t->soluongchon, 1);
  SceneObject* rows = Friends(*t);
  ASSERT_EQ(rows->ChildCount(), 4) << "the first entry is the player";
  const char* names[][2] = {{"f8", "ABCDEFGH"}, {"f9", "ABCDEFGH..."}, {"fv", "Hằng Nga..."}, {"fe", "ABCDEFG..."}};
  for (int i = 0; i < 4; ++i) {
    // The row is named after the friend's idfb, and that name goes out as taikhoanban when the
    // row's gift button is pressed.
    EXPECT_EQ(rows->Child(i)->name(), names[i][0]);
    EXPECT_EQ(TextOf(rows->Child(i)->Child(3)), names[i][1]);
    EXPECT_TRUE(rows->Child(i)->activeSelf());
  }

  // A second choice reuses the loaded rows and changes only the chosen kind, so the rows pointer
  // taken above stays usable.
  Press(Row(*t, "Phao1Diem")->Find("Bam/btnCong"));
  Press(Row(*t, "Phao1Diem")->Child(5));
  EXPECT_FALSE(OpenFriendList(http())) << "asked once per panel";
  EXPECT_EQ(Friends(*t)->ChildCount(), 4);
  EXPECT_EQ(t->PhaoChon, "Phao1Diem");

  Press(rows->Child(1)->FindChild("btnTang"));
  json sent = AnswerOf("DotPhaoHoa", {{"status", "Không đủ pháo hoa"}});
  EXPECT_EQ(sent["data"], (json{{"namephao", "Phao1Diem"}, {"soluong", "1"}, {"taikhoanban", "f9"}}));
  EXPECT_EQ(Notices().back(), "Không đủ pháo hoa");
  EXPECT_TRUE(Window(*t, "MenuTangPhao")->activeSelf());
  // The refusal left the window open, so the same row can be pressed again. Only "ok" closes it.
  Press(rows->Child(1)->FindChild("btnTang"));
  AnswerOf("DotPhaoHoa", {{"status", "ok"}});
  EXPECT_FALSE(Window(*t, "MenuTangPhao")->activeSelf());
  LoginFacebook::ins->id = testsupport::kAccount;
}

// The first entry is skipped as the player, which leaves no rows. That still counts as a loaded
// list, so it is not asked for again.
TEST_F(Fireworks, AListOfOnlyThePlayerGivesAnEmptyGiftWindow) {
  GiaoDienTuoiCay* t = OpenChoice(1, 0);
  ASSERT_NE(t, nullptr);
  Press(Row(*t, "Phao1Diem")->Child(5));
  FriendList(R"({"status":"ok","data":{"allfriend":[{"name":"Tôi","idfb":"me","objectId":"o0"}]}})");
  EXPECT_TRUE(Window(*t, "MenuTangPhao")->activeSelf());
  EXPECT_EQ(Friends(*t)->ChildCount(), 0);
  EXPECT_TRUE(t->loadfriend);
}

}  // namespace
}  // namespace game::y2024test

// ---- the fireworks ranking's first page ------------------------------------------------------

namespace game::y2024test {
namespace {

// Reads the extra blocks beside the ranking rows: child 1 holds the gift bar with its slots, child
// 2 the diary.
class FireworksRanking : public TreePanel {
 protected:
  // The server name is changed on the shared login object. Resetting it here and not in the test
  // also covers a test that stops early at a failed assertion.
  void TearDown() override {
    if (LoginFacebook::ins) LoginFacebook::ins->NameServer = testsupport::kServer;
    TreePanel::TearDown();
  }
  // Adds the status and eleven rows to the given keys. An empty argument works as well, because
  // operator[] turns a null json into an object.
  static json Top(json extra) {
    json rows = json::array();
    for (int i = 0; i < 11; ++i) rows.push_back({{"idobject", "p" + std::to_string(i)}, {"Name", "N"}, {"diemphaohoa", 500 - i}});
    extra["status"] = "0";
    extra["alltop"] = rows;
    return extra;
  }
  SceneObject* Blocks(GiaoDienTuoiCay& t) { return t.sceneObject()->Find("MenuTop/Khung")->Child(6); }
  SceneObject* Slot(GiaoDienTuoiCay& t, int i) { return Blocks(t)->Child(1)->Child(2)->Child(i); }
  // Collects the texts in the order they are displayed, so the caller can check the order as well
  // as the content.
  std::vector<std::string> Diary(GiaoDienTuoiCay& t) {
    std::vector<std::string> out;
    SceneObject* list = Blocks(t)->Child(2)->Child(0)->Child(1);
    for (int i = 0; i < list->ChildCount(); ++i) out.push_back(TextOf(list->Child(i)->Child(0)));
    return out;
  }
};

TEST_F(FireworksRanking, PageOneAddsTheDiaryTheGiftBarAndItsMilestones) {
  GiaoDienTuoiCay* t = OpenTree();
  ASSERT_NE(t, nullptr);
  Press(P(*t, "btnTop"));
  AnswerOf("GetTopEvent", Top({{"nhatki", {"a", "b", "c"}}, {"duoctangphao", 100},
                               {"quaphaohoa", {"danhan", "chuaduocnhan", "duocnhan"}}}));
  // The answer lists a, b, c and the panel shows the last entry on top.
  EXPECT_EQ(Diary(*t), (std::vector<std::string>{"c", "b", "a"}));
  SceneObject* bar = Blocks(*t)->Child(1);
  EXPECT_EQ(TextOf(bar->Child(0)->Child(0)), "100");
  EXPECT_FLOAT_EQ(bar->Child(1)->Child(0)->GetComponent<engine::Image>()->fillAmount, 0.4f);
  // The slots are walked in order, and the walk ends at the first one not reached. Slot 0 is
  // claimed, slot 1 stops the walk, and slot 2 keeps its unreached look although its own state
  // says "duocnhan".
  EXPECT_EQ(SpriteName(Slot(*t, 0)->Child(0)), "danhan");
  EXPECT_FALSE(Slot(*t, 0)->Child(1)->activeSelf());
  EXPECT_EQ(TextOf(Slot(*t, 0)->Child(2)), "Đã nhận");
  EXPECT_EQ(SpriteName(Slot(*t, 0)->Child(3)), "sprite2");
  EXPECT_EQ(SpriteName(Slot(*t, 1)->Child(0)), "chuaduocnhan");
  EXPECT_EQ(SpriteName(Slot(*t, 2)->Child(0)), "chuaduocnhan") << "the walk stops at the first unreached slot";
  EXPECT_EQ(SpriteName(Slot(*t, 2)->Child(3)), "sprite1");

  Press(t->sceneObject()->Find("MenuTop/Khung/btnSau"));
  // Page 2 brings other values for the same keys, so a redraw would show one diary line and 250.
  // Three lines and 100 prove that only page 1 draws the blocks.
  AnswerOf("GetTopEvent", Top({{"nhatki", {"d"}}, {"duoctangphao", 250}, {"quaphaohoa", {"duocnhan", "duocnhan"}}}));
  EXPECT_EQ(Diary(*t).size(), 3u) << "page 2 adds no block";
  EXPECT_EQ(TextOf(bar->Child(0)->Child(0)), "100");

  // Resetting first makes the window start again from page one, the page that draws the gift bar.
  t->ranking.Reset();
  t->OpenMenuTop();
  AnswerOf("GetTopEvent", Top({{"nhatki", json::array()}, {"duoctangphao", 120}, {"quaphaohoa", {"danhan", "duocnhan"}}}));
  SceneObject* claim = Slot(*t, 1)->Child(1);
  ASSERT_TRUE(claim->activeSelf());
  EXPECT_FALSE(Slot(*t, 1)->Child(2)->activeSelf());
  Press(claim);
  json sent = AnswerOf("NhanQuaTichLuyPhao", {{"status", "Chưa đủ mốc"}});
  // The request carries the slot's index counted from zero, so the second slot sends "1".
  EXPECT_EQ(sent["data"], (json{{"qua", "1"}}));
  EXPECT_EQ(Notices().back(), "Chưa đủ mốc");
  EXPECT_TRUE(claim->activeSelf());
  Press(claim);
  // The answer holds nothing but "ok", so the panel has to switch the slot to its claimed look on
  // its own.
  AnswerOf("NhanQuaTichLuyPhao", {{"status", "ok"}});
  EXPECT_FALSE(claim->activeSelf());
  EXPECT_TRUE(Slot(*t, 1)->Child(2)->activeSelf());
  EXPECT_EQ(TextOf(Slot(*t, 1)->Child(2)), "Đã nhận");
  EXPECT_EQ(SpriteName(Slot(*t, 1)->Child(0)), "danhan");
}

TEST_F(FireworksRanking, TheRewardTableFollowsTheServersPort) {
  GiaoDienTuoiCay* t = OpenTree();
  ASSERT_NE(t, nullptr);
  SceneObject* picture = t->sceneObject()->Find("MenuTop/Khung/MenuPhanThuong")->Child(0);
  // Taken before the first ranking answer, so it is the template's picture that the other servers
  // must leave in place.
  const std::string kept = SpriteName(picture);
  struct Case {
    const char* server;
    bool top20;
  };
  // Only the name ending in port 4567 swaps the picture; another port or no port keeps it. That
  // case comes last, so the others are checked on a picture not swapped yet.
  for (const Case& c : {Case{"10.0.0.1:4568", false}, Case{"localhost", false}, Case{"10.0.0.1:4567", true}}) {
    SCOPED_TRACE(c.server);
    LoginFacebook::ins->NameServer = c.server;
    t->ranking.Reset();
    t->OpenMenuTop();
    AnswerOf("GetTopEvent", Top({}));
    EXPECT_EQ(SpriteName(picture), c.top20 ? "bxhtop20" : kept);
  }
}

}  // namespace
}  // namespace game::y2024test
