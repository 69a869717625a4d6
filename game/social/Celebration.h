#pragma once
// Celebration: star bursts over a menu while it is open. Placed in menu
// templates under the menu it celebrates; nothing else refers to it.
//
// When enabled it takes its parent as `menu` and, while `menu` is active,
// fires a burst (the emitter's shape moved to a random local (x, y, 0), x
// and y whole numbers from -2 to 1, then `SoNgoiSao` particles at once) and
// waits a random 0.3 to 1 s. Once it finds `menu` inactive it waits 5 s,
// puts its own object back under `menu` as the first child and ends. The
// routine runs on its own object: it lives on only where that object stays
// active (a template that lifts the effect out of the menu).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

class Celebration : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Celebration>& r);

  static constexpr float kChoNganNhat = 0.3f;  // shortest wait between bursts
  static constexpr float kChoDaiNhat = 1;      // longest
  static constexpr float kChoVeMenu = 5;       // from the menu closing to the return
  static constexpr int kLechNhoNhat = -2;      // shape offsets, inclusive
  static constexpr int kLechLonNhat = 1;

  engine::Ref<engine::ParticleSystem> celebrate;
  int SoNgoiSao = 20;
  engine::Ref<engine::SceneObject> menu;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Celebrate();
  void Burst();
};

}  // namespace game
