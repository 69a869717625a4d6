/*
 * Brings the confirm dialog to the front when shown and destroys it on a click.
 */
#include "game/shell/ThongBaoChon.h"

#include "engine/core/SceneObject.h"
#include "game/shell/AllMenu.h"

namespace game {

void ThongBaoChon::Reflect(engine::Reflector<ThongBaoChon>& r) {
  r.Field("btnChon", &ThongBaoChon::btnChon)
      .Field("txtThongBao", &ThongBaoChon::txtThongBao)
      .Method("deleteclick", &ThongBaoChon::deleteclick);
}

void ThongBaoChon::OnEnable() {
  sceneObject()->SetAsLastSibling();
}

void ThongBaoChon::deleteclick() {
  // The name alone is not enough: the cache may hold another dialog under it, and DestroyMenu
  // would close that one instead.
  if (AllMenu::ins && AllMenu::ins->Cached("MenuXacNhan") == sceneObject()) {
    AllMenu::ins->DestroyMenu("MenuXacNhan");
    return;
  }
  engine::Destroy(sceneObject());
}

}  // namespace game
