// The Valentine 2024 screen on its real templates: the board as loaded, a
// hit and its animation on the manual clock, the peacock's win, the egg
// information by press and hold, the hammer shop, the star-up gifts and the
// two hosted sub-screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/GiaoDienRuongThanBi.h"
#include "game/events/y2024/GiaoDienSucXac.h"
#include "game/events/y2024/MenuEventValentine2024.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/events/y2024/EventRoad.h"

namespace game::y2024test {
namespace {

using engine::SceneObject;
using nlohmann::json;

// A missing object or component becomes a marker string, so a broken lookup shows up as a readable
// mismatch in the comparison instead of a null dereference.
std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// Reads the name of the animator's current state. An object without an animator yields a string
// that matches no real state, so a comparison with "trungdavo" is simply false for it.
std::string StateOf(SceneObject* o) {
  auto* a = o != nullptr ? o->GetComponent<engine::Animator>() : nullptr;
  return a != nullptr ? a->GetCurrentStateInfo().name : "<no animator>";
}

// Turns a 0-based list into the 1-based keys of the answer: {"20", "19"} becomes trung1 = "20" and
// trung2 = "19". The values stay json, so a case can mix text and real numbers.
json Eggs(std::vector<json> hits) {
  json all = json::object();
  for (std::size_t i = 0; i < hits.size(); ++i) all["trung" + std::to_string(i + 1)] = hits[i];
  return all;
}

// The default board has trung1 at twenty hits and trung2 at 19, one short of breaking. Counts
// travel as strings here, while the peacock flag is a real boolean.
json Opening(json eggs = Eggs({"20", "19", "0", "0", "0", "0", "0", "0"}), bool peacockWon = false) {
  return {{"status", "0"},
          {"TimeKetThucEvent", "23:59 14/02/2024"},
          {"data", {{"quetinhyeu", "50"}, {"nhankhongtuoc", peacockWon}, {"AllTrung", std::move(eggs)}, {"soVongTrungDen", "3"}}}};
}

// Stops inside the open lime tag on purpose: each check appends the expected count and "</color>".
const char* const kHammer = "Mỗi lần đập cần <color=yellow>10</color>\r\nBạn đang có: <color=lime>";

class Valentine2024 : public EventRoad {
 protected:
  // The base set-up runs first because the home is built on its game(). The closing step gives the
  // new objects a frame before a test opens the screen.
  void SetUp() override {
    EventRoad::SetUp();
    home = eventstest::MakeGameHome(game(), 1, 0, true);
    eventstest::EnsureMusicPlayer();
    h.Step();
  }

  // The answer is dumped to text and parsed again, so the screen receives it in the form a request
  // would deliver. The result may be null, and the helpers below dereference s, so each test
  // asserts on it first.
  MenuEventValentine2024* Open(const json& answer = Opening()) {
    s = Created<MenuEventValentine2024>(MenuEventValentine2024::kMenu);
    if (s != nullptr) s->ParseData(RequestJson::Parse(answer.dump()).value());
    h.Step();
    return s;
  }

  SceneObject* Board(const std::string& path) const { return s->sceneObject()->Find("GiaoDien1/" + path); }
  // Takes the 1-based egg number. The button and its DaVo marker are siblings under trungN, so one
  // can change state without the other.
  SceneObject* Egg(int i) const { return Board("allTrung/trung" + std::to_string(i) + "/btnTrung"); }
  SceneObject* Marker(int i) const { return Board("allTrung/trung" + std::to_string(i) + "/DaVo"); }
  SceneObject* Peacock() const { return Board("KhongTuoc/btnKhongTuoc"); }
  SceneObject* BlackEgg() const { return Board("TrungDen/btnTrungDen"); }
  std::string Hammers() const { return TextOf(Board("InfoQueTinhYeu")->Child(1)); }
  // The texts of the reward pop-ups on the top layer.
  std::vector<std::string> PopUps() const {
    // Looks at the direct children of the layer and keeps those with a "txt" child. Objects
    // already being destroyed can still hang there until a later step, so they are skipped.
    std::vector<std::string> out;
    for (int i = 0; i < layer->ChildCount(); ++i) {
      SceneObject* txt = layer->Child(i)->FindChild("txt");
      if (txt != nullptr && !layer->Child(i)->isDestroying()) out.push_back(TextOf(txt));
    }
    return out;
  }
  // The handler takes no argument, so the egg has to be the event system's selected object before
  // the call. This plays the pointer event alone; the click that follows a real release is a
  // separate Press.
  void Down(SceneObject* egg) {
    events->SetSelectedGameObject(egg);
    s->PointerDownXemTrung();
  }
  void Up(SceneObject* egg) {
    events->SetSelectedGameObject(egg);
    s->PointerUpXemTrung();
  }
  // Gives the fields shared by accepted hits. Entries in extra win over the defaults, so passing
  // soVongTrungDen "4" replaces the "3".
  json HitAnswer(json extra) {
    json a = {{"status", "0"}, {"quetinhyeu", "40"}, {"soVongTrungDen", "3"}};
    a.update(extra);
    return a;
  }

