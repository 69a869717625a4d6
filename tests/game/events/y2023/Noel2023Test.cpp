// The Christmas 2023 journey screen from its real template in the request-road
// game scene: taking over the view, the station states, the opening answer,
// the lap reward, the map drag, the task list, the summon opener and going
// home.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/MenuTrieuHoiRongVangBac.h"
#include "game/events/y2023/MenuCayThong.h"
#include "game/events/y2023/MenuEventNoel2023.h"
#include "game/shell/ThongBaoChon.h"
#include "game/shell/AllMenu.h"
#include "game/events/common/EventLayout.h"
#include "engine/core/Random.h"
#include <set>
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/ItemDragon.h"
#include "game/island/ZoomCamera.h"
#include "game/shell/AudioManager.h"
#include "game/social/Friend.h"
#include "tests/CaseName.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using nlohmann::json;

// Slack for comparing floats, used for colours, positions and bar fills, where rounding makes an
// exact match unreliable.
constexpr float kEps = 1e-3f;
// Stations are indexed from 0 in these tests, so the last one is 7, while the titles on the screen
// count from 1.
constexpr int kStations = 8;  // the template's map
// The tint of a station that is not open yet: 109/255 red and 105/255 green and blue, written as
// floats.
const Color kGrey{0.42745098f, 0.4117647f, 0.4117647f, 1};

// Gives a marker string for a null object or one with no Text, so a wrong child shows up as a
// readable mismatch and not as a crash. The path that leads to the object is not covered: a null
// parent still fails before the call.
std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// The channels are checked one by one with non-fatal checks, so a failure lists every channel that
// differs, each with the caller's label.
void ExpectColour(const Color& got, const Color& want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, kEps) << what;
  EXPECT_NEAR(got.g, want.g, kEps) << what;
  EXPECT_NEAR(got.b, want.b, kEps) << what;
  EXPECT_NEAR(got.a, want.a, kEps) << what;
}

void ExpectAt(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// Builds a complete, valid opening answer. Each key in `over` replaces the whole value under that
// key in "data", so a test that passes "infomocnv" must give the full list of states and not only
// the one it changes.
json Opening(json over = json::object()) {
  // The parts fit together: "odanglam" counts from one, so "2" names station index 1, the one
  // whose state is "danglam". Only three states are given, so the opening says nothing about
  // stations 3 to 7. Many numbers are sent as strings, and the tests depend on the screen reading
  // them that way.
  json d = {{"luotquavong", 3},
            {"tongsolancheckin", "12"},
            {"XuThamHiem", "40"},
            {"mocnhiemvu", json::array()},
            {"infomocnv", {"dalam", "danglam", "chuaduoclam"}},
            {"odanglam", "2"},
            {"batdaunhiemvu", false},
            {"sec", "0"},
            {"duocquavong", false},
            {"ngaydangnhap", "6"}};
  d.update(over);
  // The journey time sits beside "data" and not in it, so `over` cannot change it. Each opening
  // therefore carries the 8-hour text that later checks look for.
  return {{"status", "0"}, {"message", ""}, {"time", "Thời gian: 8 giờ"}, {"data", d}};
}

// The exact text of the info panel. The leading spaces and the line breaks are part of the
// comparison, so a change to the screen's format has to be made here as well.
std::string Info(int lap, const std::string& checkins) {
  return "                <color=yellow>Thông tin</color>\n-Dere Var Ovav: <color=lime> Vòng " + std::to_string(lap) +
         "</color>\n-Tổng số lần check-in:<color=lime> " + checkins + "</color>";
}

// Base of the fixtures here: SetUp builds the scene around the screen, Open makes the screen and
// hands it an answer, and the small helpers find its parts by child position. The helpers go
// through `screen` without a check, so a test must open the screen first and stop if that fails.
class Noel2023 : public socialtest::MethodRoad {
 protected:
  // The base set-up runs first because the rest hangs its objects on game(). The start values
  // differ from what the screen sets, so that taking over the view and giving it back can both be
  // seen.
  void SetUp() override {
    MethodRoad::SetUp();
    engine::InstallRenderResources();
    SceneObject* main = game().sceneObject();
    cam = main->AddComponent<engine::Camera>();
    // With this aspect, a view of half height 5 is 5 * 16 / 9 = 8.89 units wide on each side of
    // the centre. The drag and clamp tests work out their edges from that number.
    cam->SetAspect(16.0f / 9.0f);
    // Not the 5 that the screen is expected to set, so the check after opening proves a change.
    cam->orthographicSize = 3;
    zoom = main->AddComponent<ZoomCamera>();
    const eventstest::GameHome home = eventstest::MakeGameHome(game(), 3, 1, true);
    hud = home.hud;
    gift = home.gift;
    island = home.Island(1);
    // A place away from the origin, so that going home has to move the camera to this island to
    // pass: the test expects (12, 5, -10).
    island->SetPosition({12, 5, 0});
    stage = SceneObject::Create("VienChinh");
    stage->SetTag("vienchinh");
    // The screen's object is expected to end up under this tagged object. The offset keeps the map
    // away from the origin and the home island, so a camera that was never moved cannot pass for
    // one placed on the map.
    stage->SetPosition({60, 0, 90});
    // Friend is reached through a static instance, so one is made only when none exists. The visit
    // test writes to it directly.
    if (!Friend::ins) SceneObject::Create("Friend")->AddComponent<Friend>();
    eventstest::EnsureMusicPlayer();
    h.Step();
  }

  // The screen made from its template as the shell makes it, handed answer.
  MenuEventNoel2023* Open(const json& answer = Opening()) {
    SceneObject* menu = menus().GetCreateMenu("MenuEventNoel2023", nullptr, true, 1);
    EXPECT_NE(menu, nullptr);
    screen = menu != nullptr ? menu->GetComponent<MenuEventNoel2023>() : nullptr;
    EXPECT_NE(screen, nullptr);
    if (screen == nullptr) return nullptr;
    // The answer is dumped to text and parsed again, because the screen takes the game's own
    // RequestJson and the tests build theirs with nlohmann. A parse failure would surface here, at
    // value().
    screen->ParseData(RequestJson::Parse(answer.dump()).value());
    // This frame also runs the countdown when the answer starts one, so a test that reads timeSec
    // right after Open has to allow for one frame.
    h.Step();
    return screen;
  }

  SceneObject* Layer() { return screen->giaodiennut1.Get(); }
  SceneObject* InLayer(const std::string& path) { return Layer()->Find(path); }
  // Stations are found by child order under the map's station object, so `i` counts from 0 and
  // matches the index in "infomocnv".
  SceneObject* Station(int i) { return screen->Stations()->Child(i); }
  engine::Image* StationImage(int i) { return Station(i)->GetComponent<engine::Image>(); }
  // Reads the marker's own active flag and not whether it can be seen, so a hidden parent does not
  // change the result.
  bool Marker(int i) { return Station(i)->Child(0)->activeSelf(); }
  std::string Title() { return TextOf(InLayer("YeuCau")->Child(0)); }
  // The journey time is the last child of the list that also holds the task rows. Looking it up
  // from the end keeps this right for any number of rows, and lets the task tests show that
  // filling rows never writes over it.
  std::string JourneyTime() {
    SceneObject* list = InLayer("YeuCau")->Child(2);
    return TextOf(list->Child(list->ChildCount() - 1));
  }
  SceneObject* LapButton() { return InLayer("Info")->Child(1); }
  // Feeds a bare list of states to the screen without a whole opening, so a test can see what a
  // later update changes on stations that already have a look.
  void LoadStates(const json& states) { screen->LoadMocNv(RequestJson::Parse(states.dump()).value()); }

  engine::Camera* cam = nullptr;
  ZoomCamera* zoom = nullptr;
  SceneObject* hud = nullptr;
  SceneObject* gift = nullptr;
  SceneObject* island = nullptr;
  SceneObject* stage = nullptr;
  // Set by Open and not owned here. Going home destroys the screen, so this pointer must not be
  // used afterwards; that test keeps engine::Ref handles and looks at those.
  MenuEventNoel2023* screen = nullptr;
};

// ---- station states ---------------------------------------------------------------

struct StateCase {
  // Serves as the input, as the label in failures and as the source of the test's name.
  const char* state;
  bool tinted;  // the colour changes to `colour`, else stays the test's red
  // Only read when `tinted` is true, so the other rows can leave it empty.
  Color colour;
  bool image;   // the station's image stays on
  bool marker;  // the "done" marker is shown
  // Whether the "hopqua" mark, switched on by the test beforehand, is still on afterwards.
  bool giftMark;
};

class StationState : public Noel2023, public ::testing::WithParamInterface<StateCase> {};

// The station is first put into a state that no row of the table produces by itself, with the mark
// on and the image red. That way a state that leaves something alone can be told from one that
// sets it.
TEST_P(StationState, GivesTheStationItsLook) {
  const StateCase& c = GetParam();
  ASSERT_NE(Open(), nullptr);
  constexpr int kGiftStation = 2;  // the template's station "3" carries a "hopqua" mark
  SceneObject* mark = Station(kGiftStation)->FindChild("hopqua");
  ASSERT_NE(mark, nullptr);
  mark->SetActive(true);
  StationImage(kGiftStation)->color = Color::red();
  // The list is matched by position, so two filler states are needed to bring the tested one to
  // index 2.
  LoadStates({"chualam", "chualam", c.state});
  ExpectColour(StationImage(kGiftStation)->color, c.tinted ? c.colour : Color::red(), c.state);
  EXPECT_EQ(StationImage(kGiftStation)->enabled(), c.image);
  EXPECT_EQ(Marker(kGiftStation), c.marker);
  EXPECT_EQ(mark->activeSelf(), c.giftMark);
}

// "dalam" is the only state that turns the image off, shows the marker and clears the gift mark,
// and it leaves the colour alone. The unknown state "khac" must change nothing at all.
INSTANTIATE_TEST_SUITE_P(Noel2023, StationState,
                         ::testing::Values(StateCase{"chuaduoclam", true, kGrey, true, false, true},
                                           StateCase{"chualam", true, Color::white(), true, false, true},
                                           StateCase{"danglam", true, Color::white(), true, false, true},
                                           StateCase{"dalam", false, {}, false, true, false},
                                           StateCase{"khac", false, {}, true, false, true}),
                         [](const auto& info) { return ::testsupport::TestName(info.param.state); });

TEST_F(Noel2023, ADoneStationKeepsItsImageOffAndExtraStatesAreIgnored) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(StationImage(0)->enabled()) << "the opening's \"dalam\"";
  // Station 0 goes from done to open without a lap reward. Only its colour follows; the image
  // stays off and the marker stays on. Turning them back is the lap reward's work.
  LoadStates({"chualam", "chuaduoclam"});
  EXPECT_FALSE(StationImage(0)->enabled()) << "a later state sets the colour only";
  ExpectColour(StationImage(0)->color, Color::white(), "station 0");
  EXPECT_TRUE(Marker(0));
  // More states than stations: the stations take theirs, the rest is dropped.
  json many = json::array();
  // Eleven states for eight stations. Without a bound, the ninth would ask for a child that is not
  // there.
  for (int i = 0; i < kStations + 3; ++i) many.push_back("chuaduoclam");
  LoadStates(many);
  ExpectColour(StationImage(kStations - 1)->color, kGrey, "the last station");
}

