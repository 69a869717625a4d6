#pragma once
// PlatformEvents: what a windowed backend reports from the platform's event
// queue (mouse, touches, wheel, keys, typed text, focus), handed to the input
// module. Positions are screen pixels from the bottom-left corner, y up.

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class PlatformEvents {
 public:
  enum class TouchPhase { Began, Moved, Ended, Canceled };

  virtual ~PlatformEvents() = default;
  virtual void MouseMoved(Vec2 screen) {}
  // button 0 left, 1 right, 2 middle
  virtual void MouseButton(int button, bool down, Vec2 screen) {}
  virtual void Wheel(Vec2 delta) {}  // +y away from the user
  virtual void Touch(int64_t finger, TouchPhase phase, Vec2 screen) {}
  // `key`: the platform's key name ("A", "Return", "Backspace", "Left" ...)
  virtual void Key(std::string_view key, bool down, bool repeat) {}
  virtual void TextInput(std::string_view utf8) {}
  virtual void FocusChanged(bool focused) {}
};

}  // namespace engine
