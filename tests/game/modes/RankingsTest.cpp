// The fame ranking ("MenuTopDanhVong") and the tribe level window
// ("BxhLevel") on the real game scene: fame pages and their forward-only
// paging, the countdowns on the local clock, the profile opener, the tribe
// level and damage views, and the level window's paging and close.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/modes/BXHDanhVong.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/MenuTTNguoichoi.h"
#include "tests/CaseName.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::modestest {
namespace {

using engine::DateTime;
using engine::SceneObject;
using nlohmann::json;

// The constructor gives this token to the client through LoginFacebook::token, and Sent and Answer
// give it to RoadServer to read the client's requests. Both ends have to use the same value, so
// neither should be given a literal of its own.
constexpr const char* kToken = "Tok3nABCDEFGHIJ.xyz";
constexpr int kVietnam = 7 * 60;  // the device's offset in these tests

// 2026-12-05 is a Saturday.
std::int64_t At(int day, int hour, int minute, int second) {
  // Year and month are fixed, so a test picks only the day of December 2026 and a local time.
  // At(5, 21, 0, 0) is the instant 14:00 UTC on the 5th.
  return DateTime::ToUnixMillis(2026, 12, day, hour, minute, second, kVietnam);
}
DateTime LocalAt(int day, int hour, int minute, int second) {
  // Goes through the instant instead of building the fields directly, so the result carries the
  // Vietnam offset that the countdown functions read.
  return DateTime::FromUnixMillis(At(day, hour, minute, second), kVietnam);
}

// Fame entries "p<first>" ... with the given fame points, best first.
json Fame(std::vector<int> points, int first = 1) {
  json all = json::array();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string id = "p" + std::to_string(first + i);
    // The points go out as a string although the tests compare them as numbers, so the ranking has
    // to parse them before it compares pages.
    all.push_back({{"idfb", id}, {"Name", "Tên " + id}, {"DanhVong", std::to_string(points[i])}});
  }
  return all;
}

// Builds n consecutive ranks from `first`, with the level falling as the rank grows: Levels(21, 2)
// gives ranks 21 and 22 with levels "79" and "78". The object id and the player id differ ("o21"
// and "f21"), so a test can tell which of them a row used.
json Levels(int first, int n) {
  json all = json::array();
  for (int i = 0; i < n; ++i) {
    const int rank = first + i;
    all.push_back({{"idobject", "o" + std::to_string(rank)},
                   {"idfb", "f" + std::to_string(rank)},
                   {"Name", "Thành viên " + std::to_string(rank)},
                   {"top", rank},
                   {"level", std::to_string(100 - rank)}});
  }
  return all;
}

// Drives both ranking menus on the loaded game scene with a fake clock and fake HTTP. A test opens
// a menu, lets a frame send its request, checks the text with Sent or LastSent, then feeds a reply
// through Answer and reads the rows. Nothing arrives by itself: a request stays open until the
// test answers or fails it.
class Rankings : public shelltest::GameSceneFixture {
 protected:
  Rankings() {
    Configure({"TestKeyBase-0123456789", "TstIV6"});
    h.Register(modes::Register);
    h.clock().SetUtcOffset(kVietnam);
    // Saturday noon, nine hours before the weekly reward. Tests about a countdown set the clock
    // again before they open the menu.
    h.clock().Set(At(5, 12, 0, 0));
    LoadGameScene();
    LoginFacebook::token = kToken;
    net.socket().SetOpen(true);
    CrGame::ins->menulogin->SetActive(false);
  }
  // isSend is static and outlives the fixture, and several tests end with a request still
  // unanswered. Setting it back keeps that state from reaching the next test.
  ~Rankings() override { NetworkManager::isSend = true; }

