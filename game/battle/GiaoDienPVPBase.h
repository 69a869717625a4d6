#pragma once
// The battle screen (the menu "GiaoDienPVP"): the start panel, the clock,
// the skill panel, the buttons the countdown switches and the two name
// plates that the stage drives, and the screen's own behaviour: the card
// bar (summons, paid revivals, paging, quick deploy), the strip counting
// incoming red units per kind, the replay speed, the settings pause and
// what its buttons send. GiaoDienPVP (a later library) derives from it and
// holds the instance; the stage reaches it as this type.
//
// A card (ItemRongVienChinh, made from ItemRongDanh): child 0 the revival
// cost panel (child 0 its text, a whole number; 0 or less is free), child 1
// the dragon picture (child 0 the stars text); named "rongdanh" + dragon id.
// A strip slot is named after the kind it counts, or "obj" when free:
// child 1 the kind's picture, child 2 the text "X" + count.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/MinimapController.h"
#include "game/net/EventJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class ItemRongVienChinh;

class GiaoDienPVPBase : public engine::Component {
 public:
  // The fields and buttons below, for the Reflect of a derived screen.
  template <class T>
  static void ReflectBase(engine::Reflector<T>& r) {
    r.Field("ItemRongDanh", &GiaoDienPVPBase::ItemRongDanh)
        .Field("ContentItemRong", &GiaoDienPVPBase::ContentItemRong)
        .Field("menuSetting", &GiaoDienPVPBase::menuSetting)
        .Field("thahetrong", &GiaoDienPVPBase::thahetrong)
        .Field("thanhanh", &GiaoDienPVPBase::thanhanh)
        .Field("panelBatdau", &GiaoDienPVPBase::panelBatdau)
        .Field("txtBatDau", &GiaoDienPVPBase::txtBatDau)
        .Field("TxtTime", &GiaoDienPVPBase::TxtTime)
        .Field("maxtime", &GiaoDienPVPBase::maxtime)
        .Field("OSkill", &GiaoDienPVPBase::OSkill)
        .Field("btnSetting", &GiaoDienPVPBase::btnSetting)
        .Field("btnTangToc", &GiaoDienPVPBase::btnTangToc)
        .Field("btnTrieuHoiSuPhu", &GiaoDienPVPBase::btnTrieuHoiSuPhu)
        .Field("txtHuyenTinh", &GiaoDienPVPBase::txtHuyenTinh)
        .Field("paneltoi", &GiaoDienPVPBase::paneltoi)
        .Field("PanelToi", &GiaoDienPVPBase::paneltoi)
        .Field("hienPlayer", &GiaoDienPVPBase::hienPlayer)
        .Field("menuWin", &GiaoDienPVPBase::menuWin)
        .Field("thongtin", &GiaoDienPVPBase::thongtin)
        .Field("spriteWin", &GiaoDienPVPBase::spriteWin)
        .Field("thang", &GiaoDienPVPBase::thang)
        .Field("thua", &GiaoDienPVPBase::thua)
        .Field("HienRongObj", &GiaoDienPVPBase::HienRongObj)
        .Field("minimap", &GiaoDienPVPBase::minimap)
        .Method("TrieuHoiSuPhu", &GiaoDienPVPBase::TrieuHoiSuPhu)
        .Method("UseSkill", &GiaoDienPVPBase::UseSkill)
        .Method("XemNoKhi", &GiaoDienPVPBase::XemNoKhi)
        .Method("MuaNoKhi", &GiaoDienPVPBase::MuaNoKhi)
        .Method("ThaNhanh", static_cast<void (GiaoDienPVPBase::*)(bool)>(&GiaoDienPVPBase::ThaNhanh))
        .Method("ThaNhanh", static_cast<void (GiaoDienPVPBase::*)()>(&GiaoDienPVPBase::ThaNhanh))
        .Method("Sang", &GiaoDienPVPBase::Sang)
        .Method("OpenSetting", &GiaoDienPVPBase::OpenSetting)
        .Method("TangTocReplay", &GiaoDienPVPBase::TangTocReplay)
        .Method("ThongKe", &GiaoDienPVPBase::ThongKe)
        .Method("MuaHuyenTinh", &GiaoDienPVPBase::MuaHuyenTinh)
        .Method("QuayVe", &GiaoDienPVPBase::QuayVe)
        .Method("ThoatTran", &GiaoDienPVPBase::ThoatTran);
  }

  // Cards on a page of the bar.
  static constexpr int kTheMotTrang = 9;

  // The card template (hidden) and the bar holding the cards in line-up
  // order.
  engine::Ref<engine::SceneObject> ItemRongDanh;
  engine::Ref<engine::SceneObject> ContentItemRong;
  // The settings panel; open for 1 s, it pauses the battle.
  engine::Ref<engine::SceneObject> menuSetting;
  // The quick deploy has summoned the last card of the bar.
  bool thahetrong = false;
  // The page shown (from 1) and the page count of the last "next".
  std::uint8_t trang = 1;
  std::uint8_t maxtrang = 1;
  // Free (first) summons made from the bar in this battle.
  std::uint8_t SoDoihinh = 0;
  // The quick deploy is on.
  bool thanhanh = false;

