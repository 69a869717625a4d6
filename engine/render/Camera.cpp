/*
 * Keeps the screen size in process-wide atomics and converts points between screen, viewport and
 * world space for orthographic cameras. Viewport space is the middle step: the screen conversions
 * scale by the pixel size, the world ones by the camera's position and half extents. A camera is
 * listed in the RenderWorld from OnEnable to OnDisable, and Camera::main() searches that list.
 */
#include "engine/render/Camera.h"

#include <atomic>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {
std::atomic<int> g_width{1920};
std::atomic<int> g_height{1080};
}  // namespace

int Screen::width() {
  return g_width.load();
}
int Screen::height() {
  return g_height.load();
}
void Screen::SetSize(int width, int height) {
  // At least one pixel per axis, so the divisions in aspect() and ScreenToViewportPoint never meet
  // a zero size.
  g_width.store(width > 0 ? width : 1);
  g_height.store(height > 0 ? height : 1);
}

void Camera::Reflect(Reflector<Camera>& r) {
  r.Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
}

Camera* Camera::main() {
  RenderWorld* w = RenderWorld::Find();
  if (!w) return nullptr;
  // With several matches the first in list order wins; depth plays no part.
  for (Camera* c : w->cameras().items()) {
    if (c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

void Camera::OnEnable() {
  RenderWorld::Get().cameras().Add(this);
}

void Camera::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->cameras().Remove(this);
}

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vec2 Camera::HalfExtents() const {
  return {orthographicSize * aspect(), orthographicSize};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Vec3 c = sceneObject()->position();
  Vec2 h = HalfExtents();
  // Maps 0..1 to -1..1 around the camera: with a half width of 8, v.x = 0.75 lands 4 units right
  // of it.
  return {c.x + (v.x * 2 - 1) * h.x, c.y + (v.y * 2 - 1) * h.y, c.z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  // Inverse of ViewportToWorldPoint; it divides by the half extents, so orthographicSize must not
  // be zero.
  Vec3 c = sceneObject()->position();
  Vec2 h = HalfExtents();
  return {((w.x - c.x) / h.x + 1) * 0.5f, ((w.y - c.y) / h.y + 1) * 0.5f, w.z - c.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()),
          s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()),
          v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  return ViewportToScreenPoint(WorldToViewportPoint(w));
}

void RegisterCamera(Registry& registry) {
  registry.Add<Camera>("Camera");
}

Vec3 KeepViewInside(const Camera& cam, Vec3 p, float minX, float maxX, float minY, float maxY) {
  return KeepViewInside(p, cam.orthographicSize * cam.aspect(), cam.orthographicSize, minX, maxX, minY, maxY);
}

Vec3 KeepViewInside(Vec3 p, float w, float h, float minX, float maxX, float minY, float maxY) {
  // Not std::clamp: the bounds cross when the box is smaller than the view.
  if (p.x < minX + w) {
    p.x = minX + w;
  } else if (p.x > maxX - w) {
    p.x = maxX - w;
  }
  if (p.y < minY + h) {
    p.y = minY + h;
  } else if (p.y > maxY - h) {
    p.y = maxY - h;
  }
  return p;
}

}  // namespace engine