  // The request texts sent on the road so far, in order: the rankings' own
  // (avatars = false) or the rows' avatar look-ups (avatars = true).
  std::vector<std::string> Sent(bool avatars = false) {
    // Finished calls are listed along with open ones, so a count taken before an action and
    // another taken after it show whether the action sent anything.
    std::vector<std::string> out;
    testsupport::RoadServer server{net.http(), kToken};
    for (const auto& c : net.http().Calls()) {
      // The fake HTTP records every call of the scene; only the URLs with this marker are decoded
      // as road requests.
      if (c.request.url.find("RequestSend23") == std::string::npos) continue;
      const std::string text = server.Read(c.id, 0);
      if (IsAvatar(text) == avatars) out.push_back(text);
    }
    return out;
  }
  std::string LastSent() {
    const std::vector<std::string> all = Sent();
    return all.empty() ? std::string() : all.back();
  }
  // Answers the oldest open request of the rankings and delivers it; the
  // avatar look-ups its rows made are then refused, which frees the road.
  void Answer(const json& answer) {
    // Works in two passes with a frame after each. The first frame delivers the ranking answer,
    // which fills the rows and makes them ask for avatars; only then are there look-ups for the
    // second pass to refuse.
    testsupport::RoadServer server{net.http(), kToken};
    bool answered = false;
    for (const auto& c : net.http().Calls()) {
      // The state is checked first, so answered calls are not decoded again. Avatar look-ups are
      // passed over because they would otherwise take the ranking's answer.
      if (c.state != engine::testing::FakeHttp::State::Open || IsAvatar(server.Read(c.id, 0))) continue;
      server.Answer(c.id, 0, answer.dump());
      answered = true;
      break;
    }
    // A fatal assertion in a helper leaves only the helper. The calling test goes on, so later
    // failures in it may just follow from this one.
    ASSERT_TRUE(answered) << "no open ranking request";
    h.Step();
    for (const auto& c : net.http().Calls()) {
      if (c.state == engine::testing::FakeHttp::State::Open && IsAvatar(server.Read(c.id, 0))) {
        // Status "1" is a refusal, so no picture is loaded and the rows keep what the ranking
        // answer gave them.
        server.Answer(c.id, 0, R"({"status":"1","message":""})");
      }
    }
    h.Step();
  }
  static bool IsAvatar(const std::string& text) { return text.find("\"GetAvtFriend\"") != std::string::npos; }

  // Opens the fame ranking as the scene's control does and answers its
  // first page with `alltop`.
  BXHDanhVong* OpenFame(const json& alltop, const std::string& time = "0") {
    // The frame after opening is needed because Answer looks for a request that has already gone
    // out.
    SceneObject* menu = AllMenu::ins->OpenMenu(BXHDanhVong::kMenu);
    h.Step();
    if (menu == nullptr) return nullptr;
    // The default time "0" leaves the server's countdown stopped, so tests that are not about it
    // see no timer running.
    Answer({{"status", "0"}, {"message", ""}, {"alltop", alltop}, {"time", time}});
    return menu->GetComponent<BXHDanhVong>();
  }
  BXHLevel* OpenLevelWindow() {
    SceneObject* menu = AllMenu::ins->OpenMenu(BXHLevel::kMenu);
    h.Step();
    return menu != nullptr ? menu->GetComponent<BXHLevel>() : nullptr;
  }
  // Presses a control the way a player does.
  void Press(SceneObject* o) {
    ASSERT_NE(o, nullptr);
    // Clicks at the control's position instead of calling its handler, so the control's wiring is
    // tested as well. Tests that call a method such as sangtrangtop directly leave that wiring
    // out.
    ui.Click(engine::testing::UiDriver::PointOf(o));
    h.Step();
  }

  // Follows child indices: child 1 of the menu is the ranking panel, and row k lies two levels
  // further down. In a row, child 2 is the frame, 3 the medal image, 4 the name, 5 the rank and 6
  // the points or level. Reordering the scene's children breaks these paths.
  static SceneObject* FameRow(BXHDanhVong& v, int k) { return engine::ChildAt(v.sceneObject(), {1, 4, 1, k}); }
  static std::string Cell(SceneObject* row, int i) {
    auto* t = engine::ChildComponent<engine::Text>(row, i);
    // A missing component gives a marker text, so the comparison fails with a readable message
    // instead of a null access.
    return t != nullptr ? t->text.value() : "<no text>";
  }
  static std::string LabelOf(const engine::Ref<engine::Text>& t) { return t ? t->text.value() : "<no label>"; }
  static int Notices(std::string_view text) { return ::testsupport::QuickNoticesWith(text); }
  void Run(float seconds) {
    // Adding 0.1f repeatedly can end just below the target; the 0.001 margin prevents an extra
    // frame, so Run(1) makes ten steps.
    for (float t = 0; t < seconds - 0.001f; t += 0.1f) h.Step(0.1f);
  }
  // Runs `seconds` of frames while the wall clock reads `at` in each of them.
  void RunAt(std::int64_t at, float seconds) {
    for (float t = 0; t < seconds - 0.001f; t += 0.1f) {
      // The step itself moves the clock on by 100 ms. Setting it 100 ms early makes the frame read
      // exactly `at`, while the frame time still adds up for timers.
      h.clock().Set(at - 100);
      h.Step(0.1f);
    }
  }
};