// ---- opening ----------------------------------------------------------------------------

TEST_F(Noel2023, OpeningFillsTheCountersTextsAndMusic) {
  // The lap button is shown only when "duocquavong" is true, so the default answer has to be
  // overridden for it.
  ASSERT_NE(Open(Opening({{"duocquavong", true}})), nullptr);
  EXPECT_EQ(TextOf(InLayer("Info")->Child(0)), Info(3, "12"));
  EXPECT_EQ(TextOf(InLayer("itemXuThamHiem")->Child(1)), "40");
  EXPECT_EQ(Title(), "Điểm đến thứ 2 Dere Var Ovav");
  EXPECT_EQ(JourneyTime(), "Thời gian: 8 giờ");
  EXPECT_TRUE(LapButton()->activeSelf());
  EXPECT_EQ(TextOf(InLayer("txtDay")), "Ngày 6");
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnoel");
  // No journey running: the label and the countdown stay as on the template.
  SceneObject* label = screen->txttime->sceneObject();
  EXPECT_TRUE(label->Child(0)->activeSelf());
  EXPECT_TRUE(label->Child(1)->activeSelf());
  EXPECT_FALSE(label->Child(2)->activeSelf());
  EXPECT_FALSE(screen->dem);
}

// The number is held between 1 and 8: "9" gives 8 and "0" gives 1. Text that is not a number also
// ends up as 1.
TEST_F(Noel2023, TheCurrentStationIsCountedFromOneAndKeptOnTheMap) {
  ASSERT_NE(Open(), nullptr);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {std::to_string(kStations + 1), "8"}, {std::to_string(kStations), "8"}, {"1", "1"}, {"0", "1"}, {"x", "1"}};
  for (const auto& [odanglam, name] : cases) {
    // The same screen takes one opening after another here, so this also needs ParseData to work
    // on a screen that has been filled before.
    screen->ParseData(RequestJson::Parse(Opening({{"odanglam", odanglam}}).dump()).value());
    EXPECT_EQ(Title(), "Điểm đến thứ " + name + " Dere Var Ovav") << "odanglam " << odanglam;
  }
}

// While a journey runs, the button to complete it is shown but cannot be pressed; it is freed when
// the countdown reaches zero.
TEST_F(Noel2023, ARunningJourneyShowsTheCompleteButtonAndStartsTheCountdown) {
  ASSERT_NE(Open(Opening({{"batdaunhiemvu", true}, {"sec", "125.5"}})), nullptr);
  SceneObject* label = screen->txttime->sceneObject();
  EXPECT_FALSE(label->Child(0)->activeSelf());
  EXPECT_FALSE(label->Child(1)->activeSelf());
  ASSERT_TRUE(label->Child(2)->activeSelf());
  EXPECT_FALSE(label->Child(2)->GetComponent<engine::Selectable>()->interactable);
  EXPECT_NEAR(screen->timeSec, 125.5f, 0.1f) << "less the frame after the opening";
  EXPECT_TRUE(screen->dem);
  EXPECT_FALSE(LapButton()->activeSelf()) << "no lap reward offered";
}

// ---- showing ------------------------------------------------------------------------------

TEST_F(Noel2023, ShowingTakesOverTheViewAfterEndingAFriendVisit) {
  // Puts the game in the middle of a visit, since opening has to end it before taking the view.
  Friend::ins->QuaNha = true;
  Friend::ins->crgame = &game();
  island->SetActive(false);  // the friend's islands are on show; ending the visit shows it
  game().menulogin->SetActive(true);
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(Friend::ins->QuaNha);
  // The order can be seen from this flag: ending the visit shows the home island, so if the screen
  // hid it first, the island would be on again here.
  EXPECT_FALSE(island->activeSelf()) << "the visit ended first, then the home island was hidden";
  SceneObject* top = SceneObject::FindWithTag("trencung");
  ASSERT_EQ(Layer()->parent(), top);
  EXPECT_EQ(Layer()->GetSiblingIndex(), 0);
  EXPECT_EQ(screen->sceneObject()->parent(), stage);
  EXPECT_EQ(gift->parent(), top);
  EXPECT_EQ(screen->btnHopQua.Get(), gift) << "the base's gift button, for the hosted sub-screens";
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
  EXPECT_FALSE(zoom->enabled());
  const Vec3 root = screen->MapRoot()->position();
  // The camera takes x and y from the map root but keeps z at -10, in front of the map and not at
  // the root's own depth.
  ExpectAt(cam->sceneObject()->position(), {root.x, root.y, -10}, "camera on the map root");
  EXPECT_TRUE(screen->MapRoot()->activeSelf());
  EXPECT_FALSE(game().menulogin->activeSelf());
  EXPECT_EQ(screen->GetGiaoDienNut1(), Layer());
}

TEST_F(Noel2023, AtNightTheMapShowsTheNightPicture) {
  // Set before the screen is opened, as the picture is checked straight after opening with no
  // later update.
  game().NgayDem = "Dem";
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(screen->imgMap->sprite->name(), "BGDem");
}

// ---- the map ----------------------------------------------------------------------------

TEST_F(Noel2023, DraggingMovesTheCameraInsideTheMapAndTheHandleFollowsTheLayer) {
  ASSERT_NE(Open(), nullptr);
  const Vec3 root = screen->MapRoot()->position();
  const float right = screen->map.MapMaxX;
  // Makes sure the map reaches beyond the half width of the view (8.89). On a narrower map the
  // expected stop at the edge below would not hold.
  EXPECT_GT(right - root.x, 5 * 16.0f / 9) << "the edges are the map's where it is shown";
  engine::testing::UiDriver ui(h);
  const engine::Vec2 centre{960, 540};
  ui.Press(centre);
  EXPECT_TRUE(screen->map.drag) << "the map's press";
  ui.Move({-4000, centre.y});  // far to the left: the view stops at the map's right edge
  // The camera's centre stops half a view width short of the map's edge, at right - 8.89, so the
  // view's own right side lies exactly on the edge. The y value stays at the root because the drag
  // is level.
  ExpectAt(cam->sceneObject()->position(), {right - 5 * 16.0f / 9, root.y, -10}, "camera at the edge");
  ui.Release({-4000, centre.y});
  EXPECT_FALSE(screen->map.drag) << "the map's release";
  // The handle is thrown far off on purpose: one frame has to bring it back onto the layer.
  screen->BtnKeo->SetPosition({-50, -50, 0});
  h.Step();
  ExpectAt(screen->BtnKeo->position(), Layer()->position(), "BtnKeo on the button layer");
}

TEST_F(Noel2023, AMapNarrowerThanTheViewClampsToTheLowerBoundBelowItElseTheUpper) {
  ASSERT_NE(Open(), nullptr);
  // 4 x 2 units against a view of 17.78 x 10: lower x 8.89 above upper x -4.89.
  screen->map.MapMinX = 0;
  screen->map.MapMaxX = 4;
  screen->map.mapMiny = 0;
  screen->map.MapMaxY = 2;
  const float w = 5 * 16.0f / 9;
  struct Case {
    Vec3 target, want;
  };
  // Each axis is tested against the lower bound first, then the upper. x = 0 is below 8.89 and
  // becomes 8.89; x = 20 passes that test but is over -4.89 and becomes -4.89; x = 9.89 goes the
  // same way. For y the bounds are 5 and -3, so 0 gives 5, and 20 and 5.5 give -3. z passes
  // through unchanged.
  for (const Case& c : {Case{{0, 0, -10}, {w, 5, -10}}, Case{{20, 20, 3}, {4 - w, 2 - 5, 3}},
                        Case{{w + 1, 5.5f, -10}, {4 - w, 2 - 5, -10}}}) {
    ExpectAt(screen->Clampcamera(c.target), c.want, "target x " + std::to_string(c.target.x));
  }
}

// ---- the lap reward ----------------------------------------------------------------------

TEST_F(Noel2023, TheLapRewardStartsTheMapAgainAtStationZero) {
  json states = json::array();
  // All stations start out done, with image off and marker on, so each of them has something to be
  // put back.
  for (int i = 0; i < kStations; ++i) states.push_back("dalam");
  ASSERT_NE(Open(Opening({{"infomocnv", states}, {"odanglam", "8"}, {"duocquavong", true}})), nullptr);
  Press(LapButton());
  // The answer holds no station states, so the new look of the map has to come from the screen
  // itself: station 0 open, the rest grey, every image on and every marker off.
  const json sent = AnswerOf("QuaVong", {{"status", "ok"},
                                         {"luotquavong", 4},
                                         {"tongsolancheckin", "13"},
                                         {"mocnhiemvu", json::array()},
                                         {"time", "Thời gian: 7 giờ"}});
  EXPECT_EQ(sent["class"], "EventNoel2023");
  EXPECT_FALSE(sent.contains("data"));
  EXPECT_FALSE(LapButton()->activeSelf());
  EXPECT_EQ(Title(), "Điểm đến thứ 1 Dere Var Ovav");
  EXPECT_EQ(JourneyTime(), "Thời gian: 7 giờ");
  for (int i = 0; i < kStations; ++i) {
    const std::string what = "station " + std::to_string(i);
    ExpectColour(StationImage(i)->color, i == 0 ? Color::white() : kGrey, what);
    EXPECT_TRUE(StationImage(i)->enabled()) << what;
    EXPECT_FALSE(Marker(i)) << what;
  }
  EXPECT_EQ(TextOf(InLayer("Info")->Child(0)), Info(4, "13"));
  // Compares the whole list, so a second notice would fail the test as well.
  EXPECT_EQ(Notices(), std::vector<std::string>{"<size=60><color=lime>Vòng 4 Dere Var Ovav</color></size>"});
}

