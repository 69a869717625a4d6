#pragma once
// A tower of the stage (child 0 of a team root). Its three HP bars come with
// the towers; the stage already refills them through ReserHp.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class TruVienChinh : public engine::Component {
 public:
  static void Reflect(engine::Reflector<TruVienChinh>& r) {}
  // Refills the tower; nothing to refill until the bars exist.
  void ReserHp() {}
  // A fighter's strike for hp; the bars take it once they exist.
  void MatMau(float hp, bool setOnline) {}
};

}  // namespace game
