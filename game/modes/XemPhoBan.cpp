/*
 * Shows the dungeon map and moves the main camera over it. OpenMapPhoBan places and scales the
 * menu before activating it, because OnEnable then measures the picture's edges that dragging and
 * zooming are clamped to. Update handles the drag and Zoom the size, and both send the new
 * position through Clampcamera. OnDisable gives back the pinch zoom and hides the information
 * menu, whether the map is left by VaoMap or by CloseMenu.
 */
#include "game/modes/XemPhoBan.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/VienChinh.h"
#include "game/island/ThamBan.h"
#include "game/island/ZoomCamera.h"
#include "game/modes/InfoLevelPhoBan.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr const char* kMenuMap = "menuPhoban";
constexpr const char* kMenuInfo = "GiaoDienMapVienChinh";


// The island on show: "BGDao" + CrGame.DangODao under CrGame.AllDao.
SceneObject* DaoDangO(const CrGame& cr) {
  // With DangODao equal to 3 this looks for "BGDao3".
  return CrGame::FindObject(cr.AllDao.Get(), "BGDao" + std::to_string(cr.DangODao));
}

ZoomCamera* PinchZoom() {
  SceneObject* main = SceneObject::FindWithTag("MainCamera");
  return main ? main->GetComponent<ZoomCamera>() : nullptr;
}

}  // namespace

void XemPhoBan::Reflect(engine::Reflector<XemPhoBan>& r) {
  r.Field("imgMap", &XemPhoBan::imgMap)
      .Field("zoomstep", &XemPhoBan::zoomstep)
      .Field("Maxcamsize", &XemPhoBan::Maxcamsize)
      .Field("MinCamsize", &XemPhoBan::MinCamsize)
      .Method("ZoomIn", &XemPhoBan::ZoomIn)
      .Method("ZoomOut", &XemPhoBan::ZoomOut)
      .Method("CloseMenu", &XemPhoBan::CloseMenu)
      .Method("VaoMap", &XemPhoBan::VaoMap);
}

void XemPhoBan::OpenMapPhoBan() {
  // A second finger means a gesture such as a pinch, which should not open the map.
  if (engine::Input::touchCount() > 1) return;
  CrGame* cr = CrGame::ins.Get();
  AllMenu* menus = AllMenu::ins.Get();
  if (!cr || !menus) {
    debug::LogWarning("XemPhoBan: no game scene; the dungeon map stays closed");
    return;
  }
  engine::SetActive(DaoDangO(*cr), false);
  SceneObject* anchor = ThamBan::hooks().DaoFriend ? ThamBan::hooks().DaoFriend() : nullptr;
  // Without the hook or its object the map is laid out at the world origin.
  const Vec3 at = anchor ? anchor->position() : Vec3{};
  SceneObject* camera = cr->sceneObject();
  // Only x and y follow the anchor; the camera keeps its depth.
  camera->SetPosition({at.x, at.y, camera->position().z});
  // Has to come before the map menu is created, or the new menu would be swept away with the
  // others.
  menus->DestroyallMenu("");
  SceneObject* map =
      menus->GetCreateMenu(kMenuMap, SceneObject::FindActive("CanvasGame"), false, 1);
  if (!map) return;  // the cache logged the missing template
  map->SetPosition(at);
  // Scaled before it shows, so that the edges it takes then are the drawn ones.
  const Vec3 s = map->localScale();
  map->SetLocalScale({0.8f, 0.8f, s.z});
  map->SetActive(true);
  engine::SetActive(cr->giaodien.Get(), false);
}

void XemPhoBan::OnEnable() {
  if (SceneObject* main = SceneObject::FindWithTag("MainCamera")) {
    cam = main->GetComponent<engine::Camera>();
  }
  if (AllMenu* menus = AllMenu::ins.Get()) {
    // Fetched on every showing, because CloseMenu destroys this menu while VaoMap leaves it
    // cached.
    if (SceneObject* info = menus->GetCreateMenu(kMenuInfo, nullptr, true, 1)) {
      GdMapVienChinh = info;
      infolevel = info->GetComponent<InfoLevelPhoBan>();
      Hieuungden = info->ChildCount() > 1 ? info->Child(1) : nullptr;
    }
  }
  if (imgMap) {
    const engine::Bounds b = imgMap->bounds();
    const Vec3 c = b.center, size = b.size();
    // Edges are the centre plus or minus half the size: a centre x of 10 and a width of 40 give
    // -10 and 30.
    MapMinX = c.x - size.x / 2;
    MapMaxX = c.x + size.x / 2;
    mapMiny = c.y - size.y / 2;
    MapMaxY = c.y + size.y / 2;
  }
  engine::SetActive(Hieuungden.Get(), true);
  if (InfoLevelPhoBan* info = infolevel.Get()) {
    if (info->txtsomanhvo)
      info->txtsomanhvo->text = InfoLevelPhoBan::SoLuongTrongTui(InfoLevelPhoBan::kManhVo);
    if (info->txtsohuyentinh)
      info->txtsohuyentinh->text = InfoLevelPhoBan::SoLuongTrongTui(InfoLevelPhoBan::kHuyenTinh);
  } else {
    debug::LogWarning("XemPhoBan: the menu \"GiaoDienMapVienChinh\" has no InfoLevelPhoBan");
  }
  engine::SetActive(GdMapVienChinh.Get(), true);
  // The pinch zoom works on the same camera and would compete with this map's own zoom and
  // clamping.
  if (ZoomCamera* zoom = PinchZoom()) zoom->SetEnabled(false);
  // Each showing starts from the same size, which lies inside the default bounds of 3 and 8.
  if (cam) cam->orthographicSize = 5;
  AudioManager::SetSoundBg("nhacnen1", false);
}