// Only status "ok" counts as success here. Status "1" shows the answer's message; in the other
// case the status itself is the text to show.
TEST_F(Noel2023, AFailedLapRewardShowsItsStatusForThreeSecondsAndChangesNothing) {
  struct Case {
    json answer;
    std::string notice;
  };
  const std::vector<Case> cases = {
      {{{"status", "Bạn chưa hoàn thành vòng này!"}}, "Bạn chưa hoàn thành vòng này!"},
      {{{"status", "1"}, {"message", "Không thể kết nối tới máy chủ"}}, "Không thể kết nối tới máy chủ"}};
  // Opened once for both cases: a failed request must leave the button and the map as they were,
  // so the second press starts from the same state.
  ASSERT_NE(Open(Opening({{"duocquavong", true}})), nullptr);
  for (const Case& c : cases) {
    Press(LapButton());
    AnswerOf("QuaVong", c.answer);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    // Two looks, at 2.8 s and 3.3 s, close in on the three seconds without depending on the exact
    // frame.
    h.StepSeconds(2.8);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << "still up after 2.8 s";
    h.StepSeconds(0.5);
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(LapButton()->activeSelf());
    EXPECT_EQ(Title(), "Điểm đến thứ 2 Dere Var Ovav");
    EXPECT_FALSE(StationImage(0)->enabled());
  }
}

// ---- the task list and the openers ------------------------------------------------------

TEST_F(Noel2023, TheTaskListWritesOnlyTheProgressOfTheTemplatesRows) {
  ASSERT_NE(Open(), nullptr);
  Press(InLayer("btnNhiemVu"));
  // A refusal is silent here, unlike the lap reward: no menu is made and no notice appears. The
  // next press then has to send a fresh request.
  AnswerOf("GetNhiemVu", {{"status", "2"}, {"message", "Lỗi"}});
  EXPECT_EQ(screen->menuevent.count("MenuNhiemVu"), 0u) << "a refused list shows nothing";
  EXPECT_TRUE(Notices().empty());
  Press(InLayer("btnNhiemVu"));
  const json sent = AnswerOf(
      "GetNhiemVu", {{"status", "0"},
                     {"allNhiemvu",
                      {{{"namenhiemvu", "Khác"}, {"dalam", "3"}, {"maxnhiemvu", "10"}},
                       {{"namenhiemvu", "Khác"}, {"dalam", "2500"}, {"maxnhiemvu", "2500"}}}}});
  // The task list is asked of a different event class than the other requests of this screen, and
  // the server call depends on that name.
  EXPECT_EQ(sent["class"], "EventTrungThu2023");
  SceneObject* menu = screen->menuevent["MenuNhiemVu"].Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), Layer());
  EXPECT_EQ(menu->GetSiblingIndex(), 1);
  SceneObject* rows = menu->Child(1)->Child(0)->Child(0);
  const std::string template0 = TextOf(rows->Child(0)->Child(0));
  // Progress is red while the count is short of the goal, as with 3 of 10, and green once it is
  // reached, as with 2500 of 2500.
  EXPECT_EQ(TextOf(rows->Child(0)->Child(1)), "<color=#ff0000ff>3/10</color>");
  EXPECT_EQ(TextOf(rows->Child(1)->Child(1)), "<color=#00ff00ff>2500/2500</color>") << "written as received";
  EXPECT_NE(template0, "Khác") << "the task text stays the template's";
  EXPECT_EQ(rows->ChildCount(), 5) << "no row is copied";
}

TEST_F(Noel2023, TheSummonOpensUnderTheButtonLayerBeforeItsLastChild) {
  ASSERT_NE(Open(), nullptr);
  // Counted before the menu is added. With n children before there are n + 1 after, so index n - 1
  // is the place just in front of the last one.
  const int children = Layer()->ChildCount();
  Press(InLayer("btnRongVang"));
  SceneObject* menu = menus().Cached(MenuTrieuHoiRongVangBac::kMenu);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), Layer());
  EXPECT_EQ(menu->GetSiblingIndex(), children - 1);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(menu->GetComponent<MenuTrieuHoiRongVangBac>()->namerong, "vang");
}

// ---- going home ---------------------------------------------------------------------------

TEST_F(Noel2023, GoingHomeGivesTheViewBackAndDestroysTheScreenWithItsLayer) {
  ASSERT_NE(Open(), nullptr);
  // These handles turn null once their objects are destroyed, so the end of the screen and of its
  // layer can be checked without touching freed memory.
  engine::Ref<SceneObject> layer(Layer());
  engine::Ref<MenuEventNoel2023> self(screen);
  // Everything taken on opening has to be returned by this one press: island, camera, home
  // buttons, music, gift button and zoom. The checks follow after one more frame, when the
  // destroyed objects are gone.
  Press(InLayer("btnVeNha"));
  h.Step();
  EXPECT_TRUE(island->activeSelf());
  ExpectAt(cam->sceneObject()->position(), {12, 5, -10}, "camera on the island");
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnen0");
  EXPECT_EQ(gift->parent(), hud);
  EXPECT_TRUE(zoom->enabled()) << "leaving an event screen gives the pinch zoom back";
  EXPECT_EQ(layer.Get(), nullptr);
  EXPECT_EQ(self.Get(), nullptr);
  EXPECT_EQ(menus().Cached("MenuEventNoel2023"), nullptr);
}

// ---- the task panel ---------------------------------------------------------------------

json Task(const std::string& key, const std::string& tiendo, bool done) {
  // The state is sent as one of two words and not as a boolean, so `done` is turned into them
  // here.
  return {{"key", key}, {"tiendo", tiendo}, {"xong", done ? "daxong" : "chuaxong"}};
}

RequestJson Parsed(const json& j) { return RequestJson::Parse(j.dump()).value(); }

// Adds short ways to the task rows. In a row, child 0 is the button that does the task and child 1
// is the mark of a done one; the row object itself carries the text and is named after the task's
// key.
class Noel2023Tasks : public Noel2023 {
 protected:
  SceneObject* Rows() { return screen->TaskRows(); }
  SceneObject* Row(int i) { return Rows()->Child(i); }
  bool DoShown(int i) { return Row(i)->Child(0)->activeSelf(); }
  bool MarkShown(int i) { return Row(i)->Child(1)->activeSelf(); }
  SceneObject* Label() { return screen->txttime->sceneObject(); }
};

TEST_F(Noel2023Tasks, RowsTakeTheTasksKeysAndProgressAndShowTheDoneOnes) {
  ASSERT_NE(Open(Opening({{"mocnhiemvu", {Task("A", "a 0/1", false), Task("B", "b 1/1", true)}}})), nullptr);
  EXPECT_TRUE(InLayer("YeuCau")->activeSelf());
  // The row's object name holds the key, and pressing the row's button sends that name back.
  // Renaming rows for any other reason would break the request.
  EXPECT_EQ(Row(0)->name(), "A");
  EXPECT_EQ(TextOf(Row(0)), "a 0/1");
  EXPECT_TRUE(Row(0)->activeSelf());
  EXPECT_TRUE(DoShown(0));
  EXPECT_FALSE(MarkShown(0));
  EXPECT_EQ(Row(1)->name(), "B");
  EXPECT_FALSE(DoShown(1));
  EXPECT_TRUE(MarkShown(1));
  EXPECT_FALSE(Row(2)->activeSelf()) << "no third task";
  EXPECT_EQ(JourneyTime(), "Thời gian: 8 giờ") << "the journey-time text is not a row";
  // A later list: a task not done keeps the button and mark its row had.
  screen->LoadNhiemVu(Parsed({Task("C", "c", false), Task("D", "d", false), Task("E", "e", false)}));
  // Row 1 showed the finished task B before. D is not done, yet the mark stays, because loading a
  // list only ever switches a row over to done.
  EXPECT_EQ(Row(1)->name(), "D");
  EXPECT_TRUE(MarkShown(1));
  EXPECT_FALSE(DoShown(1));
  EXPECT_TRUE(Row(2)->activeSelf());
  EXPECT_EQ(JourneyTime(), "Thời gian: 8 giờ");
  // More tasks than rows: the rows are filled, the journey-time text stays.
  screen->LoadNhiemVu(Parsed({Task("F", "f", false), Task("G", "g", false), Task("H", "h", false),
                              Task("I", "i", false), Task("J", "j", false)}));
  EXPECT_EQ(JourneyTime(), "Thời gian: 8 giờ");
  screen->LoadNhiemVu(Parsed(json::array()));
  EXPECT_FALSE(InLayer("YeuCau")->activeSelf()) << "an empty list hides the panel";
}

