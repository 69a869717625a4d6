#pragma once
// Child look-ups of the event templates, which address children by index:
// a missing child reads as none instead of throwing.

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::events {

// The first picture of `list` named `name`; none when no picture has it.
inline engine::SpritePtr SpriteNamed(const std::vector<engine::SpritePtr>& list, std::string_view name) {
  for (const engine::SpritePtr& s : list) {
    if (s && s->name() == name) return s;
  }
  return nullptr;
}

// One frame of a countdown that runs while `running`: the frame's time comes
// off `timeSec` and `show` draws it; on the frame it reaches zero the countdown
// stops at zero and this returns true, so the caller ends the wait.
inline bool CountdownEnds(bool& running, float& timeSec, const std::function<void()>& show) {
  if (!running) return false;
  if (timeSec > 0) {
    timeSec -= engine::Time::deltaTime();
    show();
    return false;
  }
  running = false;
  timeSec = 0;
  return true;
}

// Child i of parent, or null (parent null, or fewer children).
inline engine::SceneObject* ChildAt(engine::SceneObject* parent, int i) {
  if (parent == nullptr || i < 0 || i >= parent->ChildCount()) return nullptr;
  return parent->Child(i);
}

// The first object named name under o (o's children first, then deeper), or null.
inline engine::SceneObject* FindBelow(engine::SceneObject* o, const std::string& name) {
  if (o == nullptr) return nullptr;
  if (engine::SceneObject* child = o->FindChild(name)) return child;
  for (int i = 0; i < o->ChildCount(); ++i)
    if (engine::SceneObject* found = FindBelow(o->Child(i), name)) return found;
  return nullptr;
}

// The Image on o, or null.
inline engine::Image* ImageOf(engine::SceneObject* o) {
  return o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
}

// The control the current press landed on (the event system's selection), or null.
inline engine::SceneObject* Pressed() {
  auto* events = engine::EventSystem::current();
  return events != nullptr ? events->currentSelectedGameObject() : nullptr;
}

// Sets the text of the Text on o; nothing when o or its Text is missing.
inline void SetText(engine::SceneObject* o, const std::string& s) {
  if (auto* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) text->text = s;
}

// The child `name` of o's first child (where a screen keeps its controls),
// or null.
inline engine::SceneObject* PartOf(engine::SceneObject* o, std::string_view name) {
  engine::SceneObject* root = ChildAt(o, 0);
  return root != nullptr ? root->FindChild(name) : nullptr;
}

// Makes the Button on o usable or not; nothing when o or its Button is missing.
inline void SetInteractable(engine::SceneObject* o, bool on) {
  if (auto* button = o != nullptr ? o->GetComponent<engine::Button>() : nullptr) button->interactable = on;
}

// Replaces the run-time click actions of the Button on o with action;
// nothing when o or its Button is missing. The template's own bindings stay.
inline void BindClick(engine::SceneObject* o, std::function<void()> action) {
  auto* button = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) return;
  button->onClick.RemoveAllListeners();
  if (action) button->onClick.AddListener(std::move(action));
}

// A whole number written as text ("12", "-5", "+7") into value, or false
// (empty, letters, a fraction, out of range).
inline bool WholeNumber(std::string_view s, long long& value) {
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  return first != last && ec == std::errc() && end == last;
}

}  // namespace game::events
