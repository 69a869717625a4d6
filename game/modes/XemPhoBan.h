#pragma once
// XemPhoBan: the dungeon map, the component of the menu "menuPhoban". The
// map is a large picture (imgMap) with one level node (XemLevelPhoBan) per
// level; the player drags the main camera over it, zooms with two buttons
// and taps a node to see the level's information in the menu
// "GiaoDienMapVienChinh" (InfoLevelPhoBan), which lives as long as the map
// is shown.
//
//   XemPhoBan::OpenMapPhoBan();   // the island's way in (CrGame.OpenMapPhoBan)
//
// While the map is shown the camera's pinch zoom is off and the camera
// stays inside the picture (Clampcamera). Entering a level (VaoMap) hides
// the map and keeps it cached, so the expedition result can show it again;
// going home (CloseMenu) destroys both menus.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Camera;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class InfoLevelPhoBan;

class XemPhoBan : public engine::Component {
 public:
  static void Reflect(engine::Reflector<XemPhoBan>& r);

  // Opens the map, only while at most one finger touches the screen: the
  // island on show is hidden, the camera moves onto the friend-island
  // anchor (where the map is laid out), every menu is destroyed, the map
  // menu is shown under "CanvasGame" at that anchor, scaled 0.8, and the
  // main interface is hidden.
  static void OpenMapPhoBan();

  engine::Ref<engine::Camera> cam;             // the main camera, taken when shown
  engine::Vec3 dragOrigin;                     // world point under the pointer at the press
  engine::Ref<engine::SpriteRenderer> imgMap;  // the map picture (template)
  float zoomstep = 1;                          // size change per zoom press (template)
  float Maxcamsize = 8, MinCamsize = 3;        // zoom bounds (template)
  // The picture's edges in world units, taken when shown.
  float MapMinX = 0, MapMaxX = 0, mapMiny = 0, MapMaxY = 0;
  engine::Ref<engine::SceneObject> Hieuungden;      // the information menu's child 1
  engine::Ref<engine::SceneObject> GdMapVienChinh;  // the information menu
  engine::Ref<InfoLevelPhoBan> infolevel;           // its component

  // p moved so that the camera's view (its size, times its aspect for the
  // width) stays inside the map; depth unchanged.
  engine::Vec3 Clampcamera(engine::Vec3 p) const;
  // The camera's size down (ZoomIn) or up (ZoomOut) by zoomstep, kept
  // within [MinCamsize, Maxcamsize]; then the position is clamped again.
  void ZoomIn();
  void ZoomOut();
  // Home: the island on show comes back with the camera on it, the main
  // interface and the island music; both map menus are destroyed.
  void CloseMenu();
  // Enters the level chosen last (the stage's nameMapvao): the information
  // closes, the map hides, the stage asks for the expedition line-up and
  // the other islands are cleared.
  void VaoMap();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Zoom(float change);
};

}  // namespace game
