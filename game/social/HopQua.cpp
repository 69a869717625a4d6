#include "game/social/HopQua.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"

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

void HopQua::ThemQua(int soqua) {
  coqua = soqua;
  if (soqua <= 0) {
    if (Coqua) Coqua->SetActive(false);
    CloseMenu();
    return;
  }
  if (txtSoQua) txtSoQua->text = std::to_string(soqua);
  if (Coqua) Coqua->SetActive(true);
}

void HopQua::LoadQuaFriend() {
  if (engine::SceneObject* badge = coquafriend.Get()) {
    badge->SetActive(SoquaFriend != 0);
    if (SoquaFriend != 0 && badge->ChildCount() > 0) {
      if (auto* number = badge->Child(0)->GetComponent<engine::Text>()) {
        number->text = std::to_string(SoquaFriend);
      }
    }
  }
  const int received = SoquaDanhan;
  const int waiting = SoquaFriend;
  const int slots = std::min<int>(7, static_cast<int>(imgQua.size()));
  for (int k = 0; k < slots && k < received + waiting; ++k) {
    engine::Image* slot = imgQua[static_cast<std::size_t>(k)].Get();
    const bool claimed = k < received;
    if (slot != nullptr) {
      slot->sprite = claimed ? ImgquaKhongDuocNhan : imgquaDuocNhan;
      if (auto* button = slot->GetComponent<engine::Button>()) button->interactable = !claimed;
      engine::SceneObject* o = slot->sceneObject();
      if (claimed && o->ChildCount() > 0) {
        engine::SceneObject* stamp = o->Child(0);
        stamp->SetActive(true);
        if (auto* stampImage = stamp->GetComponent<engine::Image>()) stampImage->sprite = thedanhan;
      }
    }
    if (static_cast<std::size_t>(k) < boolqua.size()) {
      boolqua[static_cast<std::size_t>(k)] = claimed ? "danhan" : "coqua";
    }
  }
}

engine::SceneObject* HopQua::AddSlotQua(const std::string& name, const std::string& soluong,
                                        const std::string& nametv, bool itemrong, int tienhoa) {
  engine::SceneObject* container = Slot.Get();
  if (SlotQua.Get() == nullptr || container == nullptr) {
    debug::LogWarning("HopQua: no prize slot template or container; prize " + name + " not shown");
    return nullptr;
  }
  engine::SceneObject* slot = engine::Instantiate(SlotQua.Get(), sceneObject()->position());
  slot->SetParent(container, false);

  // The flight waits for the claim; it only needs its target now.
  auto* flight = slot->GetComponent<QuaBay>();
  if (flight == nullptr) flight = slot->AddComponent<QuaBay>();
  flight->SetEnabled(false);
  engine::SceneObject* gold = name == "Vang" ? engine::SceneObject::FindActive("TienVang") : nullptr;
  if (gold != nullptr) {
    flight->vitribay = gold;
  } else if (engine::SceneObject* bar = engine::SceneObject::FindActive("Giaodien");
             bar != nullptr && bar->ChildCount() > 0) {
    flight->vitribay = bar->Child(0);
  }

  if (slot->ChildCount() > 0) {
    engine::SceneObject* picture = slot->Child(0);
    if (auto* image = picture->GetComponent<engine::Image>()) {
      image->sprite = itemrong ? Inventory::LoadSpriteRong(name + std::to_string(tienhoa))
                               : Inventory::LoadSprite(name);
      image->SetNativeSize();
    }
    if (picture->ChildCount() > 0) {
      if (auto* t = picture->Child(0)->GetComponent<engine::Text>()) t->text = nametv;
    }
    if (picture->ChildCount() > 1) {
      if (auto* t = picture->Child(1)->GetComponent<engine::Text>()) t->text = soluong;
    }
  }
  slot->SetName("Qua" + name);
  slot->SetActive(true);
  return slot;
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
