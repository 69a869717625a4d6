// The reward flight: start clamp, shrink, straight flight at 12 units per
// second, the coin sound for gold, one pulse copy per target and the end of
// a flight whose target goes away.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "ShellFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/QuaBay.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kDt = 0.02f;

class QuaBayTest : public shelltest::ShellTest {
 protected:
  QuaBayTest() {
    SceneObject* sound = SceneObject::Create("AudioManager");
    sound->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    sound->AddComponent<AudioManager>();
    camera = SceneObject::Create("Main Camera");
    camera->SetPosition({0, 0, -10});
    game = camera->AddComponent<CrGame>();
    SceneObject* bar = SceneObject::Create("Giaodien");
    avatar = SceneObject::Create("Avatar", bar);
    avatar->SetPosition({-6, 4, 0});
    gold = SceneObject::Create("TienVang", bar);
    gold->SetPosition({3, 4, 0});
    giftBox = SceneObject::Create("btnHopQua", bar);
    giftBox->SetPosition({-2, 4, 0});
    layer = SceneObject::Create("CanvasTrenCung");
    SceneObject::Create("MenuTruoc", layer);
    loading = SceneObject::Create("menulogin", layer);
    loading->SetActive(false);
    game->giaodien = bar;
    game->trencung = layer;
    game->menulogin = loading;
    h.Step();
  }

  // An icon at `at` flying to `target` (null: the default target).
  QuaBay* Fly(Vec3 at, SceneObject* target, Vec3 scale = Vec3::one()) {
    SceneObject* icon = SceneObject::Create("icon");
    icon->SetActive(false);  // as screens do: set the target, then show
    icon->SetPosition(at);
    icon->SetLocalScale(scale);
    auto* flight = icon->AddComponent<QuaBay>();
    flight->vitribay = target;
    icon->SetActive(true);
    return flight;
  }

  int Sounds(const std::string& clip) const {
    const auto& s = audio_->started();
    return static_cast<int>(std::count(s.begin(), s.end(), clip));
  }

  SceneObject* camera = nullptr;
  CrGame* game = nullptr;
  SceneObject* avatar = nullptr;
  SceneObject* gold = nullptr;
  SceneObject* giftBox = nullptr;
  SceneObject* layer = nullptr;
  SceneObject* loading = nullptr;
};

