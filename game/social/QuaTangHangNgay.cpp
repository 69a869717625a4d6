/*
 * Runs the picking of gift boxes as one request and one answer at a time. MoQua sends the request,
 * then sets load and remembers the box in quachon; NhanQua fills that box, clears load and lowers
 * soqua, showing the finish control when it is 0. NhanXong then hands over to the quest menu.
 */
#include "game/social/QuaTangHangNgay.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

void QuaTangHangNgay::Start() {
  SceneObject* camera = SceneObject::FindWithTag("MainCamera");
  net = camera != nullptr ? camera->GetComponent<NetworkManager>() : nullptr;
  crgame = camera != nullptr ? camera->GetComponent<CrGame>() : nullptr;
}

void QuaTangHangNgay::MoQua(SceneObject* btn) {
  if (soqua == 0 || load) return;
  // load is set after a successful emit, so a failed one leaves the player free to tap again.
  if (!net::Emit("QuaTangHangNgay", "nhanquatanghangngay")) return;
  load = true;
  quachon = btn;
}

void QuaTangHangNgay::NhanQua(const EventJson& v) {
  AudioManager::PlaySound("sound2");
  const std::string name = v["namequa"].Text();
  const std::string amount = v["soluong"].Text();
  if (SceneObject* box = quachon.Get()) {
    auto tmpl = Inventory::LoadObjectResource("GameData/Item/" + name);
    SceneObject* gift = tmpl ? engine::Instantiate(*tmpl, box->position(), nullptr) : nullptr;
    if (gift == nullptr) {
      debug::LogWarning("QuaTangHangNgay: no item template for the gift \"" + name + "\"; the box stays closed");
    } else {
      // The image component is disabled rather than the box object, because the gift becomes a
      // child of the box and would be hidden with it.
      if (auto* picture = box->GetComponent<engine::Image>()) picture->SetEnabled(false);
      if (auto* button = gift->GetComponent<engine::Button>()) button->SetEnabled(false);
      if (SceneObject* label = engine::ChildAt(gift, 0)) {
        if (auto* text = label->GetComponent<engine::Text>()) text->text = amount;
      }
      gift->SetParent(box);
      gift->SetLocalScale({0.5f, 0.5f, gift->localScale().z});
    }
  } else {
    debug::LogWarning("QuaTangHangNgay: a gift came without a picked box");
  }
  // Reached with or without a box or template, so a gift that cannot be drawn still uses up its
  // pick and lets the next one start.
  load = false;
  // soqua is unsigned; lowering it from 0 would wrap to 255.
  if (soqua > 0) --soqua;
  if (name != "Vang") {
    const auto count = engine::text::ParseInt(amount);
    if (!count) {
      debug::LogWarning("QuaTangHangNgay: the gift amount of " + v.Where() + " is not a number");
    } else if (Inventory* bag = Inventory::ins.Get()) {
      bag->AddItem(name, *count);
    } else {
      debug::LogWarning("QuaTangHangNgay: no bag for the gift " + name);
    }
  }
  if (soqua == 0 && btnNhanQua) btnNhanQua->SetActive(true);
}

void QuaTangHangNgay::NhanXong() {
  // The reference taken in Start comes first; the global instance serves when that one is unset.
  NetworkManager* road = net ? net.Get() : NetworkManager::ins.Get();
  engine::Component* quests = road != nullptr ? road->Nhiemvu.Get() : nullptr;
  if (quests != nullptr) {
    quests->sceneObject()->SetActive(true);
  } else {
    debug::LogWarning("QuaTangHangNgay: no quest menu to show");
  }
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("menuQuaHangNgay");
}

}  // namespace game
