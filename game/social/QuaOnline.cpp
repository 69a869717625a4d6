#include "game/social/QuaOnline.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game {

void QuaOnline::ParseData(const RequestJson& data) {
  if (!imgQua || !txtsoluong) {
    debug::LogWarning("QuaOnline: the menu has no gift slots or amount text");
    return;
  }
  if (data.Count() != kSlots || imgQua->ChildCount() != kSlots) {
    debug::LogWarning("QuaOnline: " + std::to_string(data.Count()) + " gift rows for " +
                      std::to_string(imgQua->ChildCount()) + " slots");
  }
  const int rows = std::min({data.Count(), imgQua->ChildCount(), kSlots});
  txtsoluong->text.clear();
  for (int i = 0; i < rows; ++i) {
    const RequestJson row = data[i];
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

}  // namespace game
