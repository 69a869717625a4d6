#pragma once
// A map picture larger than the view that the player drags the main camera
// over, never showing space beyond its edges. One component serves every
// event map; a screen owns one as a member, tells it the map picture, takes
// the edges when its map is laid out, and steps it once a frame from its own
// Update (the steps that share the map's frame follow the drag step).
//
//   MenuX() { map.config.picture = [this] { return imgMap.Get(); };
//             map.config.afterDrag = [this] { Countdown(); }; }
//   void Update() override { map.Step(); }
//   void Drag(bool b) { map.drag = b; }       // the map's press and release
//
// Until the edges have been taken (TakeEdges) the map neither drags nor
// follows: the camera stays where it is.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class DraggableMap {
 public:
  struct Config {
    // The map picture; its rendered bounds are the edges.
    std::function<engine::SceneObject*()> picture;
    // Steps that run in the same frame, after the drag step.
    std::function<void()> afterDrag;
  };

  Config config;

  // Dragging on (the map's press sets it, its release clears it).
  bool drag = false;
  // The world point under the pointer when it went down.
  engine::Vec3 dragOrigin;
  // The world edges of the map picture; zero until taken.
  float MapMinX = 0, MapMaxX = 0, mapMiny = 0, MapMaxY = 0;
  // The main camera (the object tagged "MainCamera"), taken by the screen.
  engine::Ref<engine::Camera> cam;

  bool HasEdges() const { return hasEdges_; }
  // The edges from the picture's rendered bounds; logged and left as they
  // were when there is no picture or it draws nothing.
  void TakeEdges();
  // p kept so that the camera's view stays inside the edges: with o the
  // orthographic size and a the aspect, x into [MapMinX + o·a, MapMaxX - o·a]
  // and y into [mapMiny + o, MapMaxY - o], z unchanged. Below the minimum
  // gives the minimum, otherwise above the maximum gives the maximum (so a
  // picture narrower than the view gives the maximum for every value not
  // below the minimum). Without a camera or edges p comes back unchanged.
  engine::Vec3 Clampcamera(engine::Vec3 p) const;
  // The camera's goal when it follows `target`: the clamped target (z the
  // camera's) once the target is beyond the view's half width less
  // `marginX` or half height less `marginY` of the camera, else the camera's
  // own position.
  engine::Vec3 FollowGoal(engine::Vec3 target, float marginX, float marginY) const;
  // Moves the camera towards FollowGoal by at most maxDelta, keeping its z.
  // Nothing until the edges have been taken.
  void Follow(engine::Vec3 target, float marginX, float marginY, float maxDelta);
  // The camera onto target's x, y clamped (z kept); nothing without edges.
  void CenterOn(engine::Vec3 target);
  // Once a frame: the drag step, then config.afterDrag.
  void Step();

 private:
  bool hasEdges_ = false;
};

}  // namespace game
