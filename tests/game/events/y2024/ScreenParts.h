#pragma once
// What a test reads off an event screen's objects.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::y2024test {

// The text of the Text on o, or "<no text>".
inline std::string TextOf(engine::SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// The picture name of the Image on o, or "<none>".
inline std::string PictureOf(engine::SceneObject* o) {
  auto* i = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  return i != nullptr && i->sprite != nullptr ? i->sprite->name() : "<none>";
}

}  // namespace game::y2024test
