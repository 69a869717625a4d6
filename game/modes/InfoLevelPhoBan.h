#pragma once
// InfoLevelPhoBan: the level information of the dungeon map, the component
// of the menu "GiaoDienMapVienChinh". XemLevel asks the server
// ("Main" / "xemLevelPhoBan") and fills the panel: name, entry cost in
// dimension shards (the entry button works only when the bag holds
// enough), the possible drops, the two bosses of a two-floor level and the
// battle background. Its buttons open the line-up, enter the level or go
// home through the cached map menu "menuPhoban".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class InfoLevelPhoBan : public engine::Component {
 public:
  static void Reflect(engine::Reflector<InfoLevelPhoBan>& r);

  // Bag items the map shows: the entry currency and the crystals.
  static constexpr const char* kManhVo = "ManhVoThuNguyen";
  static constexpr const char* kHuyenTinh = "HuyenTinh";

  engine::Ref<engine::Text> txtNameLevel;           // level name
  engine::Ref<engine::Text> txtManhVoThuNguyen;     // the entry cost line
  engine::Ref<engine::Text> TxtGiaManhVoThuNguyen;  // the cost; its parent is the entry button
  engine::Ref<engine::Text> txtsomanhvo;            // shards in the bag
  engine::Ref<engine::Text> txtsohuyentinh;         // crystals in the bag
  engine::Ref<engine::SceneObject> SlotVatPham;     // the drop slots; child 0 stays
  engine::Ref<engine::SceneObject> menuInfo;        // the information panel
  engine::Ref<engine::SceneObject> SlotItem;        // one drop slot: child 0 image, child 1 text
  // The two-floor boss panel: children 0 and 1, each with child 0 an image
  // and child 1 a marker.
  engine::Ref<engine::SceneObject> objectTang;

  // The bag count of an item as shown ("0" without a bag entry).
  static std::string SoLuongTrongTui(const char* item);

  // Asks for the information of level namemap; the answer fills the panel.
  void XemLevel(const std::string& namemap);
  // The answer of XemLevel.
  void HienLevel(const RequestJson& answer);
  // Removes the drop slots (child 0 of SlotVatPham stays) and hides the panel.
  void CloseMenu();
  // Opens the line-up menu "MenuDoiHinh" under the object tagged "trencung".
  void TrangBi();
  // The fight, home and zoom buttons: the map's VaoMap, CloseMenu, ZoomIn
  // and ZoomOut (the buttons live on this screen, above the map).
  void VaoMap();
  void VeNha();
  void ZoomIn();
  void ZoomOut();

 private:
  void XoaVatPham();
  void HienBoss(const RequestJson& data);
};

}  // namespace game
