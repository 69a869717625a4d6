/*
 * Keeps a process-wide list of enabled canvases, finds the root canvas of an object and fits root
 * screen canvases to the window. Enabling and disabling maintain the list and a change counter.
 * UpdatePlacement takes the rectangle size from scaleFactor and, depending on eventCamera, places
 * the canvas in pixel coordinates or on a plane in front of the camera. ScreenFromWorld makes the
 * same camera choice, so both agree on what a world position means.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Registered() {
  static std::vector<Ref<Canvas>> list;
  return list;
}
std::uint64_t g_registrations = 0;
}  // namespace

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("sortingLayerName", &Canvas::sortingLayerName)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  Registered().push_back(Ref<Canvas>(this));
  ++g_registrations;
}

std::uint64_t Canvas::registrations() { return g_registrations; }

void Canvas::OnDisable() {
  ++g_registrations;
  auto& l = Registered();
  l.erase(std::remove_if(l.begin(), l.end(),
                         [this](const Ref<Canvas>& c) { return !c || c.Get() == this; }),
          l.end());
}

std::vector<Canvas*> Canvas::EnabledCanvases() {
  auto& l = Registered();
  l.erase(std::remove_if(l.begin(), l.end(), [](const Ref<Canvas>& c) { return !c; }), l.end());
  std::vector<Canvas*> out;
  out.reserve(l.size());
  for (const auto& c : l) {
    // A listed canvas is checked again, so one that is not active and enabled at this moment is
    // left out.
    if (c->isActiveAndEnabled()) out.push_back(c.Get());
  }
  return out;
}

Canvas* Canvas::RootOf(const SceneObject* o) {
  Canvas* found = nullptr;
  for (; o; o = o->parent()) {
    Canvas* c = o->GetComponent<Canvas>();
    if (!c || !c->enabled()) continue;
    // Walking up, each enabled canvas replaces the one found before, except here: a world-space
    // canvas below a screen canvas ends the walk and stays the root.
    if (found && !found->isScreenSpace() && c->isScreenSpace()) break;
    found = c;
  }
  return found;
}

bool Canvas::isRootCanvas() const {
  return RootOf(sceneObject()) == this;
}

float Canvas::scaleFactor() const {
  if (!isScreenSpace()) return 1.0f;
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  // A reference side of 0 or less falls back to the screen's own, which makes that axis count as
  // factor 1.
  float rw = referenceResolution.x > 0 ? referenceResolution.x : sw;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : sh;
  float lw = std::log2(sw / rw), lh = std::log2(sh / rh);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blends in log space: factors 2 and 1 with an even match give 2^0.5, about 1.41, not 1.5.
  return std::exp2(lw + (lh - lw) * m);
}

Camera* Canvas::eventCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = worldCamera.Get(); c && c->isActiveAndEnabled()) return c;
  return Camera::main();
}

Affine2 Canvas::ScreenFromWorld() const {
  Camera* cam = eventCamera();
  if (!cam) return Affine2{};
  // Projects the origin and one unit step along x and y; the differences are the columns of the
  // map, which describes the plane z = 0.
  Vec3 o = cam->WorldToScreenPoint({0, 0, 0});
  Vec3 x = cam->WorldToScreenPoint({1, 0, 0});
  Vec3 y = cam->WorldToScreenPoint({0, 1, 0});
  Affine2 m;
  m.t = o.xy();
  m.a = (x - o).xy();
  m.b = (y - o).xy();
  return m;
}

void Canvas::UpdatePlacement() {
  if (!isScreenSpace() || !isRootCanvas()) return;
  SceneObject* o = sceneObject();
  RectTransform* rt = GetComponent<RectTransform>();
  if (!o || !rt) return;
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  float s = scaleFactor();
  Vec2 size{sw / s, sh / s};
  if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (rt->pivot() != Vec2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);

  Vec3 worldPos{sw * 0.5f, sh * 0.5f, 0};
  float worldScale = s;
  if (Camera* cam = eventCamera()) {
    Vec3 cp = cam->sceneObject()->position();
    worldPos = {cp.x, cp.y, cp.z + planeDistance};
    // The view is twice orthographicSize high, so this is world units per pixel times the scale:
    // size 5 on 1080 pixels gives 10 / 1080.
    worldScale = s * (2.0f * cam->orthographicSize / sh);
  }
  // The local scale is divided by the parent's so that the world scale comes out as wanted; a zero
  // parent scale skips the division.
  Vec3 ps = o->parent() ? o->parent()->lossyScale() : Vec3::one();
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  Vec3 local{div(worldScale, ps.x), div(worldScale, ps.y), div(1.0f, ps.z)};
  if (o->localScale() != local) o->SetLocalScale(local);
  if (o->position() != worldPos) o->SetPosition(worldPos);
  Quat r = o->rotation();
  if (r.x != 0 || r.y != 0 || r.z != 0) o->SetRotation(Quat::identity());
}

}  // namespace engine