// ---- fame pages --------------------------------------------------------------

TEST_F(Rankings, TheFirstPageAsksFromTheTopAndFillsSixRowsWithMedalsAndFrames) {
  BXHDanhVong* v = OpenFame(Fame({900, 800, 700, 600, 500, 400}));
  ASSERT_NE(v, nullptr);
  // The first request asks from points "0" and rank "1"; later pages send the values remembered
  // from the page before.
  EXPECT_EQ(Sent().front(), R"({"class":"Main","method":"GetBXHDanhVong","data":{"top":"0","trang":"1"}})");
  EXPECT_TRUE(engine::ChildAt(v->sceneObject(), 1)->activeSelf()) << "the ranking panel is shown";
  SceneObject* first = FameRow(*v, 0);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(engine::ChildAt(first, 2)->name(), "p1") << "the frame carries the player id";
  EXPECT_EQ(Cell(first, 4), "Tên p1");
  EXPECT_EQ(Cell(first, 5), "1");
  EXPECT_EQ(Cell(first, 6), "900");
  EXPECT_EQ(engine::ChildComponent<engine::Image>(first, 3)->sprite.value(), v->Top1);
  EXPECT_EQ(engine::ChildComponent<engine::Image>(FameRow(*v, 2), 3)->sprite.value(), v->Top3);
  // The first three ranks have medals of their own; from rank 4 on, rows share the plain one.
  EXPECT_EQ(engine::ChildComponent<engine::Image>(FameRow(*v, 3), 3)->sprite.value(), v->Top);
  std::vector<std::string> avatars = Sent(true);
  // One look-up for each filled row, sent in row order, so the sixth asks for p6.
  ASSERT_EQ(avatars.size(), 6u);
  EXPECT_EQ(avatars[5], R"({"class":"Main","method":"GetAvtFriend","data":{"id":"p6"}})");
  // The paging state after a full page: `top` is the sixth entry's points, 400, and `topcuoi` the
  // first entry's, 900. As 400 is below 900, `sangtrang` allows a next page.
  EXPECT_TRUE(v->sangtrang);
  EXPECT_FLOAT_EQ(v->top, 400);
  EXPECT_FLOAT_EQ(v->topcuoi, 900);
}

// For every row of the table the press either sends exactly one request or leaves the page numbers
// as they were.
struct PageCase {
  const char* name;
  std::vector<int> points;  // the first page
  int press;                // the argument of the next-page control
  bool asks;                // a second page is asked
};

class FamePaging : public Rankings, public ::testing::WithParamInterface<PageCase> {};

TEST_P(FamePaging, GoesForwardOnlyWhileTheSixthEntryIsBelowTheReference) {
  const PageCase& c = GetParam();
  BXHDanhVong* v = OpenFame(Fame(c.points));
  ASSERT_NE(v, nullptr);
  const std::size_t before = Sent().size();
  v->sangtrangtop(c.press);
  h.Step();
  ASSERT_EQ(Sent().size(), before + (c.asks ? 1 : 0));
  if (c.asks) {
    // The request carries the sixth entry's points and the rank where the next page starts, 1 + 6
    // = 7. `trangg` is the one that counts pages, so it becomes 2.
    EXPECT_EQ(LastSent(), R"({"class":"Main","method":"GetBXHDanhVong","data":{"top":"400","trang":"7"}})");
    EXPECT_EQ(v->trangg, 2);
  } else {
    EXPECT_EQ(v->trang, 1);
    EXPECT_EQ(v->trangg, 1);
  }
}

// The tie matters: with six entries of 500 the sixth is not below the first, so no page is asked.
// A page of five has no sixth entry to compare, and a press of -1 or 0 is ignored even when a next
// page exists.
INSTANTIATE_TEST_SUITE_P(
    Table, FamePaging,
    ::testing::Values(PageCase{"SixthBelowTheFirst", {900, 800, 700, 600, 500, 400}, 1, true},
                      PageCase{"SixthEqualToTheFirst", {500, 500, 500, 500, 500, 500}, 1, false},
                      PageCase{"FiveEntries", {900, 800, 700, 600, 500}, 1, false},
                      PageCase{"BackwardPress", {900, 800, 700, 600, 500, 400}, -1, false},
                      PageCase{"ZeroPress", {900, 800, 700, 600, 500, 400}, 0, false}),
    ::testsupport::CaseName{});

