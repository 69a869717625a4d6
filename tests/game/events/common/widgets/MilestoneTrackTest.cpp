// The milestone track: bars, states and claims on a small track built here.

#include "game/events/common/MilestoneTrack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/events/common/widgets/WidgetFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;

// Feeds MilestoneTrack lists of states and thresholds with a point total and checks the bars,
// pictures, labels and claim requests that follow. Track builds the rows first, then LoadMocQuaGD1
// fills them, and a press on a row's claim button sends NhanQuaTichLuyGdTuoiCay with the index of
// its milestone. A successful answer carries new lists and points, which redraw the same rows. By
// default the rows run against the milestones, so the lowest milestone is in the last row used.
// The flag duocquay is read through a callback and blocks claims while it is false.
class MilestoneTrackTest : public WidgetFixture {
 protected:
  // The track with n rows: a header (points on child 1) and the rows.
  void Track(int n) {
    // The header must be child 0 and the viewport child 1, because Row walks from the track by the
    // indexes 1, 0, r.
    track = Ui("ScrollViewallMocQua", root);
    SceneObject* header = Ui("Header", track);
    Ui("Nen", header);
    points = Label("txtDiem", header);
    SceneObject* view = Ui("Viewport", track);
    SceneObject* rows = Ui("Content", view);
    // Added to the header after the points label, which has to stay child 1.
    oneBar = Ui("ThanhChung", header);
    for (int r = 0; r < n; ++r) {
      // The tests use the children by index: 1 is the bar, 2 the state picture, 3 the badge, 4 the
      // claim button and 5 the label.
      SceneObject* row = Ui("Moc" + std::to_string(r), rows);
      Ui("Nen", row);
      Ui("Thanh", row);
      Ui("TrangThai", row);
      Ui("Huy", row);
      Ui("btnNhan", row);
      Label("txtMoc", row);
    }
  }
  SceneObject* Row(int r) const { return engine::ChildAt(track, {1, 0, r}); }
  static float Fill(SceneObject* o) { return o->GetComponent<engine::Image>()->fillAmount; }
  static std::string Text(SceneObject* o) { return o->GetComponent<engine::Text>()->text; }

  MilestoneTrackConfig Config() {
    MilestoneTrackConfig c;
    // The picture name repeats the state, so a test can read back from the sprite which state was
    // drawn.
    c.statePictureOf = [](const std::string& state) { return Picture("anh" + state); };
    c.badgeOf = [](bool reached) { return Picture(reached ? "sprite2" : "sprite1"); };
    return c;
  }
  static RequestJson List(const std::string& json) { return *RequestJson::Parse(json); }

  SceneObject* track = nullptr;
  SceneObject* oneBar = nullptr;
  engine::Text* points = nullptr;
  bool duocquay = true;
};

TEST_F(MilestoneTrackTest, BarsAndLabelsFollowThePoints) {
  Track(3);
  struct Case {
    std::vector<int> thresholds;
    int points;
    std::vector<float> fills;  // by milestone, lowest first; for one bar: that bar's
    bool oneBarOver2000 = false;
  };
  // Each bar covers the step from the threshold before it to its own. At 35 points the bars for 10
  // and 30 are full, and the third has 5 of the 30 points between 30 and 60. With {30, 10} at 20
  // points the first bar is at 20/30, while the second has a step of -20 and is full because 10 is
  // reached. One bar shows points / 2000, so 500 gives 0.25 and 2500 stops at 1.
  const Case cases[] = {
      {{10, 30, 60}, 0, {0, 0, 0}},         {{10, 30, 60}, 5, {0.5f, 0, 0}},
      {{10, 30, 60}, 30, {1, 1, 0}},        {{10, 30, 60}, 35, {1, 1, 5.0f / 30}},
      {{10, 30, 60}, 60, {1, 1, 1}},        {{10, 30, 60}, 99, {1, 1, 1}},
      // A step of 0 or less: full once reached, empty before.
      {{0, 10}, 0, {1, 0}},                 {{0, 10}, 5, {1, 0.5f}},
      {{10, 10}, 5, {0.5f, 0}},             {{30, 10}, 20, {20.0f / 30, 1}},
      {{10, 30, 60}, 500, {0.25f}, true},   {{10, 30, 60}, 2500, {1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.thresholds) + " at " + std::to_string(c.points) +
                 (c.oneBarOver2000 ? " over 2000" : ""));
    MilestoneTrackConfig config = Config();
    if (c.oneBarOver2000) {
      config.fill = MilestoneTrackConfig::Fill::OneBar;
      config.fullValue = 2000;
      config.oneBar = [this](SceneObject*) { return oneBar; };
      // Labels come from the index here and not from the thresholds: 50, 100, 150.
      config.labelOf = [](int j) { return std::to_string(50 * (j + 1)); };
    }
    // 0.125 is not an expected result of any case. It clears the previous case and shows whether a
    // row's bar was written at all.
    for (int r = 0; r < 3; ++r) Row(r)->Child(1)->GetComponent<engine::Image>()->fillAmount = 0.125f;
    MilestoneTrack trackWidget(*screen, config, nullptr);
    nlohmann::json states = nlohmann::json::array(), thresholds = nlohmann::json::array();
    for (int t : c.thresholds) {
      // This state keeps the threshold label visible; a claimable row hides it and a claimed one
      // replaces its text.
      states.push_back("chuaduocnhan");
      thresholds.push_back(t);
    }
    trackWidget.LoadMocQuaGD1(List(states.dump()), List(thresholds.dump()), c.points);
    const int n = static_cast<int>(c.thresholds.size());
    for (int j = 0; j < n; ++j) {
      SCOPED_TRACE(j);
      // The reversal counts from the length of the list and not from the rows present: with two
      // thresholds the first milestone is in row 1, and row 2 is not used.
      SceneObject* row = Row(n - 1 - j);  // the first milestone is the last row
      // In one-bar mode the row bars must keep the 0.125 set above.
      EXPECT_NEAR(Fill(row->Child(1)), c.oneBarOver2000 ? 0.125f : c.fills[j], 1e-6);
      EXPECT_EQ(Text(row->Child(5)), c.oneBarOver2000 ? std::to_string(50 * (j + 1)) : std::to_string(c.thresholds[j]));
    }
    if (c.oneBarOver2000) EXPECT_NEAR(Fill(oneBar), c.fills[0], 1e-6);
  }
}

