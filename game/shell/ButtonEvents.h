#pragma once
// Buttons with press feedback.
//
// ButtonEvents: separate click, hold and release events. A press shorter
// than holdTime gives OnClick then OnRelease on release; a longer one gives
// OnHold once, in the frame its timer reaches holdTime, and OnRelease on
// release, never OnClick. The image (its own, when none is set) is tinted
// pressedColor while pressed; without an image the events still fire.
//
// ButtonSpriteRender: a world sprite button darkened while pressed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ButtonEvents : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
 public:
  static void Reflect(engine::Reflector<ButtonEvents>& r);

  engine::Event<> OnClick;
  engine::Event<> OnHold;
  engine::Event<> OnRelease;
  float holdTime = 0.5f;
  bool isHolding = false;
  float holdTimer = 0;
  engine::Ref<engine::Image> buttonImage;
  engine::Color normalColor{1, 1, 1, 1};
  engine::Color pressedColor{0.5f, 0.5f, 0.5f, 1};

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Tint(engine::Color c);
};

class ButtonSpriteRender : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
 public:
  static void Reflect(engine::Reflector<ButtonSpriteRender>& r);

  static constexpr engine::Color kPressed{0.7169812f, 0.7169812f, 0.7169812f, 1};
  static constexpr engine::Color kNormal{1, 1, 1, 1};

  engine::Ref<engine::SpriteRenderer> spriteButton;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
};

}  // namespace game
