#pragma once
// The friend-visit controller of the game scene: the fields and operations
// that the shell and island code use. Visits, gifts between players and the
// picture downloads (LoadImage, LoadAvtFriend) are still being built: the
// operations below that are not yet filled in do nothing.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/island/NuiLua.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
}

namespace game {

class Friend : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Friend>& r);

  // The controller of the game scene; set at creation.
  static inline engine::Ref<Friend> ins;
  // The mystic mountain of the visited island (it registers itself).
  static inline engine::Ref<NuiLua> nuiluaFriend;

  bool QuaNha = false;                         // visiting a friend's islands
  engine::Ref<engine::SceneObject> DaoFriend;  // parent of "DaoFriend" + n; child 0 the anchor
  std::uint8_t DangODaoFriend = 0;             // the friend's island on show
  // The islands of the last visit, one entry per island; empty when not
  // visiting.
  RequestJson DataDao;
  float timeNuiThanBi = 0;       // seconds left on the visited mystic mountain
  std::string MauNgocNuiThanBi;  // its gem colour (a _mauNgoc name)
  int MaxSoluong = 0;            // upper bound of the gift quantity

  // Offers a bag dragon (idrong) or item as a gift while visiting.
  void XemTangQua(const std::string& name, const std::string& idrong);
  // Leaves the friend's islands; b also forgets the friend's name.
  void GoHome(bool b);
  // Shows the friend's island dao.
  void QuaDaoFriend(int dao);
  // Opens the profile of the friend whose avatar was pressed.
  void XemThongTin();

  // Puts picture namefile of folder namefolder, served by the main server,
  // on img. Returns at once; the download runs on this component, so it
  // outlives the calling menu. img may be gone by the time it arrives.
  void LoadImage(const std::string& namefolder, const std::string& namefile,
                 engine::Ref<engine::Image> img);
  // Looks up the avatar and frame that player id uses and loads them onto
  // imgavt and imgkhung. Returns at once.
  void LoadAvtFriend(const std::string& id, engine::Ref<engine::Image> imgavt,
                     engine::Ref<engine::Image> imgkhung);

 protected:
  void Awake() override { ins = this; }
};

}  // namespace game
