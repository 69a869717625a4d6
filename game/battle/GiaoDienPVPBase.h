#pragma once
// The part of the battle screen that the stage drives: the start panel, the
// clock, the skill panel, the buttons the countdown switches and the two
// name plates. The battle screen itself (GiaoDienPVP, a later library)
// derives from it and adds its own behaviour; the stage reaches it as this
// type on the menu "GiaoDienPVP".

#include <string>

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

class GiaoDienPVPBase : public engine::Component {
 public:
  // The fields below, for the Reflect of a derived screen.
  template <class T>
  static void ReflectBase(engine::Reflector<T>& r) {
    r.Field("panelBatdau", &GiaoDienPVPBase::panelBatdau)
        .Field("txtBatDau", &GiaoDienPVPBase::txtBatDau)
        .Field("TxtTime", &GiaoDienPVPBase::TxtTime)
        .Field("maxtime", &GiaoDienPVPBase::maxtime)
        .Field("OSkill", &GiaoDienPVPBase::OSkill)
        .Field("btnSetting", &GiaoDienPVPBase::btnSetting)
        .Field("btnTangToc", &GiaoDienPVPBase::btnTangToc)
        .Field("btnTrieuHoiSuPhu", &GiaoDienPVPBase::btnTrieuHoiSuPhu)
        .Field("txtHuyenTinh", &GiaoDienPVPBase::txtHuyenTinh)
        .Field("PanelToi", &GiaoDienPVPBase::PanelToi)
        .Field("hienPlayer", &GiaoDienPVPBase::hienPlayer)
        .Field("menuWin", &GiaoDienPVPBase::menuWin)
        .Field("thongtin", &GiaoDienPVPBase::thongtin)
        .Field("spriteWin", &GiaoDienPVPBase::spriteWin)
        .Field("thang", &GiaoDienPVPBase::thang)
        .Field("thua", &GiaoDienPVPBase::thua)
        .Field("HienRongObj", &GiaoDienPVPBase::HienRongObj)
        .Field("minimap", &GiaoDienPVPBase::minimap);
  }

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
  // The dimming layer behind SetPanelToi.
  engine::Ref<engine::SceneObject> PanelToi;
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

  void SetPanelToi(bool on);
  bool GetPanelToi() const;

  // A line-up card of the set-up.
  virtual void AddItemRongDanh(const std::string& nameobject, const std::string& id, int sao,
                               int tienhoa, int index) {}
  // The player's team skills of the set-up; an empty list hides the panel.
  virtual void LoadSkill(const EventJson& skill);
  // Empties the strip that counts the dragons of each side.
  virtual void ResetAllHienRONG() {}
  // Counts soluong more (or fewer) incoming units of kind nameobject.
  virtual void AddHienRong(const std::string& nameobject, int soluong) {}
  // Destroys the line-up cards.
  virtual void DestroyAllItemRong() {}
  // A dragon of the player's side died (idrong: its unit's name).
  virtual void RongChet(const std::string& idrong) {}
};

}  // namespace game
