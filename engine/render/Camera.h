#pragma once
// Camera: an orthographic 2D camera on a scene object (position z is
// usually -10). Screen: the size of the window or headless target in pixels.
//
// Coordinate conventions:
//   world     units; 100 pixels of a sprite make one unit
//   viewport  0..1 from the bottom-left corner of the screen
//   screen    pixels from the bottom-left corner, y up (pointer positions of
//             engine/input use the same convention)
//   The DrawList (Draw.h) uses pixels from the top-left corner, y down;
//   ScreenToDrawPoint converts.
//
//   Camera* cam = Camera::main();        // enabled camera tagged "MainCamera"
//   Vec3 w = cam->ScreenToWorldPoint(Vec3(px, py, 0));
//   cam->orthographicSize = 5;           // half the visible height in units

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);  // the backend (or a test) sets it
  static Vec2 ScreenToDrawPoint(Vec2 screen) { return {screen.x, height() - screen.y}; }
  static Vec2 DrawToScreenPoint(Vec2 draw) { return {draw.x, height() - draw.y}; }
};

class Camera : public Component {
 public:
  static void Reflect(Reflector<Camera>& r);

  // The enabled camera on the active object tagged "MainCamera", or null.
  static Camera* main();

  float orthographicSize = 5.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int depth = 0;

  // Width / height of the screen unless an aspect was set explicitly.
  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0; }

  // Half extents of the visible area in world units.
  Vec2 HalfExtents() const;

  Vec3 ViewportToWorldPoint(Vec3 viewport) const;  // z: distance in front of the camera
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::LiveList<Camera>;
  float aspectOverride_ = 0;
  int32_t liveSlot_ = -1;
};

// The camera position p, moved so that the orthographic view of `cam`
// (half height orthographicSize, half width that times the aspect) stays
// inside the world box [minX, maxX] x [minY, maxY]. On each axis a view past
// the low edge is moved up to it, else one past the high edge down to it:
// for a box smaller than the view the low edge stays in view.
Vec3 KeepViewInside(const Camera& cam, Vec3 p, float minX, float maxX, float minY, float maxY);
// The same for a view of the given half width and half height.
Vec3 KeepViewInside(Vec3 p, float halfWidth, float halfHeight, float minX, float maxX, float minY, float maxY);

// Registers Camera only; engine::RegisterRender (Register.h) adds every render type.
void RegisterCamera(Registry& registry);

}  // namespace engine