void XemPhoBan::OnDisable() {
  engine::SetActive(Hieuungden.Get(), false);
  engine::SetActive(GdMapVienChinh.Get(), false);
  if (ZoomCamera* zoom = PinchZoom()) zoom->SetEnabled(true);
}

void XemPhoBan::Update() {
  engine::Camera* c = cam.Get();
  if (!c) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    dragOrigin = c->ScreenToWorldPoint(engine::Input::mousePosition());
  } else if (engine::Input::GetMouseButton(0)) {
    SceneObject* o = c->sceneObject();
    const Vec3 now = c->ScreenToWorldPoint(engine::Input::mousePosition());
    const Vec3 p = o->position();
    // Moves the camera by the gap between the pressed world point and the one now under the
    // pointer. Pressed at x 4 with the pointer now over 3, a camera at 10 goes to 11, which puts 4
    // under the pointer again. That is why dragOrigin stays unchanged during the drag.
    o->SetPosition(Clampcamera({p.x + dragOrigin.x - now.x, p.y + dragOrigin.y - now.y, p.z}));
  }
}

Vec3 XemPhoBan::Clampcamera(Vec3 p) const {
  engine::Camera* c = cam.Get();
  // Without a camera there is no view size to fit, so the point comes back as it was.
  if (!c) return p;
  return engine::KeepViewInside(*c, p, MapMinX, MapMaxX, mapMiny, MapMaxY);
}

void XemPhoBan::ZoomIn() {
  // A smaller orthographic size shows less of the map, so zooming in is a negative change.
  Zoom(-zoomstep);
}
void XemPhoBan::ZoomOut() {
  Zoom(zoomstep);
}

void XemPhoBan::Zoom(float change) {
  engine::Camera* c = cam.Get();
  if (!c) return;
  float size = c->orthographicSize + change;
  // A step past a bound stops on it: with the defaults, 7.5 plus 1 gives 8, not 8.5.
  if (size < MinCamsize) {
    size = MinCamsize;
  } else if (size > Maxcamsize) {
    size = Maxcamsize;
  }
  c->orthographicSize = size;
  SceneObject* o = c->sceneObject();
  // Zooming out widens the view, which near an edge would reach past the picture, so the unchanged
  // position is clamped for the new size.
  o->SetPosition(Clampcamera(o->position()));
}

void XemPhoBan::CloseMenu() {
  if (CrGame* cr = CrGame::ins.Get()) {
    if (SceneObject* dao = DaoDangO(*cr)) {
      dao->SetActive(true);
      const Vec3 p = dao->position();
      // The depth is set outright to -10 here, not carried over from the camera as in
      // OpenMapPhoBan.
      cr->sceneObject()->SetPosition({p.x, p.y, -10});
    }
    engine::SetActive(cr->giaodien.Get(), true);
  }
  AudioManager::SetSoundBg("nhacnen0", false);
  if (AllMenu* menus = AllMenu::ins.Get()) {
    menus->DestroyMenu(kMenuMap);
    menus->DestroyMenu(kMenuInfo);
  }
}

void XemPhoBan::VaoMap() {
  if (InfoLevelPhoBan* info = infolevel.Get()) info->CloseMenu();
  // Deactivating runs OnDisable, so the pinch zoom is back on before the stage takes over.
  sceneObject()->SetActive(false);
  if (VienChinh* stage = VienChinh::vienchinh.Get()) {
    // nameMapvao holds the name of the node clicked last, written by XemLevelPhoBan::Chon.
    stage->GetDoiHinh(stage->nameMapvao, CheDoDau::VienChinh);
  } else {
    debug::LogWarning("XemPhoBan: no battle stage; the level is not entered");
  }
  if (CrGame* cr = CrGame::ins.Get()) cr->DonDepDao();
}

}  // namespace game
