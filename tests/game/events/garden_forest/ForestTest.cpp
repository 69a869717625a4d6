// The enchanted-forest screen on its real template: the gift grid and its
// reachability, the build's drop timeline, the pull from lever to grab, the
// stage rebuild, the egg chain and claim, the clock, the prize preview and
// the beetle buy pop-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Selectable.h"
#include "game/shell/QuaBay.h"
#include "tests/LogCapture.h"
#include "tests/game/events/garden_forest/ForestFixture.h"

namespace game::foresttest {
namespace {

using engine::Vec3;

// The live cells of column j, by row name.
std::vector<std::string> Rows(Screen& s, int j) {
  // Rows marked for destruction can still be children of the column, so they are left out;
  // otherwise a cleared tree would look as if it still stood. A column that does not exist gives
  // an empty list.
  std::vector<std::string> out;
  SceneObject* column = s.Column(j);
  for (int k = 0; column != nullptr && k < column->ChildCount(); ++k)
    if (!column->Child(k)->isDestroying()) out.push_back(column->Child(k)->name());
  return out;
}

// The screen takes RequestJson, so test data goes there through its text form.
RequestJson Parse(const json& j) { return RequestJson::Parse(j.dump()).value(); }

constexpr float kPosX = -158, kPosY = 200;  // the row-0 marker of the template

// A gift's code sets how many cells it takes: "22" is two wide, "2" two high and "4" two by two. A
// covered cell gets no copy even where the data lists a gift for it.
TEST_F(Forest, LargerGiftsCoverTheirNeighboursAndHiddenGiftsFollowTheirMarks) {
  // (0,1) "22" covers (0,2); (1,0) "2" covers (2,0); (2,1) "4" covers (2,2), (3,1), (3,2).
  const json cells = json::array({json::array({Gift("1"), Gift("22"), Gift("1")}),
                                  json::array({Gift("2"), Gift("1"), Empty()}),
                                  json::array({Gift("1"), Gift("4"), Gift("1")}),
                                  json::array({Gift("1"), Gift("1"), Gift("1")})});
  const json marks = {{"0", {{"0", "1"}, {"1", "0"}}}, {"1", {{"0", "0"}, {"1", "0"}}},
                      {"2", {{"1", "0"}}}, {"3", {{"0", "0"}}}};
  Screen* s = OpenBuilt(LoadAnswer(cells, marks));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Rows(*s, 0), (std::vector<std::string>{"0", "1", "3"}));
  EXPECT_EQ(Rows(*s, 1), (std::vector<std::string>{"0", "1", "2"}));
  // Column 2 keeps row 1 alone: row 0 lies under the wide gift at (0,1), and rows 2 and 3 under
  // the two by two gift at (2,1).
  EXPECT_EQ(Rows(*s, 2), (std::vector<std::string>{"1"}));
  // Each copy stands where its row and column put it, its box named by its column.
  auto* rect = engine::RectTransform::Of(s->Cell(2, 1));
  // Cells are 79 apart, to the right by column and down by row. Cell (2,1) is therefore at x -158
  // + 79 = -79 and y 200 - 158 = 42.
  EXPECT_NEAR(rect->anchoredPosition().x, kPosX + 79, 1e-3);
  EXPECT_NEAR(rect->anchoredPosition().y, kPosY - 2 * 79, 1e-3);
  EXPECT_EQ(Screen::GiftOf(s->Cell(2, 1))->name(), "1");
  // Taken ("1"), nothing there (empty) and no prize: no gift shown.
  EXPECT_FALSE(Screen::GiftOf(s->Cell(0, 0))->activeSelf());
  EXPECT_FALSE(Screen::GiftOf(s->Cell(1, 2))->activeSelf());
  EXPECT_TRUE(Screen::GiftOf(s->Cell(0, 1))->activeSelf());
  // Only gifts that can be grabbed animate: (1,1) lies under the untaken wide (0,1).
  EXPECT_TRUE(Animating(Screen::GiftOf(s->Cell(0, 1))));
  EXPECT_FALSE(Animating(Screen::GiftOf(s->Cell(1, 1))));
  EXPECT_TRUE(s->duoccau);
}

// A gift can be grabbed when no untaken gift stands in any row above it, in any column it covers.
// A missing mark counts as nothing in the way, and a wide gift also blocks the column to its
// right.
TEST_F(Forest, ReachabilityLooksAtEveryRowAboveIncludingWideGifts) {
  // This screen only hosts the check. Each case replaces its stage cells and marks without a
  // rebuild, since CheckDuocCau reads the two fields directly.
  Screen* s = OpenBuilt(LoadAnswer(OneRow(), OneRowMarks("1", "1", "1")));
  ASSERT_NE(s, nullptr);
  struct Case {
    const char* name;
    json cells, marks;
    int i, j;
    bool want;
  };
  const json single2 = json::array({json::array({Gift("1"), Gift("1")}), json::array({Gift("1"), Gift("1")})});
  const json wideTop = json::array({json::array({Gift("22"), Gift("1")}), json::array({Gift("1"), Gift("1")})});
  const json wideLow = json::array({json::array({Gift("1"), Gift("1")}), json::array({Gift("22"), Gift("1")})});
  const Case cases[] = {
      {"row 0 always", single2, {{"0", {{"0", "0"}}}}, 0, 0, true},
      {"under an untaken gift", single2, {{"0", {{"0", "0"}}}}, 1, 0, false},
      {"under a taken gift", single2, {{"0", {{"0", "1"}}}}, 1, 0, true},
      {"under nothing", single2, json::object(), 1, 1, true},
      {"under a wide gift from the left", wideTop, {{"0", {{"0", "0"}}}}, 1, 1, false},
      {"under a taken wide gift", wideTop, {{"0", {{"0", "1"}}}}, 1, 1, true},
      {"wide with its right column blocked", wideLow, {{"0", {{"0", "1"}, {"1", "0"}}}}, 1, 0, false},
      {"wide with both columns clear", wideLow, {{"0", {{"0", "1"}, {"1", "1"}}}}, 1, 0, true},
      {"the last cell of a row looks past its end", single2, {{"0", {{"1", "1"}}}}, 1, 1, true},
      {"three rows down, blocked at the top", json::array({json::array({Gift("1")}), json::array({Gift("1")}),
                                                           json::array({Gift("1")})}),
       {{"0", {{"0", "0"}}}, {"1", {{"0", "1"}}}}, 2, 0, false},
  };
  for (const Case& c : cases) {
    s->dataAiHienTai = Parse(c.cells);
    s->dataNhan = Parse(c.marks);
    EXPECT_EQ(s->CheckDuocCau(c.i, c.j), c.want) << c.name;
  }
}

// Covers four kinds of bad data at once: a cell that is text, a prize that is text, a row that is
// a number and a mark row that is text. Good cells must still be built and the lever must still be
// freed.
TEST_F(Forest, MalformedStageDataReadsAsEmptyCells) {
  ::testsupport::CapturedLog logged;
  // Capture starts before the load, because the warning is written while the stage is read.
  logged.CaptureLog();
  const json cells = json::array({json::array({Gift("1"), "x", json{{"o", "1"}, {"qua", "text"}}}), 7});
  Screen* s = OpenBuilt(LoadAnswer(cells, {{"0", "oops"}}));
  ASSERT_NE(s, nullptr);
  // Row 1 is the number 7 and is skipped whole, so column 0 has only its first row. The bad cells
  // of row 0 do exist, but show no gift.
  EXPECT_EQ(Rows(*s, 0), std::vector<std::string>{"0"});
  EXPECT_FALSE(Screen::GiftOf(s->Cell(0, 1))->activeSelf());
  EXPECT_FALSE(Screen::GiftOf(s->Cell(0, 2))->activeSelf());
  EXPECT_TRUE(logged.Logged("stage row 1 is not a list"));
  EXPECT_TRUE(s->duoccau);
}

TEST_F(Forest, AFreshTreeDropsGiftByGiftAndASecondBuildWaits) {
  Screen* s = Open(LoadAnswer(OneRow(), OneRowMarks()));
  ASSERT_NE(s, nullptr);
  // A very short frame shows the build right after its first cell; a longer one could already
  // include the next, which comes 0.1 s later.
  h.Step(0.001f);
  ASSERT_EQ(Rows(*s, 0).size(), 1u);
  EXPECT_TRUE(Rows(*s, 1).empty());
  SceneObject* frame = engine::ChildAt(s->Cell(0, 0), 0);
  EXPECT_EQ(Screen::GiftOf(s->Cell(0, 0)), nullptr) << "the dropping gift leaves its cell";
  // Moved under the grid root, after its column containers and marker.
  ASSERT_EQ(s->AllO()->ChildCount(), 7);
  SceneObject* first = s->AllO()->Child(6);
  // A drop starts 580 above the cell's resting height. A tenth of a second later a quarter of the
  // way is done, which leaves 580 * 0.75 = 435 to fall.
  EXPECT_NEAR(first->localPosition().y, kPosY + 580, 2);
  EXPECT_FALSE(s->duoccau);
  EXPECT_TRUE(s->dangkhoitaoqua);

  s->KhoiTaoOQua(true);  // ignored: one build at a time
  h.StepSeconds(0.1);
  EXPECT_EQ(Rows(*s, 1).size(), 1u) << "the next cell 0.1 s later";
  EXPECT_TRUE(Rows(*s, 2).empty());
  EXPECT_NEAR(first->localPosition().y, kPosY + 580 * 0.75f, 15);
  h.StepSeconds(0.25);
  // The lever is freed once the last cell has been placed, while its gift may still be falling.
  // The build flag and the end of the drops are thus separate moments.
  EXPECT_TRUE(s->duoccau) << "after the last cell";
  EXPECT_FALSE(s->dangkhoitaoqua);
  h.StepSeconds(0.1);
  EXPECT_EQ(first->parent(), frame) << "back under its cell once down";
  EXPECT_NEAR(first->localPosition().y, 0, 1e-2);
  h.StepSeconds(0.5);
  // One copy per column after everything has settled: the second build was dropped, not queued for
  // later.
  for (int j = 0; j < 3; ++j) EXPECT_EQ(Rows(*s, j).size(), 1u);
}

// One mark other than "0" means the tree was already in play, so the build skips the drop. After a
// single short frame all cells stand and the gifts sit at height 0.
TEST_F(Forest, ATreeWithAnyOtherMarkShowsAtOnce) {
  Screen* s = Open(LoadAnswer(OneRow(), OneRowMarks("0", "1", "0")));
  ASSERT_NE(s, nullptr);
  h.Step(0.001f);
  for (int j = 0; j < 3; ++j) ASSERT_EQ(Rows(*s, j).size(), 1u);
  EXPECT_EQ(Screen::GiftOf(s->Cell(0, 0))->localPosition().y, 0);
  EXPECT_FALSE(Screen::GiftOf(s->Cell(0, 1))->activeSelf());
  EXPECT_TRUE(s->duoccau);
}

// Drives whole pulls: place the cart, press the lever, answer the request, then run frames until
// the thread stops. The lever is ignored unless the screen is idle, so this order matters.
class ForestPull : public Forest {
 protected:
  // Two rows of three gifts, all there, dropped and settled.
  Screen* TwoRows(int grabbed = 0) {
    const json cells = json::array({json::array({Gift("1"), Gift("1"), Gift("1")}),
                                    json::array({Gift("1"), Gift("1"), Gift("1")})});
    const json marks = {{"0", {{"0", "0"}, {"1", "0"}, {"2", "0"}}}, {"1", {{"0", "0"}, {"1", "0"}, {"2", "0"}}}};
    Screen* s = Open(LoadAnswer(cells, marks, grabbed));
    // All marks are "0", so the six cells come one by one, 0.1 s apart. The wait covers the last
    // of them and its fall; before that the lever does nothing.
    h.StepSeconds(1.2);
    return s;
  }
  // The lever pressed with the cart over marker k.
  void PullAt(Screen& s, int k) {
    // The cart is put in place directly, so the marker found depends on k and not on how far the
    // cart has moved by itself.
    s.objbanhlan->SetPosition(s.allvitri->Child(k)->position());
    s.CanGat();
  }
  // Gives up after 1200 frames, so a thread that does not stop leads to a failed check instead of
  // a hanging test.
  void UntilStopped(Screen& s) {
    for (int n = 0; n < 1200 && s.isExpanding; ++n) h.Step();
  }
};

TEST_F(ForestPull, TheLeverWorksOnlyWhenIdleAndSendsTheNearestMarker) {
  Screen* s = Open(LoadAnswer(OneRow(), OneRowMarks()));
  ASSERT_NE(s, nullptr);
  h.Step(0.001f);
  s->CanGat();
  EXPECT_TRUE(SentOf("Cau").empty()) << "not during a build";
  h.StepSeconds(1);
  // Halfway between markers 1 and 2: the earlier wins.
  const Vec3 a = s->allvitri->Child(1)->position(), b = s->allvitri->Child(2)->position();
  // An exact tie between two markers settles the rule: a later marker must be strictly nearer to
  // replace an earlier one.
  s->objbanhlan->SetPosition({(a.x + b.x) / 2, a.y, a.z});
  EXPECT_EQ(s->FindClosestChild(), s->allvitri->Child(1));
  s->CanGat();
  s->CanGat();
  const auto sent = SentOf("Cau");
  ASSERT_EQ(sent.size(), 1u) << "one pull at a time";
  EXPECT_EQ(sent[0]["class"], "EventLacVaoRungTien");
  // The request carries the marker's index as text. The row is not sent; it comes back in the
  // answer.
  EXPECT_EQ(sent[0]["data"]["o"], "1");
  const Vec3 stopped = s->objbanhlan->position();
  h.StepSeconds(0.5);
  EXPECT_EQ(s->objbanhlan->position().x, stopped.x) << "the cart waits for the answer";
}

TEST_F(ForestPull, AMissGoesToTheBottomAndFreesTheLeverOnArrival) {
  Screen* s = TwoRows();
  ASSERT_NE(s, nullptr);
  PullAt(*s, 0);
  AnswerOf("Cau", Pull("5", "0", false));
  // With duoccau false the thread heads for the bottom marker, whatever cell the answer names.
  EXPECT_EQ(s->targetOCau.Get(), s->duoicung.Get());
  EXPECT_TRUE(s->isExpanding);
  EXPECT_EQ(State(s->objCanGat->sceneObject()), "objCanGat");
  const float rest = ThreadHeight(*s);
  h.StepSeconds(0.5);
  EXPECT_GT(ThreadHeight(*s), rest);
  EXPECT_FALSE(s->duoccau);
  UntilStopped(*s);
  EXPECT_TRUE(s->duoccau) << "allowed again on arrival";
  // The thread counts as arrived within 0.5 of its target; the small extra allows for rounding.
  EXPECT_LE(s->objNhen->position().y, s->duoicung->position().y + 0.5f + 1e-3f);
  for (int j = 0; j < 3; ++j) EXPECT_NE(State(Screen::GiftOf(s->Cell(0, j))), "hopquamo");
  UntilIdle(*s);
  h.StepSeconds(0.5);
  // Once back up, the thread is near its resting length again but need not match it exactly, hence
  // the wide tolerance.
  EXPECT_NEAR(ThreadHeight(*s), s->minHeight, 10);
  EXPECT_GT(ThreadY(*s), 30);
}

TEST_F(ForestPull, AGrabOpensTheBoxFliesThePrizeAndWakesTheGiftsBelow) {
  Screen* s = TwoRows();
  ASSERT_NE(s, nullptr);
  SceneObject* box = Screen::GiftOf(s->Cell(0, 1));
  EXPECT_FALSE(Animating(Screen::GiftOf(s->Cell(1, 1))));
  PullAt(*s, 1);
  AnswerOf("Cau", Pull("1", "0", true, false, 1));
  // In the answer o is the column and hang the row, while Cell takes the row first: o "1" with
  // hang "0" is Cell(0, 1).
  EXPECT_EQ(s->targetOCau.Get(), s->Cell(0, 1));
  UntilStopped(*s);
  EXPECT_EQ(State(box), "hopquamo");
  // The mark and the beetle counter change on arrival, not when the answer comes in.
  EXPECT_EQ(s->MarkAt(0, 1), "1");
  EXPECT_EQ(Counter(*s), "<color=lime>4/1</color>");
  SceneObject* icon = nullptr;
  for (int k = 0; k < s->sceneObject()->ChildCount(); ++k)
    if (s->sceneObject()->Child(k)->GetComponent<QuaBay>() != nullptr) icon = s->sceneObject()->Child(k);
  ASSERT_NE(icon, nullptr);
  // The icon appears on arrival, but its flight component is off until the box has had time to
  // open. The checks at 0.55 s and 0.65 s enclose the moment when the flight starts and the lever
  // is freed.
  EXPECT_FALSE(icon->GetComponent<QuaBay>()->enabled());
  h.StepSeconds(0.55);
  EXPECT_FALSE(s->duoccau);
  EXPECT_FALSE(icon->GetComponent<QuaBay>()->enabled());
  h.StepSeconds(0.1);
  ASSERT_NE(icon->GetComponent<QuaBay>(), nullptr);
  EXPECT_TRUE(icon->GetComponent<QuaBay>()->enabled());
  EXPECT_EQ(icon->GetComponent<QuaBay>()->vitribay.Get(), gift) << "to the borrowed gift button";
  EXPECT_TRUE(s->duoccau);
  EXPECT_TRUE(Animating(Screen::GiftOf(s->Cell(1, 1)))) << "now reachable";
  EXPECT_FALSE(Animating(Screen::GiftOf(s->Cell(1, 0)))) << "still under (0,0)";
  h.StepSeconds(0.4);
  EXPECT_FALSE(box->activeSelf()) << "gone 1 s after the grab";
}

TEST_F(ForestPull, AStageClearEmptiesTheTreeAndDropsTheNextFromSevenTenths) {
  Screen* s = TwoRows();
  ASSERT_NE(s, nullptr);
  PullAt(*s, 2);
  // The fourth flag marks the stage as cleared. The answer then also brings the cells and marks of
  // the next stage, which must wait while the old tree is still on screen.
  json answer = Pull("2", "1", true, true, 6);
  answer["dataAiHienTai"] = json::array({json::array({Gift("1"), Gift("4"), Empty()})});
  answer["dataAi"] = {{"0", {{"0", "1"}, {"1", "1"}}}};  // not all "0": the rebuild drops anyway
  AnswerOf("Cau", answer);
  EXPECT_EQ(Rows(*s, 0).size(), 2u) << "the old tree stays until the rebuild";
  UntilStopped(*s);
  EXPECT_EQ(State(Screen::GiftOf(s->Cell(1, 2))), "hopquamo");
  // The marks are replaced before the tree is: the next stage has marks for row 0 alone, so row 1
  // reads as empty while its old box is still opening.
  EXPECT_EQ(s->MarkAt(1, 2), "") << "marks of the next stage";
  h.StepSeconds(0.65);
  // At 0.65 s the old cells are gone and nothing new stands yet; at 0.75 s the first new cell is
  // there. The lever stays blocked across the gap.
  for (int j = 0; j < 3; ++j) EXPECT_TRUE(Rows(*s, j).empty()) << j;
  EXPECT_FALSE(s->duoccau);
  h.StepSeconds(0.1);
  EXPECT_EQ(Rows(*s, 0), std::vector<std::string>{"0"});
  EXPECT_TRUE(s->dangkhoitaoqua);
  EXPECT_EQ(s->AllO()->ChildCount(), 7) << "its gift dropping";
  h.StepSeconds(1);
  EXPECT_EQ(Rows(*s, 1), std::vector<std::string>{"0"});
  EXPECT_TRUE(Rows(*s, 2).empty()) << "covered by the 2x2 gift";
  EXPECT_TRUE(s->duoccau);
}

TEST_F(ForestPull, AnEarlyStopStillAppliesTheGrab) {
  Screen* s = TwoRows();
  ASSERT_NE(s, nullptr);
  PullAt(*s, 0);
  AnswerOf("Cau", Pull("0", "1", true, false, 3));
  // One frame puts the thread on its way without reaching the gift, so the key press below really
  // does cut the descent short.
  h.Step();
  engine::testing::UiDriver ui(h);
  ui.Key(engine::KeyCode::UpArrow);
  EXPECT_FALSE(s->isExpanding);
  // The grab is settled by the answer, not by where the thread stopped, so the box opens and the
  // mark is set all the same.
  EXPECT_EQ(State(Screen::GiftOf(s->Cell(1, 0))), "hopquamo");
  EXPECT_EQ(s->MarkAt(1, 0), "1");
  EXPECT_EQ(s->soQuaDaCau, 3);
  h.StepSeconds(0.7);
  EXPECT_TRUE(s->duoccau);
  // The lever also needs the thread to be back up; duoccau alone would not let the next pull
  // through.
  UntilIdle(*s);
  PullAt(*s, 1);
  EXPECT_EQ(SentOf("Cau").size(), 2u) << "pulling came back";
}

TEST_F(ForestPull, AnUnknownCellIsAMissAndARefusalReturnsToIdle) {
  ::testsupport::CapturedLog logged;
  logged.CaptureLog();
  Screen* s = TwoRows();
  ASSERT_NE(s, nullptr);
  PullAt(*s, 0);
  // The answer claims a catch in row 7 of a tree with two rows. With no such cell to aim for, the
  // pull falls back to the bottom marker and no mark changes.
  AnswerOf("Cau", Pull("3", "7", true));
  EXPECT_EQ(s->targetOCau.Get(), s->duoicung.Get());
  EXPECT_TRUE(logged.Logged("taken as a miss"));
  UntilStopped(*s);
  EXPECT_TRUE(s->duoccau);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(s->MarkAt(0, j), "0");
  // The thread must be home before the second pull, or the lever would ignore it and there would
  // be no request to refuse.
  UntilIdle(*s);

  PullAt(*s, 1);
  AnswerOf("Cau", {{"status", "2"}, {"message", "Không đủ bọ cánh cam"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ bọ cánh cam"});
  EXPECT_TRUE(s->duoccau);
  EXPECT_FALSE(s->isExpanding);
  // A refusal carries no pull data, so the thread stays up and the tree is left as it was.
  EXPECT_EQ(Rows(*s, 1).size(), 2u);
}

// ---- the egg ---------------------------------------------------------------------

std::vector<bool> FrameShown(Screen& s) {
  // Lists the egg's sibling at index 1, then its grandparent and great-grandparent. What is read
  // is whether each image is enabled, so a frame that has faded out but is still on counts as
  // shown.
  SceneObject* egg = s.Egg();
  std::vector<bool> out;
  for (SceneObject* o : {engine::ChildAt(egg->parent(), 1), egg->parent()->parent(), egg->parent()->parent()->parent()})
    out.push_back(o->GetComponent<engine::Image>()->enabled());
  return out;
}

TEST_F(Forest, NinetyEightGiftsHintAtOneMoreAndAClaimSendsNothing) {
  Screen* s = OpenBuilt(LoadAnswer(OneRow(), OneRowMarks("1"), 98));
  ASSERT_NE(s, nullptr);
  // The bar grows by 4.7 for each gift grabbed: 98 gifts give 460.6. The egg comes free at 99,
  // which leaves the single gift named in the hint.
  EXPECT_NEAR(s->DayTrung->sizeDelta().y, 98 * 4.7f, 1e-2);
  EXPECT_EQ(FrameShown(*s), (std::vector<bool>{true, true, true}));
  s->XemTrung(true);
  EXPECT_EQ(Notices(), std::vector<std::string>{
                           "Bạn cần gắp thêm <color=yellow>1 món quà</color> nữa để có thể lấy được trứng"});
  s->XemTrung(false);
  h.Step();
  EXPECT_TRUE(Notices().empty());
  s->NhanTrung();
  EXPECT_TRUE(SentOf("NhanTrung").empty());
}

// Loading at the threshold switches the frames off at once, while reaching it by a grab fades them
// out.
TEST_F(Forest, NinetyNineGiftsFreeTheEggOnLoadAndOnTheGrab) {
  Screen* s = OpenBuilt(LoadAnswer(OneRow(), OneRowMarks("1"), 99));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(FrameShown(*s), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(State(s->Egg()), "TrungIdle");
  s->XemTrung(true);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Click để nhận Rồng!"});
}

TEST_F(ForestPull, TheNinetyNinthGrabFadesTheEggFrame) {
  Screen* s = TwoRows(98);
  ASSERT_NE(s, nullptr);
  PullAt(*s, 0);
  AnswerOf("Cau", Pull("0", "0", true, false, 99));
  UntilStopped(*s);
  EXPECT_EQ(State(s->Egg()), "TrungIdle");
  EXPECT_EQ(State(s->Trung->sceneObject()), "TrungLac");
  EXPECT_NEAR(s->DayTrung->sizeDelta().y, 99 * 4.7f, 1e-2);
  SceneObject* great = s->Egg()->parent()->parent()->parent();
  // This is the outermost of the three frame images. Its alpha is about half after 0.25 s and zero
  // by 0.55 s, so the fade takes about half a second.
  h.StepSeconds(0.25);
  EXPECT_NEAR(great->GetComponent<engine::Image>()->color.a, 0.5f, 0.1f);
  h.StepSeconds(0.3);
  EXPECT_NEAR(great->GetComponent<engine::Image>()->color.a, 0, 1e-3);
}

TEST_F(Forest, AClaimMovesTheEggDimsThePanelAndShowsItsTextLater) {
  Screen* s = OpenBuilt(LoadAnswer(OneRow(), OneRowMarks("1"), 99));
  ASSERT_NE(s, nullptr);
  s->NhanTrung();
  AnswerOf("NhanTrung", {{"status", "0"}, {"message", ""}});
  SceneObject* panel = s->sceneObject()->FindChild("PanelToiDan");
  SceneObject* egg = s->Egg();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(egg->parent(), panel);
  // With raycasts off, the egg no longer catches clicks meant for the panel it now sits in.
  EXPECT_FALSE(egg->GetComponent<engine::Image>()->raycastTarget);
  auto alpha = [&] { return panel->GetComponent<engine::Image>()->color.a; };
  h.StepSeconds(0.75);
  // The panel dims to an alpha of 150 / 255, about 0.59, over roughly 1.5 s, so halfway through it
  // stands near 0.29.
  EXPECT_NEAR(alpha(), 150.0f / 255 / 2, 0.03f);
  EXPECT_EQ(State(egg), "TrungNo");
  h.StepSeconds(0.8);
  EXPECT_NEAR(alpha(), 150.0f / 255, 1e-3);
  EXPECT_NEAR(egg->position().x, 0, 1e-3);
  EXPECT_NEAR(egg->position().y, 0, 1e-3);
  EXPECT_FALSE(engine::ChildAt(panel, 0)->activeSelf());
  // About 2.3 s after the answer. The text was still hidden at 1.55 s, when the dimming and the
  // egg's move to the centre were already done.
  h.StepSeconds(0.75);
  EXPECT_TRUE(engine::ChildAt(panel, 0)->activeSelf());
  EXPECT_TRUE(panel->GetComponent<engine::Button>()->enabled());
}

TEST_F(Forest, ARefusedClaimShowsItsMessageOnly) {
  // With 120 gifts the count is well past 99, so the claim is sent and it is the server's answer
  // that stops it.
  Screen* s = OpenBuilt(LoadAnswer(OneRow(), OneRowMarks("1"), 120));
  ASSERT_NE(s, nullptr);
  s->NhanTrung();
  AnswerOf("NhanTrung", {{"status", "2"}, {"message", "Bạn đã nhận trứng rồi"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Bạn đã nhận trứng rồi"});
  EXPECT_FALSE(s->sceneObject()->FindChild("PanelToiDan")->activeSelf());
}

// ---- clock, preview, load and home ------------------------------------------------

TEST_F(Forest, TheClockTicksFromTheLoadedTimeAndCountsDays) {
  // The days shown are the login day less one, but not below zero, so both 1 and 0 give 0. Passing
  // midnight adds a day: login day 3 shows 2 before it and 3 after.
  struct Case {
    int day, hh, mm, ss;
    const char* first;
    const char* days;
  };
  const Case cases[] = {
      {3, 10, 59, 59, "11:00:00", "<color=yellow>2 ngày</color>"},
      {3, 23, 59, 59, "00:00:00", "<color=yellow>3 ngày</color>"},
      {1, 8, 0, 0, "08:00:01", "<color=yellow>0 ngày</color>"},
      {0, 8, 0, 0, "08:00:01", "<color=yellow>0 ngày</color>"},
  };
  for (const Case& c : cases) {
    Screen* s = Open(LoadAnswer(OneRow(), OneRowMarks("1"), 0, 5, false, c.day, c.hh, c.mm, c.ss));
    ASSERT_NE(s, nullptr);
    // The first tick comes with the first frame and adds a whole second however short that frame
    // is, so 08:00:00 is first seen as 08:00:01.
    h.Step(0.001f);
    EXPECT_EQ(s->txtTime->text, c.first) << c.hh << ":" << c.mm;
    EXPECT_EQ(s->txtngay->text, c.days) << c.day;
    // The menu is destroyed between cases so that the next one starts from a new screen with its
    // own clock.
    menus().DestroyMenu(Screen::kMenu);
    h.Step();
  }
}

TEST_F(Forest, ThePreviewFindsTheCellFromTheBoxOrItsChild) {
  const json cells = json::array({json::array({
      Gift("1", {{"item", "item"}, {"name", "Exp%"}, {"soluong", "20"}}),
      Gift("1", {{"item", "item"}}),
      Gift("1", {{"item", "itemrong"}, {"name", "RongLua"}, {"sao", "2"}}),
  })});
  Screen* s = Open(LoadAnswer(cells, OneRowMarks()));
  ASSERT_NE(s, nullptr);
  // The marks are all "0", so the gifts drop in. Until they land they are not under their cells,
  // and GiftOf would find nothing.
  h.StepSeconds(1);
  SceneObject* frame = s->khungqua.Get();
  auto picture = [&] {
    auto* image = engine::ChildAt(frame, 1)->GetComponent<engine::Image>();
    return image->sprite ? image->sprite->name() : "";
  };
  // A name ending in % moves that sign to the amount: "Exp%" with 20 shows the Exp picture and
  // "20%". A prize without a name shows the gift box, and a dragon shows its stars. An empty
  // sprite here leaves the picture unchecked.
  struct Case {
    int j;
    bool onChild;
    const char* text;
    std::string sprite;
  };
  const Case cases[] = {
      {0, false, "20%", "Exp"},
      {0, true, "20%", "Exp"},
      {1, false, "Quà ngẫu nhiên", s->spriteHopQua->name()},
      {2, true, "2 sao", ""},
  };
  for (const Case& c : cases) {
    SceneObject* box = Screen::GiftOf(s->Cell(0, c.j));
    SceneObject* pressed = c.onChild ? box->Child(0) : box;
    // XemQua takes no cell; it looks at the object the event system has selected, so this must be
    // set first. That may be the box or its child, and both must lead to the same cell.
    events->SetSelectedGameObject(pressed);
    s->XemQua(true);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_EQ(TextOf(engine::ChildAt(frame, 2)), c.text) << c.j;
    if (!c.sprite.empty()) EXPECT_EQ(picture(), c.sprite) << c.j;
    EXPECT_NEAR(frame->position().x, pressed->position().x, 1e-3);
    auto* rect = engine::RectTransform::Of(engine::ChildAt(frame, 1));
    // The picture is scaled so that its longer side is 75. The other side depends on the sprite,
    // so only the larger one is compared.
    EXPECT_NEAR(std::max(rect->sizeDelta().x, rect->sizeDelta().y), 75, 1e-2);
    s->XemQua(false);
    EXPECT_FALSE(frame->activeSelf());
  }
}

TEST_F(Forest, TheLoadTakesOverTheViewAndHomeGivesItBack) {
  Screen* s = OpenBuilt(LoadAnswer(OneRow(), OneRowMarks("1"), 0, 0, true));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(gift->parent(), s->sceneObject());
  // Pinch zoom is turned off while the screen holds the camera, so a pinch cannot change the fixed
  // view size of 5.
  EXPECT_FALSE(zoom->enabled());
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  EXPECT_FALSE(s->Egg()->activeSelf()) << "claimed";
  EXPECT_EQ(Counter(*s), "<color=red>0/1</color>");
  EXPECT_NEAR(ThreadHeight(*s), s->minHeight, 1e-3);
  s->VeNha();
  h.Step();
  EXPECT_EQ(gift->parent(), hud);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(menus().Cached(Screen::kMenu), nullptr);
}

TEST_F(Forest, TheEggPanelButtonAsksItsDataAndARefusalShowsTheMessage) {
  Screen* s = OpenBuilt(LoadAnswer(OneRow(), OneRowMarks("1")));
  ASSERT_NE(s, nullptr);
  s->OpenGiaoDienSucXac();
  const json sent = AnswerOf("GetDataGiaoDienMoTrung", {{"status", "2"}, {"message", "Sự kiện đã kết thúc"}});
  EXPECT_EQ(sent["class"], "EventLacVaoRungTien");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Sự kiện đã kết thúc"});
  // The refusal must leave no entry behind, since menuevent is where the egg panel would be found
  // if it had opened.
  EXPECT_TRUE(s->menuevent.empty());
}

TEST_F(Forest, TheBeetleShopCapsTheTypedQuantityAndUpdatesTheCounter) {
  // One beetle owned and three needed, so the two bought later bring a new total that is still
  // short and shows red.
  json answer = LoadAnswer(OneRow(), OneRowMarks("1"), 0, 1);
  answer["CanhCamYeuCau"] = 3;
  Screen* s = OpenBuilt(answer);
  ASSERT_NE(s, nullptr);
  SceneObject* button = s->CanhCamText()->parent();
  Press(button);
  auto asked = SentOf("XemGiaMua");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["data"]["nameitem"], "CanhCam");
  // The pop-up is already there while the price request is unanswered, which is why it still has
  // its default title.
  SceneObject* popup = s->muaitem.menumuaitem.Get();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->parent(), s->sceneObject());
  EXPECT_EQ(TextOf(engine::ChildAt(engine::ChildAt(popup, 0), 1)), "Mua Item");
  // Typed quantities above 1000 are cut to 1000, also when typed again: 1500 and then 1200 both
  // give 1000, and that is the amount sent.
  s->onEndEdit("1500");
  EXPECT_EQ(s->muaitem.soluongMuaQueThu, 1000);
  s->onEndEdit("1200");
  EXPECT_EQ(s->muaitem.soluongMuaQueThu, 1000);
  s->MuaQueThu();
  const json sent = AnswerOf("MuaXeng", {{"status", "0"}, {"message", ""}, {"soitem", 2}});
  EXPECT_EQ(sent["data"]["soluong"], "1000");
  EXPECT_EQ(Counter(*s), "<color=red>2/3</color>");
  EXPECT_FALSE(s->muaitem.menumuaitem);
}

}  // namespace
}  // namespace game::foresttest
