#pragma once
// The shop (menu "MenuShop"): pages of goods laid out in its template
// (AllShop; page 4 holds the avatar goods). An entry's object name is the
// good's name as the server knows it; tapping it asks the server for the
// price ("Main" / "XemShop") and opens the buy panel MenuMua (moved under
// the top layer when the shop is made), whose child path 0/0/2 is the
// description. Buying emits "MuaVatPham"; the server confirms on "Info"
// ("muavatphamthanhcong"). Entries with an advertisement button give their
// goods for a watched rewarded advertisement once the server allows it
// ("Main" / "CheckXemQc"). During a battle the same shop sells "HuyenTinh"
// (LoadInfoitem from the battle head-up display) with its pages hidden.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Image;
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class Admobb;
class RequestJson;
struct PushEvent;

class Shop : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Shop>& r);

  // The largest quantity of one purchase.
  static constexpr int kMaxSoLuong = 9999;
  // The avatar page of AllShop.
  static constexpr int kTrangAvatar = 4;

  engine::Ref<engine::SceneObject> MenuMua;
  engine::Ref<engine::InputField> txtSoLuong;
  engine::Ref<engine::Text> txtGia;
  engine::Ref<engine::Text> txtGia2;
  engine::Ref<engine::Text> TxtNameVatPham;
  engine::Ref<engine::Image> imgVatPham;
  engine::Ref<engine::Image> imgTien;
  engine::Ref<engine::Image> ImgTien2;
  std::int64_t gia = 0;  // unit price of the total
  std::string nameVatPham;
  std::vector<engine::Ref<engine::SceneObject>> AllShop;
  int soluong = 1;
  engine::Ref<Admobb> admob;

  // A shop entry: the price of the pressed entry's good.
  void ClickVatPham();
  // Asks the price of the good nameVatpham and opens the buy panel on an
  // answer with a price. An answer without one opens nothing and shows its
  // "message", when it has one.
  void LoadInfoitem(const std::string& nameVatpham);
  // The quantity buttons, up to kMaxSoLuong; nothing for a good with two
  // prices.
  void TangSoLuong(int add);
  // End of typing in the quantity field: clamped to 1 .. kMaxSoLuong; an
  // empty field keeps the quantity.
  void EndEditInput();
  // Emits "MuaVatPham" with nameVatPham + "+" + quantity + "+".
  void ClickMua();
  // The advertisement button inside an entry (its parent).
  void XemQuangCaoShop();
  void LoadShop() {}

 protected:
  void Awake() override;
  void OnEnable() override;
  // The buy panel lives under the top layer: it goes with the shop.
  void OnDestroy() override;

 private:
  void ShowPrice(const RequestJson& answer);
  void ShowTotal();
};

// The purchase confirmation, the "Info" key "muavatphamthanhcong" (data: its
// value, "name+count+kind"): the bought goods go into the bag ("funcItem"
// into the gift box) with a flying copy of the buy panel's picture (none for
// an avatar, kind "avt"), and the buy panel closes; during a battle the shop
// closes too, the battle screen's crystal count is refreshed and the pages
// come back for the next opening. Registered as "muavatphamthanhcong" on
// NetworkManager::Ops(). A value that does not read is refused (logged).
void MuaVatPhamThanhCong(const PushEvent& e);

}  // namespace game
