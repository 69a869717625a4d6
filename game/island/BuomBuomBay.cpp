#include "game/island/BuomBuomBay.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void BuomBuomBay::Reflect(engine::Reflector<BuomBuomBay>& r) {
  r.Field("rotationCenter", &BuomBuomBay::rotationCenter)
      .Field("rotationRadius", &BuomBuomBay::rotationRadius)
      .Field("angularSpeed", &BuomBuomBay::angularSpeed)
      .Field("angle", &BuomBuomBay::angle);
}

void BuomBuomBay::Start() {
  angularSpeed += engine::Random::Range(-0.3f, 0.3f);
  if (!rotationCenter) {
    engine::log::Warning("BuomBuomBay on \"" + name() + "\" has no rotationCenter; it stays put");
  }
}

void BuomBuomBay::Update() {
  engine::SceneObject* centre = rotationCenter.Get();
  if (!centre) return;
  const engine::Vec3 c = centre->position();
  posX = c.x + std::cos(angle) * rotationRadius;
  posY = c.y + std::sin(angle) * rotationRadius;
  sceneObject()->SetPosition({posX, posY, 0});

  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  angle += engine::Time::deltaTime() * angularSpeed;
  // Keep what lies past the full turn (either way round): restarting at
  // exactly 0 would drop it and make the ornament skip back.
  if (angle >= kTurn || angle < 0) angle -= kTurn * std::floor(angle / kTurn);
}

}  // namespace game
