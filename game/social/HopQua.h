#pragma once
// The gift box of the main screen (scene object "btnQuaOnline"): the badge
// of waiting server gifts, the prize panel, and the seven friend-gift slots.
//
// Server gifts: XemQua asks for the first waiting gift ("xemqua"); the
// "Thongbao" push "qualevel" fills the prize panel; NhanQua claims it
// ("nhanqua"), and the push's "nhanqua" flies the prizes and, with
// hienlientiep, asks for the next. Friend gifts: slot k holds first the
// SoquaDanhan claimed gifts, then the SoquaFriend waiting ones; a tap views
// one ("xemquafriend"), Friend::NhanQua claims it and XoaQua deletes it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class CrGame;
class Friend;
class NetworkManager;

class HopQua : public engine::Component {
 public:
  static void Reflect(engine::Reflector<HopQua>& r);

  // The gift box of the game scene; set at creation.
  static inline engine::Ref<HopQua> ins;

  engine::Ref<engine::SceneObject> Coqua;        // badge of waiting gifts
  engine::Ref<engine::SceneObject> menuNhanQua;  // the prize panel
  engine::Ref<engine::Text> txtSoQua;            // the badge's number
  engine::Ref<NetworkManager> net;               // taken at creation
  int coqua = 0;                                 // waiting gifts
  engine::Ref<engine::SceneObject> SlotQua;      // template of a prize slot
  engine::Ref<engine::Button> btnNhanQua;        // claim button of the prize panel
  // Container of the prize slots; child 0 is part of the panel and stays.
  engine::Ref<engine::SceneObject> Slot;
  engine::Ref<engine::Text> txtQua;                 // the prize panel's title
  engine::Ref<engine::SceneObject> Thongbaoconnua;  // "more items" note
  // The seven friend-gift slots; each carries a button, and its child 0
  // image is the received stamp.
  std::vector<engine::Ref<engine::Image>> imgQua;
  engine::SpritePtr imgquaDuocNhan;       // a slot whose gift can be claimed
  engine::SpritePtr ImgquaKhongDuocNhan;  // a slot whose gift is gone
  engine::SpritePtr thedanhan;            // the received stamp
  engine::Ref<Friend> friend_;            // the friend controller (taken at creation)
  std::uint8_t SoquaFriend = 0;           // friend gifts waiting
  std::uint8_t SoquaDanhan = 0;           // friend gifts claimed today
  // Badge of waiting friend gifts; its child 0 text shows SoquaFriend.
  engine::Ref<engine::SceneObject> coquafriend;
  engine::Ref<engine::SceneObject> menuQua;  // the view of one friend gift
  engine::Ref<engine::Text> txtNguoiTang;
  engine::Ref<engine::Text> txtTenQua;
  engine::Ref<engine::Text> TxtSoLuongQua;
  engine::Ref<engine::Image> imgQuaFriend;
  // State of each friend-gift slot: "danhan" (claimed), "coqua" (can be
  // claimed), "" (deleted), or none yet.
  std::vector<std::optional<std::string>> boolqua = std::vector<std::optional<std::string>>(7);
  engine::Ref<CrGame> crgame;  // taken at creation
  // After a claim that leaves the panel empty while gifts wait, open the next.
  bool hienlientiep = true;
  std::int8_t indexqua = -1;  // rank of the friend gift being viewed

  // Sets the waiting count: at 0 or less the badge is hidden and the prize
  // panel closed, otherwise the badge shows the number.
  void ThemQua(int soqua);
  // One more waiting gift.
  void Them1Qua() { ThemQua(coqua + 1); }
  // The gift box button: asks for the first waiting gift, if any.
  void XemQua();
  // The claim button of the prize panel: disabled until the next gift is
  // shown; emits "nhanqua" and hides the note.
  void NhanQua();
  // Destroys the prize slots (children of Slot from index 1 on) and hides
  // the prize panel and its note.
  void CloseMenu();
  // Draws the friend-gift badge and slots: the first SoquaDanhan slots as
  // received, the next SoquaFriend as claimable, the rest unchanged.
  void LoadQuaFriend();
  // Adds a prize slot "Qua" + name under Slot, copied from SlotQua: its
  // picture (the item's, or the dragon name + evolution stage's when
  // itemrong), the texts nametv and soluong, and a disabled flying reward
  // aimed at the gold counter "TienVang" for "Vang", else at the first child
  // of the top bar "Giaodien". Returns the slot (null without a template or
  // container).
  engine::SceneObject* AddSlotQua(const std::string& name, const std::string& soluong,
                                  const std::string& nametv, bool itemrong, int tienhoa);

  // The tap on friend-gift slot i (0 to 6; others are ignored): asks for
  // the gift ranked among the claimable slots up to it ("xemquafriend").
  void XemQuaFriend(int i);
  // Deletes the friend gift in view ("Main"/"XoaQuaFriend").
  void XoaQua();
  // The XoaQuaFriend answer.
  void XoaQuaAnswer(const RequestJson& ans);

  // What the "Friend" push does to the friend gifts: the view of one gift
  // (giver, name, amount text and picture), a claimed gift (slot
  // Friend.quaxem received, one fewer waiting), and a new gift from a
  // friend (the first emptied slot claimable again).
  void ShowQuaFriend(const engine::SpritePtr& picture, const std::string& amount, const std::string& giver,
                     const std::string& name);
  void QuaFriendDaNhan();
  void QuaFriendMoi();

 protected:
  void Awake() override;

 private:
  engine::Image* SlotImage(int k) const;
  // Slot k drawn as claimed (stamp shown) or gone, its button disabled.
  void SlotGone(int k, bool stamp);
  // Slot k drawn as holding a gift to claim, its button enabled.
  void SlotClaimable(int k);
  // The friend badge shows SoquaFriend, hidden at 0.
  void DrawFriendBadge();
};

}  // namespace game
