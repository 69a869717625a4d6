#pragma once
// ItemLai: a candidate parent in the breeding screen's list. Its child 0
// is the dragon picture, whose child 0 is the rarity text. A tap hands it
// to the cached breeding screen "MenuLaiRong".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Text.h"

namespace game {

class ItemLai : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ItemLai>& r) {
    r.Field("txtSao", &ItemLai::txtSao)
        .Field("HeRong", &ItemLai::HeRong)
        .Field("Gen", &ItemLai::Gen)
        .Field("idronglai", &ItemLai::idronglai)
        .Field("NameObjectRong", &ItemLai::NameObjectRong)
        .Field("tienhoa", &ItemLai::tienhoa)
        .Method("ClickDeLai", &ItemLai::ClickDeLai);
  }

  engine::Ref<engine::Text> txtSao;  // star count
  std::string HeRong, Gen, idronglai, NameObjectRong;
  int tienhoa = 0;

  void ClickDeLai();
};

}  // namespace game
