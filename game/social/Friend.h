#pragma once
// The friend-visit controller of the game scene, on the main camera beside
// CrGame: visits to a friend's islands, the friend top bar, the duel with
// the friend and the picture road (LoadImage, LoadAvtFriend) that every
// screen uses for avatars and frames.
//
// A visit:
//   Friend::ins->nameFriend = name; Friend::ins->idFriend = key;
//   Friend::ins->QuaNhaFriend();      // asks "Main"/"GetFriend"
// The answer hides the player's own island and top bar, builds the friend's
// first island ("DaoFriend0" under DaoFriend) and keeps the island array in
// DataDao; the island arrows (CrGame.QuaDao) step through the others, each
// built once per visit. GoHome ends the visit.
//
// Friend islands: "btnCapDaoFriend" (level badge), "CongtrinhFriend" (the
// plots), "RongFriendDao" (dragons after its first three children),
// "TrangTriFriend" (decorations) and "ObjItemEvent" (event items).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/island/NuiLua.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class CrGame;
class Inventory;
class NetworkManager;
class VienChinh;

class Friend : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Friend>& r);

  // The controller of the game scene; set at creation and when it starts.
  static inline engine::Ref<Friend> ins;
  // The mystic mountain of the visited island (it registers itself).
  static inline engine::Ref<NuiLua> nuiluaFriend;

  engine::Ref<CrGame> crgame;        // the shell on this object (taken at start)
  bool QuaNha = false;               // visiting a friend's islands
  engine::Ref<NetworkManager> net;   // the request road on this object (taken at start)
  std::uint8_t DangODaoFriend = 0;   // the friend's island on show
  engine::Ref<engine::SceneObject> DaoFriend;  // parent of "DaoFriend" + n; child 0 the first
  std::string nameFriend;            // the visited friend's display name (the friend list's)
  std::string idFriend;              // the visited friend's account key
  engine::Ref<engine::SceneObject> GiaoDienFriend;  // the friend top bar
  engine::Ref<engine::SceneObject> GiaoDienMinh;    // the player's own top bar
  // The friend's avatar; its child 1 is the avatar frame, its object name
  // the friend's account id.
  engine::Ref<engine::Image> imgAvatarFriend;
  engine::Ref<engine::Image> ThanhExp;    // experience bar (fill amount)
  engine::Ref<engine::Image> KhungAvatar;  // the clan frame
  engine::Ref<engine::Text> txtTienVang, txtNameFriend, txtlevel;
  engine::Ref<VienChinh> vienchinh;  // the battle stage (tag "vienchinh", taken at start)
  engine::Ref<engine::SceneObject> GiaoDienNgoai;  // hidden while a duel runs
  engine::Ref<Inventory> inventory;  // the bag on this object (taken at start)
  // The islands of the last visit answer, one entry per island; empty when
  // not visiting and while a visit request is under way.
  std::optional<RequestJson> DataDao;
  float timeNuiThanBi = 0;       // seconds left on the visited mystic mountain
  std::string MauNgocNuiThanBi;  // its gem colour (a _mauNgoc name)
  // Gifts to the visited friend, and the received friend gift in view.
  int soluong = 1;          // quantity in the gift dialog; 1 whenever it opens
  int MaxSoluong = 0;       // most that may be given (set by the caller before it asks)
  std::string nameitemtang;  // "item*" + item name, or "rong*" + dragon kind
  std::string idrongtang;    // the given dragon's id; empty for items
  int quaxem = 0;            // the gift box slot of the friend gift in view
  std::int8_t quanhan = 0;   // its rank among the slots holding a gift

  // Asks for the islands of the friend named by nameFriend and idFriend.
  // Nothing happens while the request road's gate is closed.
  void QuaNhaFriend();
  // The GetFriend answer: on "status" "0" builds the visit; otherwise shows
  // the "message" and keeps the islands the player was switching through.
  void QuaNhaFriendAnswer(const RequestJson& ans);
  // Empties the friend islands before a new visit is built.
  void Clear();
  // Shows the friend's island dao, building it from DataDao on its first
  // show in this visit. False when the island cannot be made.
  bool QuaDaoFriend(int dao);
  // The island arrows while visiting: steps i islands within DataDao.
  void QuaDao(int i);
  // Leaves the friend's islands; b also forgets the friend's name.
  void GoHome(bool b);
  // Removes the friend's dragons from the first island and the extra islands.
  void DonDepDao();
  // Starts a duel with the visited friend (ignored under two fingers).
  void SoloChienTuong();
  // Opens the profile of the visited friend.
  void XemThongTin();
  // Asks the server whether `name` ("item*" + item, or "rong*" + kind, with
  // the dragon's id in idrong) may be given to the visited friend, then sets
  // up the gift dialog "MenuTangQua" that the caller made (its icon drawn,
  // MaxSoluong set). A refusal destroys the dialog.
  void XemTangQua(const std::string& name, const std::string& idrong);
  // The xemGiaoDich answer.
  void XemTangQuaAnswer(const RequestJson& ans);
  // The + (i > 0) and - buttons: one more up to MaxSoluong, one fewer down to 1.
  void TangSoLuong(int i);
  // The quantity field changed: soluong follows it, held at MaxSoluong and
  // 999; text that is not a whole number leaves soluong as it was.
  void ChangeSoluong();
  // Sends the gift ("tangqua") and waits for the server's answer.
  void TangQua();
  // Claims the received friend gift of rank quanhan ("nhanquafriend").
  void NhanQua();

  // Puts picture namefile of folder namefolder, served by the main server,
  // on img. Returns at once; the download runs on this component, so it
  // outlives the calling menu. img may be gone by the time it arrives.
  void LoadImage(const std::string& namefolder, const std::string& namefile,
                 engine::Ref<engine::Image> img);
  // Looks up the avatar and frame that player id uses and loads them onto
  // imgavt and imgkhung. Returns at once.
  void LoadAvtFriend(const std::string& id, engine::Ref<engine::Image> imgavt,
                     engine::Ref<engine::Image> imgkhung);

  // The picture address of file namefile in folder namefolder on the main
  // server, both as percent-encoded path segments.
  static std::string ImageUrl(const std::string& namefolder, const std::string& namefile);

 protected:
  void Awake() override { ins = this; }
  void Start() override;
  void Update() override;

 private:
  // Builds island n of the visit from its record (plots, dragons, event
  // items, decorations). `first`: the visit answer's own island, whose
  // coordinates are read without a decimal comma.
  void BuildIsland(int n, engine::SceneObject* dao, const RequestJson& rec, bool first);
  void ShowTopBar(const RequestJson& data);
  // Moves the camera, the day-and-night picture and the background to dao.
  void MoveViewTo(engine::SceneObject* dao);
  engine::SceneObject* FirstIsland() const;
  // The shell on this object, else the scene's.
  CrGame* Shell() const;
  // The visited friend's display name as the top bar shows it.
  std::string TenBanDangTham() const;
  // The quantity field of the gift dialog, or null.
  static engine::InputField* SoLuongField();
  engine::Routine DownloadImage(std::string namefolder, std::string namefile,
                                engine::Ref<engine::Image> img);

  std::string toc_;  // the clan value of the visit answer ("coban"."toc")
  // The islands of the visit on show when a visit request was sent; put
  // back when the request is refused.
  std::optional<RequestJson> before_;
};

}  // namespace game
