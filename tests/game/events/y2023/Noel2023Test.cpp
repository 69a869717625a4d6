// The Christmas 2023 journey screen from its real template in the request-road
// game scene: taking over the view, the station states, the opening answer,
// the lap reward, the map drag, the task list, the summon opener and going
// home.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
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
#include "game/events/y2023/MenuEventNoel2023.h"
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

constexpr float kEps = 1e-3f;
constexpr int kStations = 8;  // the template's map
const Color kGrey{0.42745098f, 0.4117647f, 0.4117647f, 1};

std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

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

json Opening(json over = json::object()) {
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
  return {{"status", "0"}, {"message", ""}, {"time", "Thời gian: 8 giờ"}, {"data", d}};
}

std::string Info(int lap, const std::string& checkins) {
  return "                <color=yellow>Thông tin</color>\n-Dere Var Ovav: <color=lime> Vòng " + std::to_string(lap) +
         "</color>\n-Tổng số lần check-in:<color=lime> " + checkins + "</color>";
}

class Noel2023 : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    engine::InstallRenderResources();
    SceneObject* main = game().sceneObject();
    cam = main->AddComponent<engine::Camera>();
    cam->SetAspect(16.0f / 9.0f);
    cam->orthographicSize = 3;
    zoom = main->AddComponent<ZoomCamera>();
    const eventstest::GameHome home = eventstest::MakeGameHome(game(), 3, 1, true);
    hud = home.hud;
    gift = home.gift;
    island = home.Island(1);
    island->SetPosition({12, 5, 0});
    stage = SceneObject::Create("VienChinh");
    stage->SetTag("vienchinh");
    stage->SetPosition({60, 0, 90});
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
    screen->ParseData(RequestJson::Parse(answer.dump()).value());
    h.Step();
    return screen;
  }

  SceneObject* Layer() { return screen->giaodiennut1.Get(); }
  SceneObject* InLayer(const std::string& path) { return Layer()->Find(path); }
  SceneObject* Station(int i) { return screen->Stations()->Child(i); }
  engine::Image* StationImage(int i) { return Station(i)->GetComponent<engine::Image>(); }
  bool Marker(int i) { return Station(i)->Child(0)->activeSelf(); }
  std::string Title() { return TextOf(InLayer("YeuCau")->Child(0)); }
  std::string JourneyTime() {
    SceneObject* list = InLayer("YeuCau")->Child(2);
    return TextOf(list->Child(list->ChildCount() - 1));
  }
  SceneObject* LapButton() { return InLayer("Info")->Child(1); }
  void LoadStates(const json& states) { screen->LoadMocNv(RequestJson::Parse(states.dump()).value()); }

  engine::Camera* cam = nullptr;
  ZoomCamera* zoom = nullptr;
  SceneObject* hud = nullptr;
  SceneObject* gift = nullptr;
  SceneObject* island = nullptr;
  SceneObject* stage = nullptr;
  MenuEventNoel2023* screen = nullptr;
};

// ---- station states ---------------------------------------------------------------

struct StateCase {
  const char* state;
  bool tinted;  // the colour changes to `colour`, else stays the test's red
  Color colour;
  bool image;   // the station's image stays on
  bool marker;  // the "done" marker is shown
  bool giftMark;
};

