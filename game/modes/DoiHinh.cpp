/*
 * Opens the line-up menu by name for several battle screens.
 */
#include "game/modes/DoiHinh.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"

namespace game::modes {

void MoDoiHinh(const char* who) {
  engine::SceneObject* top = engine::SceneObject::FindWithTag("trencung");
  if (!top || !AllMenu::ins) {
    debug::LogWarning(std::string(who) + ": no pop-up layer; the line-up stays closed");
    return;
  }
  // A top at index 3 puts the menu at 2; max turns index 0's -1 into 0.
  AllMenu::ins->GetCreateMenu("MenuDoiHinh", top, true, std::max(0, top->GetSiblingIndex() - 1));
}

}  // namespace game::modes
