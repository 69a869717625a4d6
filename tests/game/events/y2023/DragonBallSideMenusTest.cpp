// The dragon-ball screen's task list and shard exchange on their real
// templates, and its buttons for the limited-time events menu and the gold
// and silver summon.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/events/common/MenuTrieuHoiRongVangBac.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Setting.h"
#include "tests/game/events/y2023/DragonBallFixture.h"

namespace game::dragonballtest {
namespace {

// These tests share one pattern: press a button on the open screen, answer the request it sent,
// then read the menu that appears. SetUp opens the screen once per test and installs a silent
// audio backend whose list of started clips lets the tests count clicks. The task list and the
// exchange are looked up in the map of the EventManager base, while the limited-time and summon
// menus come from the shell's menu cache. A menu exists only after its request is answered or its
// button pressed, so lookups that go through Exchange need OpenExchange first.
bool Shown(SceneObject* o) { return o != nullptr && o->activeInHierarchy(); }

// Progress and goal are strings because the list is expected to print them exactly as received.
json Task(const char* name, const char* dalam, const char* maxnhiemvu) {
  return {{"namenhiemvu", name}, {"dalam", dalam}, {"maxnhiemvu", maxnhiemvu},
          {"qua", {{"name", "XuQuay"}, {"soluong", "3"}}}};
}

class SideMenus : public DragonBall {
 protected:
  void SetUp() override {
    DragonBall::SetUp();
    auto audio = std::make_unique<engine::NullAudio>();
    // The plain pointer is taken before the move, because the audio system owns the backend
    // afterwards. It is valid only as long as this backend stays installed.
    audio_ = audio.get();
    engine::Audio::SetBackend(std::move(audio));
    Setting::hieuungamthanh = true;
    s = Open();
    ASSERT_NE(s, nullptr);
  }
  SceneObject* Base(const std::string& name) {
    // The qualified name selects the map of the EventManager base, whatever the screen declares
    // under the same name. A missing entry gives null, which Shown accepts.
    auto it = s->EventManager::menuevent.find(name);
    return it != s->EventManager::menuevent.end() ? it->second.Get() : nullptr;
  }
  SceneObject* Button(const std::string& name) { return Part(*s, "GiaoDien1/" + name); }
  // The exchange menu's parts.
  SceneObject* Exchange() { return Base("MenuDoiManh"); }
  SceneObject* Goods() { return Exchange()->Find("Khung/DanhSach/Viewport/Content"); }
  SceneObject* Needs() { return Exchange()->Child(1); }
  SceneObject* ExchangeButton() { return Exchange()->Child(2); }
  SceneObject* Description() { return Exchange()->Find("Khung/txtThongTin"); }
  std::vector<std::string> ShownNeeds() {
    std::vector<std::string> out;
    // activeSelf looks at the row's own switch, so the result does not depend on whether the menu
    // around it is visible.
    for (int i = 0; i < Needs()->ChildCount(); ++i)
      if (Needs()->Child(i)->activeSelf()) out.push_back(Needs()->Child(i)->name());
    return out;
  }
  void OpenExchange() {
    Press(Button("btnDoiManh"));
    // One good is an event item and the other a bag item, so both picture paths run. namekey
    // becomes the row's name and is later sent to the server as namemanh.
    AnswerOf("MenuDoiManh", {{"status", "0"},
                             {"ManhDoi",
                              {{{"itemgi", "itemevent"}, {"nameitem", "NgocRong5Sao"}, {"namekey", "Ngoc5"}},
                               {{"itemgi", "item"}, {"nameitem", "KimCuong"}, {"namekey", "KimCuong50"}}}}});
    // An assertion in a helper only leaves the helper, which is why callers wrap this one in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(Shown(Exchange()));
  }
  int Clicks() const {
    int n = 0;
    // Other clips are ignored. Tests compare differences of this count, since opening a menu may
    // add clicks of its own.
    for (const std::string& clip : audio_->started()) n += clip == "soundClick";
    return n;
  }