  eventstest::GameHome home;
  MenuEventValentine2024* s = nullptr;
};

// ---- loading ----------------------------------------------------------------------

TEST_F(Valentine2024, TheBoardFollowsTheLoadingAnswer) {
  struct Case {
    const char* name;
    json eggs;
    bool won;
    // 0-based, so egg i is looked up at i - 1.
    std::vector<bool> broken;  // eggs 1..8
    bool markers;
  };
  // The cases pin the threshold: 19 is whole, while 20 and 25 are broken. In the last case "2x",
  // "", "20.5" and "-20" leave the egg whole, but the json number 20 breaks it just like the
  // string.
  for (const Case& c : {
           Case{"eggs stage: 20 broken, 19 whole", Eggs({"20", "19", "25", "0", "0", "0", "0", "0"}), false,
                {true, false, true, false, false, false, false, false}, true},
           Case{"peacock won, every egg done", Eggs({"20", "20", "21", "30", "20", "20", "20", "99"}), true,
                {true, true, true, true, true, true, true, true}, false},
           Case{"counts that are no whole numbers stay whole", Eggs({"2x", "", json(20), "20.5", "-20", "0", "0", "0"}),
                false, {false, false, true, false, false, false, false, false}, true},
       }) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Open(Opening(c.eggs, c.won)), nullptr);
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(StateOf(Egg(i)) == "trungdavo", c.broken[static_cast<std::size_t>(i - 1)]) << i;
      // A broken egg has its marker while the peacock is still to be won. After the win the eggs
      // stay broken but the markers are hidden, hence both conditions.
      EXPECT_EQ(Marker(i)->activeSelf(), c.markers && c.broken[static_cast<std::size_t>(i - 1)]) << i;
    }
    // The peacock and the black egg take turns: the won flag shows one and hides the other.
    EXPECT_EQ(Board("KhongTuoc")->activeSelf(), !c.won);
    EXPECT_EQ(Board("TrungDen")->activeSelf(), c.won);
    EXPECT_EQ(TextOf(Board("TrungDen")->Child(2)), "3");
    EXPECT_EQ(TextOf(Board("txtTimeEvent")), "23:59 14/02/2024");
    EXPECT_EQ(Hammers(), std::string(kHammer) + "50</color>");
    // The screen borrows the home's own gift button and lifts it to the layer, so closing must
    // hand it back, as checked below.
    EXPECT_EQ(s->btnHopQua.Get(), home.gift);
    EXPECT_EQ(home.gift->parent(), layer) << "the gift button above the screen";
    s->VeNha();
    // The step lets the closing finish before the next case opens the screen, so that each case
    // starts from a new one.
    h.Step();
    EXPECT_EQ(home.gift->parent(), home.hud) << "back on the HUD";
    EXPECT_EQ(menus().Cached(MenuEventValentine2024::kMenu), nullptr);
  }
}

// ---- hitting ------------------------------------------------------------------------

