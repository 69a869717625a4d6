#pragma once
// DauTruongOnline: the online arena's room screen (menu "MenuDauTruongOnIine")
// and the mirror of a live fight between two phones.
//
// The room: place 0 is the room's owner, place 1 the guest; the player
// invites an online friend into place 1 (OpenMenuMoi, MoiBan) or asks the
// server for an opponent (btnDau; "PanelTimPlayer" shows while it searches,
// HuyGhep cancels) and leaves with ThoatRoom. Showing the screen asks for a
// room ("CreateRoomDauTruong").
//
// The fight: the pushed event "DauTruongOnline" sets it up ("LoadTeam"),
// carries the mirror messages ("UpdateDra") and ends it ("KetQua"). In the
// mode Online the battle engine hands every result of combat to
// AddUpdateData, which sends it ("UpdateDra") when this phone is the
// updater or the message is an action of the player (set); the server
// relays the messages to both phones and DauOnline applies them to the
// fighters of dicdra and to the towers. The messages come from the other
// phone without a sender the client could check: each is validated first
// and a failing one is dropped and logged by its kind.
//
// One room screen is alive at a time (ins); it owns the one registration of
// "DauTruongOnline" on the push channel and a new screen starts an empty
// dicdra.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/socketio/SocketEvent.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class DragonPVEController;
class PushChannel;

class DauTruongOnline : public engine::Component {
 public:
  static void Reflect(engine::Reflector<DauTruongOnline>& r);


  // The avatar image of place 0 and place 1 (child 0 its frame image, child
  // 1 the display name).
  std::vector<engine::Ref<engine::SceneObject>> imgAvatar;
  // The panel of online friends, the friend row template (child 0 its
  // invite button, child 1 the avatar, child 2 the frame, child 3 the name)
  // and the holder of the rows.
  engine::Ref<engine::SceneObject> MenuMoiFriend, OFriend, ContentMoi;
  // The invite button of place 0 and place 1, shown while the place is empty.
  std::vector<engine::Ref<engine::SceneObject>> btnMoi;
  bool coroom = false;      // this player has a room
  bool updateData = false;  // this phone is the updater of the current fight

  // The room screen alive; null without one.
  static inline engine::Ref<DauTruongOnline> ins;
  // The opponent's display name in the current fight.
  static inline std::string namedoithu;
  // The fighters of the online fight by fighter id (the unit set-up enters
  // them); emptied by each new room screen.
  static inline std::map<std::string, engine::Ref<DragonPVEController>, std::less<>> dicdra;

  // Sends json as "UpdateDra" when the room screen alive is the updater or
  // set is true; otherwise (and without a room screen, logged) it is dropped.
  static void AddUpdateData(const EventJson& json, bool set);
  // Gives the battle engine the arena's registry (dicdra), its echo channel
  // (AddUpdateData) and the opponent's name.
  static void GanVaoTranDau();
  // The unit of fighter id, or null.
  static engine::SceneObject* GetDra(std::string_view id);

  // The handler of the pushed event "DauTruongOnline".
  void DauOnline(const PushEvent& e);
  // Asks for a room with kq ("CreateRoomDauTruong"); showing the screen
  // calls it with "".
  void LoadData(const std::string& kq);
  void OpenMenuMoi();  // the online friends to invite
  void DongMenuMoi();  // closes that panel
  void MoiBan();       // the pressed row's invite button
  void btnDau();       // matchmaking
  void HuyGhep();      // cancels it (a timed routine)
  void ThoatRoom();    // leaves the room

  // Opens the room menu (the way back from an online fight).
  static void OpenMenu();
  // Joins room id (a friend's invitation accepted).
  static void VaoRoomDauTruong(std::string_view id);

  // Why a mirror message may not be applied (its kind and the fault), or
  // nothing when it may.
  static std::optional<std::string> KiemTra(const EventJson& m);
  // Applies a validated mirror message.
  static void ApDung(const EventJson& m);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void LoadTeam(const EventJson& data);
  void UpdateDra(const EventJson& m);
  engine::Routine HuyGhepSau();
  engine::SceneObject* PanelTimPlayer() const;
  // Place i: invite button shown or the avatar shown.
  void HienCho(int i, bool coNguoi);

  engine::Ref<PushChannel> channel_;  // where the registration lives
  engine::HandlerToken token_ = 0;
};

}  // namespace game
