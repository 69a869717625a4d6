// The engine demo scene as a player meets it headless: it loads without a
// warning, its controls reach the demo panel through their persistent
// listeners, the creatures jump and land on their animation events, and
// the frame has world sprites, particles and the UI.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/DrawPass.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Text.h"

namespace {

using engine::SceneObject;

class EngineDemo : public ::testing::Test {
 protected:
  EngineDemo() {
    previous_ = engine::log::SetSink([this](engine::log::Level level, std::string_view text) {
      if (level >= engine::log::Level::Warning) complaints.emplace_back(text);
    });
    app::RegisterEngine(h.runtime(), std::string(VELMORA_SOURCE_DIR) + "/assets");
    app::StartPresentation(h.runtime(), renderer);
    driver = std::make_unique<engine::testing::UiDriver>(h);
    h.LoadScene("EngineDemo");
    h.Step();
  }
  ~EngineDemo() override {
    driver.reset();
    h.runtime().Shutdown();
    app::StopPresentation();
    engine::log::SetSink(previous_);
  }

  std::string Status() {
    SceneObject* o = SceneObject::FindActive("Canvas/Panel/txtStatus");
    return o ? o->GetComponent<engine::Text>()->text : "";
  }

  engine::NullRenderer renderer;
  engine::testing::Harness h;
  std::unique_ptr<engine::testing::UiDriver> driver;
  std::vector<std::string> complaints;
  engine::log::Sink previous_;
};

TEST_F(EngineDemo, LoadsCleanlyAndDrawsWorldAndUi) {
  EXPECT_TRUE(complaints.empty()) << complaints.front();
  ASSERT_TRUE(SceneObject::FindActive("BlobGreen/body"));
  h.StepSeconds(0.5);
  const auto& stats = renderer.lastFrame();
  EXPECT_GT(stats.triangles, 100u);  // sprites, fountain particles, panel, grid
  EXPECT_GT(stats.textRuns, 8u);     // labels, the placeholder's name, the name tags
}

TEST_F(EngineDemo, ControlsReachThePanel) {
  driver->Click("Canvas/Panel/btnJump");
  EXPECT_EQ(Status(), "Button: jump!");
  h.StepFrames(2);
  auto* anim = SceneObject::FindActive("BlobGreen/body")->GetComponent<engine::Animator>();
  EXPECT_TRUE(anim->GetCurrentStateInfo().IsName("Jump"));

  driver->Click("Canvas/Panel/tglFountain");
  EXPECT_EQ(Status(), "Toggle: fountain off");
  EXPECT_EQ(SceneObject::FindActive("Fountain"), nullptr);

  driver->Click("Canvas/Panel/inpName");
  driver->Type("Lan");
  driver->Key(engine::KeyCode::Return);
  EXPECT_EQ(Status(), "Xin chào, <b>Lan</b>!");

  driver->Click("Canvas/Panel/Cooldown");
  EXPECT_EQ(Status(), "EventTrigger: pointer click");
  EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(EngineDemo, JumpsLandOnTheirAnimationEventWithSparkles) {
  auto* sparkles =
      SceneObject::FindActive("BlobGreen/sparkles")->GetComponent<engine::ParticleSystem>();
  bool burst = false;
  for (int i = 0; i < 240 && !burst; ++i) {  // a jump comes within 1.6 s and lasts 0.6 s
    h.Step();
    burst = sparkles->particleCount() > 0;
  }
  EXPECT_TRUE(burst);
}

}  // namespace