TEST_F(Valentine2024, AHitAnimatesOnTheClockAndBreaksAtTwenty) {
  ASSERT_NE(Open(), nullptr);
  SceneObject* hammer = s->queTinhYeu.Get();
  SceneObject* effect = Board("animChucPhuc");
  Press(Egg(2));
  EXPECT_EQ(SentOf("DapTrung").back()["data"], (json{{"nametrung", "trung2"}}));
  // The answer carries no egg name, so the screen has to remember which egg was pressed; the
  // checks below expect trung2 to react.
  AnswerOf("DapTrung", HitAnswer({{"sotrungdadap", "20"}}));
  EXPECT_EQ(Hammers(), std::string(kHammer) + "40</color>");
  ASSERT_TRUE(hammer->activeSelf());
  EXPECT_FLOAT_EQ(hammer->position().x, Egg(2)->position().x);
  EXPECT_FLOAT_EQ(hammer->position().y, Egg(2)->position().y);
  EXPECT_FLOAT_EQ(effect->position().x, Egg(2)->position().x);
  EXPECT_EQ(StateOf(Egg(2)), "trungvo");

  Press(Egg(3));
  EXPECT_TRUE(SentOf("DapTrung").size() == 1u) << "no hit while the hammer shows";
  // The clock adds up from the answer: the effect is still off at 0.6 s and on at 0.67 s, the
  // hammer is gone at 0.72 s and the effect at 1.02 s. Changing one step shifts all later checks.
  h.StepSeconds(0.6);
  EXPECT_FALSE(effect->activeSelf());
  h.StepSeconds(0.07);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_TRUE(hammer->activeSelf());
  h.StepSeconds(0.05);
  EXPECT_FALSE(hammer->activeSelf());
  EXPECT_TRUE(effect->activeSelf());
  h.StepSeconds(0.3);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(Marker(2)->activeSelf());
  h.StepSeconds(0.2);
  EXPECT_TRUE(Marker(2)->activeSelf()) << "from 1.2 s";
  // The marker has just appeared at about 1.22 s and is still small. It then grows in x and y to
  // its full size by 1.62 s, while z stays 1.
  EXPECT_LT(Marker(2)->localScale().x, 10.f);
  h.StepSeconds(0.4);
  EXPECT_NEAR(Marker(2)->localScale().x, 45.81818f, 1e-3);
  EXPECT_NEAR(Marker(2)->localScale().y, 45.81818f, 1e-3);
  EXPECT_NEAR(Marker(2)->localScale().z, 1.f, 1e-6);

  // Refused: the message, and nothing moves.
  Press(Egg(3));
  AnswerOf("DapTrung", {{"status", "3"}, {"message", "Không đủ búa tình yêu"}});
  EXPECT_EQ(Notices().back(), "Không đủ búa tình yêu");
  EXPECT_FALSE(hammer->activeSelf());
}

TEST_F(Valentine2024, ThePeacockAndTheBlackEggNeverBreak) {
  ASSERT_NE(Open(Opening(Eggs({"20", "20", "20", "20", "20", "20", "20", "20"}), true)), nullptr);
  // The won board hides the peacock, so it is switched on by hand to make its button usable in the
  // first case.
  engine::SetActive(Board("KhongTuoc"), true);
  struct Case {
    const char* name;
    SceneObject* button;
    std::string cycle;
    std::vector<std::string> popUps;
  };
  // The cases share one screen and depend on their order. The peacock's answer says cycle 4, yet
  // the text must stay at 3. The black egg then gets 3, no change, and finally 4, which differs
  // from 3 and so brings the pop-up and the pulse.
  for (const Case& c : {Case{"peacock", Peacock(), "4", {}}, Case{"black egg, same cycle", BlackEgg(), "3", {}},
                        Case{"black egg, next cycle", BlackEgg(), "4", {"X20 Chocolate"}}}) {
    SCOPED_TRACE(c.name);
    SceneObject* cycle = Board("TrungDen")->Child(2);
    // Taken before the press, because the pulse changes the scale and the later checks are
    // relative to it.
    const engine::Vec3 scale = cycle->localScale();
    Press(c.button);
    AnswerOf("DapTrung", HitAnswer({{"sotrungdadap", "20"}, {"soVongTrungDen", c.cycle}}));
    // The answer reports twenty hits, which would break a normal egg. Egg 1 keeping its resting
    // state shows that the count was not applied to it.
    EXPECT_EQ(StateOf(Egg(1)), "trungdavo");
    EXPECT_EQ(PopUps(), c.popUps);
    const bool pulse = !c.popUps.empty();
    EXPECT_EQ(TextOf(cycle), pulse ? "4" : "3");
    // Near the peak of the pulse, at 1.5 times the scale. After another 1.2 s it must be back, or
    // repeated pulses would leave the text enlarged.
    h.StepSeconds(0.35);
    EXPECT_NEAR(cycle->localScale().x, pulse ? scale.x * 1.5f : scale.x, 1e-3);
    h.StepSeconds(1.2);
    EXPECT_NEAR(cycle->localScale().x, scale.x, 1e-3) << "back to its scale";
    EXPECT_FALSE(Board("allTrung/trung1/DaVo")->activeSelf());
    // Clears the reward pop-ups so that the next case's list does not contain this one's; the step
    // afterwards completes the destruction.
    for (int i = 0; i < layer->ChildCount(); ++i)
      if (layer->Child(i)->FindChild("txt") != nullptr) engine::Destroy(layer->Child(i));
    h.Step();
  }
}

