/*
 * Moves the camera over a map picture, by dragging or by following a target, and holds its view to
 * the picture's edges. TakeEdges has to succeed first: it stores the four edges and sets
 * hasEdges_, which Step, Follow and CenterOn test before moving anything. A drag, a centring and a
 * follow goal beyond the margins go through Clampcamera.
 */
#include "game/events/common/DraggableMap.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/net/debug.h"

namespace game {

using engine::Vec3;

void DraggableMap::TakeEdges() {
  engine::SceneObject* picture = config.picture ? config.picture() : nullptr;
  auto* renderer = picture != nullptr ? picture->GetComponent<engine::Renderer>() : nullptr;
  if (renderer == nullptr) {
    debug::LogWarning("DraggableMap: no map picture to take the edges from");
    return;
  }
  const engine::Bounds b = renderer->bounds();
  const Vec3 c = b.center, size = b.size();
  // The edges are a snapshot: centre x 2 and width 10 give -3 and 7, and a picture moved or
  // resized later needs another call.
  MapMinX = c.x - size.x / 2;
  MapMaxX = c.x + size.x / 2;
  mapMiny = c.y - size.y / 2;
  MapMaxY = c.y + size.y / 2;
  hasEdges_ = true;
}

Vec3 DraggableMap::Clampcamera(Vec3 p) const {
  const engine::Camera* c = cam.Get();
  if (c == nullptr || !hasEdges_) return p;
  return engine::KeepViewInside(*c, p, MapMinX, MapMaxX, mapMiny, MapMaxY);
}

Vec3 DraggableMap::FollowGoal(Vec3 target, float marginX, float marginY) const {
  const engine::Camera* c = cam.Get();
  if (c == nullptr) return target;
  const Vec3 at = c->sceneObject()->position();
  const float h = c->orthographicSize;
  const float w = h * c->aspect();
  // With half width 10, marginX 2 and the camera at x 0, a target at 7 leaves the camera still and
  // one at 8.5 becomes the goal.
  const bool beyond = target.x > at.x + w - marginX || target.x < at.x - w + marginX ||
                      target.y > at.y + h - marginY || target.y < at.y - h + marginY;
  if (!beyond) return at;
  return Clampcamera({target.x, target.y, at.z});
}

void DraggableMap::Follow(Vec3 target, float marginX, float marginY, float maxDelta) {
  engine::Camera* c = cam.Get();
  if (c == nullptr || !hasEdges_) return;
  engine::SceneObject* o = c->sceneObject();
  const Vec3 at = o->position();
  Vec3 next = Vec3::MoveTowards(at, FollowGoal(target, marginX, marginY), maxDelta);
  next.z = at.z;
  o->SetPosition(next);
}

void DraggableMap::CenterOn(Vec3 target) {
  engine::Camera* c = cam.Get();
  if (c == nullptr || !hasEdges_) return;
  engine::SceneObject* o = c->sceneObject();
  o->SetPosition(Clampcamera({target.x, target.y, o->position().z}));
}

void DraggableMap::Step() {
  engine::Camera* c = cam.Get();
  if (drag && c != nullptr && hasEdges_) {
    if (engine::Input::GetMouseButtonDown(0)) {
      dragOrigin = c->ScreenToWorldPoint(engine::Input::mousePosition());
    } else if (engine::Input::GetMouseButton(0)) {
      engine::SceneObject* o = c->sceneObject();
      const Vec3 now = c->ScreenToWorldPoint(engine::Input::mousePosition());
      // The camera moves by the gap between the grabbed point and the point now under the pointer.
      // Grabbed at x 3, pointer now over 5, camera at 10: it goes to 8, which brings 3 back under
      // the pointer.
      o->SetPosition(Clampcamera(dragOrigin - now + o->position()));
    }
  }
  // Runs even when dragging is off or the edges are not taken.
  if (config.afterDrag) config.afterDrag();
}

}  // namespace game