TEST_F(Rankings, ASecondPageNumbersFromSevenAndKeepsTheFirstPagesReference) {
  BXHDanhVong* v = OpenFame(Fame({900, 800, 700, 600, 500, 400}));
  ASSERT_NE(v, nullptr);
  v->sangtrangtop(1);
  h.Step();
  // The reply has three entries p7 to p9. Having no sixth entry, it makes this the last page, so
  // `sangtrang` goes false.
  Answer({{"status", "0"}, {"alltop", Fame({390, 380, 370}, 7)}, {"time", "0"}});
  EXPECT_EQ(Cell(FameRow(*v, 0), 5), "7");
  EXPECT_EQ(engine::ChildAt(FameRow(*v, 0), 2)->name(), "p7");
  EXPECT_TRUE(FameRow(*v, 2)->activeSelf());
  EXPECT_FALSE(FameRow(*v, 3)->activeSelf()) << "rows past the entries are hidden";
  EXPECT_FALSE(v->sangtrang);
  EXPECT_FLOAT_EQ(v->topcuoi, 370) << "the last entry of a short page";
}

TEST_F(Rankings, AnEmptyPageClosesTheRankingWithNoRankingYet) {
  // Opened without OpenFame, which reads the component from the menu after the answer, when this
  // menu is already closing. The Ref turns false once the object is destroyed, where a raw pointer
  // would dangle.
  engine::Ref<SceneObject> menu = AllMenu::ins->OpenMenu(BXHDanhVong::kMenu);
  h.Step();
  Answer({{"status", "0"}, {"alltop", json::array()}});
  EXPECT_EQ(Notices("Chưa có xếp hạng"), 1);
  h.Step();
  EXPECT_FALSE(menu);
  // The cache must drop the menu too, or the next opening could be handed a destroyed object.
  EXPECT_EQ(AllMenu::ins->Cached("MenuTopDanhVong"), nullptr);
}

// The fame answer's status is not tested: a failure has no entries and closes the ranking.
TEST_F(Rankings, AFirstPageLostOnTheWayClosesTheRankingWithNoRankingYet) {
  engine::Ref<SceneObject> menu = AllMenu::ins->OpenMenu(BXHDanhVong::kMenu);
  h.Step();
  // Fails the transport itself, so the menu gets no JSON at all, and still has to end as it does
  // for an empty list.
  ASSERT_TRUE(net.http().Fail(testsupport::RoadServer{net.http(), kToken}.OpenRequest()));
  h.Step();
  EXPECT_EQ(Notices("Chưa có xếp hạng"), 1);
  h.Step();
  EXPECT_FALSE(menu);
}

TEST_F(Rankings, AFailedNextPageClosesTheRankingWithNoRankingYet) {
  BXHDanhVong* v = OpenFame(Fame({900, 800, 700, 600, 500, 400}));
  ASSERT_NE(v, nullptr);
  // Taken while the menu is alive, since `v` must not be used once the failed page has closed it.
  engine::Ref<SceneObject> menu = v->sceneObject();
  v->sangtrangtop(1);
  h.Step();
  // The reply has no "alltop". The notice expected is the ranking's own text, not the server's
  // message.
  Answer({{"status", "1"}, {"message", "Máy chủ bận"}});
  EXPECT_EQ(Notices("Chưa có xếp hạng"), 1);
  h.Step();
  EXPECT_FALSE(menu);
  EXPECT_EQ(AllMenu::ins->Cached("MenuTopDanhVong"), nullptr);
}

TEST_F(Rankings, TheCloseControlDestroysTheMenu) {
  BXHDanhVong* v = OpenFame(Fame({900}));
  ASSERT_NE(v, nullptr);
  engine::Ref<SceneObject> menu = v->sceneObject();
  Press(v->sceneObject()->Find("Panel/btnExit"));
  h.Step();
  EXPECT_FALSE(menu);
}

TEST_F(Rankings, TheServersCountdownRunsDownFromTheAnswersTimeAndStopsAtZero) {
  BXHDanhVong* v = OpenFame(Fame({900}), "2");
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->timerIsRunning);
  // Read here instead of assumed to be 2, because the frames inside OpenFame may already have used
  // some of the time.
  const float left = v->timedemnguoc;
  h.Step(0.25f);
  EXPECT_FLOAT_EQ(v->timedemnguoc, left - 0.25f);
  // Just under two seconds are left and the text still says 2, since the label counts the second
  // in progress as a whole one.
  EXPECT_EQ(LabelOf(v->txttime), "0:0:2s");
  // Runs longer than the time left, which shows that the countdown stops at exactly 0 and does not
  // go negative.
  Run(2);
  EXPECT_FALSE(v->timerIsRunning);
  EXPECT_FLOAT_EQ(v->timedemnguoc, 0);
}

