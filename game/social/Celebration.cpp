/*
 * Emits star bursts from a routine for as long as the parent menu is active, then hangs the object
 * back under that menu. OnEnable stores the parent first, because the routine tests it before its
 * first burst.
 */
#include "game/social/Celebration.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void Celebration::Reflect(engine::Reflector<Celebration>& r) {
  r.Field("celebrate", &Celebration::celebrate)
      .Field("SoNgoiSao", &Celebration::SoNgoiSao)
      .Field("menu", &Celebration::menu);
}

void Celebration::OnEnable() {
  menu = sceneObject()->parent();
  StartRoutine(Celebrate());
}

void Celebration::Burst() {
  engine::ParticleSystem* ps = celebrate.Get();
  if (ps == nullptr) return;
  const auto offset = [] {
    // The integer Range leaves out its upper bound, hence the + 1: Range(-2, 2) yields -2, -1, 0
    // or 1.
    return static_cast<float>(engine::Random::Range(kLechNhoNhat, kLechLonNhat + 1));
  };
  const float x = offset();
  const float y = offset();
  ps->shapePosition = {x, y, 0};
  ps->Emit(SoNgoiSao);
}

engine::Routine Celebration::Celebrate() {
  while (menu && menu->activeInHierarchy()) {
    Burst();
    co_await engine::Wait(engine::Random::Range(kChoNganNhat, kChoDaiNhat));
  }
  if (!menu) co_return;  // the menu is gone: nowhere to return to
  co_await engine::Wait(kChoVeMenu);
  // Looked up again because the menu may have been destroyed during the wait.
  if (engine::SceneObject* home = menu.Get()) {
    sceneObject()->SetParent(home);
    sceneObject()->SetAsFirstSibling();
  }
}

}  // namespace game
