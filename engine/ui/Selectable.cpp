/*
 * Turns pointer events into pressed and hover flags, and the pressed flag together with the
 * interactable state into a tint on a graphic. The handlers only store state; RefreshTint reads it
 * later. Button adds click listeners on top.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::Reflect(Reflector<Selectable>& r) {
  r.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::isSelected() const {
  EventSystem* es = EventSystem::current();
  return es && sceneObject() && es->currentSelectedGameObject() == sceneObject();
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::RefreshTint() {
  Graphic* g = Target();
  if (!g) return;
  // Not being interactable outranks the press, so a control switched off while held down shows
  // disabledColor.
  Color c = !IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
  g->SetStateTint(c);
}

// The tint follows the pressed state at the next layout.
void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
  WatchedWrites::Note();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared without asking IsInteractable, so a control switched off during a press does not stay
  // pressed.
  pressed_ = false;
  WatchedWrites::Note();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  inside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
  inside_ = false;
}

void Selectable::OnDisable() {
  pressed_ = false;
  inside_ = false;
  // WatchFrame skips disabled controls, so the last state tint would stay on the graphic without
  // this reset.
  if (Graphic* g = Target()) g->SetStateTint(Color::white());
}

void Button::Reflect(Reflector<Button>& r) {
  r.Base<Selectable>().Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