TEST_F(Noel2023Tasks, DoingATaskSendsTheRowsKeyAndFollowsTheAnswer) {
  struct Case {
    json answer;
    std::vector<std::string> notices;
    std::string text;  // the row's text afterwards
    bool done;
  };
  // Three kinds of answer: "1" shows the message and changes nothing, "0" does nothing and ignores
  // its message, and "Item" finishes the task with the new text from "info". The finishing case
  // comes last, because loading an undone task into the same row would not bring its button back.
  const std::vector<Case> cases = {
      {{{"status", "1"}, {"message", "Không thể kết nối tới máy chủ"}}, {"Không thể kết nối tới máy chủ"}, "a 0/1", false},
      {{{"status", "0"}, {"message", "bỏ qua"}}, {}, "a 0/1", false},
      {{{"status", "Item"}, {"message", "Đã nộp!"}, {"info", "a 1/1"}}, {"Đã nộp!"}, "a 1/1", true}};
  for (const Case& c : cases) {
    ASSERT_NE(Open(Opening({{"mocnhiemvu", {Task("A", "a 0/1", false)}}})), nullptr);
    Press(Row(0)->Child(0));
    const json sent = AnswerOf("ThucHienNv", c.answer);
    EXPECT_EQ(sent["class"], "EventNoel2023");
    EXPECT_EQ(sent["data"], json({{"key", "A"}}));
    EXPECT_EQ(Notices(), c.notices) << c.answer.dump();
    EXPECT_EQ(TextOf(Row(0)), c.text);
    EXPECT_EQ(DoShown(0), !c.done);
    EXPECT_EQ(MarkShown(0), c.done);
    EXPECT_FALSE(screen->DragonMenu()->activeSelf());
    // Gives the notice time to go away. The second case expects an empty list, so a notice left
    // over from the first would fail it.
    h.StepSeconds(2.5);
  }
}

// ---- the dragon choice ------------------------------------------------------------------------

class Noel2023Dragons : public Noel2023Tasks {
 protected:
  // Adds a dragon bag to the scene for the menu to read from. Each slot holds one dragon named by
  // its id, with a picture as its first child and a star text.
  void SetUp() override {
    Noel2023Tasks::SetUp();
    // The dragon bag: three slots and a last child that is not a slot.
    bag = SceneObject::Create("TuiDo")->AddComponent<Inventory>();
    grid = SceneObject::Create("ContentRong");
    bag->TuiRong = grid;
    // Two dragons are of the kind the answer will ask for and one is not, with d2 between them, so
    // the list must filter by kind and still keep the bag's order. The star counts differ so that
    // a mix-up would be noticed.
    for (const auto& [id, kind, sao] : {std::tuple{"d1", "RongLua", "3"}, std::tuple{"d2", "RongDat", "4"},
                                        std::tuple{"d3", "RongLua", "5"}}) {
      SceneObject* slot = SceneObject::Create("slot", grid);
      SceneObject* dragon = SceneObject::Create(id, slot);
      SceneObject* picture = SceneObject::Create("img", dragon);
      picture->AddComponent<engine::Image>()->sprite = Inventory::LoadSpriteRong(std::string(kind) + "1");
      auto* item = dragon->AddComponent<ItemDragon>();
      item->nameObjectDragon = kind;
      item->txtSao = SceneObject::Create("sao", dragon)->AddComponent<engine::Text>();
      item->txtSao->text = sao;
    }
    SceneObject* last = SceneObject::Create("slot", grid);
    SceneObject::Create("d1", last);  // a namesake outside the slots
    h.Step();
  }

  // Presses the first task and answers that it needs dragons, which opens the choice menu.
  // `wanted` sets the number of slots. The first row must hold a task whose button is still shown.
  void AskDragons(const std::string& wanted) {
    Press(Row(0)->Child(0));
    AnswerOf("ThucHienNv", {{"status", "Rong"}, {"soluongyeucau", wanted}, {"RongYeuCau", "RongLua"}});
  }
  std::vector<std::string> Names(SceneObject* o) {
    std::vector<std::string> out;
    for (int i = 0; i < o->ChildCount(); ++i) out.push_back(o->Child(i)->name());
    return out;
  }
  // The holder in bag row i, or the holder in slot i.
  SceneObject* BagHolder(int i) { return screen->DragonBagList()->Child(i)->Child(0); }
  // Null means the slot is there but empty. BagHolder has no such check and needs a row that is
  // filled.
  SceneObject* SlotHolder(int i) {
    SceneObject* slot = screen->DragonSlots()->Child(i);
    return slot->ChildCount() > 0 ? slot->Child(0) : nullptr;
  }
  // The same button serves both ways: a holder in the bag list goes to a slot, one in a slot goes
  // back to the list.
  void Choose(SceneObject* holder) { Press(holder->FindChild("btnChon")); }

  Inventory* bag = nullptr;
  SceneObject* grid = nullptr;
};

TEST_F(Noel2023Dragons, TheMenuListsTheWantedKindInEmptySlotsAlsoWhenOpenedBefore) {
  ASSERT_NE(Open(Opening({{"mocnhiemvu", {Task("GiaoRong", "0/3", false)}}})), nullptr);
  // The second round opens the menu with a dragon still chosen from the first. Slots and list must
  // be built afresh: three slots and not six, and d1 back in the list.
  for (int round = 0; round < 2; ++round) {
    AskDragons("3");
    SceneObject* menu = screen->DragonMenu();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(menu->name(), "GiaoRong");
    EXPECT_EQ(screen->DragonSlots()->name(), "ContentRongDaChon");
    EXPECT_EQ(Names(screen->DragonSlots()), (std::vector<std::string>{"0", "1", "2"})) << "round " << round;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(screen->DragonSlots()->Child(i)->activeSelf());
    ASSERT_EQ(screen->DragonBagList()->ChildCount(), 2) << "the two fire dragons, round " << round;
    EXPECT_EQ(BagHolder(0)->name(), "d1");
    EXPECT_EQ(TextOf(BagHolder(0)->Child(1)), "3");
    EXPECT_EQ(BagHolder(1)->name(), "d3");
    EXPECT_EQ(TextOf(BagHolder(1)->Child(1)), "5");
    // Compares with the picture in the bag slot itself, so the menu has to show that dragon's own
    // sprite.
    EXPECT_EQ(BagHolder(1)->Child(0)->GetComponent<engine::Image>()->sprite,
              grid->Child(2)->Child(0)->Child(0)->GetComponent<engine::Image>()->sprite);
    EXPECT_TRUE(screen->DragonBagList()->Child(0)->activeSelf());
    if (round == 0) Choose(BagHolder(0));  // a chosen dragon, then the menu opened again
  }
}

TEST_F(Noel2023Dragons, ChosenDragonsMoveToTheFirstEmptyPlaceAndAreHandedOver) {
  ASSERT_NE(Open(Opening({{"mocnhiemvu", {Task("GiaoRong", "0/2", false)}}})), nullptr);
  AskDragons("2");
  // Taken before anything moves. The holders change parents with each press, so looking them up
  // again by row would give another dragon or none.
  engine::Ref<SceneObject> d1 = BagHolder(0), d3 = BagHolder(1);
  Choose(d3.Get());
  Choose(d1.Get());
  EXPECT_EQ(SlotHolder(0), d3.Get());
  EXPECT_EQ(SlotHolder(1), d1.Get());
  // d3 leaves slot 0 and lands in row 0, which d1 left empty, not in its own old row 1. Pressing
  // it once more puts it back into slot 0, the first free one.
  Choose(d3.Get());  // back to the first empty row of the bag list: d1's
  EXPECT_EQ(BagHolder(0), d3.Get());
  EXPECT_EQ(SlotHolder(0), nullptr);
  Choose(d3.Get());
  Press(screen->DragonMenu()->Child(0)->FindChild("btnXacNhan"));
  const json sent = AnswerOf("XacNhanRong", {{"status", "ok"}, {"nhiemvu", "GiaoRong"}, {"info", "2/2"}});
  // The ids go out in slot order, each followed by a star. d3 sits in slot 0 and d1 in slot 1,
  // which gives "d3*d1*" whatever the order in the bag.
  EXPECT_EQ(sent["data"], json({{"allrong", "d3*d1*"}, {"nhiemvu", "GiaoRong"}}));
  EXPECT_EQ(TextOf(Row(0)), "2/2");
  EXPECT_FALSE(screen->DragonMenu()->activeSelf());
  h.Step();
  EXPECT_EQ(grid->Child(0)->ChildCount(), 0) << "d1 left the bag view";
  EXPECT_EQ(grid->Child(1)->Child(0)->name(), "d2");
  EXPECT_EQ(grid->Child(2)->ChildCount(), 0) << "d3 left the bag view";
  // A dragon named d1 sits in that last child too. It must survive, so the removal by name has to
  // stop before the bag's last child.
  EXPECT_EQ(grid->Child(3)->ChildCount(), 1) << "the last child is not a slot";
}

TEST_F(Noel2023Dragons, WithNoEmptySlotNothingMovesAndNoChoiceSendsNothingChosen) {
  ASSERT_NE(Open(Opening({{"mocnhiemvu", {Task("GiaoRong", "0/1", false)}}})), nullptr);
  AskDragons("1");
  engine::Ref<SceneObject> d1 = BagHolder(0), d3 = BagHolder(1);
  Choose(d1.Get());
  Choose(d3.Get());
  EXPECT_EQ(SlotHolder(0), d1.Get());
  // With the only slot taken by d1, the press on d3 is ignored: it does not push d1 out.
  EXPECT_EQ(d3->parent(), screen->DragonBagList()->Child(1)) << "no empty slot";
  Choose(d1.Get());  // back
  Press(screen->DragonMenu()->Child(0)->FindChild("btnXacNhan"));
  // Confirming with no dragon chosen still sends the request, and afterwards no dragon may be
  // missing from the bag.
  const json sent = AnswerOf("XacNhanRong", {{"status", "ok"}, {"nhiemvu", "GiaoRong"}, {"info", "0/1"}});
  EXPECT_EQ(sent["data"]["allrong"], "");
  h.Step();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(grid->Child(i)->ChildCount(), 1) << "slot " << i;
}

// ---- the journey ----------------------------------------------------------------------------