TEST_F(Rankings, NoTimeInTheAnswerLeavesTheServersCountdownStill) {
  BXHDanhVong* v = OpenFame(Fame({900}));
  ASSERT_NE(v, nullptr);
  Run(1);
  EXPECT_FALSE(v->timerIsRunning);
  EXPECT_EQ(LabelOf(v->txttime), "");
}

TEST_F(Rankings, TheServersCountdownReadsHoursMinutesAndSecondsWithoutLeadingZeros) {
  // The text behaves as if one second were added and the fraction dropped: 3725 s is 1 h 2 min 5 s
  // and reads 1:2:6, 58.5 reads 59 and 0.2 reads 1. A running timer therefore does not show 0:0:0.
  EXPECT_EQ(BXHDanhVong::TextDemNguoc(3725), "1:2:6s");
  EXPECT_EQ(BXHDanhVong::TextDemNguoc(58.5f), "0:0:59s");
  EXPECT_EQ(BXHDanhVong::TextDemNguoc(0.2f), "0:0:1s");
}

// ---- countdowns on the local clock ------------------------------------------------

struct RewardCase {
  const char* name;
  int day, hour, minute, second;
  const char* text;
};

class WeeklyReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(WeeklyReward, CountsToSaturdayAtNineInTheEvening) {
  const RewardCase& c = GetParam();
  EXPECT_EQ(BXHDanhVong::TextPhatThuongDanhVong(LocalAt(c.day, c.hour, c.minute, c.second)), c.text);
}

// At 21:00:00 on Saturday the text is the all-zero form, with a format of its own. One second
// later the target is the next Saturday, seven days less one second away. Sunday at 10:00 is six
// days and eleven hours before it.
INSTANTIATE_TEST_SUITE_P(
    Table, WeeklyReward,
    ::testing::Values(RewardCase{"SaturdayOneSecondBefore", 5, 20, 59, 59, "0 ngày, 0 giờ, 0 phút, 1 giây"},
                      RewardCase{"SaturdayExactly", 5, 21, 0, 0, "00:00:00:00"},
                      RewardCase{"SaturdayOneSecondAfter", 5, 21, 0, 1, "6 ngày, 23 giờ, 59 phút, 59 giây"},
                      RewardCase{"SundayMorning", 6, 10, 0, 0, "6 ngày, 11 giờ, 0 phút, 0 giây"},
                      RewardCase{"SaturdayMorning", 5, 9, 30, 0, "0 ngày, 11 giờ, 30 phút, 0 giây"},
                      RewardCase{"FridayEvening", 4, 21, 0, 0, "1 ngày, 0 giờ, 0 phút, 0 giây"}),
    ::testsupport::CaseName{});

TEST(WeeklyRewardTarget, IsNineInTheEveningOfTheDevicesOwnDay) {
  // 2026-12-05 21:00 at UTC+7 is 14:00 UTC; the same instant read at UTC
  // is still Saturday, before 21:00, so the target moves with the offset.
  const std::int64_t at = At(5, 20, 0, 0);
  // The instant is 20:00 in Vietnam and 13:00 in UTC. Both readings have 21:00 of the same
  // Saturday ahead, but the UTC target comes seven hours later as an instant.
  EXPECT_EQ(BXHDanhVong::GetNextSaturday9PMDanhvong(DateTime::FromUnixMillis(at, kVietnam)), At(5, 21, 0, 0));
  EXPECT_EQ(BXHDanhVong::GetNextSaturday9PMDanhvong(DateTime::FromUnixMillis(at, 0)),
            DateTime::ToUnixMillis(2026, 12, 5, 21, 0, 0, 0));
}

TEST_F(Rankings, TheRewardLabelShowsAtOnceAndFollowsTheClockEverySecond) {
  h.clock().Set(At(5, 20, 59, 57));
  BXHDanhVong* v = OpenFame(Fame({900}));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(LabelOf(v->txtphatthuongdanhvong), "0 ngày, 0 giờ, 0 phút, 3 giây");
  // A full second of frames guarantees at least one refresh of the label, while the wall clock is
  // held still so the expected text is exact.
  RunAt(At(5, 20, 59, 59), 1);
  EXPECT_EQ(LabelOf(v->txtphatthuongdanhvong), "0 ngày, 0 giờ, 0 phút, 1 giây");
  RunAt(At(5, 21, 0, 0), 1);
  EXPECT_EQ(LabelOf(v->txtphatthuongdanhvong), "00:00:00:00");
  // The clock is already past the reward time, but half a second of frames brings no refresh, so
  // the old text stays. Right after a refresh it would show nearly seven days.
  RunAt(At(5, 21, 0, 1), 0.5f);
  EXPECT_EQ(LabelOf(v->txtphatthuongdanhvong), "00:00:00:00") << "no refresh within the second";
}