TEST_F(Valentine2024, ThePeacockWinPlaysOnceAScreenLifeAndAgain) {
  ASSERT_NE(Open(Opening(Eggs({"20", "20", "20", "20", "20", "20", "20", "20"}))), nullptr);
  // Shows that the markers were visible at first, so finding them hidden after the win means
  // something.
  ASSERT_TRUE(Marker(1)->activeSelf());
  Press(Peacock());
  AnswerOf("DapTrung", {{"status", "2"}, {"message", "Bạn nhận được Huy Hiệu Khổng Tước"}});
  EXPECT_FALSE(Peacock()->GetComponent<engine::Button>()->enabled());
  // A Ref instead of a raw pointer, since the flight is destroyed during the test and the Ref then
  // tests false.
  engine::Ref<SceneObject> flight = s->menuevent["LongBay"];
  ASSERT_TRUE(flight);
  EXPECT_EQ(flight->parent(), s->sceneObject());
  EXPECT_EQ(flight->GetSiblingIndex(), 1);
  h.StepSeconds(0.25);
  for (int i = 1; i <= 8; ++i) EXPECT_FALSE(Marker(i)->activeSelf()) << i;
  // Brings the total to 5.55 s, just before the end; the next 0.1 s crosses 5.6 s. The reward and
  // the message are held back until then.
  h.StepSeconds(5.3);
  EXPECT_TRUE(flight) << "until 5.6 s";
  EXPECT_TRUE(PopUps().empty());
  h.StepSeconds(0.1);
  h.Step();
  EXPECT_FALSE(flight);
  // Asks with count, because indexing a standard map would insert the missing key and hide the
  // result.
  EXPECT_EQ(s->menuevent.count("LongBay"), 0u) << "its cache entry goes too";
  EXPECT_EQ(PopUps(), (std::vector<std::string>{"<color=cyan>Huy Hiệu Khổng Tước</color>"}));
  EXPECT_EQ(Notices().back(), "Bạn nhận được Huy Hiệu Khổng Tước");
  EXPECT_FALSE(Board("TrungDen")->activeSelf());
  // The peacock shrinks to nothing first, then the black egg is switched on and grows to full
  // scale in the following 0.35 s.
  h.StepSeconds(0.35);
  EXPECT_NEAR(Board("KhongTuoc")->localScale().x, 0.f, 1e-4);
  EXPECT_TRUE(Board("TrungDen")->activeSelf()) << "0.3 s later";
  h.StepSeconds(0.35);
  EXPECT_NEAR(Board("TrungDen")->localScale().x, 1.f, 1e-4);

  // A second win in the same screen life makes a new flight.
  Press(Peacock());
  AnswerOf("DapTrung", {{"status", "2"}, {"message", "x"}});
  // The first flight's entry was erased, so a live object here must have been made by the second
  // win.
  engine::Ref<SceneObject> again = s->menuevent["LongBay"];
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->isDestroying());
}

// ---- press and hold -------------------------------------------------------------------