TEST_F(Noel2023Tasks, TheJourneyCountsDownOnTheClockAndThenMayBeCompleted) {
  ASSERT_NE(Open(), nullptr);
  SceneObject* start = Label()->Child(0);
  Press(start);
  // A refused start leaves the button in place and the clock stopped, so the same button can be
  // pressed again below.
  AnswerOf("BatDauNhiemVu", {{"status", "Bạn chưa hoàn thành nhiệm vụ!"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Bạn chưa hoàn thành nhiệm vụ!"});
  EXPECT_TRUE(start->activeSelf());
  EXPECT_FALSE(screen->dem);
  Press(start);
  AnswerOf("BatDauNhiemVu", {{"status", "ok"}, {"timeSec", "3661.5"}, {"XuThamHiem", "45"}});
  EXPECT_FALSE(start->activeSelf());
  SceneObject* complete = Label()->Child(2);
  EXPECT_TRUE(complete->activeSelf());
  EXPECT_FALSE(complete->GetComponent<engine::Selectable>()->interactable);
  EXPECT_EQ(TextOf(InLayer("itemXuThamHiem")->Child(1)), "45");
  h.Step();
  // 3661.5 s less a frame or so is 1 hour, 1 minute and 1 second; the fraction is dropped and
  // nothing is padded with zeros.
  EXPECT_EQ(TextOf(Label()), "Yêu cầu: 1:1:1");
  screen->timeSec = 61.5f;
  h.Step();
  EXPECT_EQ(TextOf(Label()), "Yêu cầu: 0:1:1");
  EXPECT_FALSE(complete->GetComponent<engine::Selectable>()->interactable);
  // Sets the clock just short of its end and lets a full second pass, so the countdown overshoots.
  // The time must stop at exactly 0 and not go below it.
  screen->timeSec = 0.5f;
  h.StepSeconds(1);
  EXPECT_EQ(TextOf(Label()), "Yêu cầu: Hoàn thành");
  EXPECT_TRUE(complete->GetComponent<engine::Selectable>()->interactable);
  EXPECT_FALSE(screen->dem);
  EXPECT_EQ(screen->timeSec, 0);
}

TEST_F(Noel2023Tasks, DisplayTimeWritesUnpaddedHoursMinutesAndSeconds) {
  ASSERT_NE(Open(), nullptr);
  // For 25509.9 s: 7 hours take 25200, leaving 309.9; 5 minutes take 300, leaving 9.9, which is
  // written as 9. Likewise 59.99 stays at 59 seconds and does not round up to a minute.
  for (const auto& [sec, want] : {std::pair{25509.9f, "7:5:9"}, std::pair{59.99f, "0:0:59"}, std::pair{0.0f, "0:0:0"},
                                  std::pair{36000.0f, "10:0:0"}}) {
    screen->timeSec = sec;
    // Called directly, with no frame in between, so the countdown cannot change the value under
    // test.
    screen->DisplayTime();
    EXPECT_EQ(TextOf(Label()), std::string("Yêu cầu: ") + want) << sec;
  }
}

// Tests for finishing a journey. The answer lists gifts that fly out one by one, and the new lap
// count and station states are only drawn when the flights are over.
class Noel2023Completion : public Noel2023Tasks {
 protected:
  // `vitri` is the station the gifts start from, counted from 0. The middle gift is an event item,
  // which does not fly, so only two of the three are to be seen.
  json Done(const std::string& vitri) {
    return {{"status", "ok"},
            {"vitri", vitri},
            {"quatang",
             {{{"loaiitem", "Item"}, {"nameitem", "Vang"}},
              {{"loaiitem", "ItemEvent"}, {"nameitem", "XuThamHiem"}},
              {{"loaiitem", "ItemRong"}, {"nameitem", "RongLua"}}}},
            {"duocquavong", true},
            {"luotquavong", 5},
            {"tongsolancheckin", "20"},
            {"infomocnv", {"dalam", "dalam", "dalam", "chualam"}}};
  }
  // The flying gifts under the screen now.
  std::vector<SceneObject*> Flying() {
    std::vector<SceneObject*> out;
    SceneObject* self = screen->sceneObject();
    for (int i = 0; i < self->ChildCount(); ++i)
      if (self->Child(i)->GetComponent<QuaBay>() != nullptr) out.push_back(self->Child(i));
    return out;
  }
  // A gift set off from `from` a few frames ago: it has hardly moved yet.
  void ExpectStartedAt(SceneObject* gift, SceneObject* from) {
    EXPECT_NEAR(gift->position().x, from->position().x, 0.6f) << from->name();
    EXPECT_NEAR(gift->position().y, from->position().y, 0.6f) << from->name();
  }
  std::string PictureOf(SceneObject* o) { return o->GetComponent<engine::SpriteRenderer>()->sprite->name(); }
  void Complete(const json& answer) {
    // Puts the screen at the end of a journey by hand, with the clock stopped at zero and the
    // button shown, so the tests need not wait for it.
    screen->dem = false;
    screen->timeSec = 0;
    Label()->Child(2)->SetActive(true);
    Press(Label()->Child(2));
    AnswerOf("HoanThanhNhiemVu", answer);
  }
};

TEST_F(Noel2023Completion, GiftsFlyFromTheStationOneAfterAnotherThenTheMapIsRedrawn) {
  ASSERT_NE(Open(Opening({{"mocnhiemvu", {Task("A", "a", true)}}, {"batdaunhiemvu", true}, {"sec", "1"}})), nullptr);
  // Switched on beforehand so that completing can be seen to switch it off.
  game().panelLoadDao->SetActive(true);
  Complete(Done("2"));
  // Stays false for as long as the gifts fly and blocks the gift boxes during that time. It turns
  // true again with the redraw of the map.
  EXPECT_FALSE(screen->hoanthanh);
  // The label reuses the journey time from the opening, "8 giờ", with its own words in front.
  EXPECT_EQ(TextOf(Label()), "Yêu cầu: 8 giờ");
  EXPECT_TRUE(Label()->Child(0)->activeSelf());
  EXPECT_TRUE(Label()->Child(1)->activeSelf());
  EXPECT_FALSE(Label()->Child(2)->activeSelf());
  EXPECT_FALSE(InLayer("YeuCau")->activeSelf());
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
  h.StepSeconds(0.15);
  EXPECT_TRUE(Flying().empty()) << "the first gift waits 0.2 s";
  // A gift box press while the gifts fly sends nothing.
  Press(Station(3));
  EXPECT_TRUE(SentOf("XemQua").empty());
  h.StepSeconds(0.1);
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_EQ(PictureOf(Flying()[0]), Inventory::LoadSprite("Vang")->name());
  ExpectStartedAt(Flying()[0], Station(2));
  EXPECT_EQ(Flying()[0]->GetComponent<QuaBay>()->vitribay.Get(), screen->btnHopQua.Get());
  // 1.2 s after it, then 0.2 s more: the event item is skipped at once.
  h.StepSeconds(1.3);
  for (SceneObject* o : Flying()) EXPECT_NE(PictureOf(o), Inventory::LoadSpriteRong("RongLua1")->name());
  // Measured from the answer, the first gift starts at 0.2 s and the dragon at 0.2 + 1.2 + 0.2 =
  // 1.6 s. The looks at 1.55 s and 1.7 s lie on either side of that.
  h.StepSeconds(0.15);
  std::vector<SceneObject*> now = Flying();
  ASSERT_FALSE(now.empty());
  EXPECT_EQ(PictureOf(now.back()), Inventory::LoadSpriteRong("RongLua1")->name());
  EXPECT_FALSE(screen->hoanthanh);
  EXPECT_FALSE(LapButton()->activeSelf());
  // The dragon's own 1.2 s run out at about 2.8 s, and this look is at 2.95 s. Only then do the
  // lap button, the counters and the stations change.
  h.StepSeconds(1.25);
  EXPECT_TRUE(screen->hoanthanh);
  EXPECT_TRUE(LapButton()->activeSelf());
  EXPECT_EQ(TextOf(InLayer("Info")->Child(0)), Info(5, "20"));
  EXPECT_FALSE(StationImage(2)->enabled());
  EXPECT_TRUE(Marker(2));
  ExpectColour(StationImage(3)->color, Color::white(), "station 3 open");
}

// Index 99 has no station, so the map root is used as the starting point and the gifts are still
// shown.
TEST_F(Noel2023Completion, AStationThatDoesNotExistFliesTheGiftsFromTheMap) {
  ASSERT_NE(Open(), nullptr);
  Complete(Done("99"));
  h.StepSeconds(0.25);
  ASSERT_EQ(Flying().size(), 1u);
  ExpectStartedAt(Flying()[0], screen->MapRoot());
}

// ---- a station's gift box -------------------------------------------------------------------

TEST_F(Noel2023Tasks, TheGiftBoxShowsEachKindAndAcceptingLoadsTheStationsTasks) {
  ASSERT_NE(Open(), nullptr);
  SceneObject* box = InLayer("menuchonqua");
  SceneObject* list = box->Child(2);
  // The accept button has to follow the flag on each opening. "false" comes first and "true"
  // second, which leaves the button shown for the accepting part below.
  for (const auto& [duocnhan, shown] : {std::pair{json("false"), false}, std::pair{json("true"), true}}) {
    Press(Station(3));
    const json sent = AnswerOf(
        "XemQua", {{"status", "ok"},
                   {"thongtin", "Điểm đến thứ 4"},
                   {"qua",
                    {{{"loaiitem", "Item"}, {"nameitem", "Vang"}, {"soluong", "1000"}},
                     {{"loaiitem", "KhungAvatar"}, {"nameitem", "KhungNoel"}, {"soluong", "1"}},
                     {{"loaiitem", "ItemRong"}, {"nameitem", "RongLua"}, {"sao", "4"}},
                     {{"loaiitem", "ItemEvent"}, {"nameitem", "BinhNangLuongCap2"}, {"soluong", "7"}}}},
                   {"duocnhan", duocnhan}});
    // The request names the station by its index from 0, while the text for the same station says
    // 4.
    EXPECT_EQ(sent["data"], json({{"vitri", "3"}}));
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(TextOf(box->Child(1)), "Điểm đến thứ 4");
    EXPECT_EQ(box->FindChild("btnqua2")->activeSelf(), shown) << duocnhan.dump();
  }
  auto picture = [&](int i) { return list->Child(i)->Child(0)->GetComponent<engine::Image>()->sprite; };
  EXPECT_EQ(picture(0)->name(), Inventory::LoadSprite("Vang")->name());
  EXPECT_EQ(TextOf(list->Child(0)->Child(1)), "1000");
  EXPECT_EQ(picture(1)->name(), Inventory::LoadSprite("KhungNoel")->name());
  EXPECT_EQ(picture(2)->name(), Inventory::LoadSpriteRong("RongLua1", -1)->name());
  // A dragon's caption gives its stars from "sao"; the other captions checked here are the plain
  // "soluong".
  EXPECT_EQ(TextOf(list->Child(2)->Child(1)), "4 sao");
  // This bottle's picture comes from the screen's own sprite and not from the inventory's loader.
  EXPECT_EQ(picture(3), screen->BinhNangLuongCap2);
  EXPECT_EQ(TextOf(list->Child(3)->Child(1)), "7");
  EXPECT_TRUE(list->Child(3)->activeSelf());
  // Four gifts came in, so the fifth cell of the template has to be hidden.
  EXPECT_FALSE(list->Child(4)->activeSelf());
  EXPECT_EQ(screen->vitrichon, 3);
  // Accepting: the station's tasks, title and time; the first rows' buttons back.
  screen->LoadNhiemVu(Parsed({Task("X", "x", true), Task("Y", "y", true)}));
  Press(box->FindChild("btnqua2"));
  const json sent = AnswerOf("NhanNV", {{"status", "ok"},
                                        {"mocnhiemvu", {Task("A", "a", true), Task("B", "b", false)}},
                                        {"time", "Thời gian: 6 giờ"}});
  EXPECT_EQ(sent["data"], json({{"vitri", "3"}}));
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(Row(0)->name(), "A");
  EXPECT_EQ(Row(1)->name(), "B");
  // Both rows carried the done mark from the list loaded above, and the first new task is even
  // sent as done. Accepting still gives the first three rows their buttons back, so this reset
  // must come after the new list is loaded.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(DoShown(i)) << i;
    EXPECT_FALSE(MarkShown(i)) << i;
  }
  EXPECT_EQ(Title(), "Điểm đến thứ 4 Dere Var Ovav");
  EXPECT_EQ(JourneyTime(), "Thời gian: 6 giờ");
}

// ---- energy bottles ----------------------------------------------------------------------------

class Noel2023Bottles : public Noel2023Tasks {
 protected:
  SceneObject* Menu() { return InLayer("MenuTangToc"); }
  std::string Owned() { return TextOf(Menu()->Child(3)); }
  std::string Chosen() { return TextOf(Menu()->Child(5)); }
  float Fill() { return Menu()->Child(7)->GetComponent<engine::Image>()->fillAmount; }
  std::string Reduction() { return TextOf(Menu()->Child(8)); }
  static std::string Minutes(const std::string& m) { return "Giảm thời gian:<color=lime> " + m + " phút</color>"; }
  // Opens the menu with two level-1 bottles and one level-2 bottle owned. `giam` is the reduction
  // already in place and `max` is both the most bottles that may be chosen and the value of a full
  // bar.
  void OpenBottles(const std::string& giam, const std::string& max = "3") {
    Press(InLayer("btnTangToc"));
    const json sent = AnswerOf("GetBinhNangLuong", {{"status", "ok"},
                                                    {"max", max},
                                                    {"BinhNangLuongCap1", "2"},
                                                    {"BinhNangLuongCap2", "1"},
                                                    {"GiamThoiGian", giam}});
    EXPECT_FALSE(sent.contains("data"));
  }
  void Plus() { Press(Menu()->FindChild("btnCong")); }
  void Minus() { Press(Menu()->FindChild("btnTru")); }
  // Changes the level that the plus and minus buttons work on and that the owned and chosen texts
  // describe.
  void Switch() { Press(Menu()->Child(2)->FindChild("btnDoi")); }
};

TEST_F(Noel2023Bottles, TheMenuShowsTheWholeReductionAndItsBar) {
  ASSERT_NE(Open(), nullptr);
  OpenBottles("300");
  EXPECT_TRUE(Menu()->activeSelf());
  EXPECT_EQ(Owned(), "2");
  EXPECT_EQ(Chosen(), "0");
  EXPECT_EQ(Reduction(), Minutes("300"));
  // The bar is the reduction divided by the maximum, held at 1. A reduction of 1 out of 3 fills a
  // third.
  EXPECT_FLOAT_EQ(Fill(), 1) << "300 of 3: a full bar";
  OpenBottles("2.5");
  EXPECT_EQ(Reduction(), Minutes("2.5"));
  OpenBottles("1");
  EXPECT_NEAR(Fill(), 1.0f / 3, kEps);
}

TEST_F(Noel2023Bottles, StepsStopAtTheCapGoingUpButNotGoingDown) {
  ASSERT_NE(Open(), nullptr);
  OpenBottles("0");
  Plus();
  Plus();
  Plus();
  // Only two level-1 bottles are owned, but the third step still goes through: the cap of 3 is the
  // only limit on the way up.
  EXPECT_EQ(Chosen(), "3") << "the chosen count is not compared with the owned";
  EXPECT_EQ(Reduction(), Minutes("3"));
  Plus();
  EXPECT_EQ(Chosen(), "3") << "at the cap";
  Minus();
  EXPECT_EQ(Chosen(), "2");
  EXPECT_EQ(Reduction(), Minutes("2"));
  EXPECT_NEAR(Fill(), 2.0f / 3, kEps);
  Switch();
  EXPECT_EQ(Menu()->Child(2)->Child(0)->GetComponent<engine::Image>()->sprite, screen->BinhNangLuongCap2);
  EXPECT_EQ(Owned(), "1");
  // Each level keeps its own count. The two level-1 bottles stay chosen while level 2 starts from
  // 0, and they show again after switching back.
  EXPECT_EQ(Chosen(), "0");
  Minus();
  EXPECT_EQ(Chosen(), "0") << "nothing chosen to take back";
  Plus();
  EXPECT_EQ(Chosen(), "1");
  // Two level-1 bottles at 1 minute and one level-2 bottle at 2 minutes make 4. The cap counts
  // bottles and not minutes, so 4 minutes fit under a maximum of 3.
  EXPECT_EQ(Reduction(), Minutes("4")) << "a level-2 bottle is 2 minutes";
  Plus();
  EXPECT_EQ(Chosen(), "1") << "three chosen in all";
  Minus();
  EXPECT_EQ(Chosen(), "0");
  EXPECT_EQ(Reduction(), Minutes("2"));
  Switch();
  EXPECT_EQ(Owned(), "2");
  EXPECT_EQ(Chosen(), "2");
  // A picture of another name takes no step and switches to level 1.
  Menu()->Child(2)->Child(0)->GetComponent<engine::Image>()->sprite = screen->GetSprite("XuThamHiem");
  Plus();
  EXPECT_EQ(Chosen(), "2");
  Switch();
  EXPECT_EQ(Menu()->Child(2)->Child(0)->GetComponent<engine::Image>()->sprite, screen->BinhNangLuongCap1);
}

TEST_F(Noel2023Bottles, UsingSendsTheChosenCountsAndShowsTheNewTime) {
  ASSERT_NE(Open(Opening({{"batdaunhiemvu", true}, {"sec", "5000"}})), nullptr);
  OpenBottles("0");
  Press(Menu()->FindChild("btnSuDung"));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chọn số lượng phù hợp!"});
  // Using nothing is stopped on the screen itself, and no request goes out.
  EXPECT_TRUE(SentOf("SuDungBinhNangLuong").empty());
  Plus();
  Switch();
  Plus();
  Press(Menu()->FindChild("btnSuDung"));
  // Read after the press, because the clock has been running since the opening.
  const float before = screen->timeSec;
  const json sent = AnswerOf("SuDungBinhNangLuong",
                             {{"status", "ok"}, {"timeCong", "3"}, {"time", "Thời gian: 7 giờ"}});
  EXPECT_EQ(sent["data"], json({{"BinhNangLuongCap1", "1"}, {"BinhNangLuongCap2", "1"}}));
  // The minutes in this notice come from the server's "timeCong", not from the count shown in the
  // menu.
  EXPECT_EQ(Notices().back(), "Giảm thời gian <color=lime>+3 phút</color>");
  EXPECT_EQ(JourneyTime(), "Thời gian: 7 giờ");
  EXPECT_FALSE(Menu()->activeSelf());
  EXPECT_NEAR(screen->timeSec, before - 1.0f / 60, 0.1f) << "the countdown keeps its own time";
}

// ---- the tree, the ranking and the sub-screens ------------------------------------------

constexpr const char* kClaimed = "<color=red>Đã nhận</color>";
// Shown before diamonds are spent. The text itself promises to ask only the first time, which the
// decorating test holds the tree to.
constexpr const char* kTreeWarning = "Không đủ trái châu, trang trí sẽ tốn Kim Cương\n<size=45>(Chỉ nhắc lần đầu)</size>";

json Cost(const char* name, const char* count) { return {{"name", name}, {"soluong", count}}; }

// A full answer for the tree, used for opening it and for later updates. As with the opening, an
// override replaces a whole top-level value, so a test that changes one cost has to give both.
json TreeAnswer(json over = json::object()) {
  json a = {{"status", "0"},
            {"message", ""},
            {"TraiChau", "12"},
            {"HopQuaGiangSinh", "3"},
            {"QuaTichLuyGD2", {"danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}},
            {"allMocDiemGD2", {10, 30, 60, 100, 200}},
            {"solantrangtricaythong", 30},
            {"YeuCau", {{"yeucauX1", Cost("TraiChau", "1")}, {"yeucauX10", Cost("KimCuong", "200")}}}};
  a.update(over);
  return a;
}

RequestJson Json(const json& j) { return RequestJson::Parse(j.dump()).value(); }

bool Interactable(SceneObject* o) { return o->GetComponent<engine::Selectable>()->interactable; }

// Opens the tree from its button on the Christmas screen and finds its parts. The same helpers
// serve the ranking and the other sub-screens, which the screen keeps in its own `menuevent` map.
class ChristmasTree : public Noel2023 {
 protected:
  // The tree as its button opens it, handed answer.
  MenuCayThong* OpenTree(const json& answer = TreeAnswer()) {
    Press(InLayer("btnCayThong"));
    AnswerOf("GetDataGiaoDienCayThong", answer);
    SceneObject* o = Cached(MenuCayThong::kMenu);
    tree = o != nullptr ? o->GetComponent<MenuCayThong>() : nullptr;
    return tree;
  }
  // Looks the name up with find, because the [] operator would add an empty entry and spoil the
  // checks that count the entries.
  SceneObject* Cached(const std::string& name) {
    auto it = screen->menuevent.find(name);
    return it != screen->menuevent.end() ? it->second.Get() : nullptr;
  }
  SceneObject* Part(const std::string& path) { return tree->sceneObject()->Find(path); }
  std::string Count(const char* item) { return TextOf(Part(item)->Child(1)); }
  SceneObject* TrackRows() { return Part("ScrollViewallMocQua")->Child(1)->Child(0); }
  // Gives null both when the dialog was never made and when it is hidden, so a test can ask simply
  // whether a question is on show.
  static ThongBaoChon* Dialog() {
    SceneObject* d = AllMenu::ins->Cached("MenuXacNhan");
    return d != nullptr && d->activeInHierarchy() ? d->GetComponent<ThongBaoChon>() : nullptr;
  }
  MenuCayThong* tree = nullptr;
};

TEST_F(ChristmasTree, DecoratingWithBaublesSendsAtOnceAndWithDiamondsAsksOncePerTreeObject) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(OpenTree(), nullptr);
  EXPECT_EQ(Count("itemTraiChau"), "12");
  EXPECT_EQ(Count("itemHopQua"), "3");
  EXPECT_TRUE(Part("btnquayX1/TraiChau")->activeSelf());
  EXPECT_FALSE(Part("btnquayX11/TraiChau")->activeSelf());
  EXPECT_TRUE(Part("btnquayX11")->Child(3)->activeSelf());
  EXPECT_EQ(TextOf(Part("btnquayX11")->Child(1)), "Yêu cầu: 200");

  Press(Part("btnquayX1"));
  json sent = AnswerOf("TrangTriCayThong", {{"status", "1"}, {"message", "Không đủ"}});
  EXPECT_EQ(sent["class"], "EventNoel2023");
  // The count is sent as text. The button named btnquayX11 stands for ten turns and sends "10".
  EXPECT_EQ(sent["data"]["solanquay"], "1");
  EXPECT_EQ(Notices().back(), "Không đủ");

  // The diamond icon asks first, on the top layer; nothing is sent before OK.
  Press(Part("btnquayX11"));
  h.Step();
  ThongBaoChon* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtThongBao->text, kTreeWarning);
  EXPECT_EQ(dialog->sceneObject()->parent()->name(), "CanvasTrenCung");
  // The request must wait for the player's answer, or diamonds would be spent before the warning
  // was accepted.
  EXPECT_FALSE(OpenOf("TrangTriCayThong"));
  Press(dialog->btnChon->sceneObject());
  EXPECT_EQ(Dialog(), nullptr);
  json reward = {{"loaiitem", "ItemEvent"}, {"nameitem", "HopQuaGiangSinh"}, {"txtsoluong", "10"}, {"tuchat", "tuchat2"}};
  // This answer also changes the cost of a single turn to diamonds. The later press on btnquayX1
  // thereby becomes a paid one, and shows that the accepted warning is not asked again.
  sent = AnswerOf("TrangTriCayThong",
                  TreeAnswer({{"TraiChau", "2"},
                              {"HopQuaGiangSinh", "13"},
                              {"solantrangtricaythong", 40},
                              {"YeuCau", {{"yeucauX1", Cost("KimCuong", "20")}, {"yeucauX10", Cost("KimCuong", "200")}}},
                              {"allqua", {reward}}}));
  EXPECT_EQ(sent["data"]["solanquay"], "10");
  // Counters, costs and track at once; the panel after the flicker's 1.5 s.
  EXPECT_EQ(Count("itemTraiChau"), "2");
  EXPECT_EQ(Count("itemHopQua"), "13");
  EXPECT_EQ(TextOf(Part("ScrollViewallMocQua")->Child(0)->Child(1)), "40");
  EXPECT_FALSE(Part("btnquayX1/TraiChau")->activeSelf());
  EXPECT_TRUE(tree->manden->activeSelf());
  // Looks at 1.4 s and 1.6 s, one on each side of the 1.5 s, so the panel is shown to wait for the
  // flicker and then to come promptly.
  h.StepSeconds(1.4);
  EXPECT_EQ(Cached(MenuCayThong::kPanel), nullptr);
  h.StepSeconds(0.2);
  SceneObject* panel = Cached(MenuCayThong::kPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parent(), tree->sceneObject());

  // Accepted on this tree: later presses send at once.
  Press(Part("btnquayX1"));
  h.Step();
  EXPECT_EQ(Dialog(), nullptr);
  ASSERT_TRUE(OpenOf("TrangTriCayThong"));
  // Answers the waiting request with a refusal, so nothing is left open and no new flicker starts
  // before the tree is closed.
  AnswerOf("TrangTriCayThong", {{"status", "1"}, {"message", "x"}});

  // Back: the tree and its panel gone; a new tree asks again.
  Press(Part("btnQuayVe"));
  h.Step();
  EXPECT_EQ(screen->menuevent.count(MenuCayThong::kMenu), 0u);
  EXPECT_EQ(screen->menuevent.count(MenuCayThong::kPanel), 0u);
  // The acceptance is kept on the tree object, so it ends with it: the new tree has to show the
  // warning once more.
  ASSERT_NE(OpenTree(), nullptr);
  Press(Part("btnquayX11"));
  h.Step();
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_FALSE(OpenOf("TrangTriCayThong"));
}

TEST_F(ChristmasTree, TheFlickerRedrawsEveryOrnamentButTheLastTwentyTimesAndAnyPictureCanBeDrawn) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(OpenTree(), nullptr);
  // A fixed seed makes the random pictures the same in each run, so the check that every picture
  // turns up cannot fail by chance.
  engine::Random::InitState(97);
  SceneObject* group = tree->objtreotat.Get();
  const int n = group->ChildCount();
  ASSERT_GE(n, 2);
  auto bauble = [&](int i) { return group->Child(i)->Child(0)->Child(0)->GetComponent<engine::Image>(); };
  // Each redraw is seen by clearing the picture after it.
  std::vector<int> draws(n, 0);
  // Counts and clears every picture drawn since the last look. It has to be called more often than
  // the flicker redraws, or two redraws would count as one; the loop below looks every 0.02 s
  // against waits of 0.1 s.
  auto take = [&] {
    for (int i = 0; i < n; ++i) {
      if (bauble(i)->sprite.get() == nullptr) continue;
      ++draws[i];
      bauble(i)->sprite = nullptr;
    }
  };
  // Cleared first, so that the pictures already on the tree are not counted as a redraw.
  for (int i = 0; i < n; ++i) bauble(i)->sprite = nullptr;
  tree->SetMauNhapNhay();
  EXPECT_TRUE(tree->manden->activeSelf());
  float t = 0;
  float hiddenAt = -1;
  // Runs past the expected 20 * 0.1 = 2 s, so a redraw too many would be counted as well.
  while (t < 2.5f) {
    take();
    h.StepSeconds(0.02);
    t += 0.02f;
    if (hiddenAt < 0 && !tree->manden->activeSelf()) hiddenAt = t;
  }
  take();
  for (int i = 0; i + 1 < n; ++i) EXPECT_EQ(draws[i], MenuCayThong::kFlickerSteps) << "ornament " << i;
  EXPECT_EQ(draws[n - 1], 0) << "the last ornament keeps its picture";
  // Twenty waits of 0.1 s, each ending on a frame.
  EXPECT_GT(hiddenAt, 1.95f);
  // A wait can run over by up to a frame. Seven frames of 1/60 s in place of six make 20 waits
  // last about 2.33 s, which still fits.
  EXPECT_LT(hiddenAt, 2.4f);

  std::set<std::string> drawn;
  for (int k = 0; k < 50; ++k) {
    tree->SetMauRandom();
    for (int i = 0; i < n; ++i) drawn.insert(bauble(i)->sprite.get()->name());
  }
  std::set<std::string> all;
  for (const auto& p : tree->allTraiChau) all.insert(p.get()->name());
  // Comparing the two sets works both ways: no picture may be missing, as one would be with a
  // random range that ends too early, and none may come from elsewhere.
  EXPECT_EQ(drawn, all) << "the last picture included";
}

TEST_F(ChristmasTree, TheTrackClaimsByReversedRowsAndStarUpRowsClaimOncePerClick) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(OpenTree(), nullptr);
  SceneObject* rows = TrackRows();
  // Five rows for five milestones in reversed order: milestone m is on row 4 - m.
  ASSERT_EQ(rows->ChildCount(), 5);
  EXPECT_EQ(TextOf(rows->Child(4)->Child(5)), kClaimed) << "milestone 0 on the last row";
  EXPECT_FALSE(rows->Child(4)->Child(4)->activeSelf());
  EXPECT_TRUE(rows->Child(3)->Child(4)->activeSelf());
  // "chuaduocnhan" leaves the claim object as it is.
  rows->Child(2)->Child(4)->SetActive(true);
  tree->LoadMocQuaGD1(Json(TreeAnswer()["QuaTichLuyGD2"]), Json(TreeAnswer()["allMocDiemGD2"]), 30);
  EXPECT_TRUE(rows->Child(2)->Child(4)->activeSelf());
  EXPECT_EQ(TextOf(rows->Child(2)->Child(5)), "60");

  Press(rows->Child(3)->Child(4));
  json sent = AnswerOf("NhanQuaTichLuyGd2",
                       TreeAnswer({{"QuaTichLuyGD2", {"danhan", "danhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}},
                                   {"HopQuaGiangSinh", "5"}}));
  // Row 3 is milestone 4 - 3 = 1, so the request has to carry the milestone and not the row.
  EXPECT_EQ(sent["data"]["mocqua"], "1");
  EXPECT_EQ(TextOf(rows->Child(3)->Child(5)), kClaimed);
  EXPECT_EQ(Count("itemHopQua"), "5");

  // The star-up menu opened three times: still one claim per click.
  for (int k = 0; k < 3; ++k) {
    Press(Part("btnThangSao"));
    // One row for each state: not earned yet, ready to claim, and already claimed. Only the middle
    // one may be pressed.
    AnswerOf("GetGiaoDienThangSaoTuanLong", {{"status", "0"}, {"quathangsaotuanlong", {"chuaduocnhan", "duocnhan", "danhan"}}});
  }
  SceneObject* menu = Cached(MenuCayThong::kStarUp);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), tree->sceneObject());
  EXPECT_TRUE(menu->activeSelf());
  SceneObject* list = engine::ChildAt(menu, {0, 1, 0, 0});
  auto claim = [&](int a) { return list->Child(a)->FindChild("btnNhanQua"); };
  EXPECT_FALSE(Interactable(claim(0)));
  EXPECT_TRUE(Interactable(claim(1)));
  EXPECT_FALSE(Interactable(claim(2)));
  EXPECT_EQ(TextOf(claim(2)->Child(0)), kClaimed);
  Press(claim(1));
  // Opening the menu again must not stack up further click handlers; three openings would
  // otherwise send three claims for one press.
  EXPECT_EQ(SentOf("NhanQuaNhanTuanLong").size(), 1u);
  sent = AnswerOf("NhanQuaNhanTuanLong", {{"status", "0"}});
  EXPECT_EQ(sent["data"]["vitri"], "1");
  EXPECT_FALSE(Interactable(claim(1)));
  EXPECT_EQ(TextOf(claim(1)->Child(0)), kClaimed);
  EXPECT_EQ(Notices().back(), "Đã nhận!");
  Press(events::FindBelow(menu, "btnExit"));
  h.Step();
  EXPECT_EQ(Cached(MenuCayThong::kStarUp), nullptr);
}

