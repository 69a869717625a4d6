#pragma once
// Drives the UI the way a player does, through engine/input: every action
// queues pointer or key events and runs the frame(s) that deliver them.
//
//   engine::testing::Harness h;
//   engine::testing::UiDriver ui(h);            // installs input + UI, makes an EventSystem,
//                                               // world presses hit 2D colliders (Physics2D)
//   ui.Click("Canvas/Menu/btnChon");            // press and release over the object (2 frames)
//   ui.Press("Canvas/Slot");  ui.Release("Canvas/Slot");
//   ui.Drag("Canvas/List/Viewport", {0, -300}); // by an offset in screen pixels
//   ui.DragTo({100, 100}, {400, 100});
//   ui.ClickWorld({1.5f, -2, 0});                // a world point through the main camera
//   ui.Type("Xin chào");  ui.Key(KeyCode::Return);
//
// Objects are found with SceneObject::FindActive (active objects only); a
// path that finds nothing throws std::runtime_error naming it. The point of
// a UI object is the centre of its rectangle on screen; of any other object,
// its position through the main camera. Touch mode uses finger 0 instead of
// the mouse.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class SceneObject;
class UiSystem;
}  // namespace engine

namespace engine::testing {

class Harness;

class UiDriver {
 public:
  enum class Pointer { Mouse, Touch };

  explicit UiDriver(Harness& harness, Pointer pointer = Pointer::Mouse);

  InputSystem& input() { return *input_; }
  UiSystem& ui() { return *ui_; }

  // Makes a (DontDestroyOnLoad) EventSystem object when there is none.
  void EnsureEventSystem();

  // Screen point (pixels, lower-left origin) of an object or of a path.
  static Vec2 PointOf(const SceneObject* o);
  static Vec2 PointOf(std::string_view path);
  static Vec2 WorldToScreen(Vec3 world);

  // Each runs one frame.
  void Move(Vec2 screen);
  void Press(Vec2 screen);
  void Release(Vec2 screen);
  void Press(std::string_view path) { Press(PointOf(path)); }
  void Release(std::string_view path) { Release(PointOf(path)); }
  // Press, then release one frame later (two frames).
  void Click(Vec2 screen);
  void Click(std::string_view path) { Click(PointOf(path)); }
  void ClickWorld(Vec3 world) { Click(WorldToScreen(world)); }
  void PressWorld(Vec3 world) { Press(WorldToScreen(world)); }
  void ReleaseWorld(Vec3 world) { Release(WorldToScreen(world)); }
  // Press at `from`, move to `to` in `steps` frames, release there.
  void DragTo(Vec2 from, Vec2 to, int steps = 5);
  void Drag(std::string_view path, Vec2 offset, int steps = 5);

  // Typed text (one frame) and a key press and release (two frames).
  void Type(std::string_view utf8);
  void Key(KeyCode key);

 private:
  void PointerDown(Vec2 p);
  void PointerMove(Vec2 p);
  void PointerUp(Vec2 p);

  Harness& harness_;
  Pointer pointer_;
  InputSystem* input_;
  UiSystem* ui_;
};

}  // namespace engine::testing
