/*
 * Turns window events into calls on the input system, and passes focus changes to the runtime. Key
 * names become engine key codes, and a name without one is dropped. Touches arrive under the
 * platform's finger numbers and go on under small ids, which fingers_ holds from a finger's first
 * event until it ends or is canceled.
 */
#include "app/PlatformInput.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace app {

using engine::KeyCode;

// Names match exactly, so "left shift" gives None; only single letters ignore case.
KeyCode KeyFromName(std::string_view n) {
  static const std::unordered_map<std::string_view, KeyCode> kNamed = {
      {"Backspace", KeyCode::Backspace},
      {"Tab", KeyCode::Tab},
      {"Return", KeyCode::Return},
      {"Escape", KeyCode::Escape},
      {"Space", KeyCode::Space},
      {"Delete", KeyCode::Delete},
      {"Insert", KeyCode::Insert},
      {"Up", KeyCode::UpArrow},
      {"Down", KeyCode::DownArrow},
      {"Left", KeyCode::LeftArrow},
      {"Right", KeyCode::RightArrow},
      {"Home", KeyCode::Home},
      {"End", KeyCode::End},
      {"PageUp", KeyCode::PageUp},
      {"PageDown", KeyCode::PageDown},
      {"Left Shift", KeyCode::LeftShift},
      {"Right Shift", KeyCode::RightShift},
      {"Left Ctrl", KeyCode::LeftControl},
      {"Right Ctrl", KeyCode::RightControl},
      {"Left Alt", KeyCode::LeftAlt},
      {"Right Alt", KeyCode::RightAlt},
      {"Keypad Enter", KeyCode::KeypadEnter},
  };
  if (auto it = kNamed.find(n); it != kNamed.end()) return it->second;
  if (n.size() == 1) {
    char c = n[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Counts from A, so "c" gives A + 2. The letter codes must be consecutive, as must the digits
    // and F1 to F12 below.
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9')
      return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'F') {
    int f = 0;
    for (char c : n.substr(1)) {
      if (c < '0' || c > '9') return KeyCode::None;
      // "F12" reads as 1, then 1 * 10 + 2 = 12, giving F1 + 11; "F0" and "F13" end as None.
      f = f * 10 + (c - '0');
    }
    if (f >= 1 && f <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
  }
  return KeyCode::None;
}

void PlatformInput::MouseButton(int button, bool down, engine::Vec2 screen) {
  // The position goes first, so the button change applies where the event happened.
  input_.MouseMove(screen);
  input_.MouseButton(button, down);
}

void PlatformInput::Touch(int64_t finger, TouchPhase phase, engine::Vec2 screen) {
  auto it = fingers_.find(finger);
  // A move or end from an unknown finger opens a touch first, then carries on to its own phase
  // below.
  if (phase == TouchPhase::Began || it == fingers_.end()) {
    int id = 0;  // the smallest id not in use
    for (bool taken = true; taken;) {
      taken = false;
      // The finger's own entry is skipped, so beginning again can reuse its id. With 0 and 2 held
      // by others, 0 is refused and 1 is taken.
      for (auto& [f, i] : fingers_) taken = taken || (i == id && f != finger);
      if (taken) ++id;
    }
    it = fingers_.insert_or_assign(finger, id).first;
    input_.TouchBegin(id, screen);
    if (phase == TouchPhase::Began) return;
  }
  int id = it->second;
  switch (phase) {
    case TouchPhase::Moved:
      input_.TouchMove(id, screen);
      break;
    case TouchPhase::Ended:
      input_.TouchEnd(id, screen);
      fingers_.erase(it);
      break;
    case TouchPhase::Canceled:
      input_.TouchCancel(id, screen);
      fingers_.erase(it);
      break;
    case TouchPhase::Began:
      break;
  }
}

void PlatformInput::Key(std::string_view key, bool down, bool repeat) {
  KeyCode k = KeyFromName(key);
  if (k == KeyCode::None) return;
  // A held key's repeats edit text like presses; the input module turns
  // Backspace and Return presses into text.
  if (repeat && down) input_.Key(k, false);
  input_.Key(k, down);
  // Only Escape is named: other keys may be typed into a password field.
  if (k == KeyCode::Escape && down && !repeat) engine::log::Debug("key Escape down");
}

void PlatformInput::FocusChanged(bool focused) {
  // Key releases may go to another window once focus is lost, so held input is let go here.
  if (!focused) input_.ReleaseAll();
  runtime_.SetFocus(focused);
}

}  // namespace app