struct SeasonCase {
  const char* name;
  int day;  // December 2026: 4 Friday, 5 Saturday, 7 Monday, 8 Tuesday, 10 Thursday
  const char* left;
};

class SeasonRefresh : public Rankings, public ::testing::WithParamInterface<SeasonCase> {};

// The season turns at midnight at the start of Tuesday and of Friday. From Friday noon the next
// turn is Tuesday, 3 days and 12 hours away; from Tuesday noon it is Friday, 2 days and 12 hours
// away.
TEST_P(SeasonRefresh, CountsToTheNextTribeDecision) {
  const SeasonCase& c = GetParam();
  h.clock().Set(At(c.day, 12, 0, 0));
  BXHDanhVong* v = OpenFame(Fame({900}));
  ASSERT_NE(v, nullptr);
  // The frames inside OpenFame moved the clock past noon. Setting it back and stepping by zero
  // redraws the label at exactly 12:00:00, so the seconds can be compared.
  h.clock().Set(At(c.day, 12, 0, 0));
  h.Step(0);
  EXPECT_EQ(LabelOf(v->txtlammoimua), std::string("Làm mới mùa sau: <color=yellow>") + c.left + "</color>");
}

INSTANTIATE_TEST_SUITE_P(Table, SeasonRefresh,
                         ::testing::Values(SeasonCase{"FridayToTuesday", 4, "3d :12h :0m :0s"},
                                           SeasonCase{"SaturdayToTuesday", 5, "2d :12h :0m :0s"},
                                           SeasonCase{"MondayToTuesday", 7, "0d :12h :0m :0s"},
                                           SeasonCase{"TuesdayToFriday", 8, "2d :12h :0m :0s"},
                                           SeasonCase{"ThursdayToFriday", 10, "0d :12h :0m :0s"}),
                         ::testsupport::CaseName{});

// ---- profile ---------------------------------------------------------------------

TEST_F(Rankings, ARowsFrameOpensThatPlayersProfileBesideTheRanking) {
  BXHDanhVong* v = OpenFame(Fame({900, 800}));
  ASSERT_NE(v, nullptr);
  // Presses the frame of the second row. Its object name is the player id, which is how "p2"
  // reaches the profile.
  Press(engine::ChildAt(FameRow(*v, 1), 2));
  SceneObject* profile = AllMenu::ins->Cached("GiaoDienThongTin");
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->activeSelf());
  EXPECT_EQ(profile->parent(), v->sceneObject()->parent());
  // The place right after the ranking among its siblings draws the profile over it, while the
  // ranking stays open.
  EXPECT_EQ(profile->GetSiblingIndex(), v->sceneObject()->GetSiblingIndex() + 1);
  EXPECT_EQ(profile->GetComponent<MenuTTNguoichoi>()->ID, "p2");
}

// ---- tribe level view and window ------------------------------------------------------

