#include "engine/ui/EndlessScroll.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

struct Span {
  float bottom, top;
};

Span WorldSpan(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  float lo = c[0].y, hi = c[0].y;
  for (const Vec3& p : c) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  return {lo, hi};
}

}  // namespace

void SetContentLayout(RectTransform* content, bool on) {
  if (content == nullptr) return;
  SceneObject* o = content->sceneObject();
  if (auto* grid = o->GetComponent<GridLayoutGroup>()) grid->SetEnabled(on);
  if (auto* fitter = o->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(on);
}

RectTransform* EndlessScroll::Content() const {
  auto* scroll = GetComponent<ScrollRect>();
  return scroll != nullptr ? scroll->content.Get() : nullptr;
}

void EndlessScroll::OnEnable() {
  frozen_ = false;
  hasLast_ = false;
}

void EndlessScroll::Freeze() {
  RectTransform* content = Content();
  if (content == nullptr) return;
  // Entries made this frame have not been placed yet.
  if (UiSystem* ui = UiSystem::current()) ui->Layout();
  SetContentLayout(content, false);
  std::vector<RectTransform*> kids;
  LayoutGroup::LayoutChildren(content->sceneObject(), kids);
  pitch_ = 0;
  if (kids.size() >= 2) {
    pitch_ = std::fabs(kids[0]->sceneObject()->localPosition().y -
                       kids[1]->sceneObject()->localPosition().y);
  }
  if (pitch_ <= 0 && !kids.empty()) pitch_ = kids[0]->size().y;
  frozen_ = true;
}

void EndlessScroll::LateUpdate() {
  if (!frozen_) Freeze();
  RectTransform* content = Content();
  auto* scroll = GetComponent<ScrollRect>();
  if (content == nullptr || scroll == nullptr || pitch_ <= 0) return;
  RectTransform* view = scroll->viewport ? scroll->viewport.Get() : RectTransform::Of(sceneObject());
  if (view == nullptr) return;
  // Only the end the list moves away from gives up entries (a list longer
  // than the view always has some beyond its other end), and going down
  // only once a gap opens above the first entry.
  const float y = content->sceneObject()->position().y;
  const float moved = hasLast_ ? y - lastY_ : 0.0f;
  lastY_ = y;
  hasLast_ = true;
  if (moved == 0.0f) return;
  const Span v = WorldSpan(*view);
  std::vector<RectTransform*> kids;
  LayoutGroup::LayoutChildren(content->sceneObject(), kids);
  const int n = static_cast<int>(kids.size());
  if (n < 2) return;
  // A fast move may carry several entries out at once; each pass moves one.
  for (int pass = 0; pass < 8 * n; ++pass) {
    LayoutGroup::LayoutChildren(content->sceneObject(), kids);
    RectTransform* first = kids.front();
    RectTransform* last = kids.back();
    if (moved > 0 && WorldSpan(*first).bottom > v.top) {
      Vec3 p = first->sceneObject()->localPosition();
      p.y = last->sceneObject()->localPosition().y - pitch_;
      first->sceneObject()->SetLocalPosition(p);
      first->sceneObject()->SetAsLastSibling();
    } else if (moved < 0 && WorldSpan(*last).top < v.bottom && WorldSpan(*first).top < v.top) {
      Vec3 p = last->sceneObject()->localPosition();
      p.y = first->sceneObject()->localPosition().y + pitch_;
      last->sceneObject()->SetLocalPosition(p);
      last->sceneObject()->SetAsFirstSibling();
    } else {
      break;
    }
    ++wraps_;
  }
}

}  // namespace engine