TEST_F(Valentine2024, AHeldPressShowsTheEggAndBlocksItsClick) {
  ASSERT_NE(Open(), nullptr);
  // A short press: no question, the click hits.
  Down(Egg(3));
  // Below the 0.2 s hold limit, so the release cancels the question.
  h.StepSeconds(0.1);
  Up(Egg(3));
  Press(Egg(3));
  // Waits beyond the hold limit, so a question that was merely delayed and not cancelled would be
  // seen.
  h.StepSeconds(0.3);
  EXPECT_TRUE(SentOf("GetThongTinTrung").empty());
  EXPECT_EQ(SentOf("DapTrung").size(), 1u);
  AnswerOf("DapTrung", HitAnswer({{"sotrungdadap", "5"}}));
  // Lets the hammer disappear; while it shows, a press sends no hit and the later counts would be
  // off.
  h.StepSeconds(1);

  // Held past 0.2 s: the question, forced, and the shown info blocks the click.
  Down(Egg(4));
  h.StepSeconds(0.25);
  ASSERT_EQ(SentOf("GetThongTinTrung").size(), 1u);
  EXPECT_EQ(SentOf("GetThongTinTrung")[0]["data"], (json{{"nametrung", "trung4"}}));
  AnswerOf("GetThongTinTrung", {{"info", "Trứng 4: 7/20"}});
  EXPECT_EQ(Notices().back(), "Trứng 4: 7/20");
  EXPECT_EQ(s->idtrung, 13);
  Up(Egg(4));
  // Comes in the same moment as the release, as a real click does, and so falls inside the 0.1 s
  // block.
  Press(Egg(4));
  EXPECT_EQ(SentOf("DapTrung").size(), 1u) << "the release's click does not hit";
  EXPECT_TRUE(Notices().empty()) << "the notice goes with the release";
  h.StepSeconds(0.15);
  Press(Egg(4));
  EXPECT_EQ(SentOf("DapTrung").size(), 2u) << "0.1 s after the release";
  // A refusal starts no hammer animation, so the last part begins with an idle board.
  AnswerOf("DapTrung", {{"status", "3"}, {"message", "m"}});

  // The answer comes after the release: nothing shows.
  Down(Egg(5));
  // Long enough for the question to go out, but the finger lifts before its answer is delivered.
  h.StepSeconds(0.25);
  Up(Egg(5));
  AnswerOf("GetThongTinTrung", {{"info", "late"}});
  EXPECT_EQ(::testsupport::QuickNoticesWith("late"), 0);
  h.StepSeconds(0.15);
  // Even when no info was shown, hitting must be allowed again once the delay after the release
  // has passed.
  EXPECT_TRUE(s->duocdaptrung);
}

// ---- shop, gifts, tasks and sub-screens -------------------------------------------------

TEST_F(Valentine2024, TheHammerShopIsTheCachedPopUp) {
  ASSERT_NE(Open(), nullptr);
  Press(Board("btnMuaQueThu"));
  SceneObject* shop = s->menuevent["MenuMuaQueThuTinhYeu"].Get();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->parent(), layer);
  // Read before the price arrives, to compare with the text afterwards. The price answer fills
  // txtGia and must leave this one alone.
  const std::string note = TextOf(game::events::FindBelow(shop, "txttanggia"));
  json sent = AnswerOf("XemGiaMuaQueThu", {{"status", "0"}, {"gia", "2 kim cương"}});
  EXPECT_EQ(sent["data"], (json{{"soluong", "1"}}));
  EXPECT_EQ(TextOf(game::events::FindBelow(shop, "txtGia")), "2 kim cương");
  EXPECT_EQ(TextOf(game::events::FindBelow(shop, "txttanggia")), note) << "the template's note stays";
  Press(game::events::FindBelow(shop, "btnXacNhan"));
  sent = AnswerOf("MuaQueThu", {{"status", "0"}, {"quetinhyeu", "51"}});
  EXPECT_EQ(sent["data"], (json{{"soluong", "1"}}));
  EXPECT_EQ(Hammers(), std::string(kHammer) + "51</color>");
  // A successful purchase closes the pop-up and drops its cache entry.
  EXPECT_FALSE(s->menuevent.count("MenuMuaQueThuTinhYeu"));
  EXPECT_TRUE(Notices().empty()) << "no success notice";
}

