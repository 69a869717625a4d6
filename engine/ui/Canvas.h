#pragma once
// Canvas: the root of a UI tree.
//
//   ScreenSpaceOverlay  covers the window; canvas units are pixels times
//                       the scale factor (world position = screen pixels)
//   ScreenSpaceCamera   covers the window and sits in front of the camera
//                       (worldCamera, or Camera::main() when unset) at
//                       planeDistance, so UI positions are world positions
//                       of that camera's view; without a camera it behaves
//                       like an overlay
//   WorldSpace          a rectangle in the world (e.g. a name tag under a
//                       dragon): its RectTransform's sizeDelta in world
//                       units times its object's scale; drawn through the
//                       main camera (or worldCamera)
//
// Screen canvases scale like a canvas scaler with a reference resolution:
//   scaleFactor = 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// and their rectangle is the screen size divided by that factor, so a
// 1920 x 1080 reference keeps its layout on any window.
//
// Draw order: screen canvases by sortingOrder, then hierarchy order (later on
// top); inside a canvas, hierarchy order (a later sibling on top). World-space
// canvases are sorted with sprites by the draw pass (sortingLayerName,
// sortingOrder). A Canvas under another Canvas is part of its parent.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  static void Reflect(Reflector<Canvas>& r);

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 10;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0;  // 0: match width, 1: match height

  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // The topmost canvas of the chain above (and including) `o`; a world-space
  // canvas placed under a screen canvas stays a root of its own (it keeps
  // its place and size in the world).
  static Canvas* RootOf(const SceneObject* o);
  bool isRootCanvas() const;

  // Scale factor of screen canvases (1 for world space), from the current screen.
  float scaleFactor() const;
  // The camera this canvas is seen through (null for an overlay).
  Camera* eventCamera() const;
  // World coordinates to screen pixels (lower-left origin) for this canvas.
  Affine2 ScreenFromWorld() const;

  // Screen canvases: sizes the rectangle to the screen and places the object
  // over the screen (or in front of the camera). Run by the layout pass.
  void UpdatePlacement();

  // Every enabled canvas on an active object, in the order they were enabled.
  static std::vector<Canvas*> EnabledCanvases();
  // Changes whenever a canvas is enabled or disabled.
  static std::uint64_t registrations();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
