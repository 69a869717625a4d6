#pragma once
// ScrollRect: a scroll view. Dragging inside it moves `content` (usually a
// child of `viewport`, which carries a Mask so the content is clipped to
// it) along the enabled axes. With movementType Clamped (or Elastic, which
// behaves the same here) the content never leaves the viewport's edges: a
// drag stops at the end, and a content that is moved or resized otherwise
// is brought back every LateUpdate; Unrestricted lets it go anywhere.
//
//   scroll->verticalNormalizedPosition();      // 1 at the top, 0 at the bottom
//   scroll->SetVerticalNormalizedPosition(1);  // back to the top
//   scroll->normalizedPosition();              // both axes (x: 0 at the left)
//   scroll->onValueChanged.AddListener([](Vec2 pos) { ... });
//
// Linked scrollbars show the position and the visible share, and move the
// content when dragged. A button inside the content still gets its click
// when the pointer is released without a drag; a drag that starts on it
// scrolls instead and cancels the click.

#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  static void Reflect(Reflector<ScrollRect>& r);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Event<Vec2> onValueChanged;

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v);
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override {}
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Box {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  RectTransform* ViewRect() const;
  bool Bounds(Box& view, Box& contentBox) const;
  // How far the content must move so it covers the view after moving by delta.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 anchored);
  void SetAxisNormalized(int axis, float value);
  float AxisNormalized(int axis) const;
  void UpdateScrollbars();
  void Notify();

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 lastNormalized_{-1, -1};
  ListenerToken hToken_, vToken_;
  Ref<Scrollbar> hLinked_, vLinked_;
  bool updatingBars_ = false;
};

}  // namespace engine
