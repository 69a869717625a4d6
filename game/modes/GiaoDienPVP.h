#pragma once
// The battle screen: the part the shell's pushes use.

#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/battle/GiaoDienPVPBase.h"

namespace game {

class GiaoDienPVP : public GiaoDienPVPBase {
 public:
  static void Reflect(engine::Reflector<GiaoDienPVP>& r) { ReflectBase(r); }

  // The battle screen of the game scene; set at creation.
  static inline engine::Ref<GiaoDienPVP> ins;

 protected:
  void Awake() override {
    GiaoDienPVPBase::Awake();
    ins = this;
  }
};

}  // namespace game
