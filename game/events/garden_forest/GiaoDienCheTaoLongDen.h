#pragma once
// Lantern crafting of the flower-garden event (sub-menu "MenuCheTaoLongDen"
// of the garden screen): two recipes from paper, steel wire and candles (the
// plant lantern also takes snowflakes), a short progress bar before each
// result, and a pop-up to buy materials. Requests go with the garden
// screen's class (EventManager::ins).
//
// Layout: child 0 holds the recipe blocks "trangtrilongden" and
// "denchocaytrong"; a block has "objCheTao" with the craft button
// "btnCheTao" (the first also the text "txtDaCheTao") and the material
// objects "giay", "daythep", "nen" (the second also "HoaTuyet"), each with
// a text "txtsoluong" and a buy button (the material is the button's
// parent's name). Child 1 is the progress panel with the image "fill".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/events/common/BuyPopup.h"
#include "game/net/RequestJson.h"

namespace game {

class EventManager;

class GiaoDienCheTaoLongDen : public engine::Component {
 public:
  GiaoDienCheTaoLongDen();
  static void Reflect(engine::Reflector<GiaoDienCheTaoLongDen>& r);

  static constexpr const char* kMenu = "MenuCheTaoLongDen";
  // The progress bar runs n steps, n drawn from [kMinSteps, kMaxSteps).
  static constexpr int kMinSteps = 30, kMaxSteps = 100;

  // The material buy pop-up (its amount is muaitem.soluongMuaQueThu, the
  // material muaitem.nameitemmua).
  BuyPopup muaitem;

  // Shows the panel and fills both recipes from a crafting data answer.
  void ParseData(const RequestJson& json);
  // The craft buttons: s is the recipe.
  void CheTaoLongDen(const std::string& s);
  // The material buy buttons and the pop-up's controls.
  void OpenMenuMuaQueThu();
  void XemGiaMuaQueThu();
  void CongThemSoLuongMua(int i);
  void onEndEdit(const std::string& s);
  void MuaQueThu();
  void ExitMenuQueThu();
  void Exit();

  // The progress panel (child 1), or null.
  engine::SceneObject* Progress() const;

 private:
  engine::Routine Craft(RequestJson answer);
};

}  // namespace game
