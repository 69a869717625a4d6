#pragma once
// ItemTrungRong: a dragon egg in the bag (the item's template sets
// `nametrung`; child 0 of the item holds its count text). A tap opens the
// egg wheel "MenuQuayRong" for the egg; while visiting a friend it offers
// the egg as a gift instead, up to the count held, and never opens the
// wheel.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/care/VongQuayRong.h"

namespace game {

class ItemTrungRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ItemTrungRong>& r);

  std::string nametrung;               // the egg's item name
  engine::Ref<VongQuayRong> VongquayRong;  // the wheel it opened

  void XemTrungRong();
};

}  // namespace game