// Builds n ranking rows whose scores fall by `step`: row i has first - step * i. With 11 rows from
// 300 in steps of 10, the last one has 200. A step of 0 makes all scores equal.
json Ranked(int n, int first, int step) {
  json rows = json::array();
  for (int i = 0; i < n; ++i) {
    rows.push_back({{"idobject", "p" + std::to_string(i)}, {"idfb", "f" + std::to_string(i)}, {"Name", "N" + std::to_string(i)},
                    {"diemtangthiep", std::to_string(first - step * i)}});
  }
  return {{"status", "0"}, {"alltop", rows}};
}

// Opens the ranking and turns its pages. A page shows ten rows, and an eleventh in the answer is
// not shown but tells that there is more and where the next page starts.
class ChristmasRanking : public ChristmasTree {
 protected:
  json Ask(const json& answer) {
    Press(InLayer("btnBXH"));
    return AnswerOf("XemBXH", answer);
  }
  // Gives null json when the press sent no request, which is how the tests see that there is no
  // further page; `answer` is unused then.
  json Next(const json& answer) {
    Press(engine::ChildAt(Cached("MenuTop"), {0, 3, 1}));
    return OpenOf("XemBXH") ? AnswerOf("XemBXH", answer) : json();
  }
  SceneObject* Row(int r) { return engine::ChildAt(Cached("MenuTop"), {0, 3, 0, r}); }
};

