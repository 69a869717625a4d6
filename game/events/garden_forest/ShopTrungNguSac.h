#pragma once
// The enchanted forest's five-colour egg shop (sub-menu "ShopTrungNguSac" of
// the forest screen, opened from the egg-opening panel): offers of items,
// event items and dragons bought with five-colour eggs, each with its own
// exchange count and button, the eggs owned and the dragon prizes exchanged
// out of one. Every exchange is confirmed first.
//
// Child 0 (g) holds "txtDaDoiRong", "txtSoLenhBaiCo" and "ScrollView", whose
// child 0's child 0 is the offer list (its child 0 the hidden offer
// template). An offer row (named by its key): child 0 named by the display
// name, child 1 the dragon part, child 2 the amount, child 3 the prize
// picture, child 4 the exchange count, "btnDoi" (child 1 the price).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace game {

class ShopTrungNguSac : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ShopTrungNguSac>& r);

  static constexpr const char* kMenu = "ShopTrungNguSac";

  // The server class of the egg panel and the egg shop.
  static inline std::string nameEvent = "EvenLacVaoRungTien";
  engine::Ref<engine::SceneObject> g;

  // Builds one row per offer of "AllQuaThinhRong" (in the answer's order)
  // and shows the shop with both header texts.
  void ParseData(const RequestJson& json);
  // A row's "btnDoi": asks, then exchanges that row's offer.
  void DoiQua();
  void SetTxtDaDoiRong(const std::string& dadoi);
  void SetLenhBaiCo(const std::string& solenhbai);
  void CloseMenu();

  // The offer list, or null.
  engine::SceneObject* List() const;

 private:
  void Exchange(engine::Ref<engine::SceneObject> row);
};

}  // namespace game
