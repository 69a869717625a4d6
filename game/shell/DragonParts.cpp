/*
 * Builds the bag names of a dragon's parts and shows on a panel which of them the player owns.
 * ShowDragonParts checks the layout first, then asks DragonParts for the names; an empty answer
 * skips the pictures and the button, but the row is renamed either way. Ownership is read from
 * Inventory::ins during the call, so a later change to the bag shows only after another call.
 */
#include "game/shell/DragonParts.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game::shell {

using engine::SceneObject;

std::vector<std::string> DragonParts(std::string_view namerong) {
  static constexpr std::array<const char*, 5> kParts = {"DauRong", "CanhRong", "ChanRong",
                                                        "ThanRong", "DuoiRong"};
  std::string_view suffix;
  if (namerong == "vang") {
    suffix = "Vang";
  } else if (namerong == "bac") {
    suffix = "Bac";
  } else {
    return {};
  }
  std::vector<std::string> out;
  for (const char* part : kParts) out.push_back(std::string(part) + std::string(suffix));
  return out;
}

bool ShowDragonParts(std::string_view who, std::string_view namerong, SceneObject* panel) {
  SceneObject* list = engine::ChildAt(panel, 2);
  SceneObject* action = engine::ChildAt(panel, 3);
  auto* button = action ? action->GetComponent<engine::Button>() : nullptr;
  if (!list || !button) {
    debug::LogWarning(std::string(who) + ": the panel has no part list or action button");
    return false;
  }
  const std::vector<std::string> parts = DragonParts(namerong);
  if (!parts.empty()) {
    if (list->ChildCount() != static_cast<int>(parts.size())) {
      debug::LogWarning(std::string(who) + ": the part list holds " +
                        std::to_string(list->ChildCount()) + " rows for 5 parts");
    }
    Inventory* bag = Inventory::ins.Get();
    bool all = true;
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
      const std::string& part = parts[static_cast<std::size_t>(i)];
      // AddItem and RemoveItem erase a key whose count falls to 0, so finding the key is enough.
      // Without a bag no part counts as owned.
      const bool owned = bag && bag->ListItemThuong.contains("item" + part);
      // Counted before the picture is looked up, so a part whose picture is missing still decides
      // whether the button is clickable.
      all = all && owned;
      auto* image = engine::ChildAt(list, i) ? list->Child(i)->GetComponent<engine::Image>() : nullptr;
      if (!image) continue;
      image->sprite = Inventory::LoadSprite(part);
      image->color = owned ? engine::Color{1, 1, 1, 1}
                           : engine::Color{0.49019608f, 0.49019608f, 0.49019608f, 0.70980394f};
    }
    button->interactable = all;
  }
  list->SetName(std::string(namerong));
  return true;
}

}  // namespace game::shell