TEST_F(MilestoneTrackTest, RowsShowStatesFillsAndLabels) {
  Track(3);
  struct Case {
    const char* name;
    bool reversed;
    bool hideClaimBelow;
    bool oneBarOver2000;
  };
  // Milestone j: threshold, state; reached at 35 points: the first two.
  const char* states = R"(["danhan","duocnhan","chuaduocnhan"])";
  for (const Case& c : {Case{"reversed", true, true, false}, Case{"in order", false, true, false},
                        Case{"claim kept below", true, false, false}, Case{"one bar", true, true, true}}) {
    SCOPED_TRACE(c.name);
    MilestoneTrackConfig config = Config();
    config.reversedRows = c.reversed;
    config.hideClaimBelow = c.hideClaimBelow;
    if (c.oneBarOver2000) {
      config.fill = MilestoneTrackConfig::Fill::OneBar;
      config.fullValue = 2000;
      config.oneBar = [this](SceneObject*) { return oneBar; };
      config.labelOf = [](int j) { return std::to_string(50 * (j + 1)); };
    }
    for (int r = 0; r < 3; ++r) {
      // All claim buttons start visible, so a hidden one below proves that the widget hid it, and
      // nothing carries over from the case before.
      Row(r)->Child(4)->SetActive(true);
      Row(r)->Child(1)->GetComponent<engine::Image>()->fillAmount = 0.125f;
    }
    MilestoneTrack trackWidget(*screen, config, [this] { return duocquay; });
    trackWidget.LoadMocQuaGD1(List(states), List("[10, 30, 60]"), c.oneBarOver2000 ? 500 : 35);
    EXPECT_EQ(points->text, c.oneBarOver2000 ? "500" : "35");
    const float fills[] = {1, 1, 5.0f / 30};
    // By milestone: claimed shows the red text, claimable shows no label, and the last shows its
    // threshold, or 50 * 3 = 150 when labelOf supplies it.
    const char* labels[] = {"<color=red>Đã nhận</color>", nullptr, c.oneBarOver2000 ? "150" : "60"};
    const char* pictures[] = {"anhdanhan", "anhduocnhan", "anhchuaduocnhan"};
    for (int j = 0; j < 3; ++j) {
      SCOPED_TRACE(j);
      SceneObject* row = Row(c.reversed ? 2 - j : j);
      EXPECT_NEAR(Fill(row->Child(1)), c.oneBarOver2000 ? 0.125f : fills[j], 1e-6);
      EXPECT_EQ(SpriteName(row->Child(2)), pictures[j]);
      // The badge follows the state and not the points: in the one-bar case 500 points pass all
      // three thresholds, yet the third milestone still has sprite1.
      EXPECT_EQ(SpriteName(row->Child(3)), j == 2 ? "sprite1" : "sprite2");
      // The claimable milestone shows its button and the claimed one hides it. The unreached one
      // hides it only with hideClaimBelow; otherwise it stays as set before the load.
      EXPECT_EQ(row->Child(4)->activeSelf(), j == 1 || (j == 2 && !c.hideClaimBelow));
      EXPECT_EQ(row->Child(5)->activeSelf(), labels[j] != nullptr);
      if (labels[j] != nullptr) EXPECT_EQ(Text(row->Child(5)), labels[j]);
    }
    if (c.oneBarOver2000) EXPECT_NEAR(Fill(oneBar), 0.25f, 1e-6);
  }
}