class StationState : public Noel2023, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StationState, GivesTheStationItsLook) {
  const StateCase& c = GetParam();
  ASSERT_NE(Open(), nullptr);
  constexpr int kGiftStation = 2;  // the template's station "3" carries a "hopqua" mark
  SceneObject* mark = Station(kGiftStation)->FindChild("hopqua");
  ASSERT_NE(mark, nullptr);
  mark->SetActive(true);
  StationImage(kGiftStation)->color = Color::red();
  LoadStates({"chualam", "chualam", c.state});
  ExpectColour(StationImage(kGiftStation)->color, c.tinted ? c.colour : Color::red(), c.state);
  EXPECT_EQ(StationImage(kGiftStation)->enabled(), c.image);
  EXPECT_EQ(Marker(kGiftStation), c.marker);
  EXPECT_EQ(mark->activeSelf(), c.giftMark);
}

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
  LoadStates({"chualam", "chuaduoclam"});
  EXPECT_FALSE(StationImage(0)->enabled()) << "a later state sets the colour only";
  ExpectColour(StationImage(0)->color, Color::white(), "station 0");
  EXPECT_TRUE(Marker(0));
  // More states than stations: the stations take theirs, the rest is dropped.
  json many = json::array();
  for (int i = 0; i < kStations + 3; ++i) many.push_back("chuaduoclam");
  LoadStates(many);
  ExpectColour(StationImage(kStations - 1)->color, kGrey, "the last station");
}

// ---- opening ----------------------------------------------------------------------------

TEST_F(Noel2023, OpeningFillsTheCountersTextsAndMusic) {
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

TEST_F(Noel2023, TheCurrentStationIsCountedFromOneAndKeptOnTheMap) {
  ASSERT_NE(Open(), nullptr);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {std::to_string(kStations + 1), "8"}, {std::to_string(kStations), "8"}, {"1", "1"}, {"0", "1"}, {"x", "1"}};
  for (const auto& [odanglam, name] : cases) {
    screen->ParseData(RequestJson::Parse(Opening({{"odanglam", odanglam}}).dump()).value());
    EXPECT_EQ(Title(), "Điểm đến thứ " + name + " Dere Var Ovav") << "odanglam " << odanglam;
  }
}

TEST_F(Noel2023, ARunningJourneyShowsTheCompleteButtonAndStartsTheCountdown) {
  ASSERT_NE(Open(Opening({{"batdaunhiemvu", true}, {"sec", "125.5"}})), nullptr);
  SceneObject* label = screen->txttime->sceneObject();
  EXPECT_FALSE(label->Child(0)->activeSelf());
  EXPECT_FALSE(label->Child(1)->activeSelf());
  ASSERT_TRUE(label->Child(2)->activeSelf());
  EXPECT_FALSE(label->Child(2)->GetComponent<engine::Selectable>()->interactable);
  EXPECT_FLOAT_EQ(screen->timeSec, 125.5f);
  EXPECT_TRUE(screen->dem);
  EXPECT_FALSE(LapButton()->activeSelf()) << "no lap reward offered";
}

// ---- showing ------------------------------------------------------------------------------

TEST_F(Noel2023, ShowingTakesOverTheViewAfterEndingAFriendVisit) {
  Friend::ins->QuaNha = true;
  Friend::ins->crgame = &game();
  island->SetActive(false);  // the friend's islands are on show; ending the visit shows it
  game().menulogin->SetActive(true);
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(Friend::ins->QuaNha);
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
  ExpectAt(cam->sceneObject()->position(), {root.x, root.y, -10}, "camera on the map root");
  EXPECT_TRUE(screen->MapRoot()->activeSelf());
  EXPECT_FALSE(game().menulogin->activeSelf());
  EXPECT_EQ(screen->GetGiaoDienNut1(), Layer());
}

TEST_F(Noel2023, AtNightTheMapShowsTheNightPicture) {
  game().NgayDem = "Dem";
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(screen->imgMap->sprite->name(), "BGDem");
}

// ---- the map ----------------------------------------------------------------------------

