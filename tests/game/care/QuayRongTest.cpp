// The dragon wheel's reels after a spin result: each scrolls up, may stop
// only after its minimum spin, stops on its won cell and hands the picture
// to the flying reward; the last reel gives the exit button back.

#include "game/care/QuayRong.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "game/Register.h"
#include "game/care/VongQuayRong.h"
#include "game/shell/QuaBay.h"

namespace game {
namespace {

using engine::SceneObject;

constexpr float kDt = 0.005f;  // frames short enough to land in the stop band

struct Reel {
  QuayRong* reel = nullptr;
  SceneObject* content = nullptr;
  SceneObject* cell = nullptr;
  QuaBay* flight = nullptr;
};

class DragonWheel : public ::testing::Test {
 protected:
  DragonWheel() {
    h.Register(engine::RegisterUi);
    h.Register(game::Register);
    canvasMenu = SceneObject::Create("Canvasmenu");
    SceneObject* menu = engine::CreateUiObject("MenuQuayRong", nullptr);
    wheel = menu->AddComponent<VongQuayRong>();
    wheel->btnExit = engine::CreateUiObject("btnExit", menu)->AddComponent<engine::Button>();
    wheel->btnExit->interactable = false;
    for (int r = 0; r < 2; ++r) reels[static_cast<std::size_t>(r)] = MakeReel(menu, r);
  }

  // A reel whose won cell starts `depth` units below the stop line.
  Reel MakeReel(SceneObject* menu, int r) {
    Reel out;
    SceneObject* root = engine::CreateUiObject("ORong" + std::to_string(r), menu);
    wheel->ORong.push_back(root);
    SceneObject* view = engine::CreateUiObject("Scroll", root);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    out.content = engine::CreateUiObject("Content", view);
    scroll->content = out.content->GetComponent<engine::RectTransform>();
    out.cell = engine::CreateUiObject("Oitem" + std::to_string(r) + "RongLua", out.content);
    SceneObject* picture = engine::CreateUiObject("img", out.cell);
    out.flight = picture->AddComponent<QuaBay>();
    out.flight->SetEnabled(false);
    out.reel = view->AddComponent<QuayRong>();
    out.reel->SetEnabled(false);
    out.reel->RongQuayDuoc = out.cell;
    out.reel->imgRongQuay = picture->AddComponent<engine::Image>();
    return out;
  }

  void Spin(Reel& r, float depth) {
    r.cell->SetLocalPosition({0, -depth, 0});
    r.content->SetLocalPosition({0, 7, 0});  // left over from an earlier spin
    ++wheel->soquay;
    r.reel->SetEnabled(true);
  }

  engine::testing::Harness h;
  SceneObject* canvasMenu = nullptr;
  VongQuayRong* wheel = nullptr;
  std::array<Reel, 2> reels;
};

TEST_F(DragonWheel, ReelRewindsScrollsUpAndIgnoresTheCellBeforeItsMinimumSpin) {
  Reel& r = reels[0];
  EXPECT_EQ(r.reel->vongquayrong.Get(), wheel) << "found from the reel's parents";
  Spin(r, 40.0f);  // crosses the line after 2.5 s, too early to stop
  EXPECT_EQ(r.content->localPosition().y, 0.0f);
  h.StepSeconds(1.0, kDt);
  EXPECT_NEAR(r.content->localPosition().y, 16.0f, 0.2f);
  h.StepSeconds(5.0, kDt);
  EXPECT_TRUE(r.reel->enabled());
  EXPECT_NEAR(r.content->localPosition().y, 96.0f, 0.3f);
  EXPECT_EQ(wheel->soquay, 1);
  EXPECT_FALSE(r.flight->enabled());
}

TEST_F(DragonWheel, ReelsStopOnTheirCellAndTheLastGivesTheExitBack) {
  Spin(reels[0], 85.0f);  // reaches the line at about 5.3 s
  Spin(reels[1], 95.0f);  // about 5.9 s
  h.StepSeconds(5.6, kDt);

  Reel& first = reels[0];
  EXPECT_FALSE(first.reel->enabled());
  const float y = first.cell->position().y;
  EXPECT_GE(y, 0.0f);
  EXPECT_LE(y, 0.1f);
  EXPECT_EQ(first.reel->imgRongQuay->sceneObject()->parent(), canvasMenu);
  EXPECT_TRUE(first.flight->enabled());
  EXPECT_EQ(first.reel->quabay.Get(), first.flight);
  EXPECT_EQ(wheel->soquay, 1);
  EXPECT_FALSE(wheel->btnExit->interactable) << "one reel still spins";
  EXPECT_TRUE(reels[1].reel->enabled());

  const float stoppedAt = first.content->localPosition().y;
  h.StepSeconds(1.0, kDt);
  EXPECT_EQ(first.content->localPosition().y, stoppedAt) << "a stopped reel stays";
  EXPECT_FALSE(reels[1].reel->enabled());
  EXPECT_TRUE(reels[1].flight->enabled());
  EXPECT_EQ(wheel->soquay, 0);
  EXPECT_TRUE(wheel->btnExit->interactable);
}

TEST_F(DragonWheel, AReelStoppingUncountedLeavesTheCountAtZero) {
  reels[0].cell->SetLocalPosition({0, -85, 0});
  reels[0].reel->SetEnabled(true);  // soquay never raised
  h.StepSeconds(6.0, kDt);
  EXPECT_FALSE(reels[0].reel->enabled());
  EXPECT_EQ(wheel->soquay, 0);
  EXPECT_TRUE(wheel->btnExit->interactable);
}

constexpr float kFrame20 = 0.05f;  // 20 frames a second: 0.8 units a frame, over the band

TEST_F(DragonWheel, AtTwentyFramesACellThatJumpsTheBandStopsTheReelOnThatPass) {
  Reel& r = reels[0];
  Spin(r, 88.45f);  // crosses the band between two frames at about 5.53 s
  h.StepSeconds(5.5, kFrame20);
  ASSERT_TRUE(r.reel->enabled());
  const float before = r.cell->position().y;
  EXPECT_LT(before, 0.0f);
  h.StepSeconds(0.1, kFrame20);
  EXPECT_FALSE(r.reel->enabled()) << "stopped on this pass, not a lap later";
  const float y = r.cell->position().y;
  EXPECT_GT(y, 0.1f);
  EXPECT_LE(y, 0.1f + 16 * kFrame20);
  EXPECT_EQ(r.reel->quabay.Get(), r.flight);
  EXPECT_EQ(wheel->soquay, 0);
}

TEST_F(DragonWheel, AReelWithoutAWonCellStopsByItselfAfterItsMinimumSpin) {
  Reel& empty = reels[0];
  empty.reel->RongQuayDuoc = nullptr;  // a "null" prize
  empty.reel->imgRongQuay = nullptr;
  Spin(empty, 0.0f);
  h.StepSeconds(4.9, kFrame20);
  EXPECT_TRUE(empty.reel->enabled());
  EXPECT_EQ(wheel->soquay, 1);
  h.StepSeconds(0.2, kFrame20);
  EXPECT_FALSE(empty.reel->enabled());
  EXPECT_EQ(wheel->soquay, 0);
  EXPECT_TRUE(wheel->btnExit->interactable) << "the last reel gives the exit back";
  EXPECT_FALSE(empty.flight->enabled()) << "nothing flies";
  EXPECT_NE(empty.flight->sceneObject()->parent(), canvasMenu);
}

}  // namespace
}  // namespace game
