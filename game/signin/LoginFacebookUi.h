#pragma once
// Small helpers of the sign-in screen's code: null-safe showing, hiding and
// text setting on the scene's controls. Internal to game/net.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game::signin {

inline void Show(engine::SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}

using engine::ChildAt;

// The Text on `o` itself.
inline engine::Text* TextOn(engine::SceneObject* o) {
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

inline void SetText(engine::Text* t, std::string_view s) {
  if (t) t->text = std::string(s);
}

inline std::string InputText(engine::InputField* f) {
  return f ? f->text() : std::string();
}

inline void SetInput(engine::InputField* f, std::string_view s) {
  if (f) f->SetText(std::string(s));
}

}  // namespace game::signin
