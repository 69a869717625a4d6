#pragma once
// Toggle (with ToggleGroup), Slider and Scrollbar.
//
//   toggle->SetIsOn(true);           // onValueChanged(true) when it changes
//   toggle->SetIsOnWithoutNotify(false);
//   toggle->isOn();                  // its graphic (the check mark) is shown while on
//   A click flips it. In a ToggleGroup, turning one on turns the others
//   off; without allowSwitchOff the one that is on stays on when clicked.
//
//   slider->SetValue(0.5f);          // clamped to min..max, rounded with wholeNumbers
//   slider->value(); slider->normalizedValue();
//   Pressing the slider moves the value to the pointer; dragging follows it.
//   The fill rect stretches to the value (or, when it carries a Filled image,
//   its fill amount follows), the handle sits at it.
//
//   scrollbar->SetValue(0.3f);       // 0..1; size is the handle's share of the track
//   Dragging the handle scrolls; pressing the track moves one page (size).
//
// These set their visuals when their value changes and every LateUpdate.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  static void Reflect(Reflector<Toggle>& r);

  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override { UpdateGraphic(); }

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void UpdateGraphic();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<ToggleGroup> registeredIn_;
};

class ToggleGroup : public Component {
 public:
  static void Reflect(Reflector<ToggleGroup>& r);

  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;  // those that are on
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyToggleOn(Toggle* on, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  static void Reflect(Reflector<Slider>& r);

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

  void UpdateVisuals();

 protected:
  void OnEnable() override { UpdateVisuals(); }
  void LateUpdate() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateDrag(const PointerEventData& e);
  int axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
  }
  bool reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }

  float value_ = 0;
  Vec2 offset_;  // where on the handle the press landed
};

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  static void Reflect(Reflector<Scrollbar>& r);

  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  int numberOfSteps = 0;  // 0 or 1: continuous
  Event<float> onValueChanged;

  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

  void UpdateVisuals();

 protected:
  void OnEnable() override { UpdateVisuals(); }
  void LateUpdate() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  RectTransform* Container() const;
  int axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
  }
  bool reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }

  float value_ = 0;
  float size_ = 0.2f;
  Vec2 offset_;
  bool handleDrag_ = false;
};

}  // namespace engine
