#pragma once
// The challenge-arena lobby (the object NetworkManager::menuLoiDai names).
// The top players of the ladder stand on eleven platforms (the children of
// ChuaRongTop, platform 0 the top), each with the picture of the champion
// dragon they chose; the player challenges one of them (ChonDau), buys an
// extra challenge when the free ones are spent, opens the ranking pages
// ("MenuTopLoiDai"), the fight log ("MenuNhatKiLoiDai") and the line-up
// ("MenuDoiHinh"), and leaves (QuayVe).
//
// Every show of the lobby object is an opening: unless the island is hidden
// and the lobby was not opened before (`load`), the main interface makes
// room, "getUserLoiDai" is emitted and the server's list arrives on the
// pushed event "LoiDai" (LoiDaiPush.h), which places the players one by one
// (CreateUserTop). A platform's children while the lobby is open: the
// shadow (while the champion lands), the champion's picture, the player
// entry made from BtnRong and named by the player's display name.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class LoiDai : public engine::Component {
 public:
  static void Reflect(engine::Reflector<LoiDai>& r);

  // Template of a player entry: the children "avatar" and "Khung" (images),
  // "txtname" and "txtTop" (texts) and the challenge button (bound to
  // ChonDau), which is a direct child of the entry.
  engine::Ref<engine::SceneObject> BtnRong;
  // Template of the dragon shadow that marks a platform while its champion
  // lands (the world-boss lobby uses it too).
  engine::Ref<engine::SceneObject> BongRong;
  // Objects of the main interface hidden while a full-screen lobby is open.
  std::vector<engine::Ref<engine::SceneObject>> objGiaoDienOff;
  // The shared panel of the main interface; next to the lobby while it is
  // open, under CanvasS otherwise.
  engine::Ref<engine::SceneObject> GiaoDien;
  // The holder of the eleven platforms, in ladder order.
  engine::Ref<engine::SceneObject> ChuaRongTop;
  // Display name of the chosen opponent.
  std::string nameDau;
  // The normal parent of GiaoDien: the object tagged "CanvasS", taken at
  // creation (null when the scene has none).
  engine::Ref<engine::SceneObject> CanvasS;
  // The free challenges left.
  engine::Ref<engine::Text> txtSoluotFree;
  // The lobby was opened and not yet left: it may reopen while the island is
  // hidden (after a fight, and from the trial screen).
  bool load = false;

  // The main screen's control: shows the lobby object (an opening).
  void Mo();
  // The main-interface changes of an opening.
  void LoadLoiDai();
  // The challenge button of an entry (the pressed control): asks the server
  // whether that player may be challenged. The top player cannot be.
  void ChonDau();
  // Buys one challenge ("MuaLuotDau2kc") and, when bought, starts the fight.
  void MoDauBangkimcuong();
  // Starts the fight against nameDau.
  void VaoDau();
  // Empties every platform; the store then frees what nothing uses.
  void Clear();
  // Opens the ranking "MenuTopLoiDai", the line-up "MenuDoiHinh" and the
  // fight log "MenuNhatKiLoiDai" (after the server's "GetNhatKiLoiDai").
  void XemBXH();
  void TrangBi();
  void GetNhatKiLoiDai();
  // Leaves the lobby for the island.
  void QuayVe();
  // Shows one ladder entry on platform i: the champion namerong lands, the
  // player's entry appears 0.5 s later.
  void CreateUserTop(int i, const std::string& tenhienthi, const std::string& top,
                     const std::string& idfb, const std::string& namerong, std::uint8_t sao);

  // The platform i, or null.
  engine::SceneObject* Platform(int i) const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine HaCanh(int i, std::string tenhienthi, std::string top, std::string idfb,
                         std::string namerong, std::uint8_t sao);
  // The opponent check's answer.
  void KetQuaXemDau(const RequestJson& ans);
  // The object tagged "trencung" at sibling index ChuaRongTop's + 1, or the
  // menu's fixed place; the menu of that name made or fetched there.
  engine::SceneObject* MoMenu(std::string_view name);
};

}  // namespace game
