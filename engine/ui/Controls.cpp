/*
 * Turns clicks, presses and drags into the state of toggles, sliders and scrollbars, and shows
 * that state through a graphic or rect anchors. Value setters end in a private Set, which limits
 * or arbitrates the request, stores it, updates the visuals and then fires the control's change
 * event. Toggles in a group act as a set: turning one on makes the group turn the others off.
 * Slider and scrollbar place their parts as fractions of the parent rect, and pointer positions
 * are converted back into the same fractions.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace engine {

// ---- Toggle -------------------------------------------------------------------

void Toggle::Reflect(Reflector<Toggle>& r) {
  // registeredIn_ is not reflected: it is run-time bookkeeping that OnEnable rebuilds from group_.
  r.Base<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group_)
      .Field("onValueChanged", &Toggle::onValueChanged);
}

// group_ is the wanted group, registeredIn_ the one whose list holds this toggle; they can differ
// while the toggle is disabled. The old group is therefore left through registeredIn_, and a
// disabled toggle only stores the new one until OnEnable registers it.
void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = registeredIn_.Get()) old->Unregister(this);
  registeredIn_ = nullptr;
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->Register(this);
    registeredIn_ = g;
    if (isOn_) g->NotifyToggleOn(this, true);
  }
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.Get()) {
    g->Register(this);
    registeredIn_ = g;
  }
  UpdateGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = registeredIn_.Get()) g->Unregister(this);
  registeredIn_ = nullptr;
}

void Toggle::Start() {
  // A group keeps one toggle on: the first that is on wins.
  if (ToggleGroup* g = registeredIn_.Get(); g && isOn_) g->NotifyToggleOn(this, false);
}

void Toggle::Set(bool on, bool notify) {
  bool before = isOn_;
  isOn_ = on;
  ToggleGroup* g = registeredIn_.Get();
  if (g && isActiveAndEnabled()) {
    // isOn_ already holds the request, so AnyTogglesOn does not count this toggle when it is being
    // turned off. Clicking the single lit toggle without allowSwitchOff finds none on and sets it
    // back to true; before is also true, so no event fires.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  UpdateGraphic();
  if (before != isOn_ && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::Reflect(Reflector<ToggleGroup>& r) {
  r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Register(Toggle* t) {
  for (const auto& x : toggles_) {
    if (x.Get() == t) return;
  }
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also drops references whose toggle is gone.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [t](const Ref<Toggle>& x) { return !x || x.Get() == t; }),
                 toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
  for (const auto& t : toggles_) {
    if (t && t->isOn_) return true;
  }
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_) {
    if (t && t->isOn_) out.push_back(t.Get());
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  // With allowSwitchOff false, Set would turn the last toggle straight back on; the group's own
  // setting returns after the loop.
  allowSwitchOff = true;
  std::vector<Ref<Toggle>> copy = toggles_;
  for (auto& t : copy) {
    if (t) t->Set(false, notify);
  }
  allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // Works on a copy because a listener may enable, disable or regroup toggles, which changes
  // toggles_ during the loop.
  std::vector<Ref<Toggle>> copy = toggles_;
  for (auto& t : copy) {
    Toggle* x = t.Get();
    if (!x || x == on || !x->isOn_) continue;
    x->isOn_ = false;
    x->UpdateGraphic();
    if (notify) x->onValueChanged.Invoke(false);
  }
}

// ---- shared helpers -------------------------------------------------------------

namespace {

float Axis(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

void SetAxis(Vec2& v, int axis, float value) {
  if (axis == 0) {
    v.x = value;
  } else {
    v.y = value;
  }
}

RectTransform* ParentRect(RectTransform* rt) {
  SceneObject* o = rt ? rt->sceneObject() : nullptr;
  return o && o->parent() ? RectTransform::Of(o->parent()) : nullptr;
}

}  // namespace

// ---- Slider -------------------------------------------------------------------

void Slider::Reflect(Reflector<Slider>& r) {
  r.Base<Selectable>()
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);
  return v;
}

float Slider::value() const {
  return Clamp(value_);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float n) {
  SetValue(Mathf::Lerp(minValue, maxValue, n));
}

void Slider::Set(float v, bool notify) {
  float nv = Clamp(v);
  // Compared after clamping, so asking for 1.5 on a 0 to 1 slider that already stores 1 fires
  // nothing.
  bool changed = nv != value_;
  value_ = nv;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(nv);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int ax = axis();
  if (RectTransform* fill = fillRect.Get()) {
    Image* img = fill->GetComponent<Image>();
    if (img && img->type == Image::Type::Filled) {
      img->fillAmount = n;
    } else {
      Vec2 mn{0, 0}, mx{1, 1};
      if (reversed()) {
        // Reversed, the fill grows from the far end: n = 0.25 covers 0.75 to 1.
        SetAxis(mn, ax, 1 - n);
      } else {
        SetAxis(mx, ax, n);
      }
      // Runs every LateUpdate, so anchors are written only when they differ.
      if (fill->anchorMin() != mn || fill->anchorMax() != mx) fill->SetAnchors(mn, mx);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 mn{0, 0}, mx{1, 1};
    float at = reversed() ? 1 - n : n;
    SetAxis(mn, ax, at);
    SetAxis(mx, ax, at);
    if (handle->anchorMin() != mn || handle->anchorMax() != mx) handle->SetAnchors(mn, mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The area is the rect the anchors are fractions of, hence the parent of the handle, else of the
  // fill; the slider's own rect is the last resort.
  RectTransform* area = ParentRect(handleRect.Get());
  if (!area) area = ParentRect(fillRect.Get());
  if (!area) area = GetComponent<RectTransform>();
  Vec2 local;
  if (!area || !area->ScreenPointToLocalPoint(e.position, local)) return;
  Rect r = area->rect();
  int ax = axis();
  float length = ax == 0 ? r.w : r.h;
  if (length <= 0) return;
  // Measured from the area's low edge: with no offset, a local x of 30 in a rect with x = -50 and
  // w = 200 gives 80, so n = 0.4, or 0.6 when reversed.
  float pos = Axis(local - offset_, ax) - (ax == 0 ? r.x : r.y);
  float n = Mathf::Clamp01(pos / length);
  SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Cleared first so that a press off the handle, which jumps straight to the pointer, carries no
  // offset from an earlier grab.
  offset_ = {};
  RectTransform* handle = handleRect.Get();
  Vec2 local;
  if (handle && handle->ContainsScreenPoint(e.position) &&
      handle->ScreenPointToLocalPoint(e.position, local)) {
    offset_ = local;  // grabbing the handle keeps it under the pointer
  } else {
    UpdateDrag(e);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e);
}

// ---- Scrollbar ----------------------------------------------------------------

void Scrollbar::Reflect(Reflector<Scrollbar>& r) {
  r.Base<Selectable>()
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size_)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
}

float Scrollbar::value() const {
  float v = Mathf::Clamp01(value_);
  // Steps include both ends, so 5 steps make 4 intervals: 0.3 becomes round(1.2) / 4 = 0.25.
  if (numberOfSteps > 1)
    v = Mathf::Round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  return v;
}

void Scrollbar::SetSize(float s) {
  size_ = Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  // Both readings are stepped, so a move within one step is stored in value_ without firing the
  // event.
  float before = value();
  value_ = Mathf::Clamp01(v);
  float now = value();
  UpdateVisuals();
  if (notify && now != before) onValueChanged.Invoke(now);
}

RectTransform* Scrollbar::Container() const {
  return ParentRect(handleRect.Get());
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  float v = value(), s = Mathf::Clamp01(size_);
  // The handle slides over the share of the track it does not cover: v = 0.5 and s = 0.2 give 0.4
  // to 0.6, and v = 1 ends at 1.
  float lo = v * (1 - s), hi = lo + s;
  // Mirrors the span, so 0 to 0.2 becomes 0.8 to 1.
  if (reversed()) {
    float t = lo;
    lo = 1 - hi;
    hi = 1 - t;
  }
  Vec2 mn{0, 0}, mx{1, 1};
  SetAxis(mn, axis(), lo);
  SetAxis(mx, axis(), hi);
  if (handle->anchorMin() != mn || handle->anchorMax() != mx) handle->SetAnchors(mn, mx);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // Stays false unless the press lands on the handle, so OnBeginDrag and OnDrag ignore drags that
  // start on the track.
  handleDrag_ = false;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  RectTransform* handle = handleRect.Get();
  RectTransform* area = Container();
  if (!handle || !area) return;
  if (handle->ContainsScreenPoint(e.position)) {
    handleDrag_ = true;  // the drag takes it from here
    return;
  }
  // A press on the track moves one page towards the pointer.
  Vec2 inArea;
  if (!area->ScreenPointToLocalPoint(e.position, inArea)) return;
  Vec3 corners[4];
  handle->GetWorldCorners(corners);
  // Opposite corners average to the centre, brought into the area's space so that it compares with
  // inArea.
  Vec2 handleCenter =
      area->sceneObject()->InverseTransformPoint((corners[0] + corners[2]) * 0.5f).xy();
  bool towardsEnd = Axis(inArea, axis()) > Axis(handleCenter, axis());
  if (reversed()) towardsEnd = !towardsEnd;
  float page = size_ > 0 ? size_ : 0.1f;
  SetValue(value() + (towardsEnd ? page : -page));
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable() || !handleDrag_) return;
  RectTransform* handle = handleRect.Get();
  Vec2 local;
  if (handle && handle->ScreenPointToLocalPoint(e.pressPosition, local)) {
    Rect r = handle->rect();
    // Distance from the handle's centre to the press, whatever the pivot; pressPosition is used
    // because the pointer has already moved on.
    offset_ = local - Vec2{r.x + r.w / 2, r.y + r.h / 2};
  }
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable() || !handleDrag_) return;
  RectTransform* area = Container();
  RectTransform* handle = handleRect.Get();
  Vec2 local;
  if (!area || !handle || !area->ScreenPointToLocalPoint(e.position, local)) return;
  Rect r = area->rect();
  int ax = axis();
  float length = ax == 0 ? r.w : r.h;
  float travel = length * (1 - Mathf::Clamp01(size_));
  if (travel <= 0) return;
  float handleLength = length * Mathf::Clamp01(size_);
  // Finds where the handle's low edge should be. With length 200 and size 0.2, travel is 160 and
  // the handle 40 long; a pointer 100 along the track, holding the handle by its centre, gives
  // start 80 and v = 0.5.
  float start = Axis(local - offset_, ax) - (ax == 0 ? r.x : r.y) - handleLength / 2;
  float v = Mathf::Clamp01(start / travel);
  SetValue(reversed() ? 1 - v : v);
}

}  // namespace engine
