#pragma once
// DrawAxes: a development grid around its object, sized by the main
// camera's view. It is never drawn in the game; GridLines gives the lines a
// development view would draw.
//
// With h = 2 × the camera's orthographic size and w = h × its aspect:
// vertical lines at x = own x + cellSize × i for i in [-ceil(w / cellSize),
// +ceil(w / cellSize)] from own y - h/2 to own y + h/2, and horizontal lines
// at y = own y + cellSize × i for i in [-ceil(h / cellSize), +ceil(h /
// cellSize)] from own x - w/2 to own x + w/2, all at z 0.
//
// ObjectGame: a marker with no fields and no behaviour.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Camera;
}

namespace game {

class DrawAxes : public engine::Component {
 public:
  static void Reflect(engine::Reflector<DrawAxes>& r);

  float cellSize = 1;
  engine::Color gridColor{0, 0, 0, 1};
  float lineWidth = 0.05f;

  struct Line {
    engine::Vec3 from, to;
  };
  // Empty without a camera or with a cell size that is not positive.
  std::vector<Line> GridLines(const engine::Camera* camera) const;
};

class ObjectGame : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ObjectGame>& r) {}
};

}  // namespace game
