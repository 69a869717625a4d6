/*
 * Passes the confirm clicks of the upgrade dialog on to whatever performs the upgrade, with the
 * bound word, where there is one, unchanged. Island, building and divine-dragon clicks go to
 * CrGame and do nothing when it is absent. Food and hatchery clicks go to objects held only as
 * plain components and called by method name through CallReflected. Confirming does not close the
 * dialog here; DestroyGD does that separately.
 */
#include "game/shell/Ui.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Reflected.h"

namespace game {

void Ui::Reflect(engine::Reflector<Ui>& r) {
  r.Field("lai", &Ui::lai)
      .Field("thuyen", &Ui::thuyen)
      .Field("SpriteItem", &Ui::SpriteItem)
      .Field("txtChiSo", &Ui::txtChiSo)
      .Field("txtGia", &Ui::txtGia)
      .Field("txtGiaNhaAptrung", &Ui::txtGiaNhaAptrung)
      .Field("txtTileThanhCong", &Ui::txtTileThanhCong)
      .Field("txtlevel", &Ui::txtlevel)
      .Field("txtGiaNangDao", &Ui::txtGiaNangDao)
      .Field("txtGiaNangThucAn", &Ui::txtGiaNangThucAn)
      .Field("btnNangCap", &Ui::btnNangCap)
      .Field("btnNangCapNhaApTrung", &Ui::btnNangCapNhaApTrung)
      .Field("btnNangCapThucAn", &Ui::btnNangCapThucAn)
      .Field("nangcapDao", &Ui::nangcapDao)
      .Field("tilethanhcong", &Ui::tilethanhcong)
      .Method("XnNangCap", &Ui::XnNangCap)
      .Method("XnNangCapNhaLai", &Ui::XnNangCapNhaLai)
      .Method("XnNangCapDao", &Ui::XnNangCapDao)
      .Method("XnNangCapThucAn", &Ui::XnNangCapThucAn)
      .Method("NangCapThanlong", &Ui::NangCapThanlong)
      .Method("DestroyGD", &Ui::DestroyGD);
}

void Ui::Start() {
  if (engine::SceneObject* camera = engine::SceneObject::FindWithTag("MainCamera")) {
    // Fetched by type name and only once, so a boat added to the camera later is not picked up
    // here.
    thuyen = camera->GetComponent("ThuyenThucAn");
  }
}

void Ui::XnNangCap(const std::string& s) {
  if (CrGame* game = CrGame::ins.Get()) game->XnMuaCongTrinh(s);
}

void Ui::XnNangCapNhaLai(const std::string& s) {
  engine::SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("MenuLaiRong") : nullptr;
  // Looked up again at each click, so a breeding screen that was destroyed and reopened is found
  // anew, and lai becomes null when there is none.
  lai = menu != nullptr ? menu->GetComponent("LaiRong") : nullptr;
  if (!lai) {
    debug::LogWarning("Ui: no breeding screen \"MenuLaiRong\" in the menu cache; hatchery upgrade ignored");
    return;
  }
  // The method name is matched at run time, so renaming NangCap in that screen would still compile
  // and yet break this call.
  CallReflected(lai.Get(), "NangCap", s);
}

void Ui::XnNangCapDao(const std::string& s) {
  if (CrGame* game = CrGame::ins.Get()) game->NangCapDao(s);
}

void Ui::XnNangCapThucAn(const std::string& s) {
  if (!thuyen) {
    debug::LogWarning("Ui: no food boat on the main camera; food upgrade ignored");
    return;
  }
  CallReflected(thuyen.Get(), "NangCapThucAn", s);
}

void Ui::NangCapThanlong() {
  if (CrGame* game = CrGame::ins.Get()) game->NangCapThanLong();
}

void Ui::DestroyGD() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("MenuNangCapItem");
}

}  // namespace game