TEST_F(Rankings, ATribeTabAsksItsFirstLevelPageAndFillsTheLevelView) {
  BXHDanhVong* v = OpenFame(Fame({900}));
  ASSERT_NE(v, nullptr);
  SceneObject* tabs = v->sceneObject()->Find("Panel/TabToc");
  Press(tabs->FindChild("Bang"));
  // The tab's object name is sent as the tribe, so renaming a tab in the scene changes the
  // request. The accented name appears only in the title.
  EXPECT_EQ(LastSent(), R"({"class":"LanSu","method":"SwichBxhLevel","data":{"trang":"1","toc":"Bang"}})");
  EXPECT_EQ(v->tocchon, "Bang");
  EXPECT_EQ(tabs->FindChild("Bang")->GetComponent<engine::Image>()->sprite.value(), v->spriteChon);
  EXPECT_EQ(tabs->FindChild("Sam")->GetComponent<engine::Image>()->sprite.value(), v->spriteChuaChon);
  json entries = Levels(1, 4);
  // The fourth row gets rank 12, which separates position from rank: the row has to show 12 and
  // the image for ranks without a medal.
  entries[3]["top"] = 12;  // the rank comes from the entry
  Answer({{"status", "0"}, {"alltop", entries}});
  SceneObject* view = v->sceneObject()->Find("Panel/MenuTopLevel");
  ASSERT_TRUE(view->activeSelf());
  SceneObject* rows = engine::ChildAt(view, 1);
  EXPECT_EQ(engine::ChildAt(engine::ChildAt(rows, 0), 2)->name(), "o1") << "the frame takes idobject";
  // This view shows the bare level; the separate level window puts "Lv." in front of it.
  EXPECT_EQ(Cell(engine::ChildAt(rows, 0), 6), "99");
  EXPECT_EQ(engine::ChildComponent<engine::Image>(engine::ChildAt(rows, 1), 3)->sprite.value(), v->Top2level);
  EXPECT_EQ(Cell(engine::ChildAt(rows, 3), 5), "12");
  EXPECT_EQ(engine::ChildComponent<engine::Image>(engine::ChildAt(rows, 3), 3)->sprite.value(), v->Top0level);
  EXPECT_FALSE(engine::ChildAt(rows, 4)->activeSelf());
  EXPECT_EQ(view->Find("txtTenBxh")->GetComponent<engine::Text>()->text.value(), "Bảng Xếp Hạng Level Tộc Băng");
}

TEST_F(Rankings, ALevelRefusalShowsItsStatusAndAnEmptyPageNoRankingYet) {
  BXHDanhVong* v = OpenFame(Fame({900}));
  ASSERT_NE(v, nullptr);
  v->XemBXH();
  // For the level list any status other than "0" is itself the text to show, and the message is
  // empty here. The view must stay hidden.
  Answer({{"status", "Không có tộc này"}, {"message", ""}});
  EXPECT_EQ(Notices("Không có tộc này"), 1);
  EXPECT_FALSE(v->sceneObject()->Find("Panel/MenuTopLevel")->activeSelf());
  v->XemBXH();
  Answer({{"status", "0"}, {"alltop", json::array()}});
  EXPECT_EQ(Notices("Chưa có xếp hạng"), 1);
}

TEST_F(Rankings, LevelPagingBackFromPageOneDoesNothingInEitherView) {
  BXHDanhVong* v = OpenFame(Fame({900}));
  ASSERT_NE(v, nullptr);
  BXHLevel* w = OpenLevelWindow();
  ASSERT_NE(w, nullptr);
  // Counted once both menus are open, so whatever opening them sent does not affect the
  // comparison.
  const std::size_t before = Sent().size();
  v->sangtrangtoplevel(-1);
  w->sangtrangtop(-1);
  h.Step();
  EXPECT_EQ(Sent().size(), before);
  EXPECT_EQ(v->tranglevel, 1);
  EXPECT_EQ(w->trang, 1);
  v->sangtrangtoplevel(1);
  h.Step();
  // No tab has been pressed, so the request also shows the tribe chosen at the start, "Sam".
  EXPECT_EQ(LastSent(), R"({"class":"LanSu","method":"SwichBxhLevel","data":{"trang":"2","toc":"Sam"}})");
}

TEST_F(Rankings, ATabOnPageThreeKeepsThePageInTheWindowAndGoesBackToPageOneInTheFameView) {
  BXHLevel* w = OpenLevelWindow();
  ASSERT_NE(w, nullptr);
  w->trang = 3;
  Press(w->sceneObject()->Find("Panel/TabToc/Lua"));
  EXPECT_EQ(LastSent(), R"({"class":"LanSu","method":"SwichBxhLevel","data":{"trang":"3","toc":"Lua"}})");
  // The open request is answered before the window is closed, which frees the road for the fame
  // ranking opened next.
  Answer({{"status", "0"}, {"alltop", Levels(21, 2)}});
  w->Exit();
  h.Step();

  BXHDanhVong* v = OpenFame(Fame({900}));
  ASSERT_NE(v, nullptr);
  // Set directly to stand on page three without two paged answers. The tab press then has to send
  // page 1, where the window above kept 3.
  v->tranglevel = 3;
  Press(v->sceneObject()->Find("Panel/TabToc/Lua"));
  EXPECT_EQ(LastSent(), R"({"class":"LanSu","method":"SwichBxhLevel","data":{"trang":"1","toc":"Lua"}})");
}

