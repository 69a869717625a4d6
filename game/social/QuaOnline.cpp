/*
 * Shows the online-time gifts and handles the claim of one. ParseData writes amounts, pictures and
 * marks from the server's rows; NhanQua works out the slot from the pressed control and sends its
 * index, and an accepted reply leads to Claimed, which changes the marks and launches the flying
 * picture. Slot order ties these together: row i fills child i of imgQua, and that child index is
 * what a claim sends.
 */
#include "game/social/QuaOnline.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"

namespace game {

void QuaOnline::ParseData(const RequestJson& data) {
  if (!imgQua || !txtsoluong) {
    debug::LogWarning("QuaOnline: the menu has no gift slots or amount text");
    return;
  }
  // A mismatch is logged but not fatal: the loop runs to the smallest count, so 10 rows for 12
  // slots fill slots 0 to 9.
  if (data.Count() != kSlots || imgQua->ChildCount() != kSlots) {
    debug::LogWarning("QuaOnline: " + std::to_string(data.Count()) + " gift rows for " +
                      std::to_string(imgQua->ChildCount()) + " slots");
  }
  const int rows = std::min({data.Count(), imgQua->ChildCount(), kSlots});
  txtsoluong->text.clear();
  for (int i = 0; i < rows; ++i) {
    const RequestJson row = data[i];
    // Added before the slot is checked, so the amounts keep one line per row even where a slot is
    // skipped.
    txtsoluong->text += "\n" + row["soluong"].AsString();
    engine::SceneObject* slot = imgQua->Child(i);
    if (slot->ChildCount() < 3) {
      debug::LogWarning("QuaOnline: gift slot " + std::to_string(i) + " lacks its marks");
      continue;
    }
    if (auto* picture = slot->Child(0)->GetComponent<engine::Image>()) {
      picture->sprite = Inventory::LoadSprite(row["name"].AsString());
    }
    const std::string mark = row["trangthai"].AsString();
    if (mark == "duocnhan") {
      slot->Child(1)->SetActive(true);
    } else if (mark == "chuaduocnhan") {
      slot->Child(1)->SetActive(false);
    } else if (mark == "danhan") {
      slot->Child(2)->SetActive(true);
      slot->Child(1)->SetActive(false);
    }
  }
}

void QuaOnline::NhanQua() {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::SceneObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  engine::SceneObject* slot = pressed != nullptr ? pressed->parent() : nullptr;
  // The index means a gift only directly under imgQua; a control nested deeper would yield its
  // position under some other parent.
  if (slot == nullptr || !imgQua || slot->parent() != imgQua.Get()) {
    debug::LogWarning("QuaOnline: the claim did not come from a gift slot");
    return;
  }
  const int k = slot->GetSiblingIndex();
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "NhanQuaOnline";
  j["data"]["qua"] = std::to_string(k);
  net::Send("QuaOnline", j,
      [self = engine::Ref<QuaOnline>(this), k](const RequestJson& answer) {
        if (answer["status"].AsString() != "0") {
          if (CrGame* game = CrGame::ins.Get()) game->OnThongBaoNhanh(answer["message"].AsString(), 2, true);
          return;
        }
        if (QuaOnline* menu = self.Get()) menu->Claimed(k);
      });
}

void QuaOnline::Claimed(int k) {
  engine::SceneObject* slot = engine::ChildAt(imgQua.Get(), k);
  if (slot == nullptr || slot->ChildCount() < 3) {
    debug::LogWarning("QuaOnline: gift slot " + std::to_string(k) + " is gone or lacks its marks");
    return;
  }
  // The marks change before the layer is looked up, so a missing layer costs just the animation.
  slot->Child(2)->SetActive(true);
  slot->Child(1)->SetActive(false);
  engine::SceneObject* layer = engine::SceneObject::FindWithTag("trencung");
  if (layer == nullptr) {
    debug::LogWarning("QuaOnline: no top layer (tag \"trencung\") for the flying gift");
    return;
  }
  engine::SceneObject* picture = slot->Child(0);
  engine::SceneObject* copy = engine::Instantiate(picture, sceneObject()->position());
  // Kept inactive until it is on the top layer, placed over the original and fitted with its
  // QuaBay.
  copy->SetActive(false);
  copy->SetParent(layer);
  copy->SetPosition(picture->position());
  if (auto* image = copy->GetComponent<engine::Image>()) image->SetNativeSize();
  copy->AddComponent<QuaBay>();
  copy->SetActive(true);
}

void QuaOnline::Close() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("MenuNhanQuaOnline");
}

}  // namespace game