  // The start panel: child 0 its backdrop, child 2 a second text.
  engine::Ref<engine::SceneObject> panelBatdau;
  engine::Ref<engine::Text> txtBatDau;
  // The clock text; its object carries the clock component timePvp.
  engine::Ref<engine::Text> TxtTime;
  // Battle length in seconds; 0 for a battle without a clock.
  float maxtime = 0;
  // The skill panel: child 0 the rage gauge (child 0 its fill image, child 1
  // its text), child 1 the three skill buttons (each with a cooldown image
  // as child 1 whose child 0 is its text).
  engine::Ref<engine::SceneObject> OSkill;
  engine::Ref<engine::Button> btnSetting;
  engine::Ref<engine::Button> btnTangToc;
  engine::Ref<engine::Button> btnTrieuHoiSuPhu;
  // The crystal counter; shown and hidden through its parent.
  engine::Ref<engine::Text> txtHuyenTinh;
  // The dark overlay of special skills (SetPanelToi); moved under the
  // object tagged "canvasGame" at creation and destroyed with the screen.
  engine::Ref<engine::SceneObject> paneltoi;
  // The two name plates (children 0 and 1; each: avatar image, frame image,
  // name text).
  engine::Ref<engine::SceneObject> hienPlayer;
  // The result panel shown when a battle ends, and its message.
  engine::Ref<engine::SceneObject> menuWin;
  engine::Ref<engine::Text> thongtin;
  // The result banner, sized to the win picture `thang` or the loss `thua`.
  engine::Ref<engine::Image> spriteWin;
  engine::SpritePtr thang, thua;
  // The strip that counts incoming red units; a red unit leaves the count
  // when it walks past its x + 0.5.
  engine::Ref<engine::SceneObject> HienRongObj;
  // The battle minimap.
  engine::Ref<MinimapController> minimap;

  // On: the overlay shown and the screen hidden; off: the reverse.
  void SetPanelToi(bool on);
  bool GetPanelToi() const;

  // ---- set-up
  // The card of line-up dragon number index (from 0), last in the bar;
  // shown when it is on the first page.
  virtual void AddItemRongDanh(const std::string& nameobject, const std::string& id, int sao,
                               int tienhoa, int index);
  // The player's team skills ([{"nameskill","level"}]); an empty list hides
  // the panel, buttons beyond the list stay as they are.
  virtual void LoadSkill(const EventJson& skill);
  // Every strip slot free ("obj", "X0") and hidden.
  virtual void ResetAllHienRONG();
  // One more (soluong 1) or one fewer (-1) incoming unit of kind nameobject:
  // the kind's own slot wherever it stands, else (adding) the first free
  // slot, else the last slot taken over. Adding while the strip lies at
  // x 38 or more empties it instead.
  virtual void AddHienRong(const std::string& nameobject, int soluong);
  // The strip's x in world units (through the main camera when the screen
  // lies on a screen overlay canvas); units are counted off against it.
  float HienRongX() const;
  // Destroys the line-up cards.
  virtual void DestroyAllItemRong();
  // A dragon of the player's side died (idrong: its unit's name): its card
  // reports "rongdie" and offers a paid revival in the modes with revival;
  // 5 s later the battle is won when only the two towers are left.
  virtual void RongChet(const std::string& idrong);
  // The speed button's text: "X" + the replay speed.
  void SettxtSpeedReplay();

  // ---- buttons
  void TrieuHoiSuPhu();
  // "useskill" with the pressed button's name + "+" + its sibling index.
  void UseSkill();
  // Asks whether to buy rage for 2 diamonds; yes runs MuaNoKhi.
  void XemNoKhi();
  void MuaNoKhi();
  // The quick-deploy toggle; off cancels the pending steps.
  void ThaNhanh(bool tha);
  // One quick-deploy step, repeated every 0.1 s while the toggle is on.
  void ThaNhanh();
  // Next page for a > 0, previous page otherwise.
  void Sang(int a);
  void OpenSetting(bool b);
  // Replay speed 1 -> 2 -> 3 -> 1; stops the screen's timed routines.
  void TangTocReplay();
  void ThongKe();
  void MuaHuyenTinh();
  void QuayVe();
  void ThoatTran();

  // The cards of the bar in line-up order (those not being destroyed).
  std::vector<ItemRongVienChinh*> Cards() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Shows cards [from, to) that exist (or hides them).
  void ShowCards(int from, int to, bool on);
  // The quick deploy's summon; false when no card was left to summon.
  bool ThaMotRong();
  void CapNhatTrang();
  void KiemTraKetThuc();
  void ThayDoiHienRong(engine::SceneObject* slot, int cong);
  // Every strip slot free and hidden (the body of ResetAllHienRONG).
  void XoaHienRong();
};

}  // namespace game