struct ClampCase {
  const char* name;
  float camX, startX, expectX;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class QuaBayClamp : public QuaBayTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(QuaBayClamp, StartIsKeptWithinFourUnitsOfTheCameraAndTheIconShrinks) {
  const ClampCase& c = GetParam();
  camera->SetPosition({c.camX, 0, -10});
  SceneObject* far = SceneObject::Create("far");
  far->SetPosition({c.camX, 40, 0});  // beyond reach for the whole check
  QuaBay* flight = Fly({c.startX, -3, 0.5f}, far, {3, 1.5f, 1});
  const Vec3 p = flight->sceneObject()->position();
  EXPECT_FLOAT_EQ(p.x, c.expectX);
  EXPECT_FLOAT_EQ(p.y, -3);
  EXPECT_FLOAT_EQ(p.z, 0.5f);
  h.StepSeconds(0.8, kDt);
  ASSERT_TRUE(flight->vitribay);
  const Vec3 s = flight->sceneObject()->localScale();
  EXPECT_NEAR(s.x, 2, 1e-4);
  EXPECT_NEAR(s.y, 1, 1e-4);
  EXPECT_NEAR(s.z, 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, QuaBayClamp,
                         testing::Values(ClampCase{"far_left", 0, -10, -4},
                                         ClampCase{"on_the_left_edge", 0, -4, -4},
                                         ClampCase{"far_right_of_a_moved_camera", 5, 20, 9},
                                         ClampCase{"inside", 0, 3.5f, 3.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuaBayTest, FliesStraightAtTwelveUnitsPerSecondAndEndsOnArrival) {
  SceneObject* target = SceneObject::Create("far");
  target->SetPosition({3, 4, 0});  // 5 units from the start
  QuaBay* flight = Fly({0, 0, 0}, target);
  engine::Ref<SceneObject> icon(flight->sceneObject());
  h.StepSeconds(0.25, kDt);
  ASSERT_TRUE(icon);
  const Vec3 p = icon->position();
  EXPECT_NEAR(std::hypot(p.x, p.y), 3.0, 1e-3);  // 12 × 0.25
  EXPECT_NEAR(p.y / p.x, 4.0 / 3.0, 1e-4) << "on the straight line";
  h.StepSeconds(0.2, kDt);  // 5.4 units of flight
  EXPECT_FALSE(icon) << "gone on arrival";
}

TEST_F(QuaBayTest, GoldPlaysTheCoinSoundPerIconAndMakesNoCopy) {
  const int before = layer->ChildCount();
  for (int i = 0; i < 3; ++i) Fly({static_cast<float>(i), 0, 0}, gold);
  h.StepSeconds(1.0, kDt);
  EXPECT_EQ(Sounds("nhatvang"), 3);
  EXPECT_EQ(layer->ChildCount(), before);
  EXPECT_TRUE(game->allHienQuaBay.empty());
}

TEST_F(QuaBayTest, FlightsToOneTargetShareOneCopyThatPulsesOnArrival) {
  QuaBay* first = Fly({-2, -4, 0}, giftBox);  // 8 units: arrives at 0.67 s
  QuaBay* second = Fly({-2, -5, 0}, giftBox);
  EXPECT_EQ(first->namevitribay, "btnHopQua");
  EXPECT_TRUE(second->namevitribay.empty());
  EXPECT_TRUE(game->allHienQuaBay.count("btnHopQua"));
  h.StepSeconds(0.12, kDt);
  ASSERT_TRUE(first->add);
  engine::Ref<SceneObject> copy = first->add;
  EXPECT_FALSE(second->add);
  EXPECT_EQ(copy->name(), "btnHopQua");
  EXPECT_EQ(copy->parent(), layer);
  EXPECT_EQ(copy->GetSiblingIndex(), loading->GetSiblingIndex() - 1) << "just beneath the loading screen";
  EXPECT_EQ(copy->position(), giftBox->position());
  EXPECT_EQ(layer->ChildCount(), 3) << "one copy between the two flights";
  h.StepSeconds(0.32, kDt);
  EXPECT_FALSE(game->allHienQuaBay.count("btnHopQua")) << "shared for 0.4 s";

  h.StepSeconds(0.25, kDt);  // the first has arrived: pulse up over 0.3 s
  h.StepSeconds(0.3, kDt);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetSiblingIndex(), layer->ChildCount() - 1);
  EXPECT_GT(copy->localScale().x, 1.1f);
  h.StepSeconds(0.5, kDt);
  EXPECT_FALSE(copy) << "destroyed 0.6 s after the arrival";
  EXPECT_EQ(Sounds("nhatvang"), 0);
}

TEST_F(QuaBayTest, AnIconArrivingBeforeTheCopyIsDueLeavesNoCopy) {
  QuaBay* flight = Fly({-2, 3, 0}, giftBox);  // 1 unit away
  engine::Ref<SceneObject> icon(flight->sceneObject());
  h.StepSeconds(0.5, kDt);
  EXPECT_FALSE(icon);
  EXPECT_EQ(layer->ChildCount(), 2);
  EXPECT_TRUE(game->allHienQuaBay.empty());
}

TEST_F(QuaBayTest, ATargetClosedDuringTheFlightEndsItSilently) {
  QuaBay* flight = Fly({0, -6, 0}, nullptr);  // the default: the top bar's first child
  EXPECT_EQ(flight->vitribay.Get(), avatar);
  engine::Ref<SceneObject> icon(flight->sceneObject());
  h.StepSeconds(0.2, kDt);
  engine::Ref<SceneObject> copy = flight->add;
  ASSERT_TRUE(copy);
  engine::Destroy(avatar);
  h.Step(kDt);
  h.Step(kDt);
  EXPECT_FALSE(icon);
  ASSERT_TRUE(copy) << "the copy stays 0.6 s";
  h.StepSeconds(0.7, kDt);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(audio_->started().empty());
}

// An icon its owner takes away in flight (a picked-up coin, a closed
// window) leaves no copy on the pop-up layer; a copy of a UI target is the
// target's size, not stretched over the layer by the target's anchors.
TEST_F(QuaBayTest, AnIconTakenAwayInFlightTakesItsCopyAndTheCopyKeepsTheTargetsSize) {
  engine::UiSystem::Install(h.runtime());
  SceneObject* canvas = SceneObject::Create("CanvasGame");
  canvas->AddComponent<engine::Canvas>();
  SceneObject* box = engine::CreateUiObject("TienTe", canvas);
  engine::RectTransform::Of(box)->SetSizeDelta({520, 70});
  SceneObject* counter = engine::CreateUiObject("Vang", box);
  auto* rt = engine::RectTransform::Of(counter);
  rt->SetAnchors({0, 0}, {0.5f, 1});  // half the box, its full height
  rt->SetSizeDelta({0, 0});
  h.Step();

  QuaBay* flight = Fly({0, -6, 0}, counter);
  engine::Ref<SceneObject> icon(flight->sceneObject());
  h.StepSeconds(0.2, kDt);
  engine::Ref<SceneObject> copy = flight->add;
  ASSERT_TRUE(copy);
  const engine::Vec2 size = engine::RectTransform::Of(copy.Get())->size();
  EXPECT_FLOAT_EQ(size.x, 260);
  EXPECT_FLOAT_EQ(size.y, 70);

  engine::Destroy(icon.Get());
  h.Step(kDt);
  EXPECT_FALSE(icon);
  EXPECT_FALSE(copy) << "the copy of a flight that never arrives stays for good";
}

// On an overlay canvas (pixels) the flight keeps the game view's speed: 12
// world units a second are 12 x 108 pixels with a camera 10 units tall on a
// 1080-pixel screen, and an icon in the world flies to where an overlay
// target is drawn.
TEST_F(QuaBayTest, AcrossCanvasesItFliesAtTheViewsSpeedToWhereTheTargetIsDrawn) {
  engine::Screen::SetSize(1920, 1080);
  engine::UiSystem::Install(h.runtime());
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>()->orthographicSize = 5;
  SceneObject* canvas = SceneObject::Create("CanvasGame");
  canvas->AddComponent<engine::Canvas>();
  SceneObject* counter = engine::CreateUiObject("Vang", canvas);
  engine::RectTransform::Of(counter)->SetAnchoredPosition({324, 432});  // 3 and 4 units from the middle
  h.Step();

  // Overlay to overlay, from the screen's middle: 5 units (540 px) away.
  SceneObject* iconObject = engine::CreateUiObject("Qua", canvas);
  iconObject->SetActive(false);
  iconObject->SetPosition({960, 540, 0});
  iconObject->AddComponent<QuaBay>()->vitribay = counter;
  iconObject->SetActive(true);
  engine::Ref<SceneObject> icon(iconObject);
  h.StepSeconds(0.25, kDt);
  ASSERT_TRUE(icon);
  EXPECT_NEAR(std::hypot(icon->position().x - 960, icon->position().y - 540), 3 * 108, 1.0);
  h.StepSeconds(0.2, kDt);
  EXPECT_FALSE(icon) << "arrived in 5/12 s, as in the world";

  // World to overlay: toward the world point under the counter.
  QuaBay* coin = Fly({0, 0, 0}, counter);
  engine::Ref<SceneObject> coinIcon(coin->sceneObject());
  h.StepSeconds(0.25, kDt);
  ASSERT_TRUE(coinIcon);
  EXPECT_NEAR(coinIcon->position().x, 3 * 3.0f / 5, 1e-2);
  EXPECT_NEAR(coinIcon->position().y, 3 * 4.0f / 5, 1e-2);
  h.StepSeconds(0.2, kDt);
  EXPECT_FALSE(coinIcon);
}

TEST(QuaBayAlone, WithoutTargetOrControllerTheIconStaysAndTheRefusalIsLogged) {
  engine::testing::Harness h;
  std::vector<std::string> lines;
  engine::log::SetSink([&](engine::log::Level, std::string_view l) { lines.emplace_back(l); });
  SceneObject* icon = SceneObject::Create("icon");
  icon->SetPosition({-30, 1, 0});
  icon->AddComponent<QuaBay>();
  h.StepSeconds(1.0, kDt);
  engine::log::SetSink(nullptr);
  EXPECT_FALSE(icon->isDestroying());
  EXPECT_EQ(icon->position(), (Vec3{-30, 1, 0}));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("no target") != std::string::npos; }));
}

}  // namespace
}  // namespace game