TEST_F(MilestoneTrackTest, AClaimAsksForItsRowsMilestoneOnce) {
  Track(3);
  for (bool reversed : {true, false}) {
    SCOPED_TRACE(reversed);
    MilestoneTrackConfig config = Config();
    config.reversedRows = reversed;
    MilestoneTrack trackWidget(*screen, config, [this] { return duocquay; });
    // Drawing three times would send three requests for one press if every redraw added a
    // listener.
    for (int redraw = 0; redraw < 3; ++redraw) {
      trackWidget.LoadMocQuaGD1(List(R"(["duocnhan","duocnhan","duocnhan"])"), List("[10, 30, 60]"), 60);
    }
    for (int r = 0; r < 3; ++r) {
      // Sent requests pile up over rows and rounds, so each press is measured against the count
      // just before it.
      const size_t before = SentOf("NhanQuaTichLuyGdTuoiCay").size();
      Press(Row(r)->Child(4));
      const auto sent = SentOf("NhanQuaTichLuyGdTuoiCay");
      ASSERT_EQ(sent.size(), before + 1) << "row " << r;  // bound once across the redraws
      EXPECT_EQ(sent.back()["class"], "EventTet2024");
      // The request names the milestone and not the row: pressing row 0 sends "2" when the rows
      // are reversed and "0" when they are in order.
      EXPECT_EQ(sent.back()["data"]["mocqua"], std::to_string(reversed ? 2 - r : r));
      // A refusal brings no new lists, so the other rows can still be claimed in the next turns of
      // the loop.
      AnswerOf("NhanQuaTichLuyGdTuoiCay", {{"status", "1"}, {"message", "Chưa đủ điểm"}});
    }
    EXPECT_EQ(Notices().back(), "Chưa đủ điểm");
    // The next screen object binds its own buttons.
    for (int r = 0; r < 3; ++r) engine::Destroy(Row(r)->Child(4)->GetComponent<engine::Button>());
    // Runs a step after the buttons are destroyed and before the next widget binds to the same
    // rows.
    h.Step();
  }
}

TEST_F(MilestoneTrackTest, AClaimIsRefusedWhileADrawPlaysOrOutsideARow) {
  Track(3);
  MilestoneTrackConfig config = Config();
  config.bindOnce = false;
  int counters = 0;
  // Stores a value from the claim's answer, to show that the hook receives the whole reply and not
  // only the track's part.
  config.afterClaim = [&counters](const RequestJson& answer) { counters = answer["BaoLiXi"].AsInt(); };
  MilestoneTrack trackWidget(*screen, config, [this] { return duocquay; });
  for (int redraw = 0; redraw < 3; ++redraw) {
    // 12 points reach only the first milestone, which sits in row 2 because the rows are reversed.
    trackWidget.LoadMocQuaGD1(List(R"(["duocnhan","chuaduocnhan","chuaduocnhan"])"), List("[10, 30, 60]"), 12);
  }
  duocquay = false;
  // This is the claimable row, so only the flag can refuse the press. The flag is set back before
  // the next check, which then tests the selection alone.
  Press(Row(2)->Child(4));
  duocquay = true;
  // The claim finds its milestone through the selected object; the track itself lies in no row, so
  // nothing may be sent.
  events->SetSelectedGameObject(track);
  trackWidget.NhanQuaTichLuyGd1();
  EXPECT_TRUE(SentOf("NhanQuaTichLuyGdTuoiCay").empty());

  Press(Row(2)->Child(4));  // listeners replaced at each redraw: one request
  ASSERT_EQ(SentOf("NhanQuaTichLuyGdTuoiCay").size(), 1u);
  // The reply moves the track on: milestone 0 becomes claimed and milestone 1 claimable at 31
  // points. Points and counter arrive as text and are still read as numbers.
  AnswerOf("NhanQuaTichLuyGdTuoiCay", {{"status", "0"},
                                       {"quatichluygdTuoiCay", {"danhan", "duocnhan", "chuaduocnhan"}},
                                       {"allMocDiemGD2", {10, 30, 60}},
                                       {"soluottuoicay", "31"},
                                       {"BaoLiXi", "7"}});
  EXPECT_EQ(points->text, "31");
  EXPECT_EQ(Text(Row(2)->Child(5)), "<color=red>Đã nhận</color>");
  // Row 1 is the middle milestone in either order. Its button was hidden before the claim and is
  // shown by the redraw from the answer.
  EXPECT_TRUE(Row(1)->Child(4)->activeSelf());
  EXPECT_EQ(counters, 7);
}

}  // namespace
}  // namespace game::eventstest
