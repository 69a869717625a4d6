#pragma once
// Ui: the upgrade dialog, the menu "MenuNangCapItem", one template shared by
// every upgrade of the game (island, building, divine dragon, hatchery and
// the food boat's food). The view that opens it fills its pictures, levels,
// stats and prices and shows the buttons of its own kind; the buttons
// confirm here, each with the currency word the template binds ("vang" for
// gold ...), and the dialog forwards to the request of that upgrade.
// Index 0 of the lists is the current level or the gold price, index 1 the
// next level or the diamond price.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class Ui : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Ui>& r);

  // The breeding screen (dragon care's LaiRong), taken at a hatchery upgrade.
  engine::Ref<engine::Component> lai;
  // The food boat (the island library's ThuyenThucAn), taken when first run.
  engine::Ref<engine::Component> thuyen;
  std::vector<engine::Ref<engine::Image>> SpriteItem;
  std::vector<engine::Ref<engine::Text>> txtChiSo;
  std::vector<engine::Ref<engine::Text>> txtGia;
  std::vector<engine::Ref<engine::Text>> txtGiaNhaAptrung;
  std::vector<engine::Ref<engine::Text>> txtTileThanhCong;
  std::vector<engine::Ref<engine::Text>> txtlevel;
  std::vector<engine::Ref<engine::Text>> txtGiaNangDao;
  std::vector<engine::Ref<engine::Text>> txtGiaNangThucAn;
  std::vector<engine::Ref<engine::Button>> btnNangCap;
  std::vector<engine::Ref<engine::Button>> btnNangCapNhaApTrung;
  std::vector<engine::Ref<engine::Button>> btnNangCapThucAn;
  engine::Ref<engine::SceneObject> nangcapDao;
  engine::Ref<engine::SceneObject> tilethanhcong;

  // Building purchase or upgrade.
  void XnNangCap(const std::string& s);
  // Hatchery upgrade through the cached breeding screen "MenuLaiRong"; logged
  // and ignored when that screen is not in the menu cache.
  void XnNangCapNhaLai(const std::string& s);
  // Island upgrade.
  void XnNangCapDao(const std::string& s);
  // Food upgrade on the food boat.
  void XnNangCapThucAn(const std::string& s);
  // Divine-dragon upgrade.
  void NangCapThanlong();
  // Closes the dialog (destroyed through the menu cache).
  void DestroyGD();

 protected:
  void Start() override;
};

}  // namespace game
