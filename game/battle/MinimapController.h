#pragma once
// The battle minimap of the HUD (GiaoDienPVP.minimap): a UI rectangle with a
// dot for every unit and an indicator of the camera's view. A press or a
// drag on it moves the battlefield camera along the map; the stage's own
// camera drag keeps the indicator in step (UpdateMapIndicator), and each
// unit's animation receiver makes its dot (InitializeChamDo) and places it
// every frame (UpdateMapDots).
//
// Layout: child 0 of the minimap is the view indicator, anchored on the
// minimap's pivot so that its anchored x is a local x of the minimap. The
// dots are laid out between the insets yMin (bottom) and yMax (top); the
// units' heights are mapped from the map picture's height range widened by
// boundsminy below and boundsmaxy above.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class MinimapController : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler {
 public:
  static void Reflect(engine::Reflector<MinimapController>& r) {
    r.Field("chamdo", &MinimapController::chamdo)
        .Field("yMin", &MinimapController::yMin)
        .Field("yMax", &MinimapController::yMax)
        .Field("boundsminy", &MinimapController::boundsminy)
        .Field("boundsmaxy", &MinimapController::boundsmaxy);
  }

  // How far inside each side of the minimap the indicator's travel ends.
  static constexpr float kLeIndicator = 131;
  // The camera's reach inside each side of the map picture, world units.
  static constexpr float kLeCamera = 10.3f;

  // The dot template, a hidden child of the minimap.
  engine::Ref<engine::SceneObject> chamdo;
  float yMin = 600, yMax = 80;           // insets of the dot area, rect units
  float boundsminy = 40, boundsmaxy = 0;  // margins of the map's height range

  // Taken at start.
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::RectTransform> minimapRectTransform;
  engine::Ref<engine::SpriteRenderer> mapRenderer;
  engine::Ref<engine::RectTransform> mapIndicator;
  float mapMinX = 0, mapMaxX = 0;

  // A new dot (a shown copy of the template under the minimap); null
  // without a template.
  engine::SceneObject* InitializeChamDo();
  // Places the dot of unit on the map.
  void UpdateMapDots(const engine::SceneObject* unit, engine::SceneObject* dot);
  // Moves the view indicator to the camera's place on the map.
  void UpdateMapIndicator();
  // The camera goes to the map place under the pointer.
  void MoveCamera(const engine::PointerEventData& e);

  void OnPointerDown(engine::PointerEventData& e) override { MoveCamera(e); }
  void OnDrag(engine::PointerEventData& e) override { MoveCamera(e); }

 protected:
  void Start() override;
};

}  // namespace game
