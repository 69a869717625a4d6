/*
 * Moves a content rectangle under a view rectangle by drag, normalized position or linked
 * scrollbar, and reports the resulting position. The measuring goes through Bounds, which puts
 * both rectangles in the view's local space; shifts found there are converted to the content's
 * parent space before they reach the anchored position. A drag is computed from the pointer and
 * content positions stored when it began. LateUpdate ends the frame's work: it pulls the content
 * back if needed, then refreshes the scrollbars, then notifies listeners, so both see the
 * corrected position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

void ScrollRect::Reflect(Reflector<ScrollRect>& r) {
  r.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
}

namespace {

float Comp(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

// Measures the content by the upright box around its four world corners, so a rotated content
// counts with all it covers. Returns false and leaves both boxes untouched when the view, the
// content or one of their scene objects is missing.
bool ScrollRect::Bounds(Box& view, Box& box) const {
  RectTransform* vr = ViewRect();
  RectTransform* c = content.Get();
  if (!vr || !c || !vr->sceneObject() || !c->sceneObject()) return false;
  Rect r = vr->rect();
  view = {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  SceneObject* vo = vr->sceneObject();
  Vec2 p = vo->InverseTransformPoint(corners[0]).xy();
  box = {p, p};
  for (int i = 1; i < 4; ++i) {
    Vec2 q = vo->InverseTransformPoint(corners[i]).xy();
    box.min = {std::min(box.min.x, q.x), std::min(box.min.y, q.y)};
    box.max = {std::max(box.max.x, q.x), std::max(box.max.y, q.y)};
  }
  // A content smaller than the view counts as the view's size around its pivot.
  Vec2 size = box.size(), center = (box.min + box.max) * 0.5f;
  Vec2 excess = view.size() - size;
  Vec2 pivot = c->pivot();
  // The box grows away from the pivot. With a view 100 wide and a content from 0 to 60 with pivot
  // x 0, the excess is 40, the centre moves from 30 to 50 and the box becomes 0 to 100.
  if (excess.x > 0) {
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = view.size().x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = view.size().y;
  }
  box.min = center - size * 0.5f;
  box.max = center + size * 0.5f;
  return true;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Box view, box;
  if (!Bounds(view, box)) return offset;
  Vec2 mn = box.min + delta, mx = box.max + delta;
  constexpr float kEps = 0.001f;
  if (horizontal) {
    // With a view from 0 to 100 and a moved box from 10 to 210 the offset is -10. Bounds has
    // widened the box to at least the view's size, so closing a gap on one side does not open one
    // on the other.
    if (mn.x > view.min.x + kEps) {
      offset.x = view.min.x - mn.x;
    } else if (mx.x < view.max.x - kEps) {
      offset.x = view.max.x - mx.x;
    }
  }
  if (vertical) {
    if (mx.y < view.max.y - kEps) {
      offset.y = view.max.y - mx.y;
    } else if (mn.y > view.min.y + kEps) {
      offset.y = view.min.y - mn.y;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  // A disabled axis keeps its current coordinate, so callers can pass a position for both axes.
  if (!horizontal) anchored.x = cur.x;
  if (!vertical) anchored.y = cur.y;
  if (anchored != cur) c->SetAnchoredPosition(anchored);
}

// The content's anchored position is measured in its parent's space; the
// bounds are in the view's. They are the same when the content is a child
// of the view (the usual set-up); otherwise deltas go through the world.
static Vec2 ViewToContentParent(RectTransform* view, RectTransform* c, Vec2 d) {
  SceneObject* vo = view->sceneObject();
  SceneObject* parent = c->sceneObject()->parent();
  if (!parent || parent == vo) return d;
  // Mapping the origin as well as d and subtracting cancels the translation, which must not be
  // applied to a displacement.
  Vec3 a = vo->TransformPoint({0, 0, 0}), b = vo->TransformPoint({d.x, d.y, 0});
  return (parent->InverseTransformPoint(b) - parent->InverseTransformPoint(a)).xy();
}

float ScrollRect::AxisNormalized(int axis) const {
  Box view, box;
  if (!Bounds(view, box)) return 0;
  float cs = Comp(box.size(), axis), vs = Comp(view.size(), axis);
  float vmin = Comp(view.min, axis), cmin = Comp(box.min, axis);
  // Without a hidden length there is nothing to divide by, so the result is just 1 or 0, depending
  // on whether the content's low edge lies below the view's.
  if (cs <= vs + 1e-4f) return vmin > cmin + 1e-4f ? 1.0f : 0.0f;
  // A view from 0 to 100 over a content from -150 to 150 gives 150 / 200 = 0.75. The result is not
  // clamped, so a content beyond its ends yields values outside 0 to 1.
  return (vmin - cmin) / (cs - vs);
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
  Box view, box;
  RectTransform* c = content.Get();
  if (!c || !Bounds(view, box)) return;
  float hidden = Comp(box.size(), axis) - Comp(view.size(), axis);
  // The inverse of AxisNormalized: with the view's minimum at 0, 200 units hidden and a value of
  // 0.75, the content's minimum belongs at -150.
  float wantMin = Comp(view.min, axis) - value * hidden;
  float d = wantMin - Comp(box.min, axis);
  if (std::fabs(d) <= 0.01f) return;
  Vec2 delta = axis == 0 ? Vec2{d, 0} : Vec2{0, d};
  Vec2 ap = c->anchoredPosition() + ViewToContentParent(ViewRect(), c, delta);
  c->SetAnchoredPosition(ap);
}

Vec2 ScrollRect::normalizedPosition() {
  return {AxisNormalized(0), AxisNormalized(1)};
}
void ScrollRect::SetNormalizedPosition(Vec2 p) {
  // The axes are applied in turn, so the second call measures the box after the first has moved
  // it.
  SetAxisNormalized(0, p.x);
  SetAxisNormalized(1, p.y);
}
float ScrollRect::horizontalNormalizedPosition() {
  return AxisNormalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetAxisNormalized(0, v);
}
float ScrollRect::verticalNormalizedPosition() {
  return AxisNormalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetAxisNormalized(1, v);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (!isActiveAndEnabled() || !view || !c) return;
  if (e.button != PointerEventData::InputButton::Left) return;
  // dragging_ is still false here, so a drag whose start cannot be mapped into the view never
  // begins and OnDrag ignores it.
  if (!view->ScreenPointToLocalPoint(e.position, pointerStart_)) return;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (!dragging_ || !isActiveAndEnabled() || !view || !c) return;
  Vec2 local;
  if (!view->ScreenPointToLocalPoint(e.position, local)) return;
  Vec2 delta = ViewToContentParent(view, c, local - pointerStart_);
  // Based on the whole travel since the drag began. After the pointer overshoots a clamped end,
  // the content stays there until the pointer has come back over the overshoot.
  Vec2 want = contentStart_ + delta;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) want.x = cur.x;
  if (!vertical) want.y = cur.y;
  // Clamp in the view's space: how far would the content stick out?
  Vec2 move = want - cur;
  Vec2 offset = CalculateOffset(move);
  SetContentPosition(want + ViewToContentParent(view, c, offset));
  UpdateScrollbars();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnEnable() {
  lastNormalized_ = normalizedPosition();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  // The listeners capture this, so they must go. Clearing the links afterwards lets the next
  // UpdateScrollbars attach them again.
  if (Scrollbar* b = hLinked_.Get()) b->onValueChanged.RemoveListener(hToken_);
  if (Scrollbar* b = vLinked_.Get()) b->onValueChanged.RemoveListener(vToken_);
  hLinked_ = nullptr;
  vLinked_ = nullptr;
}

void ScrollRect::UpdateScrollbars() {
  // (Re)link the scrollbars when they were set or changed.
  if (hLinked_.Get() != horizontalScrollbar.Get()) {
    // The old bar must lose its listener before hToken_ is overwritten, because the token is what
    // identifies that listener.
    if (Scrollbar* b = hLinked_.Get()) b->onValueChanged.RemoveListener(hToken_);
    hLinked_ = horizontalScrollbar;
    if (Scrollbar* b = hLinked_.Get()) {
      hToken_ = b->onValueChanged.AddListener([this](float v) {
        // Ignores callbacks raised while UpdateScrollbars itself writes the bar, which would
        // otherwise feed the shown value back as a scroll.
        if (!updatingBars_) SetHorizontalNormalizedPosition(v);
      });
    }
  }
  if (vLinked_.Get() != verticalScrollbar.Get()) {
    if (Scrollbar* b = vLinked_.Get()) b->onValueChanged.RemoveListener(vToken_);
    vLinked_ = verticalScrollbar;
    if (Scrollbar* b = vLinked_.Get()) {
      vToken_ = b->onValueChanged.AddListener([this](float v) {
        if (!updatingBars_) SetVerticalNormalizedPosition(v);
      });
    }
  }
  Box view, box;
  if (!Bounds(view, box)) return;
  updatingBars_ = true;
  if (Scrollbar* b = hLinked_.Get()) {
    float cs = box.size().x;
    // The bar's size is the visible share: a view of 100 over a content of 400 gives 0.25.
    b->SetSize(cs > 0 ? Mathf::Clamp01(view.size().x / cs) : 1);
    b->SetValueWithoutNotify(AxisNormalized(0));
  }
  if (Scrollbar* b = vLinked_.Get()) {
    float cs = box.size().y;
    b->SetSize(cs > 0 ? Mathf::Clamp01(view.size().y / cs) : 1);
    b->SetValueWithoutNotify(AxisNormalized(1));
  }
  updatingBars_ = false;
}

void ScrollRect::Notify() {
  Vec2 n = normalizedPosition();
  // OnEnable seeds lastNormalized_, so enabling alone does not raise an event.
  if (n == lastNormalized_) return;
  lastNormalized_ = n;
  onValueChanged.Invoke(n);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!dragging_ && movementType != MovementType::Unrestricted) {
    Vec2 offset = CalculateOffset({0, 0});
    if (offset.sqrMagnitude() > 1e-8f) {
      SetContentPosition(c->anchoredPosition() + ViewToContentParent(ViewRect(), c, offset));
    }
  }
  UpdateScrollbars();
  Notify();
}

}  // namespace engine
