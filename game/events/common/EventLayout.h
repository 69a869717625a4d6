#pragma once
// Child look-ups of the event templates, which address children by index:
// a missing child reads as none instead of throwing.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game::events {

// Child i of parent, or null (parent null, or fewer children).
inline engine::SceneObject* ChildAt(engine::SceneObject* parent, int i) {
  if (parent == nullptr || i < 0 || i >= parent->ChildCount()) return nullptr;
  return parent->Child(i);
}

// Sets the text of the Text on o; nothing when o or its Text is missing.
inline void SetText(engine::SceneObject* o, const std::string& s) {
  if (auto* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) text->text = s;
}

}  // namespace game::events
