#pragma once
// The five body parts of the golden ("vang") and silver ("bac") dragons,
// bag items counted under "item" + name, and the parts row of the panels
// that exchange or summon such a dragon.
//
//   for (const std::string& part : shell::DragonParts("vang")) bag->AddItem(part, -1);
//   if (!shell::ShowDragonParts("MenuX", namerong, panel)) return;  // layout missing

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game::shell {

// The bag names of the parts of namerong in slot order (head, wings, legs,
// body, tail): "DauRongVang" ... "DuoiRongVang" for "vang", "DauRongBac" ...
// for "bac"; empty for any other name.
std::vector<std::string> DragonParts(std::string_view namerong);

// The parts row of panel (its child 2, five pictures) and its action button
// (child 3): for "vang" or "bac" each picture shows its part, white when the
// bag holds it and dimmed (125/255 grey, alpha 181/255) when not, and the
// button is clickable only when the bag holds all five. Any other name
// leaves pictures and button as they are. The row is then named namerong.
// False, logged under `who`, when the panel lacks the row or the button.
bool ShowDragonParts(std::string_view who, std::string_view namerong, engine::SceneObject* panel);

}  // namespace game::shell
