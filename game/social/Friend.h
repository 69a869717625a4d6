#pragma once
// The friend-visit controller of the game scene: the fields and operations
// that the shell and island code use. Visits, gifts between players and the
// picture downloads (LoadImage, LoadAvtFriend) come with the social
// subsystem; until then the operations below do nothing.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/island/NuiLua.h"
#include "game/net/RequestJson.h"

namespace engine {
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

 protected:
  void Awake() override { ins = this; }
};

}  // namespace game
