#pragma once
// SpriteSkin: marks a sprite as deformed by the bones of its rig. The
// drawing backends do not deform sprites yet; the component carries the
// switches that quality settings turn off on weak devices:
//
//   skin->SetEnabled(false);       // no deformation for this sprite
//   skin->alwaysUpdate = false;    // no deformation while off screen
//
// Templates carry it as "SpriteSkin" with the field "alwaysUpdate".

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

class SpriteSkin : public Component {
 public:
  static void Reflect(Reflector<SpriteSkin>& r) { r.Field("alwaysUpdate", &SpriteSkin::alwaysUpdate); }

  // Deform also while the sprite is outside every camera's view.
  bool alwaysUpdate = true;
};

}  // namespace engine
