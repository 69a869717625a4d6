/*
 * Colours a pressed button and splits a press into click or hold, then release. Pointer down
 * starts a timer, the frame update advances it until the hold is reported, and pointer up compares
 * it with holdTime to decide on a click. The sprite button only swaps colours.
 */
#include "game/shell/ButtonEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

void ButtonEvents::Reflect(engine::Reflector<ButtonEvents>& r) {
  r.Field("OnClick", &ButtonEvents::OnClick)
      .Field("OnHold", &ButtonEvents::OnHold)
      .Field("OnRelease", &ButtonEvents::OnRelease)
      .Field("holdTime", &ButtonEvents::holdTime)
      .Field("isHolding", &ButtonEvents::isHolding)
      .Field("holdTimer", &ButtonEvents::holdTimer)
      .Field("buttonImage", &ButtonEvents::buttonImage)
      .Field("normalColor", &ButtonEvents::normalColor)
      .Field("pressedColor", &ButtonEvents::pressedColor);
}

void ButtonEvents::Start() {
  if (!buttonImage) buttonImage = GetComponent<engine::Image>();
  Tint(normalColor);
}

void ButtonEvents::Tint(engine::Color c) {
  if (engine::Image* image = buttonImage.Get()) image->color = c;
}

void ButtonEvents::OnPointerDown(engine::PointerEventData&) {
  Tint(pressedColor);
  isHolding = true;
  holdTimer = 0;
}

void ButtonEvents::Update() {
  if (!isHolding) return;
  holdTimer += engine::Time::deltaTime();
  if (holdTimer >= holdTime) {
    // Cleared before the event, which freezes the timer at or above holdTime. With holdTime 0.5
    // and frames of 0.2 s it reads 0.2, 0.4, 0.6, so OnHold fires on the third frame.
    isHolding = false;
    OnHold.Invoke();
  }
}

void ButtonEvents::OnPointerUp(engine::PointerEventData&) {
  Tint(normalColor);
  // Needs the timer of this press, so it must come before the reset below.
  if (holdTimer < holdTime) OnClick.Invoke();
  OnRelease.Invoke();
  isHolding = false;
  holdTimer = 0;
}

void ButtonSpriteRender::Reflect(engine::Reflector<ButtonSpriteRender>& r) {
  r.Field("spriteButton", &ButtonSpriteRender::spriteButton);
}

void ButtonSpriteRender::OnPointerDown(engine::PointerEventData&) {
  if (engine::SpriteRenderer* s = spriteButton.Get()) s->color = kPressed;
}

void ButtonSpriteRender::OnPointerUp(engine::PointerEventData&) {
  if (engine::SpriteRenderer* s = spriteButton.Get()) s->color = kNormal;
}

}  // namespace game
