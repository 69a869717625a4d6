#pragma once
// The quick notices on show in the game shell's notice stack ("infoitem"),
// for tests: live ones only, oldest first.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/shell/AllMenu.h"

namespace testsupport {

// Texts of the quick notices on show, oldest first.
inline std::vector<std::string> QuickNotices() {
  std::vector<std::string> out;
  engine::SceneObject* list = game::AllMenu::ins ? game::AllMenu::ins->Cached("infoitem") : nullptr;
  for (int i = 0; list && i < list->ChildCount(); ++i) {
    engine::SceneObject* item = list->Child(i);
    if (!item->activeSelf() || item->isDestroying() || item->ChildCount() == 0) continue;
    if (auto* t = item->Child(0)->GetComponent<engine::Text>()) out.push_back(t->text);
  }
  return out;
}

// How many quick notices with exactly this text are on show.
inline int QuickNoticesWith(std::string_view text) {
  const std::vector<std::string> shown = QuickNotices();
  return static_cast<int>(std::count(shown.begin(), shown.end(), text));
}

}  // namespace testsupport
