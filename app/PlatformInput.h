#pragma once
// The window's events into the engine: pointer, wheel, touches, keys and
// typed text to the InputSystem, focus to the Runtime.

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/render/PlatformEvents.h"

namespace engine {
class Runtime;
}

namespace app {

// The key of a platform key name ("Return", "Left Shift", "A" ...); None
// for keys the engine does not know.
engine::KeyCode KeyFromName(std::string_view name);

class PlatformInput : public engine::PlatformEvents {
 public:
  PlatformInput(engine::Runtime& runtime, engine::InputSystem& input)
      : runtime_(runtime), input_(input) {}

  void MouseMoved(engine::Vec2 screen) override { input_.MouseMove(screen); }
  void MouseButton(int button, bool down, engine::Vec2 screen) override;
  void Wheel(engine::Vec2 delta) override { input_.Wheel(delta); }
  void Touch(int64_t finger, TouchPhase phase, engine::Vec2 screen) override;
  void Key(std::string_view key, bool down, bool repeat) override;
  void TextInput(std::string_view utf8) override { input_.Text(utf8); }
  void FocusChanged(bool focused) override;

 private:
  engine::Runtime& runtime_;
  engine::InputSystem& input_;
  std::unordered_map<int64_t, int> fingers_;  // platform finger -> small touch id
};

}  // namespace app
