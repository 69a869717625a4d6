#pragma once
// InfoRong: the dragon information menu "MenuInfoRong", filled by the
// island dragon information answer: name, growth text, picture, rarity,
// the star row and the bonus rows of panelinfo.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class InfoRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<InfoRong>& r);

  // The bonus rows: 0..4 the bonuses, 5..7 the special texts.
  engine::Ref<engine::SceneObject> panelinfo;
  engine::Ref<engine::Text> txtHiem, txtNameRong, txtDaTruongThanh;
  engine::Ref<engine::Image> imgRong;
  // The row of star objects.
  engine::Ref<engine::SceneObject> Sao;

  // Shows the first sosao stars and hides the others.
  void LoadSao(int sosao);
  void CloseMenu();
};

}  // namespace game