  engine::NullAudio* audio_ = nullptr;
  Event7VienNgocRong2023* s = nullptr;
};

TEST_F(SideMenus, TheTaskListShowsEachTaskOnceWithItsProgressAsReceived) {
  const json answer = {{"status", "0"},
                       {"allNhiemvu", {Task("Quay 5 lần", "5", "5"), Task("Thu hoạch vàng", "1500", "2500000")}}};
  // The second round shows that the list is built afresh: rows left over from the first would make
  // more than 3 children.
  for (int opening = 0; opening < 2; ++opening) {
    Press(Button("btnNhiemVu"));
    EXPECT_EQ(AnswerOf("GetNhiemVu", answer).value("class", ""), "EventRongThan2023");
    SceneObject* menu = Base("MenuNhiemVu");
    ASSERT_TRUE(Shown(menu));
    EXPECT_EQ(menu->parent(), game().trencung.Get());
    SceneObject* list = menu->Find("DanhSach/Viewport/Content");
    ASSERT_EQ(list->ChildCount(), 3) << "the row template and one row per task, opening " << opening;
    // A finished task (5 of 5) is green and an unfinished one is red; 2500000 keeps its plain
    // digits.
    EXPECT_EQ(TextOf(list->Child(1)->Child(1)), "<color=#00ff00ff>5/5</color>");
    EXPECT_EQ(TextOf(list->Child(2)->Child(1)), "<color=#ff0000ff>1500/2500000</color>");
    // A Ref reads as empty after its object is destroyed, where a plain pointer would dangle.
    engine::Ref<SceneObject> kept = menu;
    Press(menu->Find("Khung/btnExit"));
    h.Step();
    EXPECT_FALSE(kept);
  }
  Press(Button("btnNhiemVu"));
  AnswerOf("GetNhiemVu", {{"status", "2"}, {"message", "Lỗi"}});
  EXPECT_EQ(Base("MenuNhiemVu"), nullptr);
  // The refusal carries a message, yet this request neither opens the menu nor shows a notice.
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SideMenus, TheExchangeShowsOnlyTheRowsARequirementNames) {
  ASSERT_NO_FATAL_FAILURE(OpenExchange());
  ASSERT_EQ(Goods()->ChildCount(), 3);
  SceneObject* diamonds = Goods()->Child(2);
  EXPECT_EQ(diamonds->name(), "KimCuong50");
  EXPECT_EQ(diamonds->Child(0)->GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vec2(200, 200))
      << "a bag item's picture keeps the template's size";

  // A requirement naming no row of the template shows nothing and leaves the button.
  Press(Goods()->Child(1));
  EXPECT_EQ(AnswerOf("XemManhDoi", {{"manhdoi", {{"itemcan", {{{"nameitem", "KhongCo"}}}}, {"thongtin", "Ngọc"}}},
                                    {"hienthisoitemco", {{"KhongCo", "1/1"}}},
                                    {"duocdoi", true}})["data"]
                .value("namemanh", ""),
            "Ngoc5");
  EXPECT_TRUE(ShownNeeds().empty());
  // duocdoi is true here, so the button stays hidden only because no requirement matched a row.
  EXPECT_FALSE(ExchangeButton()->activeSelf());
  EXPECT_EQ(TextOf(Description()), "Ngọc");

  Press(Goods()->Child(2));
  AnswerOf("XemManhDoi",
           {{"manhdoi",
             {{"itemcan", {{{"nameitem", "ManhCongThuc"}}, {{"nameitem", "KhongCo"}}}}, {"thongtin", "50 Kim Cương"}}},
            {"hienthisoitemco", {{"ManhCongThuc", "120/200"}, {"KhongCo", "0/1"}}},
            {"duocdoi", true}});
  // Of the two requirements only ManhCongThuc has a row in the template; the unknown one is
  // skipped without stopping the other.
  EXPECT_EQ(ShownNeeds(), std::vector<std::string>{"ManhCongThuc"});
  EXPECT_EQ(TextOf(Needs()->FindChild("ManhCongThuc")->Child(1)), "120/200");
  // 120 of 200 is too few, but the button follows the server's duocdoi and does not compare the
  // amounts itself.
  EXPECT_TRUE(ExchangeButton()->activeSelf());
  EXPECT_EQ(TextOf(Description()), "50 Kim Cương");

  Press(ExchangeButton());
  json sent = AnswerOf("DoiQua", {{"status", "0"}, {"message", "Đổi thành công 50 Kim Cương"}});
  // The key belongs to the good pressed last, not to the first one looked at.
  EXPECT_EQ(sent["data"].value("namemanh", ""), "KimCuong50");
  // A successful exchange resets the selection: rows, button and description are all cleared, so
  // the same exchange is not left ready for another press.
  EXPECT_TRUE(ShownNeeds().empty());
  EXPECT_FALSE(ExchangeButton()->activeSelf());
  EXPECT_EQ(TextOf(Description()), "");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Đổi thành công 50 Kim Cương"});
  // The two steps bracket the 2.5 s: after 2.3 s the notice is still there, after 2.7 s it is
  // gone.
  h.StepSeconds(2.3);
  EXPECT_EQ(Notices().size(), 1u) << "the success notice stays 2.5 s";
  h.StepSeconds(0.4);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SideMenus, ClosingTheExchangeDestroysItThenClicks) {
  const int before = Clicks();
  // Called with no exchange open, so closing has to cope with a missing menu.
  s->ExitDoiManh();
  EXPECT_EQ(Clicks(), before + 1) << "no menu: only the click";
  ASSERT_NO_FATAL_FAILURE(OpenExchange());
  engine::Ref<SceneObject> menu = Exchange();
  // Counted again after opening, so that only the click of closing falls into the difference.
  const int opened = Clicks();
  Press(menu->Find("Khung/btnDong"));
  h.Step();
  EXPECT_FALSE(menu);
  EXPECT_EQ(Clicks(), opened + 1);
}

TEST_F(SideMenus, TheLimitedTimeMenuOpensOnTheTopLayer) {
  Press(Button("btnSuKienGioiHan"));
  h.Step();
  SceneObject* menu = menus().Cached("MenuSuKienGioiHan");
  ASSERT_TRUE(Shown(menu));
  EXPECT_EQ(menu->parent(), game().trencung.Get());
}

TEST_F(SideMenus, TheGoldAndSilverSummonOpensUnderTheScreenAtIndexOne) {
  for (const char* rong : {"bac", "vang"}) {
    // rong is a character pointer, so one side is made a std::string to compare the text and not
    // the addresses.
    Press(Button(rong == std::string("bac") ? "btnRongBac" : "btnRongVang"));
    h.Step();
    SceneObject* menu = menus().Cached(MenuTrieuHoiRongVangBac::kMenu);
    ASSERT_TRUE(Shown(menu));
    EXPECT_EQ(menu->parent(), s->sceneObject());
    EXPECT_EQ(menu->GetSiblingIndex(), 1);
    // Both buttons open the same cached menu name, so namerong is what tells the two summons
    // apart.
    EXPECT_EQ(menu->GetComponent<MenuTrieuHoiRongVangBac>()->namerong, rong);
    // Closing and stepping a frame clears the way for the second pass, which would otherwise find
    // the first pass's menu under the same name.
    menu->GetComponent<MenuTrieuHoiRongVangBac>()->Close();
    h.Step();
  }
}

}  // namespace
}  // namespace game::dragonballtest
