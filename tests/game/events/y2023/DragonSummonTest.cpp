// The dragon-ball screen's summon on its real templates: the seven balls of
// the summon menu, the summon effect and the wish menu on the manual clock,
// the wish descriptions and the wish itself.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "game/events/common/EventLayout.h"
#include "tests/CaseName.h"
#include "tests/game/events/y2023/DragonBallFixture.h"

namespace game::dragonballtest {
namespace {

using Counts = std::array<const char*, 7>;

// An opening answer with the seven balls at these counters and 30 draw coins.
json WithBalls(const Counts& counts) {
  json answer = OpeningAnswer();
  json& items = answer["data"]["allItem"];
  // This replaces the whole object, so the default counters such as the two NgocRong1Sao do not
  // leak into a case.
  items = {{"XuQuay", "30"}};
  // Array index i maps to ball i + 1: counts[0] is NgocRong1Sao and counts[6] is NgocRong7Sao.
  for (int i = 0; i < 7; ++i) items["NgocRong" + std::to_string(i + 1) + "Sao"] = counts[static_cast<size_t>(i)];
  return answer;
}

// One of each ball, the least that lets the summon go ahead.
const Counts kAll = {"1", "1", "1", "1", "1", "1", "1"};

bool Interactable(SceneObject* o) {
  auto* button = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
  // A missing object or one without a button counts as not interactable, so a wrong path fails
  // where true is expected.
  return button != nullptr && button->interactable;
}

int FontSize(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? static_cast<int>(t->fontSize) : -1;
}

bool Shown(SceneObject* o) { return o != nullptr && o->activeInHierarchy(); }

class Summon : public DragonBall {
 protected:
  // Stores the screen for the helpers below, which all read s; tests therefore check the result
  // before using any of them.
  Event7VienNgocRong2023* OpenWith(const Counts& counts) {
    s = Open(WithBalls(counts));
    return s;
  }
  SceneObject* Own(const std::string& name) {
    // This is the screen's own map, not the one of the EventManager base. Null means the menu was
    // not made or has been removed.
    auto it = s->menuevent.find(name);
    return it != s->menuevent.end() ? it->second.Get() : nullptr;
  }
  SceneObject* SummonMenu() { return Own("MenuTrieuHoi"); }
  SceneObject* SummonPart(const std::string& path) { return SummonMenu()->Find("Khung/" + path); }
  SceneObject* Wishes() { return Own("MenuRongThan"); }
  SceneObject* WishButton(const std::string& key) { return events::FindBelow(Wishes()->FindChild("DieuUoc"), key); }

  // The summon menu opened, the summon answered "0" and the wish menu shown.
  void SummonDragon() {
    // Needs a screen opened with all seven balls, because otherwise the summon button is shut and
    // no request would be there to answer.
    Press(Part(*s, "GiaoDien1/btnTrieuHoiRong"));
    Press(SummonPart("btnTrieuHoi"));
    AnswerOf("TrieuHoiRongThan", {{"status", "0"}, {"message", ""}});
    // Just past the 3.5 s of the effect, after which the wish menu is switched on.
    h.StepSeconds(3.6);
    ASSERT_TRUE(Shown(Wishes()));
  }
  std::string Counter(int i) { return s->GetItemEvent("NgocRong" + std::to_string(i) + "Sao"); }

