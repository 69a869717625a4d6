// The mid-autumn 2024 lantern tree: the load answer's counters and lanterns,
// the butterflies and feeding the panda, on the real template with a manual
// clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "tests/CaseName.h"
#include "tests/game/events/autumn_birthday/TrungThu2024Fixture.h"

namespace game::trungthutest {
namespace {

// Opens the lantern tree from a built load answer and then plays on it, comparing counters,
// lanterns, butterflies and the panda with what the server's replies say. Tests about the opening
// itself use Open and step through the falling lanterns; the others use OpenPlaced, after which
// feeding is possible straight away. Feeding runs as one timed sequence after its answer, so those
// checks depend on the seconds added up since then. A counter with a need reads owned/needed, red
// while short and lime once met, as 1/2 and 1/1 show.
TEST_F(TrungThu2024, LoadSetsTheCountersAndBorrowsTheGiftButton) {
  ASSERT_NE(Open(LoadAnswer(Lanterns(8))), nullptr);
  EXPECT_EQ(MenuEventTrungThu2024::inss.Get(), screen);
  EXPECT_EQ(Counter("BotMi"), "<color=red>1/2</color>");
  EXPECT_EQ(Counter("TrungGa"), "<color=lime>1/1</color>");
  EXPECT_EQ(Counter("LongDenKimCuong"), "3");
  EXPECT_EQ(Counter("LongDenPhaQuan"), "0");
  EXPECT_EQ(TextOf(Part("txtLongDenThuThap")),
            "-Tổng số Lồng đèn đã thu thập từ đầu Event đến giờ: <color=lime>12</color> <color=yellow>(+4)</color>");
  EXPECT_EQ(TextOf(Part("txtTime")), "23:59 17/09/2024");
  EXPECT_EQ(screen->btnHopQua.Get(), gift);
  EXPECT_EQ(gift->parent(), screen->sceneObject());
  EXPECT_FALSE(zoom->enabled());

  // An ingredient the answer sets no need for (a check-in reward) counts over 0.
  auto reward = RequestJson::Parse(R"({"data":{"HatSen":4}})");
  screen->DiemDanhOk(*reward);
  EXPECT_EQ(Counter("HatSen"), "<color=lime>4/0</color>");

  // Helps still to go: never below 0.
  for (auto [helps, text] : std::vector<std::pair<int, const char*>>{{2, "3"}, {5, "0"}, {7, "0"}}) {
    screen->SetGiupBanBe(helps);
    EXPECT_EQ(TextOf(Part("Khung/txtgiupbanbe")),
              std::string("-Bạn sẽ nhận được <color=lime>1 bánh trung thu miẽn phí</color> khi giúp bạn bè lấy "
                          "thêm lồng đèn <color=yellow>") + text + " lần nữa</color>")
        << helps;
  }
}

TEST_F(TrungThu2024, LanternsDropOneAfterAnotherAndFeedingWaitsForTheLast) {
  CaptureLog();
  // Nine records for eight slots; the third carries a friend.
  ASSERT_NE(Open(LoadAnswer(Lanterns(9, 2))), nullptr);
  // A lantern rests 0.5 below its slot's position and starts its fall 2 above that resting place.
  const float placeY = Slot(0)->position().y - 0.5f;
  ASSERT_EQ(Slot(0)->ChildCount(), 1);
  EXPECT_NEAR(Slot(0)->Child(0)->position().y, placeY + 2, 1e-3);
  EXPECT_EQ(Slot(1)->ChildCount(), 0);
  h.StepSeconds(0.09, 0.01f);
  EXPECT_EQ(Slot(1)->ChildCount(), 0) << "the next lantern comes 0.11 s later";
  // At 0.13 s the second lantern has been added, while the first is not yet half-way through its
  // fall. At 0.33 s the first has landed.
  h.StepSeconds(0.04, 0.01f);
  ASSERT_EQ(Slot(1)->ChildCount(), 1);
  EXPECT_GT(Slot(0)->Child(0)->position().y, placeY + 0.1f) << "each takes 0.3 s";
  h.StepSeconds(0.2, 0.01f);
  EXPECT_NEAR(Slot(0)->Child(0)->position().y, placeY, 1e-3);

  // Feeding is ignored until the eighth lantern hangs (7 x 0.11 s).
  Press(Part("btnChoAn"));
  EXPECT_TRUE(SentOf("ChoPanDaAn").empty());
  // Now 0.93 s in: the eighth lantern was added at 0.77 s and would land at 1.07 s, so feeding
  // opens once the last one has been added and does not wait for it to land.
  h.StepSeconds(0.6, 0.01f);
  EXPECT_TRUE(Logged("lantern records from 8 on have no slot; skipped"));
  for (int i = 0; i < 8; ++i) {
    // The badge exists on all eight lanterns but shows only on the one with a friend, which is
    // also the only one that gets a button.
    SceneObject* badge = Slot(i)->Child(0)->Child(0);
    EXPECT_EQ(badge->activeSelf(), i == 2) << i;
    EXPECT_EQ(Slot(i)->Child(0)->GetComponent<engine::Button>() != nullptr, i == 2) << i;
  }
  EXPECT_EQ(TextOf(Slot(2)->Child(0)->Child(0)->Child(2)), "Lan");
  // One avatar request for one friend; the lanterns without a friend must not ask.
  ASSERT_EQ(SentOf("GetAvtFriend").size(), 1u);
  EXPECT_EQ(SentOf("GetAvtFriend")[0]["data"].value("id", ""), "lan01");
  Press(Part("btnChoAn"));
  ASSERT_EQ(SentOf("ChoPanDaAn").size(), 1u);
  EXPECT_EQ(SentOf("ChoPanDaAn")[0].value("class", ""), "EventTrungThu2024");
}

TEST_F(TrungThu2024, ATakenLanternPlacesAllAtOnce) {
  // Record 5 is marked as taken. The clock is not stepped at all before the checks, so the
  // lanterns must be in their resting places by the time the load answer has been handled.
  ASSERT_NE(Open(LoadAnswer(Lanterns(8, -1, 5))), nullptr);
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(Slot(i)->ChildCount(), 1) << i;
    // A taken lantern is still created in its slot but kept hidden.
    EXPECT_EQ(Slot(i)->Child(0)->activeSelf(), i != 5) << i;
    EXPECT_NEAR(Slot(i)->Child(0)->position().y, Slot(i)->position().y - 0.5f, 1e-3) << i;
  }
  EXPECT_TRUE(screen->choan);
}

// Pairs the total the server counts with the hues expected in the tree, in order.
struct ButterflyCase {
  const char* name;
  int count;
  std::vector<float> hues;
};

class Butterflies : public TrungThu2024, public ::testing::WithParamInterface<ButterflyCase> {};

TEST_P(Butterflies, TakeTheColoursInTurnFiveToASet) {
  ASSERT_NE(Open(LoadAnswer(Lanterns(8), GetParam().count)), nullptr);
  // One frame passes before the hues are read.
  h.Step();
  EXPECT_EQ(Hues(screen->allVitriBuom.Get()), GetParam().hues);
}

// The tree shows the total minus its full sets, with a complete set staying visible: (n - 1) % 5 +
// 1 butterflies. Five gives 5, six gives 1, seven gives 2, and 1000000002 also gives 2, so a huge
// total must not turn into as many objects.
INSTANTIATE_TEST_SUITE_P(
    Counts, Butterflies,
    ::testing::Values(ButterflyCase{"Three", 3, {0, 115, 156}}, ButterflyCase{"Five", 5, {0, 115, 156, 213, 74}},
                      ButterflyCase{"Six", 6, {0}}, ButterflyCase{"Seven", 7, {0, 115}},
                      ButterflyCase{"Huge", 1000000002, {0, 115}}),
    ::testsupport::CaseName{});

TEST_F(TrungThu2024, AButterflyWandersInsideTheTreeAndSleepsASecondOrTwo) {
  ASSERT_NE(OpenPlaced(1), nullptr);
  // The four markers bound the tree: x from 1 to 3 between the first two, y from 2 to 5 between
  // the last two. One coordinate of each counts.
  screen->traicay->SetPosition({1, 0, 0});
  screen->phaicay->SetPosition({3, 0, 0});
  screen->duoicay->SetPosition({0, 2, 0});
  screen->trencay->SetPosition({0, 5, 0});
  SceneObject* o = screen->allVitriBuom->Child(0);
  auto* b = o->GetComponent<Butterfly>();
  // A target picked before the markers were moved could lie outside the new bounds and fail the
  // very first check.
  b->targetPosition = {2, 3, 0};  // its first flight ends in the tree
  int sleeps = 0;
  bool inside = false;
  // 4000 frames of 0.05 s are 200 s, long enough for many flights and naps.
  for (int frame = 0; frame < 4000; ++frame) {
    // Both are read before the step, because a butterfly asleep at the start of a frame must not
    // move in it, even if it wakes up during that frame.
    const bool wasAsleep = b->sleep;
    const engine::Vec3 before = o->position();
    h.Step(0.05f);
    EXPECT_GE(b->targetPosition.x, 1);
    EXPECT_LE(b->targetPosition.x, 3);
    EXPECT_GE(b->targetPosition.y, 2);
    EXPECT_LE(b->targetPosition.y, 5);
    EXPECT_GE(b->speed, 1.3f);
    EXPECT_LE(b->speed, 1.6f);
    if (wasAsleep) EXPECT_EQ(o->position(), before) << "a sleeping butterfly stays";
    // Counts only the change from awake to asleep, the moment at which the length of the nap is
    // known.
    if (b->sleep && !wasAsleep) {
      ++sleeps;
      EXPECT_TRUE(b->maxtimesleep == 1 || b->maxtimesleep == 2) << b->maxtimesleep;
    }
    // The position is held to the bounds only after the first target was reached, since the
    // butterfly may start outside the tree. From then on straight flights between inner points
    // stay inside.
    inside = inside || engine::Vec3::Distance(o->position(), {2, 3, 0}) < 1e-3f;
    if (inside) {
      EXPECT_GE(o->position().x, 1 - 1e-3);
      EXPECT_LE(o->position().x, 3 + 1e-3);
      EXPECT_GE(o->position().y, 2 - 1e-3);
      EXPECT_LE(o->position().y, 5 + 1e-3);
    }
    // One failure ends the run, which would otherwise repeat it for thousands of frames.
    if (HasFailure()) break;
  }
  // Without these two the loop could pass with no flight finished and no nap taken.
  EXPECT_TRUE(inside);
  EXPECT_GT(sleeps, 0);
}

// ---- feeding ------------------------------------------------------------------

json Fed(json extra) {
  // By default the lantern in slot 2 is knocked down, its kind then counts 6, and no new lanterns
  // are listed.
  json a = {{"status", "0"}, {"message", ""}, {"BanhTrungThu", 3}, {"phantuhai", 2}, {"nameLongDen", "LongDenOval"},
            {"soluong", "6"}, {"BuomXanh", 6}, {"TongSoLongDenThuThap", "13"}, {"TongSoLongDenBanGiup", "4"},
            {"alllongden", json::array()}};
  // Replaces whole top-level fields, so a test passes just what it wants different, such as
  // another slot.
  a.update(extra);
  return a;
}

TEST_F(TrungThu2024, FeedingKnocksALanternToItsCounter) {
  ASSERT_NE(OpenPlaced(5), nullptr);
  auto* panda = Part("Panda")->GetComponent<engine::Animator>();
  Press(Part("btnChoAn"));
  AnswerOf("ChoPanDaAn", Fed({{"alllongden", Lanterns(8)}}));
  // The panda wakes and the cake count changes as soon as the answer is there; the lantern's own
  // counter waits for the flight.
  EXPECT_FALSE(panda->GetBool("pandasleep"));
  EXPECT_EQ(Counter("BanhTrungThu"), "<color=lime>3/0</color>");
  Press(Part("btnChoAn"));
  EXPECT_EQ(SentOf("ChoPanDaAn").size(), 1u) << "one feeding at a time";

  // Remembered before the flight, because the copy is appended behind the counters and so gets
  // this number as its index.
  const int counters = screen->Khung->ChildCount();
  h.StepSeconds(2.65, 0.01f);
  EXPECT_TRUE(Slot(2)->activeSelf());
  EXPECT_EQ(screen->Khung->ChildCount(), counters);
  // The knock falls between 2.65 s and 2.75 s after the answer. The panda goes back to sleep and
  // the half-sized copy sets off.
  h.StepSeconds(0.1, 0.01f);
  EXPECT_TRUE(panda->GetBool("pandasleep"));
  ASSERT_EQ(screen->Khung->ChildCount(), counters + 1) << "the lantern's copy flies";
  SceneObject* copy = screen->Khung->Child(counters);
  EXPECT_NEAR(copy->localScale().x, 0.5f, 1e-4);
  EXPECT_EQ(Hues(screen->allVitriBuom.Get()), std::vector<float>{0}) << "five in the tree: a new set";
  EXPECT_EQ(TextOf(Part("txtLongDenThuThap")),
            "-Tổng số Lồng đèn đã thu thập từ đầu Event đến giờ: <color=lime>13</color> <color=yellow>(+4)</color>");

  h.StepSeconds(0.6, 0.01f);  // 3.35 s
  EXPECT_TRUE(Slot(2)->activeSelf()) << "the lanterns of the answer drop again";
  Press(Part("btnChoAn"));
  EXPECT_EQ(SentOf("ChoPanDaAn").size(), 1u);
  EXPECT_EQ(Counter("LongDenOval"), "5") << "still flying";
  h.StepSeconds(0.1, 0.01f);  // 3.45 s
  Press(Part("btnChoAn"));
  EXPECT_EQ(SentOf("ChoPanDaAn").size(), 2u) << "fed again 3.4 s after the answer";
  h.StepSeconds(0.35, 0.01f);  // 3.8 s: the copy has arrived
  // The copy is gone and just the counters are left, so repeated feedings do not pile up objects.
  EXPECT_EQ(Live(screen->Khung.Get()), counters);
  EXPECT_EQ(Counter("LongDenOval"), "6");
  EXPECT_EQ(Counter("BuomXanh"), "<color=lime>6/0</color>");
}

TEST_F(TrungThu2024, ARefusedFeedingShowsTheMessageAndAllowsFeedingAtOnce) {
  ASSERT_NE(OpenPlaced(), nullptr);
  Press(Part("btnChoAn"));
  AnswerOf("ChoPanDaAn", {{"status", "2"}, {"message", "Không đủ bánh trung thu"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ bánh trung thu"});
  EXPECT_TRUE(Part("Panda")->GetComponent<engine::Animator>()->GetBool("pandasleep"));
  // No time is stepped after the refusal, so the usual wait of 3.4 s must not apply to it.
  Press(Part("btnChoAn"));
  EXPECT_EQ(SentOf("ChoPanDaAn").size(), 2u);
}

TEST_F(TrungThu2024, AFeedingNamingNoSlotSkipsOnlyTheFlight) {
  CaptureLog();
  ASSERT_NE(OpenPlaced(), nullptr);
  const int counters = screen->Khung->ChildCount();
  Press(Part("btnChoAn"));
  AnswerOf("ChoPanDaAn", Fed({{"phantuhai", 99}}));
  h.StepSeconds(2.75, 0.01f);
  EXPECT_TRUE(Logged("a feeding's \"phantuhai\" names no slot (99); skipped"));
  // With no slot to take a lantern from there is no copy to wait for, so the counters have to be
  // written by the time the flight would have begun.
  EXPECT_EQ(screen->Khung->ChildCount(), counters);
  EXPECT_EQ(Counter("LongDenOval"), "6");
  EXPECT_EQ(Counter("BuomXanh"), "<color=lime>6/0</color>");
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(Slot(i)->activeSelf()) << i;
  // The butterflies go on as well: a total of 6 starts a new set with one.
  EXPECT_EQ(Live(screen->allVitriBuom.Get()), 1);
  // 3.45 s after the answer, so the lock opens on the usual schedule even though the flight was
  // skipped.
  h.StepSeconds(0.7, 0.01f);
  Press(Part("btnChoAn"));
  EXPECT_EQ(SentOf("ChoPanDaAn").size(), 2u);
}

TEST_F(TrungThu2024, MakingCakesShowsTheAnimationAndTheIngredients) {
  ASSERT_NE(OpenPlaced(), nullptr);
  Press(Part("btnLamBanh"));
  // The answer lists only the two items that changed. The need of 2 still comes from the load
  // answer.
  AnswerOf("LamBanh", {{"status", "0"}, {"message", ""}, {"item", {{"BotMi", 0}, {"BanhTrungThu", 4}}}});
  EXPECT_TRUE(screen->animLamBanh->activeSelf());
  EXPECT_EQ(Counter("BotMi"), "<color=red>0/2</color>");
  EXPECT_EQ(Counter("BanhTrungThu"), "<color=lime>4/0</color>");
  h.StepSeconds(0.65, 0.01f);
  EXPECT_FALSE(screen->animLamBanh->activeSelf());
  Press(Part("btnLamBanh"));
  AnswerOf("LamBanh", {{"status", "2"}, {"message", "Không đủ nguyên liệu"}});
  EXPECT_EQ(Notices().back(), "Không đủ nguyên liệu");
  // A refused attempt shows the message without playing the animation, which the first attempt had
  // already ended.
  EXPECT_FALSE(screen->animLamBanh->activeSelf());
}

}  // namespace
}  // namespace game::trungthutest
