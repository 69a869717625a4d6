#pragma once
// PalvenorManager: builds island dragons from the server's dragon records
// and places the event items lying on an island. All members are static.
//
//   PalvenorManager::ParsePalvenor(rec, 0, {}, nullptr);   // random spot on island 0
//
// A record {nameobject, namerong, id, sao, hoangkim, tienhoa, chiso
// {hienthiten, chientuong}} names its template nameobject + tienhoa
// (Inventory::GetObjRong). Services of later libraries (the dragon size
// rule, the champion pictures, the friend visit) come through `hooks`,
// filled from their Register; unset hooks mean "no change", "no picture"
// and "at home".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/island/ThamBan.h"

namespace engine {
class SceneObject;
}

namespace game {

class RequestJson;

struct PalvenorHooks {
  // The star-based size rule of a kind (the battle library).
  std::function<void(std::string_view nameobject, std::uint8_t sao, engine::SceneObject* rong)>
      SetScaleDragon;
  // The champion picture, gold or red (the battle modes).
  std::function<engine::SpritePtr(bool vang)> ChienTuongSprite;
};

class PalvenorManager {
 public:
  static inline PalvenorHooks hooks;
  // The one gold champion mark on the player's islands (null until used).
  static inline engine::Ref<engine::SceneObject> ChienTuong;
  // The food pieces of the island on show (its child "ThucAn").
  static inline engine::Ref<engine::SceneObject> DungThucAn;

  // Spawns one island dragon. A zero vectarget asks for a random spot near
  // the container; a null chuarongdao means "RongDao" of island dao. A
  // missing container or template, or a sao outside 0..255, is logged and
  // spawns nothing. Returns the dragon (null when nothing was spawned).
  static engine::SceneObject* ParsePalvenor(const RequestJson& data, std::uint8_t dao,
                                            engine::Vec3 vectarget, engine::SceneObject* chuarongdao);
  // The label: `name (n sao)` in yellow, golden ones with "[Hoàng Kim]".
  static std::string ParseName(std::string_view name, bool hoangkim, std::string_view saorong);
  // Moves the one gold mark onto dragon's label canvas.
  static void SetChienTuong(engine::SceneObject* dragon);
  // A red mark of its own on dragon's label canvas (a friend's island).
  static void SetChienTuongDo(engine::SceneObject* dragon);
  static void InsAllItemDao(const RequestJson& data, std::uint8_t dao);
  static engine::SceneObject* InsItemDao(const RequestJson& data, std::uint8_t dao);

  // A hungry dragon touched food: the eating request (run as the CrGame
  // operation "RongAn" with {"idrong", "namethucan"}).
  static void RongAn(std::string_view id, std::string_view thucan, engine::SceneObject* tf);
  // The eating request itself (forced through a closed gate); the answer
  // shows the reward and, when the dragon grew, replaces it where it stands
  // on the island of the request.
  static void GuiRongAn(std::string_view id, std::string_view thucan);

  // ---- requests of the server class "Palvenor"; effects come with the
  // answers. A refusal shows the server's message for 2 s.
  // The digestion panel "PanelInfoRong" above the dragon (a hold).
  static void XemTimeTieuHoa(engine::SceneObject* dragon);
  // Makes the dragon the champion; the gold mark moves onto CrGame.TfrongInfo.
  static void PhongChienTuong(std::string_view id);
  // The gem screen: the answer's "data" goes to the CrGame operation
  // "HienKhamNgoc", which the dragon care library fills in.
  static void XemKhamNgoc(std::string_view id, std::string_view dao);
  // The information menu "MenuInfoRong".
  static void XemInfoRong(std::string_view id, std::string_view dao);
  // Puts the island dragon into the bag.
  static void CatRong(std::string_view id, std::string_view dao);
  // The rename panel "PanelDoiTenRong".
  static void XemDoiTenRong(std::string_view id, std::string_view dao);
  // Releases the bag dragon id at vecdrop; a full island answers with the
  // swap list, shown in the bag's swap panel.
  static void DropDragon(std::string_view id, engine::Vec3 vecdrop);
  // Drops food from the food boat.
  static void DropThucAn(std::string_view namethucan);
  // The hunger push: status "doi" marks dragon idrong of island dao hungry.
  static void RongDoi(const RequestJson& json);
  // The feeding reward above tf for 3 s.
  static void ThuongAn(std::string_view exp, std::string_view exprong, engine::SceneObject* tf);
  // "5" yellow, "6" red, anything else as it is.
  static std::string GetMauSao(std::string_view sao);
  // The digestion time left as h:m:s without leading zeros, minutes and
  // seconds below 60 (3661 -> "1:1:1"); negative or unreadable counts as 0.
  static std::string TimeTieuHoa(double seconds);
  // The dragon's title by level and evolution stage; none for other levels.
  static std::optional<std::string> DanhHieu(std::string_view level, std::string_view tienhoa);
  // The bonus keys of the information answer, by row, and a row's text.
  static constexpr const char* kBonusKeys[5] = {"phantramvang", "phantramexp", "satthuong", "rotvatpham",
                                                "giamthoigian"};
  static std::string BonusText(int row, std::string_view cong);

  // CrGame's "RongAn" {idrong, namethucan} and "XemTimeTieuHoa" (dragon id),
  // run by the dragons, and the food pieces' drop.
  static void RegisterOperations();

  // Visiting a friend's islands (ThamBan, filled in by the social library).
  static bool QuaNha() { return ThamBan::DangQuaNha(); }
  // "true"/"false" in any letter case; anything else is none.
  static bool ParseBool(std::string_view text, bool& out);
};

}  // namespace game