TEST_F(Rankings, TheLevelWindowFillsItsRowsAndTitle) {
  BXHLevel* w = OpenLevelWindow();
  ASSERT_NE(w, nullptr);
  Press(w->sceneObject()->Find("Panel/TabToc/Dat"));
  Answer({{"status", "0"}, {"alltop", Levels(1, 3)}});
  SceneObject* menu = AllMenu::ins->Cached(BXHLevel::kMenu);
  ASSERT_EQ(menu, w->sceneObject());
  EXPECT_EQ(menu->parent(), CrGame::ins->trencung.Get());
  // The window has to take this place under `trencung`, which decides what it covers and what
  // covers it.
  EXPECT_EQ(menu->GetSiblingIndex(), 1);
  SceneObject* rows = menu->Find("Khung/MenuTop");
  EXPECT_EQ(Cell(engine::ChildAt(rows, 0), 6), "Lv.99");
  EXPECT_EQ(engine::ChildComponent<engine::Image>(engine::ChildAt(rows, 0), 3)->sprite.value(), w->Top1);
  EXPECT_FALSE(engine::ChildAt(rows, 3)->activeSelf());
  EXPECT_EQ(menu->Find("Panel/txtTenBxh")->GetComponent<engine::Text>()->text.value(),
            "Bảng Xếp Hạng Level Tộc  Đất");
  w->XemBXH();
  // The refusal has no "message" key at all, so the notice can come only from the status.
  Answer({{"status", "Không có tộc này"}});
  EXPECT_EQ(Notices("Không có tộc này"), 1);
}

TEST_F(Rankings, TheLevelWindowsCloseResetsThePageAndClosesIt) {
  BXHLevel* w = OpenLevelWindow();
  ASSERT_NE(w, nullptr);
  engine::Ref<BXHLevel> window = w;
  w->trang = 4;
  w->Exit();
  // Exit resets the page at once, but the object lives until the frame ends. The page has to be
  // read before the next step, after which the Ref is empty.
  ASSERT_TRUE(window) << "destroyed at the end of the frame";
  EXPECT_EQ(window->trang, 1);
  h.Step();
  EXPECT_FALSE(window);
  EXPECT_EQ(AllMenu::ins->Cached("BxhLevel"), nullptr);
  // The window's own close control does the same.
  window = OpenLevelWindow();
  ASSERT_TRUE(window);
  Press(window->sceneObject()->Find("Panel/btnExit"));
  h.Step();
  EXPECT_FALSE(window);
}

// ---- tribe damage view ---------------------------------------------------------------

TEST_F(Rankings, TheTribeDamageViewShowsLastSeasonsChampionAndTheBarsLargestFirst) {
  BXHDanhVong* v = OpenFame(Fame({900}));
  ASSERT_NE(v, nullptr);
  Press(v->sceneObject()->Find("Panel/btnBoss"));
  // This request has no "data" part, as the view covers all tribes at once.
  EXPECT_EQ(LastSent(), R"({"class":"LanSu","method":"GetBXHBossTGTheoToc"})");
  Answer({{"status", "0"},
          {"NameBossLanSu", "Lua"},
          {"TopDameBossTheoToc", {{"Sam", "100"}, {"Cay", "400"}, {"Bang", "0"}, {"Lua", "200"}, {"Dat", "50"}}}});
  SceneObject* panel = v->sceneObject()->Find("Panel/MenuTopBoss");
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_FALSE(v->sceneObject()->Find("Panel/MenuTopLevel")->activeSelf());
  EXPECT_EQ(engine::ChildComponent<engine::Text>(engine::ChildAt(panel, 0), 1)->text.value(),
            "Tộc vô địch mùa trước: Lửa");
  SceneObject* bars = engine::ChildAt(panel, 2);
  EXPECT_EQ(bars->Child(0)->GetComponent<engine::Image>()->sprite.value()->name(), "Cay");
  EXPECT_EQ(Cell(bars->Child(0), 1), "400");
  // Each bar is filled by its share of the largest amount: 200 / 400 = 0.5 for Lua. A tribe with 0
  // still gets the minimum of 0.001.
  EXPECT_FLOAT_EQ(engine::ChildComponent<engine::Image>(bars->Child(1), 0)->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(engine::ChildComponent<engine::Image>(bars->Child(4), 0)->fillAmount, 0.001f);
  v->OpenBxhBoss();
  // Here a failure shows the message, unlike the level list, where the status is the text.
  Answer({{"status", "1"}, {"message", "Chưa có dữ liệu tộc"}});
  EXPECT_EQ(Notices("Chưa có dữ liệu tộc"), 1);
}

}  // namespace
}  // namespace game::modestest
