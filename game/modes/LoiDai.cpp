#include "game/modes/LoiDai.h"

#include "engine/core/SceneObject.h"

namespace game {

void LoiDai::Reflect(engine::Reflector<LoiDai>& r) {
  r.Field("objGiaoDienOff", &LoiDai::objGiaoDienOff)
      .Field("GiaoDien", &LoiDai::GiaoDien)
      .Field("BongRong", &LoiDai::BongRong)
      .Method("Clear", &LoiDai::Clear);
}

void LoiDai::Awake() {
  CanvasS = engine::SceneObject::FindWithTag("CanvasS");
}

void LoiDai::Clear() {}

}  // namespace game
