/*
 * Hands the chosen building's name straight to the CrGame operation; the purchase does not depend
 * on crGame, which Start fills from the main camera when one exists.
 */
#include "game/island/MenuCongTrinh.h"

#include "engine/core/SceneObject.h"
#include "game/shell/CrGame.h"

namespace game {

void MenuCongTrinh::Reflect(engine::Reflector<MenuCongTrinh>& r) {
  r.Field("contentShopct", &MenuCongTrinh::contentShopct).Method("chonMua", &MenuCongTrinh::chonMua);
}

void MenuCongTrinh::Start() {
  if (engine::SceneObject* cam = engine::SceneObject::FindWithTag("MainCamera")) {
    crGame = cam->GetComponent<CrGame>();
  }
}

void MenuCongTrinh::chonMua(const std::string& name) { CrGame::Ops().Run("ChonCongTrinhNang", name); }

}  // namespace game
