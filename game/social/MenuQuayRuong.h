#pragma once
// MenuQuayRuong: the chest spin screen, the menu "MenuGiaoDienRuong". The
// server decides the prize of each spin ("Main" / "QuayRuong"); a highlight
// frame hops over the board, settles on the won cell, blinks and the prize
// flies off. Every spin uses up one chest; the counter bar (to 700) and the
// milestone slots under the board show the spins of this chest kind, and a
// reached milestone is claimed with "NhanQuaRuong". The screen is hidden,
// never destroyed: the next board answer fills it again.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class MenuQuayRuong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuQuayRuong>& r);

  static constexpr const char* kMenu = "MenuGiaoDienRuong";
  static constexpr float kMocToiDa = 700;  // the counter's full bar
  static constexpr int kSoBuocNhay = 40;
  static constexpr int kONhay = 8;          // the hops land on cells 0 to 7
  static constexpr int kOTimQua = 9;        // the prize is looked for in cells 0 to 8

  engine::Ref<engine::SceneObject> VienXanh, Oquay, btnexit, Qua;
  engine::Ref<engine::Image> imgThanhQua;
  std::string nameRuong;
  engine::SpritePtr spchuadenmoc, spdenmoc, spchuanhan, spduocnhan, spdanhan;
  engine::Ref<engine::Text> txtsolanquay;
  engine::Ref<engine::Button> btnquay;

  // Draws a board answer of "UseItem" for the chest `nameruong`.
  void LoadBoard(const RequestJson& a, const std::string& nameruong);
  void QuayRuong();
  void NhanQuaRuong();
  void LoadSoLanQuay(float solanquay);
  void Exit();

 private:
  engine::Routine delay(RequestJson data);
  void HandOut(engine::SceneObject* won, const RequestJson& data);
};

}  // namespace game
