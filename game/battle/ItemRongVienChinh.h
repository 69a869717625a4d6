#pragma once
// A card of the battle screen's bar: tapping it summons its dragon, or for a
// dead dragon with a revival cost pays that many HuyenTinh (the server
// counts them down in its spawn answer). Layout in GiaoDienPVPBase.h.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class GiaoDienPVPBase;

class ItemRongVienChinh : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ItemRongVienChinh>& r);

  // The dragon id the card summons.
  std::string idRong;
  // The skull over a dead dragon; child 0 its death mark.
  engine::Ref<engine::SceneObject> DaulauChet;
  // The quick deploy may summon this card before it reached the last one.
  bool hoisinh = true;
  // The screen whose bar holds the card; set when the card is added.
  engine::Ref<GiaoDienPVPBase> giaodien;

  // Summon, or revive when the cost is above 0 and the bag holds enough
  // HuyenTinh ("Không đủ Huyền Tinh " otherwise).
  void TrieuHoi();

  engine::Button* button() const;
  engine::SceneObject* PanelChiPhi() const;  // child 0
  engine::Text* txtChiPhi() const;            // child 0 of the cost panel
  engine::Text* txtSao() const;               // child 0 of the picture
  // The cost text as a whole number; text that is not one counts as 0
  // (a free card), with a warning.
  int ChiPhi() const;
};

}  // namespace game
