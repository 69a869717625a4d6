#pragma once
// BossLanSu: a component of the lion-dance boss's older templates with no
// behaviour of its own.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class BossLanSu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<BossLanSu>&) {}
};

}  // namespace game
