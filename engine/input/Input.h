#pragma once
// Input: the pointer (mouse and touches), the wheel, keys and typed text of
// the current frame, fed by the platform backend or by tests.
//
// Reading (game code):
//   Input::GetMouseButton(0) / GetMouseButtonDown(0) / GetMouseButtonUp(0)
//   Input::mousePosition()          screen pixels, origin bottom-left, y up
//   Input::mouseScrollDelta()       wheel movement of this frame (y: away from the user > 0)
//   Input::touchCount(), Input::GetTouch(i)   touches with ids, positions,
//                                   movement since the last frame and phases
//   Input::GetKey(KeyCode::UpArrow) / GetKeyDown / GetKeyUp
//   Input::inputString()            text typed this frame (UTF-8; a Backspace
//                                   press adds "\b", Return/Enter adds "\n")
//
// Feeding (backends, tests): the events go to the InputSystem of the running
// Runtime and take effect at the start of the next frame (the subsystem's
// PreUpdate), so down/up flags hold for exactly one frame:
//   InputSystem& in = InputSystem::Install(runtime);
//   in.MouseMove({100, 200});  in.MouseButton(0, true);   // press at (100, 200)
//   in.TouchBegin(7, {50, 60}); in.TouchMove(7, {55, 60}); in.TouchEnd(7, {55, 60});
//   in.Wheel({0, 1});  in.Key(KeyCode::Backspace, true);  in.Text("ă");
//
// A press and its release (or a touch's begin and end) queued for the same
// frame are spread over two frames, so no press goes unseen. While a touch
// is down the first touch also drives mouse button 0 and the mouse position
// (simulateMouseWithTouches), as on a phone.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Runtime;

// clang-format off
enum class KeyCode : int {
  None = 0,
  Backspace, Tab, Return, Escape, Space, Delete, Insert,
  UpArrow, DownArrow, LeftArrow, RightArrow, Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  KeypadEnter,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, bottom-left origin
  Vec2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// The frame loop's input stage. One per Runtime; Install adds it.
class InputSystem : public Subsystem {
 public:
  // Order in the frame: before every other PreUpdate (the UI event system
  // reads the state this one prepares).
  static constexpr int kOrder = -1000;

  InputSystem();
  ~InputSystem() override;

  // The InputSystem of `runtime`, added when it has none.
  static InputSystem& Install(Runtime& runtime);
  // The InputSystem of the running Runtime, or null.
  static InputSystem* current();

  // ---- feeding (any time on the game thread; applied at the next frame)
  void MouseMove(Vec2 position);
  void MouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
  void Wheel(Vec2 delta);
  void TouchBegin(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchEnd(int fingerId, Vec2 position);
  void TouchCancel(int fingerId, Vec2 position);
  void Key(KeyCode key, bool down);
  void Text(std::string_view utf8);
  // Forgets held buttons, keys and touches (focus lost).
  void ReleaseAll();

  bool simulateMouseWithTouches = true;
  // Set while a text field is being edited; the backend may show the
  // on-screen keyboard or start platform text input.
  bool wantsTextInput = false;

  // ---- state of the current frame
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  Vec2 mouseScrollDelta() const { return wheel_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;  // throws std::out_of_range
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKey(KeyCode key) const { return keysHeld_.count(static_cast<int>(key)) != 0; }
  bool GetKeyDown(KeyCode key) const { return keysDown_.count(static_cast<int>(key)) != 0; }
  bool GetKeyUp(KeyCode key) const { return keysUp_.count(static_cast<int>(key)) != 0; }
  bool anyKey() const { return !keysHeld_.empty() || mouseHeld_ != 0; }
  bool anyKeyDown() const { return !keysDown_.empty() || mouseDown_ != 0; }
  const std::string& inputString() const { return inputString_; }

  // Applies queued events; called by the frame loop (PreUpdate) or by hand.
  void BeginFrame();
  void PreUpdate() override { BeginFrame(); }

 private:
  struct Pending {
    enum class Kind {
      MouseMove,
      MouseButton,
      Wheel,
      TouchBegin,
      TouchMove,
      TouchEnd,
      TouchCancel,
      Key,
      Text
    };
    Kind kind;
    int id = 0;  // button, finger or key
    bool down = false;
    Vec2 v;
    std::string text;
  };
  void Push(Pending p) { queue_.push_back(std::move(p)); }
  void Apply(const Pending& p);
  Touch* FindTouch(int fingerId);
  void SetMouseButton(int button, bool down);

  std::deque<Pending> queue_;

  Vec2 mousePosition_, mouseDelta_, wheel_;
  uint8_t mouseHeld_ = 0, mouseDown_ = 0, mouseUp_ = 0;
  std::vector<Touch> touches_;
  int primaryFinger_ = -1;  // the touch that drives the simulated mouse
  std::unordered_set<int> keysHeld_, keysDown_, keysUp_;
  std::string inputString_;
};

// Static reads of the running Runtime's InputSystem (all idle when it has none).
class Input {
 public:
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();
  static Vec2 mouseScrollDelta();
  static int touchCount();
  static Touch GetTouch(int index);  // a default Touch when out of range
  static bool touchSupported() { return true; }
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  static std::string inputString();
};

}  // namespace engine
