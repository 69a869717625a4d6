#pragma once
// The shell's harness with 2D physics and input for the island components:
// a main camera, and finding a seed whose first draws are the ones a test
// wants, so every random choice of a case is fixed.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "tests/SeedWhere.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::islandtest {

class IslandTest : public shelltest::ShellTest {
 protected:
  IslandTest() : ShellTest(shelltest::AssetsRoot()), input(engine::InputSystem::Install(h.runtime())) {
    engine::RegisterPhysics(h.registry());
    engine::Screen::SetSize(1920, 1080);
    engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
  }

  // The first seed that gives `draws` (tests/SeedWhere.h).
  static std::uint32_t SeedWhere(const std::function<bool(engine::RandomGenerator&)>& draws) {
    return ::testsupport::SeedWhere(draws);
  }

  engine::InputSystem& input;
  engine::Camera* camera = nullptr;
};

}  // namespace game::islandtest
