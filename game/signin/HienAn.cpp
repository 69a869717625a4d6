/*
 * Two listener methods switch the active state of the scene object handed to them, and a null
 * object is ignored.
 */
#include "game/signin/HienAn.h"

#include "engine/core/SceneObject.h"

namespace game {

void HienAn::Reflect(engine::Reflector<HienAn>& r) {
  r.Method("Hien", &HienAn::Hien).Method("An", &HienAn::An);
}

void HienAn::Hien(engine::SceneObject* obj) {
  if (obj) obj->SetActive(true);
}

void HienAn::An(engine::SceneObject* obj) {
  if (obj) obj->SetActive(false);
}

}  // namespace game
