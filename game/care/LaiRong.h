#pragma once
// The breeding and hatchery screen (menu "MenuLaiRong"): the part the island
// and shell code reach. The screen comes with dragon care.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class LaiRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<LaiRong>& r) { r.Method("NangCap", &LaiRong::NangCap); }

  // Confirms the hatchery upgrade paid in currency s. Until dragon care is
  // built it does nothing.
  void NangCap(const std::string& s) {}
};

}  // namespace game
