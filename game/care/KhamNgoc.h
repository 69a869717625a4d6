#pragma once
// The gem inlay screen (menu "MenuKhamNgoc"): the scene-object fields that
// the island dragon answers write. Its bars and texts, the dragon model
// anchor and AddTuiNgoc come with the user-interface controls.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class KhamNgoc : public engine::Component {
 public:
  static void Reflect(engine::Reflector<KhamNgoc>& r) {
    r.Field("SlotNgoc", &KhamNgoc::SlotNgoc)
        .Field("contentNgoc", &KhamNgoc::contentNgoc)
        .Field("oNgoc", &KhamNgoc::oNgoc);
  }

  engine::Ref<engine::SceneObject> SlotNgoc;     // template of a gem row
  engine::Ref<engine::SceneObject> contentNgoc;  // the gem list
  // The three gem sockets: child 0 shown when a gem is set, child 1 the
  // gem's picture, child 2 the lock.
  engine::Ref<engine::SceneObject> oNgoc;
};

}  // namespace game
