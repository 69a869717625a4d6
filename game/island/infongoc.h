#pragma once
// infongoc: the gem picture of a row in the bag's gem list (the row is named
// by the gem). Holding it shows the gem's description like any item
// picture (infoitem); releasing it hides the description and, while
// visiting a friend, offers the gem as a gift with its owned count.

#include <string>

#include "engine/data/reflection/Reflect.h"
#include "game/shell/infoitem.h"

namespace game {

class infongoc : public infoitem {
 public:
  static void Reflect(engine::Reflector<infongoc>& r) { ReflectFields(r); }

  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  // The gem name: the row's name.
  std::string NameItem() const override;
};

}  // namespace game
