/*
 * Registers the dialog's references and close method for reflection, moves its object behind no
 * sibling when enabled, and destroys that whole object on deleteclick.
 */
#include "game/net/ThongBaoChon.h"

#include "engine/core/SceneObject.h"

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
  engine::Destroy(sceneObject());
}

}  // namespace game
