#pragma once
// BossTG: the world-boss lobby, the component of the menu "MenuBossTG". The
// boss shared by every player of the server stands in the middle with its
// hit-point bar; the players of the same zone stand around it as small
// dragon figures with name plates. The lobby also holds a chat, the
// countdown to the boss, a short damage ranking and a paged ranking window,
// the zone list, two buyable buffs and the button that starts the player's
// own fight against the boss (an ordinary battle of the stage in mode
// BossTG). Every request goes to the server class "BossTheGioi", whose
// answers say "ok" on success; any other "status" is shown as it is in a
// 2 s quick notice.
//
//   CrGame::ins->VaoBossTheGioi();   // the way in (also after each fight)
//
// A visit: VaoBossTheGioi asks "XemBoss"; the answer builds the lobby
// (loadbosstg), which registers the five pushed events of the lobby once
// for the whole visit. The fight destroys the lobby but keeps them ("UpdateHpBoss"
// and "BossDie" drive the fight); the results come back through
// VaoBossTheGioi, whose new lobby adds no second set. Leaving (Thoat), or
// an entry that fails and lands on the island, removes them. An event that
// finds neither a lobby nor a world-boss fight is dropped.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace engine {
class Button;
class Image;
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class BossTG : public engine::Component {
 public:
  static void Reflect(engine::Reflector<BossTG>& r);

  // What the lobby needs of a friend visit and of the picture road; the
  // social library fills them in (Friend lives above the battle modes).
  // Unset: never visiting, no avatars.
  struct Hooks {
    std::function<void(bool)> GoHome;  // Friend.GoHome
  };
  static Hooks& hooks();

  // ---- template values
  engine::Ref<engine::SceneObject> RongUsers;  // name plate: "avatar", "Khung", "txtname", "txtTop"
  // The chat panel: child 0 / child 0 is the message list (its child 0 the
  // message template), child 3 the text input.
  engine::Ref<engine::SceneObject> menuChat;
  engine::SpritePtr trangthaivang, trangthaido;  // zone status marks
  engine::Ref<engine::Image> imgHpBoss;          // the boss's bar; child 0 its label
  engine::Ref<engine::Text> txttimedemnguoc;
  engine::Ref<engine::SceneObject> allboss;  // one animated figure per boss name
  engine::Ref<engine::Text> txtKhuVuc, txtTongSatThuong;
  engine::Ref<engine::Button> btnGuiChat;
  // The short ranking: its row template and the list it fills.
  engine::Ref<engine::SceneObject> ItemTop, ContentTop;
  // The ranking window, its top row and its six rows (children "avatar",
  // "Khung", "Top", "txtHang", "txtname", "txtSatThuong").
  engine::Ref<engine::SceneObject> MenuTop, TopDau;
  std::vector<engine::Ref<engine::SceneObject>> HangTop;
  // The zone list; child 0 is the button template.
  engine::Ref<engine::SceneObject> DanhSachKhu;
  engine::SpritePtr Top1, Top2, Top3, Top;  // medals of ranks 1, 2, 3 and above

  // ---- run-time state
  float timedemnguoc = 0;  // seconds left on the countdown
  bool timerIsRunning = false;
  int trang = 1;           // rank of the first row of the ranking page
  int trangg = 1;          // page counter of the ranking window
  float top = 0;           // damage of the sixth entry of the last page
  float topcuoi = 0;       // damage below which a next page may follow
  bool gettop = true;      // the short ranking and the countdown are still to take
  bool sangtrang = false;  // a sixth entry arrived

  // ---- the way in and the build (CrGame's operations)
  static void VaoBossTheGioi();
  static void loadbosstg(const RequestJson& json);
  static void CreateUserTopBoss(int tienhoa, const std::string& tenhienthi, const std::string& idfb,
                                const std::string& toc, const std::string& nameobjrong, float x,
                                float y, bool hieuung);
  // The fight menu "menuDau" of the menu layer, when no other fight screen
  // is up and the request road is free.
  static void OpenMenuDau();

  // ---- pushed events of the visit
  static void UsersOut(const PushEvent& e);
  static void UsersOn(const PushEvent& e);
  static void UsersChat(const PushEvent& e);
  static void UpdateHpBoss(const PushEvent& e);
  static void BossDie(const PushEvent& e);
  // The five registrations of the visit are in force.
  static bool DangKySuKien();

  // ---- the lobby's controls
  void VaoKhu();
  void XemKhu();
  void ThoatXemKhu();
  void Chat();
  void AddChat(const std::string& txt);
  void Buffchiso(const std::string& namechiso);
  void MuaBuff(const std::string& name);
  void GetTop();
  void OpenMenuTop();
  void sangtrangtop(int i);
  void exitMenuTop();
  void DanhBoss();
  void TrangBi();
  void Thoat();
  // The lobby bar's fill hp / maxhp (0 when maxhp is 0).
  void Updatehp(float hp, float maxhp);
  // h ":" m ":" s of t + 1 seconds, without leading zeros (3725 -> "1:2:6").
  void DisplayTime(float t);
  static std::string TimeText(float t);
  // Removes every figure of the player layer named id.
  void DeleteUsers(const std::string& id);

  // The live lobby, or null.
  static BossTG* Live();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine PlaceUser(int tienhoa, std::string tenhienthi, std::string idfb,
                            std::string nameobjrong, float x, float y, bool hieuung);
  void ShowTopPage(const RequestJson& ans);
  void FillRow(engine::SceneObject* row, const RequestJson& entry);
};

}  // namespace game
