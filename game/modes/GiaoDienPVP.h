#pragma once
// The battle screen: the part the shell's pushes use.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace game {

class GiaoDienPVP : public engine::Component {
 public:
  static void Reflect(engine::Reflector<GiaoDienPVP>& r) {
    r.Field("OSkill", &GiaoDienPVP::OSkill).Field("txtHuyenTinh", &GiaoDienPVP::txtHuyenTinh);
  }

  // The battle screen of the game scene; set at creation.
  static inline engine::Ref<GiaoDienPVP> ins;

  // The skill buttons; child 0 is the rage gauge (child 0 its fill image,
  // child 1 its number).
  engine::Ref<engine::SceneObject> OSkill;
  // The player's count of the item "HuyenTinh" during a battle.
  engine::Ref<engine::Text> txtHuyenTinh;

 protected:
  void Awake() override { ins = this; }
};

}  // namespace game
