/*
 * Converts between three scales: world x of the camera and units, the map picture's bounds, and
 * local coordinates of the minimap rectangle. Each conversion turns a position into a fraction of
 * one range and spreads it over another. Start fills the references and the camera range first;
 * until then the other methods find null references and return.
 */
#include "game/battle/MinimapController.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/VienChinh.h"
#include "game/net/debug.h"

namespace game {

using engine::Mathf;

void MinimapController::Start() {
  if (VienChinh* stage = VienChinh::vienchinh.Get()) mapRenderer = stage->imgMap;
  if (mapRenderer) {
    const engine::Bounds b = mapRenderer->bounds();
    // A picture from -50 to 50 gives the camera a range of -39.7 to 39.7.
    mapMinX = b.min().x + kLeCamera;
    mapMaxX = b.max().x - kLeCamera;
  } else {
    debug::LogWarning("MinimapController: the stage has no map picture");
  }
  minimapRectTransform = engine::RectTransform::Of(sceneObject());
  if (sceneObject()->ChildCount() > 0) mapIndicator = engine::RectTransform::Of(sceneObject()->Child(0));
  engine::SceneObject* main = engine::SceneObject::FindWithTag("MainCamera");
  mainCamera = main ? main->GetComponent<engine::Camera>() : nullptr;
}

engine::SceneObject* MinimapController::InitializeChamDo() {
  if (!chamdo) return nullptr;
  engine::SceneObject* dot = engine::Instantiate(chamdo.Get(), chamdo->parent());
  // The template is hidden, so its copy has to be switched on.
  if (dot) dot->SetActive(true);
  return dot;
}

void MinimapController::MoveCamera(const engine::PointerEventData& e) {
  engine::RectTransform* rt = minimapRectTransform.Get();
  engine::Camera* cam = mainCamera.Get();
  if (!rt || !cam) return;
  engine::Vec2 local;
  if (!rt->ScreenPointToLocalPoint(e.position, local)) return;
  const engine::Rect r = rt->rect();
  const float t = Mathf::InverseLerp(r.x, r.x + r.w, local.x);
  engine::SceneObject* camObj = cam->sceneObject();
  engine::Vec3 p = camObj->position();
  // On a rectangle from -400 to 400 a press at local x 0 gives t = 0.5, the middle of the camera's
  // range. Only x changes; height and depth stay.
  p.x = mapMinX + t * (mapMaxX - mapMinX);
  camObj->SetPosition(p);
  UpdateMapIndicator();
}

void MinimapController::UpdateMapIndicator() {
  engine::RectTransform* rt = minimapRectTransform.Get();
  engine::RectTransform* indicator = mapIndicator.Get();
  engine::Camera* cam = mainCamera.Get();
  if (!rt || !indicator || !cam) return;
  const float t = Mathf::InverseLerp(mapMinX, mapMaxX, cam->sceneObject()->position().x);
  const engine::Rect r = rt->rect();
  // With the same rectangle the indicator travels from -269 to 269.
  const float from = r.x + kLeIndicator, to = r.x + r.w - kLeIndicator;
  engine::Vec2 at = indicator->anchoredPosition();
  at.x = from + t * (to - from);
  indicator->SetAnchoredPosition(at);
}

void MinimapController::UpdateMapDots(const engine::SceneObject* unit, engine::SceneObject* dot) {
  engine::RectTransform* rt = minimapRectTransform.Get();
  if (!unit || !dot || !rt || !mapRenderer) return;
  const engine::SceneObject* root = unit->parent();
  // The side is told by the parent's name. Dots of TeamXanh are shifted one world unit to the
  // right, all others, also units without a parent, one to the left.
  const float s = root && root->name() == "TeamXanh" ? 1.0f : -1.0f;
  const engine::Vec3 at = unit->position();
  const float u = Mathf::InverseLerp(mapMinX - 5, mapMaxX + 5, s + at.x);
  const engine::Bounds b = mapRenderer->bounds();
  const float e = b.min().y - boundsminy, f = b.max().y + boundsmaxy;
  // The height is looked up with its sign reversed: a unit at y = -3 is placed as 3 between e and
  // f.
  const float v = Mathf::InverseLerp(e, f, -at.y);
  const engine::Rect r = rt->rect();
  // For a rectangle from -500 to 500 the default insets give 100 to 420, so v = 0.5 puts the dot
  // at 260.
  const float bottom = r.y + yMin, top = r.y + r.h - yMax;
  dot->SetLocalPosition({r.x + u * r.w, bottom + v * (top - bottom), 0});
}

}  // namespace game
