#pragma once
// Selectable: the base of the controls (Button, Toggle, Slider, Scrollbar,
// InputField). A press on a control selects it (EventSystem); a control that
// is not interactable is not selected and ignores the pointer, but still
// blocks what lies under it.
//
//   button->interactable = false;       // shown tinted with disabledColor
//
// The target graphic (by default the Image on the same object) is tinted by
// the state: normalColor, pressedColor while pressed, disabledColor when not
// interactable.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public FieldWatch {
 public:
  // The tint follows the state every layout; nothing here moves a rect.
  void WatchFrame() override {
    if (isActiveAndEnabled()) RefreshTint();
  }
  std::uint64_t FieldDigest() const override { return 0; }
  static void Reflect(Reflector<Selectable>& r);

  Watched<bool> interactable{true};
  Watched<Ref<Graphic>> targetGraphic;
  Watched<Color> normalColor{Color::white()};
  Watched<Color> pressedColor{Color{0.784f, 0.784f, 0.784f, 1}};
  Watched<Color> disabledColor{Color{0.784f, 0.784f, 0.784f, 0.5f}};

  virtual bool IsInteractable() const { return interactable; }
  bool isPressed() const { return pressed_; }
  bool isPointerInside() const { return inside_; }
  bool isSelected() const;

  // Applies the state tint to the target graphic (run by the layout pass).
  void RefreshTint();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect() override {}
  void OnDeselect() override {}

 protected:
  void OnDisable() override;
  Graphic* Target() const;

  bool pressed_ = false;
  bool inside_ = false;
};

// Runs onClick when clicked (pressed and released over it) while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  static void Reflect(Reflector<Button>& r);

  Event<> onClick;

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