TEST_F(Noel2023, DraggingMovesTheCameraInsideTheMapAndTheHandleFollowsTheLayer) {
  ASSERT_NE(Open(), nullptr);
  const Vec3 root = screen->MapRoot()->position();
  const float right = screen->map.MapMaxX;
  EXPECT_GT(right - root.x, 5 * 16.0f / 9) << "the edges are the map's where it is shown";
  engine::testing::UiDriver ui(h);
  const engine::Vec2 centre{960, 540};
  ui.Press(centre);
  EXPECT_TRUE(screen->map.drag) << "the map's press";
  ui.Move({-4000, centre.y});  // far to the left: the view stops at the map's right edge
  ExpectAt(cam->sceneObject()->position(), {right - 5 * 16.0f / 9, root.y, -10}, "camera at the edge");
  ui.Release({-4000, centre.y});
  EXPECT_FALSE(screen->map.drag) << "the map's release";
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
  for (const Case& c : {Case{{0, 0, -10}, {w, 5, -10}}, Case{{20, 20, 3}, {4 - w, 2 - 5, 3}},
                        Case{{w + 1, 5.5f, -10}, {4 - w, 2 - 5, -10}}}) {
    ExpectAt(screen->Clampcamera(c.target), c.want, "target x " + std::to_string(c.target.x));
  }
}

// ---- the lap reward ----------------------------------------------------------------------

TEST_F(Noel2023, TheLapRewardStartsTheMapAgainAtStationZero) {
  json states = json::array();
  for (int i = 0; i < kStations; ++i) states.push_back("dalam");
  ASSERT_NE(Open(Opening({{"infomocnv", states}, {"odanglam", "8"}, {"duocquavong", true}})), nullptr);
  Press(LapButton());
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
  EXPECT_EQ(Notices(), std::vector<std::string>{"<size=60><color=lime>Vòng 4 Dere Var Ovav</color></size>"});
}

TEST_F(Noel2023, AFailedLapRewardShowsItsStatusForThreeSecondsAndChangesNothing) {
  struct Case {
    json answer;
    std::string notice;
  };
  const std::vector<Case> cases = {
      {{{"status", "Bạn chưa hoàn thành vòng này!"}}, "Bạn chưa hoàn thành vòng này!"},
      {{{"status", "1"}, {"message", "Không thể kết nối tới máy chủ"}}, "Không thể kết nối tới máy chủ"}};
  ASSERT_NE(Open(Opening({{"duocquavong", true}})), nullptr);
  for (const Case& c : cases) {
    Press(LapButton());
    AnswerOf("QuaVong", c.answer);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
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
  AnswerOf("GetNhiemVu", {{"status", "2"}, {"message", "Lỗi"}});
  EXPECT_EQ(screen->menuevent.count("MenuNhiemVu"), 0u) << "a refused list shows nothing";
  EXPECT_TRUE(Notices().empty());
  Press(InLayer("btnNhiemVu"));
  const json sent = AnswerOf(
      "GetNhiemVu", {{"status", "0"},
                     {"allNhiemvu",
                      {{{"namenhiemvu", "Khác"}, {"dalam", "3"}, {"maxnhiemvu", "10"}},
                       {{"namenhiemvu", "Khác"}, {"dalam", "2500"}, {"maxnhiemvu", "2500"}}}}});
  EXPECT_EQ(sent["class"], "EventTrungThu2023");
  SceneObject* menu = screen->menuevent["MenuNhiemVu"].Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), Layer());
  EXPECT_EQ(menu->GetSiblingIndex(), 1);
  SceneObject* rows = menu->Child(1)->Child(0)->Child(0);
  const std::string template0 = TextOf(rows->Child(0)->Child(0));
  EXPECT_EQ(TextOf(rows->Child(0)->Child(1)), "<color=#ff0000ff>3/10</color>");
  EXPECT_EQ(TextOf(rows->Child(1)->Child(1)), "<color=#00ff00ff>2500/2500</color>") << "written as received";
  EXPECT_NE(template0, "Khác") << "the task text stays the template's";
  EXPECT_EQ(rows->ChildCount(), 5) << "no row is copied";
}

TEST_F(Noel2023, TheSummonOpensUnderTheButtonLayerBeforeItsLastChild) {
  ASSERT_NE(Open(), nullptr);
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
  engine::Ref<SceneObject> layer(Layer());
  engine::Ref<MenuEventNoel2023> self(screen);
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

}  // namespace
}  // namespace game
