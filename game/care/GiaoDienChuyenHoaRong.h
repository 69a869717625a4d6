#pragma once
// The phoenix transformation screen (menu "GiaoDienChuyenHoaRong", server
// class "ChuyenHoaPhuongHoang"): adult silver dragons give the ice phoenix,
// gold dragons the fire phoenix. The player picks the recipe with two
// arrows, taps eligible bag dragons into a ring of slots around the phoenix
// picture and transforms; the server checks the choice and decides.
//
// Template: child 0 is the panel, holding "btnDoiRong" (the transform
// button; its child 0 a text) and "animXong1" (the finish animation).
// Child 3 of the panel's child 0 is the ring, its children the slots (at
// least 10): child 0 the chosen dragon's picture, child 1 an effect whose
// child 1 is a ray. A row of `contentRong` (child 0 the template) is named
// by the dragon id: child 0 picture, 1 rarity, 2 stars, then the choose
// control (its image dimmed while the dragon is chosen) and the stats
// control.
//
// A dragon is chosen exactly while a ring slot holds it; when the screen
// is shown again its chosen rows come back dimmed, so they can be freed.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class GiaoDienChuyenHoaRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<GiaoDienChuyenHoaRong>& r);

  static constexpr int kSoCongThuc = 2;
  static constexpr int kToiDaO = 10;        // ring slots used at most
  static constexpr float kBanKinh = 280;    // ring radius
  static constexpr float kTocDoMo = 5;      // alpha per second of a recipe fade
  static constexpr float kHienTia = 1.0f;   // a slot's ray shows after this
  static constexpr float kTatTia = 1.5f;    // and goes this much later
  static constexpr float kHienXong = 1.2f;  // the finish shows after this
  static constexpr float kTatXong = 3.0f;   // and goes this much later
  static constexpr std::string_view kDaChon = "Đã chọn rồng này rồi!";

  // The centre picture.
  engine::Ref<engine::Image> displayImage;
  std::vector<engine::SpritePtr> sprites, spritesRongChon;
  int currentIndex = 0;
  bool isSwitching = false;
  // Ids of the chosen dragons in the order chosen.
  std::vector<std::string> dataRongchon;
  engine::Ref<engine::Text> txtyeucau;
  // The recipes, by currentIndex.
  std::array<std::string, kSoCongThuc> tenSprites{"RongPhuongHoangBang1", "RongPhuongHoangLua1"};
  std::array<std::string, kSoCongThuc> nameSpriteRongChon{"RongBac2", "RongVang2"};
  std::array<std::string, kSoCongThuc> tenSpritesRongChon{"RongBac1", "RongVang1"};
  std::array<std::string, kSoCongThuc> YeuCau{"1", "2"};
  std::array<std::string, kSoCongThuc> nameRongTv{"<color=yellow>Rồng Bạc</color>",
                                                  "<color=yellow>Rồng Vàng</color>"};
  std::array<int, kSoCongThuc> yeucautoclenh{10, 20};
  std::array<int, kSoCongThuc> RongCan{10, 6};
  // The list of eligible dragons; child 0 is the row template.
  engine::Ref<engine::SceneObject> contentRong;

  // ---- handlers bound to the template
  void SwitchLeft();
  void SwitchRight();
  void ChonRong();
  void XemCs();
  void ChuyenHoaRong();
  void Exit();

  // Lays the ring out for v dragons (10 at most) and empties the chosen list.
  void SetCircle(int v);
  void CreateCircle(int n);
  void GetDraInventory();
  void SetTextYeuCau();

  // The ring and its slots (null when the template lacks them).
  engine::SceneObject* Ring() const;
  engine::SceneObject* NutDoiRong() const;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void SetNut(bool on);
  void SwitchBy(int step);
  engine::Routine SwitchSprite();
  engine::Routine Mo(float den);
  engine::Routine delayTatTiaSet(engine::Ref<engine::SceneObject> slot);
  engine::Routine delayanimXong(std::string message);
  void KetQua(const RequestJson& ans);
};

}  // namespace game
