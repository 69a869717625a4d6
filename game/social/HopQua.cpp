#include "game/social/HopQua.h"

#include "engine/core/SceneObject.h"

namespace game {

void HopQua::Reflect(engine::Reflector<HopQua>& r) {
  r.Field("Coqua", &HopQua::Coqua)
      .Field("menuNhanQua", &HopQua::menuNhanQua)
      .Field("coqua", &HopQua::coqua)
      .Field("SlotQua", &HopQua::SlotQua)
      .Field("Slot", &HopQua::Slot)
      .Field("Thongbaoconnua", &HopQua::Thongbaoconnua)
      .Field("SoquaFriend", &HopQua::SoquaFriend)
      .Field("SoquaDanhan", &HopQua::SoquaDanhan)
      .Field("coquafriend", &HopQua::coquafriend)
      .Field("menuQua", &HopQua::menuQua)
      .Field("hienlientiep", &HopQua::hienlientiep)
      .Method("CloseMenu", &HopQua::CloseMenu);
}

void HopQua::CloseMenu() {
  if (engine::SceneObject* slots = Slot.Get()) {
    // Destruction waits for the end of the frame, so the indices hold.
    for (int i = 1; i < slots->ChildCount(); ++i) engine::Destroy(slots->Child(i));
  }
  if (menuNhanQua) menuNhanQua->SetActive(false);
  if (Thongbaoconnua) Thongbaoconnua->SetActive(false);
}

}  // namespace game