TEST_F(ChristmasRanking, PagesByTenFromTheEleventhRowAndStartsAgainAfterClosing) {
  ASSERT_NE(Open(), nullptr);
  json sent = Ask(Ranked(11, 300, 10));
  EXPECT_EQ(sent["data"], (json{{"top", "0"}, {"trang", "1"}}));
  SceneObject* window = Cached("MenuTop");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->parent(), Layer());
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(TextOf(Row(0)->Child(5)), "1");
  EXPECT_EQ(TextOf(Row(9)->Child(5)), "10");
  // The tenth row, 300 - 10 * 9 = 210.
  EXPECT_EQ(TextOf(Row(9)->Child(6)), "210");
  sent = Next(Ranked(3, 200, 10));
  // The next page asks from the score of the eleventh row, 300 - 10 * 10 = 200, and its first row
  // is then numbered 11.
  EXPECT_EQ(sent["data"], (json{{"top", "200"}, {"trang", "2"}}));
  EXPECT_EQ(TextOf(Row(0)->Child(5)), "11");
  EXPECT_FALSE(Row(3)->activeSelf());
  EXPECT_EQ(Next(Ranked(1, 1, 0)), json()) << "no cursor row: no next page";
  Press(window->Child(0)->FindChild("btnExit"));
  h.Step();
  EXPECT_EQ(Cached("MenuTop"), nullptr);
  // Closing must forget the page and the score. Otherwise the reopened ranking would ask for page
  // 2 or later.
  EXPECT_EQ(Ask(Ranked(2, 5, 1))["data"], (json{{"top", "0"}, {"trang", "1"}}));
}

