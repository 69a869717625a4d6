/*
 * Turns pinches and wheel turns into a wanted size and moves the main camera part of the way there
 * each frame. OnEnable changes only the camera, never targetOrtho.
 */
#include "game/island/ZoomCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

void ZoomCamera::Reflect(engine::Reflector<ZoomCamera>& r) {
  r.Field("luu", &ZoomCamera::luu)
      .Field("duoczoom", &ZoomCamera::duoczoom)
      .Field("zoomOutMin", &ZoomCamera::zoomOutMin)
      .Field("zoomOutMax", &ZoomCamera::zoomOutMax)
      .Field("zoomSpeed", &ZoomCamera::zoomSpeed)
      .Field("targetOrtho", &ZoomCamera::targetOrtho);
}

void ZoomCamera::OnEnable() {
  if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = luu;
}

void ZoomCamera::LateUpdate() {
  if (!duoczoom) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  auto clampTarget = [this](float v) {
    // std::clamp needs min <= max; limits swapped in data still bound the zoom.
    return std::clamp(v, std::min(zoomOutMin, zoomOutMax), std::max(zoomOutMin, zoomOutMax));
  };

  if (engine::Input::touchCount() == 2) {
    const engine::Touch p = engine::Input::GetTouch(0);
    const engine::Touch q = engine::Input::GetTouch(1);
    // Position minus delta is where a finger was before. Fingers going from 200 to 230 apart lower
    // the target by 3: from 5 to 2, held at 3.7.
    const float previous = engine::Vec2::Distance(p.position - p.deltaPosition, q.position - q.deltaPosition);
    const float current = engine::Vec2::Distance(p.position, q.position);
    targetOrtho = clampTarget(targetOrtho - 0.1f * (current - previous));
  }

  const float wheel = engine::Input::mouseScrollDelta().y;
  targetOrtho = clampTarget(targetOrtho - wheel * zoomSpeed);

  const float size = cam->orthographicSize;
  // At speed 4 a 0.05 s frame covers 0.2 of the gap: 5 towards 4 gives 4.8. The cap at 1 prevents
  // overshooting on long frames.
  cam->orthographicSize = size + (targetOrtho - size) * std::clamp(engine::Time::deltaTime() * zoomSpeed, 0.0f, 1.0f);
}

}  // namespace game
