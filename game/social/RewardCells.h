#pragma once
// Helpers the reward screens (limited-time offers, achievements) share:
// texts and pictures of the cells they copy from row templates.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::social {

inline void SetText(engine::SceneObject* o, std::string text) {
  if (o == nullptr) return;
  if (auto* t = o->GetComponent<engine::Text>()) t->text = std::move(text);
}

inline std::string TextOf(const engine::SceneObject* o) {
  if (o == nullptr) return {};
  auto* t = o->GetComponent<engine::Text>();
  return t ? std::string(t->text.value()) : std::string();
}

inline engine::Image* ImageOf(engine::SceneObject* o) {
  return o ? o->GetComponent<engine::Image>() : nullptr;
}

// "3" + " sao": the amount text of a dragon reward.
inline std::string Stars(std::string_view sao) {
  return std::string(sao) + " sao";
}

}  // namespace game::social