TEST_F(Valentine2024, StarUpGiftsClaimOncePerClickWhateverTheOpenings) {
  ASSERT_NE(Open(), nullptr);
  // One state per row: "danhan" is already taken and locked, "duocnhan" can be claimed, and
  // "chuaduocnhan" is locked for now.
  const json states = {"danhan", "duocnhan", "chuaduocnhan", "duocnhan", "chuaduocnhan"};
  // Opening three times fills the same rows repeatedly. If each filling added another click
  // listener, the single press below would send several claims.
  for (int k = 0; k < 3; ++k) {
    Press(Board("btnQuaThangSao"));
    AnswerOf("GetGiaoDienThangSaoKhongTuoc", {{"status", "0"}, {"quathangsaokhongtuoc", states}});
  }
  SceneObject* menu = s->menuevent["MenuNhanQuaThangSao"].Get();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->activeSelf());
  SceneObject* rows = menu->Find("Khung/DanhSach/Viewport/Content");
  // Rows count from 0, and the same index is sent as "vitri": row 3 sends "3".
  auto claim = [&](int r) { return rows->Child(r)->FindChild("btnNhanQua"); };
  EXPECT_FALSE(claim(0)->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(TextOf(claim(0)->Child(0)), "<color=red>Đã nhận</color>");
  EXPECT_TRUE(claim(1)->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(claim(2)->GetComponent<engine::Button>()->interactable);

  Press(claim(3));
  ASSERT_EQ(SentOf("NhanQuaNhanKhongTuoc").size(), 1u) << "one claim per click";
  json sent = AnswerOf("NhanQuaNhanKhongTuoc", {{"status", "0"}});
  EXPECT_EQ(sent["data"], (json{{"vitri", "3"}}));
  // The row locks itself from the claim's own answer; no new list of states is delivered in
  // between.
  EXPECT_FALSE(claim(3)->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(TextOf(claim(3)->Child(0)), "<color=red>Đã nhận</color>");
  EXPECT_EQ(Notices().back(), "Đã nhận!");

  Press(menu->Find("Khung/btnExit"));
  h.Step();
  EXPECT_FALSE(s->menuevent.count("MenuNhanQuaThangSao"));
}

TEST_F(Valentine2024, TheChestAndTheDiceBoardOpenWithTheirAnswers) {
  ASSERT_NE(Open(), nullptr);
  Press(Board("RuongThanBi/btnRuongThanBi"));
  json sent = AnswerOf("GetDataRuong", {{"status", "0"}, {"soRuongHoanThanh", "0"}, {"soRuongDangCo", "2"},
                                        {"nameRuong", "RuongThanBi"}, {"dataRuong", json::array()}});
  EXPECT_EQ(sent["data"], (json{{"nameruong", "RuongThanBi"}}));
  SceneObject* chest = s->menuevent["GiaoDienRuongThanBi"].Get();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->parent(), layer);
  EXPECT_EQ(chest->GetComponent<GiaoDienRuongThanBi>()->nameRuong, "RuongThanBi");

  Press(Board("btnSucXac"));
  sent = AnswerOf("GetGiaoDienSucXac", {{"status", "0"}, {"sucxac", "7"}, {"GiaoDienSucXac", {{"Vong", "0"}, {"vitri", "2"}}}});
  // The dice request names the event it belongs to, so the hosted board must be told which screen
  // opened it.
  EXPECT_EQ(sent["class"], "EventValentine2024");
  // The cache key is spelled GiaoDienXucSac, while the answer's field is GiaoDienSucXac. The two
  // must not be mixed up in lookups.
  SceneObject* dice = s->menuevent["GiaoDienXucSac"].Get();
  ASSERT_NE(dice, nullptr);
  EXPECT_EQ(TextOf(dice->FindChild("txtSucXac")), "Bạn đang có: <color=yellow>7</color>");

  // Refused: the message and no sub-menu.
  s->DestroyMenu("GiaoDienXucSac");
  Press(Board("btnSucXac"));
  AnswerOf("GetGiaoDienSucXac", {{"status", "2"}, {"message", "Sự kiện đã kết thúc"}});
  EXPECT_EQ(Notices().back(), "Sự kiện đã kết thúc");
  EXPECT_FALSE(s->menuevent.count("GiaoDienXucSac"));
}

TEST_F(Valentine2024, TheTaskRowsAreFilledInPlace) {
  ASSERT_NE(Open(), nullptr);
  Press(Board("btnNhiemVu"));
  json sent = AnswerOf("GetNhiemVu", {{"status", "0"}, {"allNhiemvu", {{{"dalam", "1500"}, {"maxnhiemvu", "2500000"}, {"qua", {{"soluong", "5"}}}}}}});
  EXPECT_EQ(sent["class"], "EventValentine2024");
  // One task in the answer corresponds to row NhiemVu0, as rows are numbered from 0 although the
  // visible title says 1.
  SceneObject* row = s->menuevent["MenuNhiemVu"]->Find("DanhSach/Viewport/Content/NhiemVu0");
  ASSERT_NE(row, nullptr);
  // 1500 is below the goal of 2500000, so the progress is red, and both numbers appear without
  // digit grouping.
  EXPECT_EQ(TextOf(row->Child(1)), "<color=#ff0000ff>1500/2500000</color>");
  EXPECT_EQ(TextOf(row->Child(2)), "5");
  EXPECT_EQ(TextOf(row->Child(0)), "Nhiệm vụ 1") << "the task text stays";
}

}  // namespace
}  // namespace game::y2024test
