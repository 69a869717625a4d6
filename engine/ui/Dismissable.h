#pragma once
// Dismissable: a window the player can put away, by its close control or by
// the Escape key.
//
//   window->AddComponent<Dismissable>()->closeButton = closeX;
//   // in data: {"type": "Dismissable", "fields": {"closeButton": "@Panel/btnDong:Button"}}
//   // and the X's click: {"target": "@", "type": "Dismissable", "method": "Hide"}
//
// Hide() hides the window's object. Escape, once a frame, closes the topmost
// window in view that carries one: the one drawn last (its root canvas's
// sortingOrder, then hierarchy order). Closing presses its close button when
// it has one (the window's own way out runs, whatever it does; a close
// button hidden or not interactable keeps the window), else hides the
// window.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

class Button;

class Dismissable : public Component {
 public:
  static void Reflect(Reflector<Dismissable>& r);

  Ref<Button> closeButton;

  void Hide();
  // Presses the close button, or hides the window without one.
  void Close();

  // The topmost window in view that carries a Dismissable, or null.
  static Dismissable* Top();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace engine
