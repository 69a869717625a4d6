/*
 * Computes the line segments of a grid centred on the object from the camera's view size and
 * cellSize; it returns them and draws nothing.
 */
#include "game/shell/DrawAxes.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {

void DrawAxes::Reflect(engine::Reflector<DrawAxes>& r) {
  r.Field("cellSize", &DrawAxes::cellSize)
      .Field("gridColor", &DrawAxes::gridColor)
      .Field("lineWidth", &DrawAxes::lineWidth);
}

std::vector<DrawAxes::Line> DrawAxes::GridLines(const engine::Camera* camera) const {
  std::vector<Line> lines;
  // Written as a negation so that a NaN cellSize is rejected too.
  if (camera == nullptr || !(cellSize > 0)) return lines;
  const float h = 2 * camera->orthographicSize;
  const float w = h * camera->aspect();
  // Must precede the casts below: converting an infinite or NaN value to int is undefined.
  if (!std::isfinite(h) || !std::isfinite(w)) return lines;
  const engine::Vec3 at = sceneObject()->position();
  // Orthographic size 5, aspect 1.5 and cellSize 1 give h 10 and w 15, so 31 vertical and 21
  // horizontal lines.
  const int nx = static_cast<int>(std::ceil(w / cellSize));
  const int ny = static_cast<int>(std::ceil(h / cellSize));
  for (int i = -nx; i <= nx; ++i) {
    const float x = at.x + cellSize * static_cast<float>(i);
    lines.push_back({{x, at.y - h / 2, 0}, {x, at.y + h / 2, 0}});
  }
  for (int i = -ny; i <= ny; ++i) {
    const float y = at.y + cellSize * static_cast<float>(i);
    lines.push_back({{at.x - w / 2, y, 0}, {at.x + w / 2, y, 0}});
  }
  return lines;
}

}  // namespace game