TEST_F(ChristmasRanking, TenRowsStopEqualScoresPageAndEmptyOrRefusedAnswersShowTheirNotice) {
  ASSERT_NE(Open(), nullptr);
  Ask(Ranked(10, 300, 10));
  EXPECT_EQ(Next(Ranked(1, 1, 0)), json()) << "exactly ten rows";
  // Pressing again still sends nothing, so the first press did not move the page on.
  EXPECT_EQ(Next(Ranked(11, 100, 0)), json());
  Press(Cached("MenuTop")->Child(0)->FindChild("btnExit"));
  h.Step();
  Ask(Ranked(11, 100, 0));
  // All scores are 100, so the next page starts from the same score as this one. That must not be
  // taken for the end of the list.
  EXPECT_EQ(Next(Ranked(1, 100, 0))["data"], (json{{"top", "100"}, {"trang", "2"}})) << "equal scores page";
  Press(Cached("MenuTop")->Child(0)->FindChild("btnExit"));
  h.Step();

  Ask({{"status", "0"}, {"alltop", json::array()}});
  // An empty ranking still opens its window along with the notice, while the refused request below
  // opens none.
  EXPECT_EQ(Notices().back(), "Chưa có xếp hạng");
  ASSERT_NE(Cached("MenuTop"), nullptr);
  EXPECT_TRUE(Cached("MenuTop")->activeSelf());
  Press(Cached("MenuTop")->Child(0)->FindChild("btnExit"));
  h.Step();
  Ask({{"status", "Hết giờ xem xếp hạng"}, {"message", "không dùng"}});
  // The status itself is shown here and the message is ignored.
  EXPECT_EQ(Notices().back(), "Hết giờ xem xếp hạng");
  EXPECT_EQ(Cached("MenuTop"), nullptr);
}

// One sub-screen: the button to press, the request it sends, the menu it opens, the answer to
// give, and one text that proves the answer reached the menu.
struct OpenerCase {
  const char* button;
  const char* method;
  const char* menu;
  json answer;
  const char* shows;  // a text the sub-screen's ParseData writes
  const char* text;
};

TEST_F(ChristmasTree, EachSubScreenButtonOpensItsMenuUnderTheButtonLayer) {
  ASSERT_NE(Open(), nullptr);
  const json pearls = {{"status", "0"},
                       {"GiaoDienNgocTrai", {{"OQuaNgocTrai", json::array()}, {"aihientai", 1}, {"quatichluyNgocTrai", json::array()}}},
                       {"NgocTraiVang", "1"},
                       {"NgocTrai", "3"},
                       {"allMocDiem", json::array()}};
  const json seal = {{"status", "0"},
                     {"GiaoDienPhongAn",
                      {{"DanhSachKhoBau", json::array()}, {"itemkhoa", ""}, {"allitemCongHien", {false, false, false}},
                       {"lanGiaiPhongAn", 1}}},
                     {"yeucaungoctraiKhoBau", json::object()},
                     {"tylePhongAn", 0},
                     {"NgocTraiVang", "30"},
                     {"ManhNgocTrai", "4"}};
  const std::vector<OpenerCase> cases = {
      {"btnNgocTrai", "GetGiaoDienNgocTrai", "GiaoDienNgocTrai", pearls, "Panel/txtngoctrai", "Bạn đang có 3 ngọc trai"},
      {"btnCayThong", "GetDataGiaoDienCayThong", "MenuCayThong", TreeAnswer(), "itemHopQua/txtSoLuong", "3"},
      {"btnPhongAn", "GetGiaoDienPhongAn", "GiaoDienPhongAn", seal, "Panel/itemManhNgocTrai/txtSoLuong", "4"},
  };
  for (const OpenerCase& c : cases) {
    SCOPED_TRACE(c.method);
    Press(InLayer(c.button));
    // The refusal comes before the good answer, so the check that no menu exists cannot be upset
    // by one made earlier.
    AnswerOf(c.method, {{"status", "1"}, {"message", "Chưa mở"}});
    EXPECT_EQ(Notices().back(), "Chưa mở");
    EXPECT_EQ(Cached(c.menu), nullptr);
    Press(InLayer(c.button));
    const json sent = AnswerOf(c.method, c.answer);
    EXPECT_EQ(sent["class"], "EventNoel2023");
    SceneObject* menu = Cached(c.menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), Layer());
    EXPECT_EQ(menu->GetSiblingIndex(), 1);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(TextOf(menu->Find(c.shows)), c.text);
    // Removed before the next case, so each menu is placed in a layer without the others and can
    // be expected at index 1.
    screen->DestroyMenu(c.menu);
    h.Step();
  }
}

TEST_F(ChristmasTree, WithoutTheChristmasScreenTheTreeIsLeftEmpty) {
  ASSERT_NE(Open(), nullptr);
  // Made directly and not through its button, so that no answer has filled it before the host is
  // taken away.
  SceneObject* o = screen->GetCreateMenu(MenuCayThong::kMenu, Layer(), true, 1);
  ASSERT_NE(o, nullptr);
  tree = o->GetComponent<MenuCayThong>();
  // The tree finds its host through this static pointer. Clearing it leaves the screen object
  // alive but out of the tree's reach.
  EventManager::ins = nullptr;
  tree->ParseData(Json(TreeAnswer({{"TraiChau", "77"}})));
  // The parse has to stop before it writes any counter, so the 77 must not show up.
  EXPECT_NE(Count("itemTraiChau"), "77");
  EXPECT_EQ(tree->ev.Get(), nullptr);
  tree->QuayMayMan("1");  // no host: nothing sent, nothing broken
  EXPECT_FALSE(OpenOf("TrangTriCayThong"));
}

}  // namespace
}  // namespace game