  Event7VienNgocRong2023* s = nullptr;
};

struct BallCase {
  const char* name;
  Counts counts;
  int missing;  // the grey ball, or -1 when all seven are there
};

class SummonBalls : public Summon, public ::testing::WithParamInterface<BallCase> {};

TEST_P(SummonBalls, AMissingBallIsGreyAndKeepsTheSummonShut) {
  const BallCase& c = GetParam();
  ASSERT_NE(OpenWith(c.counts), nullptr);
  Press(Part(*s, "GiaoDien1/btnTrieuHoiRong"));
  ASSERT_TRUE(Shown(SummonMenu()));
  EXPECT_EQ(SummonMenu()->parent(), s->sceneObject());
  for (int i = 0; i < 7; ++i) {
    auto* ball = SummonPart("NgocRongobj")->Child(i)->GetComponent<engine::Image>();
    // A missing ball is tinted to 82/255, about 0.32 on each channel; the others stay white. The
    // index counts from 0, so missing 6 means NgocRong7Sao.
    const float v = i == c.missing ? 82.0f / 255.0f : 1.0f;
    EXPECT_EQ(ball->color, engine::Color(v, v, v, 1)) << "ball " << i;
  }
  SceneObject* summon = SummonPart("btnTrieuHoi");
  EXPECT_EQ(Interactable(summon), c.missing < 0);
  // Invoking the event directly goes round the disabled button, so the handler itself has to
  // refuse when a ball is missing.
  summon->GetComponent<engine::Button>()->onClick.Invoke();
  h.Step();
  EXPECT_EQ(SentOf("TrieuHoiRongThan").size(), c.missing < 0 ? 1u : 0u);
}

// A ball is present when its count is a whole number of at least 1. So "3" passes, while "0", "-1"
// and "1.5" each grey their ball; "1.5" sits at index 1 and gives missing 1.
INSTANTIATE_TEST_SUITE_P(
    Counters, SummonBalls,
    ::testing::Values(BallCase{"SixAtOneAndOneAtZero", {"1", "1", "1", "1", "1", "1", "0"}, 6},
                      BallCase{"ThreeCountsAsPresent", {"3", "1", "1", "1", "1", "1", "1"}, -1},
                      BallCase{"NegativeIsAbsent", {"1", "1", "-1", "1", "1", "1", "1"}, 2},
                      BallCase{"NotAWholeNumberIsAbsent", {"1", "1.5", "1", "1", "1", "1", "1"}, 1}),
    ::testsupport::CaseName{});

TEST_F(Summon, ExitDestroysTheSummonMenuInTheOwnCache) {
  ASSERT_NE(OpenWith(kAll), nullptr);
  Press(Part(*s, "GiaoDien1/btnTrieuHoiRong"));
  engine::Ref<SceneObject> menu = SummonMenu();
  Press(SummonPart("btnExit"));
  h.Step();
  EXPECT_FALSE(menu);
  // Checking the key as well shows that the entry is removed from the map, not merely left
  // pointing at a destroyed object.
  EXPECT_FALSE(s->menuevent.contains("MenuTrieuHoi"));
}

TEST_F(Summon, TheEffectShowsForThreeAndAHalfSecondsThenTheWishMenu) {
  ASSERT_NE(OpenWith(kAll), nullptr);
  Press(Part(*s, "GiaoDien1/btnTrieuHoiRong"));
  engine::Ref<SceneObject> menu = SummonMenu();
  Press(SummonPart("btnTrieuHoi"));
  json sent = AnswerOf("TrieuHoiRongThan", {{"status", "0"}, {"message", ""}});
  EXPECT_EQ(sent.value("class", ""), "EventRongThan2023");
  EXPECT_FALSE(sent.contains("data"));
  h.Step();
  EXPECT_FALSE(menu) << "the summon menu goes";

  engine::Ref<SceneObject> effect = Own("HieuUngTrieuHoiRongThan");
  ASSERT_TRUE(effect);
  // The wish menu is made together with the effect but kept inactive, so its text can be checked
  // before it is shown.
  ASSERT_NE(Wishes(), nullptr);
  EXPECT_TRUE(Shown(effect.Get()));
  EXPECT_FALSE(Wishes()->activeSelf());
  EXPECT_EQ(TextOf(Wishes()->Child(1)), "Hãy chọn điều ước ngươi muốn...");
  EXPECT_EQ(FontSize(Wishes()->Child(1)), 50);

  // 3.3 s lies before the switch at 3.5 s, and the further 0.3 s makes 3.6 s, just after it.
  h.StepSeconds(3.3);
  EXPECT_TRUE(Shown(effect.Get()));
  EXPECT_FALSE(Wishes()->activeSelf());
  h.StepSeconds(0.3);
  EXPECT_FALSE(effect);
  EXPECT_TRUE(Shown(Wishes()));
  EXPECT_TRUE(Shown(Wishes()->Child(0))) << "the dragon";

  // Every wish button asks its own description.
  SceneObject* list = Wishes()->FindChild("DieuUoc");
  // Guards the loop below, which would pass without checking anything on an empty list.
  ASSERT_GT(list->ChildCount(), 1);
  for (int i = 0; i < list->ChildCount(); ++i) {
    SceneObject* wish = list->Child(i)->Child(0);
    Press(wish);
    h.Step();
    // None of these requests is answered, so they add up: after button i there are i + 1. An open
    // request must not block the next question.
    ASSERT_EQ(SentOf("GetInfoSkill").size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(SentOf("GetInfoSkill").back()["data"].value("nameDieuUoc", ""), wish->name());
  }
}

TEST_F(Summon, ARefusedSummonKeepsTheMenuWithTheNotice) {
  ASSERT_NE(OpenWith(kAll), nullptr);
  Press(Part(*s, "GiaoDien1/btnTrieuHoiRong"));
  Press(SummonPart("btnTrieuHoi"));
  AnswerOf("TrieuHoiRongThan", {{"status", "2"}, {"message", "Chưa đủ 7 viên Ngọc Rồng"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa đủ 7 viên Ngọc Rồng"});
  // Longer than the whole effect, so one started in spite of the refusal would have put up the
  // wish menu by now.
  h.StepSeconds(4);
  EXPECT_TRUE(Shown(SummonMenu()));
  EXPECT_EQ(Own("MenuRongThan"), nullptr);
  EXPECT_EQ(Own("HieuUngTrieuHoiRongThan"), nullptr);
}

TEST_F(Summon, OneWishIsSentAndItsCountersArriveWhenTheMenuCloses) {
  ASSERT_NE(OpenWith(kAll), nullptr);
  ASSERT_NO_FATAL_FAILURE(SummonDragon());
  Press(WishButton("UocMayDo"));
  // The answer's key, not the button's name, is what the wish sends.
  AnswerOf("GetInfoSkill", {{"status", "0"}, {"info", "Nhận 50 Máy dò"}, {"namedieuuoc", "maydo"}});
  SceneObject* text = Wishes()->FindChild("txtdieuuoc");
  SceneObject* make = Wishes()->FindChild("btnNhan");
  EXPECT_EQ(TextOf(text), "Nhận 50 Máy dò");
  EXPECT_EQ(FontSize(text), 35);
  ASSERT_TRUE(Shown(make));

  // Both presses come before any answer, so it is the flag uoc, set by the first, that has to stop
  // the second.
  Press(make);
  Press(make);
  h.Step();
  ASSERT_EQ(SentOf("UocRong").size(), 1u) << "the second press is ignored";
  EXPECT_EQ(SentOf("UocRong")[0]["data"].value("nameDieuUoc", ""), "maydo");
  EXPECT_TRUE(s->uoc);
  Press(WishButton("UocXuQuay"));
  h.Step();
  EXPECT_EQ(SentOf("GetInfoSkill").size(), 1u) << "no description while a wish is under way";

  engine::Ref<SceneObject> wishes = Wishes();
  AnswerOf("UocRong", {{"status", "0"}, {"message", ""}, {"allItem", {{"NgocRong1Sao", 0}, {"XuQuay", "80"}}}});
  EXPECT_EQ(TextOf(text), "Điều ước của ngươi đã thành sự thật, Hẹn gặp lại ngươi vào sự kiện năm sau!");
  // The font size follows the kind of text: 50 for the greeting, 35 for a description and 40 for
  // the outcome of a wish.
  EXPECT_EQ(FontSize(text), 40);
  EXPECT_FALSE(make->activeSelf());
  // The menu closes between 2.8 s and 3.1 s after the answer. Until then the old counters must
  // stand, although the new ones have already arrived.
  h.StepSeconds(2.8);
  EXPECT_TRUE(wishes);
  EXPECT_EQ(Counter(1), "1") << "the counters wait for the menu to close";
  EXPECT_EQ(s->GetItemEvent("XuQuay"), "30");
  h.StepSeconds(0.3);
  EXPECT_FALSE(wishes);
  EXPECT_EQ(Counter(1), "0");
  EXPECT_EQ(s->GetItemEvent("XuQuay"), "80");
  // The flag is cleared only when the menu closes, so a new summon can make a wish again.
  EXPECT_FALSE(s->uoc);
}

TEST_F(Summon, ARefusedWishShowsItsMessageAndClosesWithTheCountersKept) {
  ASSERT_NE(OpenWith(kAll), nullptr);
  ASSERT_NO_FATAL_FAILURE(SummonDragon());
  Press(WishButton("UocXuQuay"));
  AnswerOf("GetInfoSkill", {{"status", "0"}, {"info", "Nhận 50 Xu Quay"}, {"namedieuuoc", "UocXuQuay"}});
  Press(Wishes()->FindChild("btnNhan"));
  engine::Ref<SceneObject> wishes = Wishes();
  SceneObject* text = Wishes()->FindChild("txtdieuuoc");
  // The refusal also carries an allItem with 99 coins, which must be ignored: the counter still
  // reads 30 at the end.
  AnswerOf("UocRong", {{"status", "2"}, {"message", "Rồng Thần đã đi"}, {"allItem", {{"XuQuay", "99"}}}});
  EXPECT_EQ(TextOf(text), "Rồng Thần đã đi");
  EXPECT_EQ(FontSize(text), 40);
  h.StepSeconds(2.8);
  EXPECT_TRUE(wishes);
  // A refused wish keeps the flag up during the delay too, so no second wish can start while the
  // message is shown.
  EXPECT_TRUE(s->uoc);
  h.StepSeconds(0.3);
  EXPECT_FALSE(wishes);
  EXPECT_FALSE(s->uoc);
  EXPECT_EQ(s->GetItemEvent("XuQuay"), "30");
}

TEST_F(Summon, ADescriptionThatComesBackDuringAWishChangesNothing) {
  ASSERT_NE(OpenWith(kAll), nullptr);
  ASSERT_NO_FATAL_FAILURE(SummonDragon());
  // Two descriptions are asked for in a row, so one request is still open when the wish is sent.
  Press(WishButton("UocXuQuay"));
  Press(WishButton("UocMayDo"));
  h.Step();
  AnswerOf("GetInfoSkill", {{"status", "0"}, {"info", "Xu"}, {"namedieuuoc", "UocXuQuay"}});
  Press(Wishes()->FindChild("btnNhan"));
  // This late answer arrives while the wish is under way. Accepting it would put the text of one
  // wish beside the sending of another.
  AnswerOf("GetInfoSkill", {{"status", "0"}, {"info", "Máy dò"}, {"namedieuuoc", "UocMayDo"}});
  EXPECT_EQ(TextOf(Wishes()->FindChild("txtdieuuoc")), "Xu");
  // Asserted before index 0 is read; the wish sent must be the one whose description was on show
  // when the button was pressed.
  ASSERT_EQ(SentOf("UocRong").size(), 1u);
  EXPECT_EQ(SentOf("UocRong")[0]["data"].value("nameDieuUoc", ""), "UocXuQuay");
}

}  // namespace
}  // namespace game::dragonballtest
