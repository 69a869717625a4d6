/*
 * Turns a spawned dragon template into an island dragon. Each kind's DraInsIsland first asks
 * AddController for its movement component, and only when one was really added goes on to
 * InsCanvasDraIsland, which hangs the label and touch area on it. A dragon that is already
 * equipped is just renamed, so repeated calls do not stack controllers or canvases.
 */
#include "game/island/DraInstantiate.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "game/island/PalvenorController.h"
#include "game/shell/Inventory.h"
#include "game/shell/Setting.h"

namespace game {

using engine::SceneObject;

template <class C>
C* DraInstantiate::AddController(const DataPalvenor& data) {
  // Looks for the common base, so a controller of another kind also counts as present. The null
  // result tells the caller to skip the canvas.
  if (GetComponent<PalvenorController>()) {
    sceneObject()->SetName(data.id);
    return nullptr;
  }
  return AddComponent<C>();
}

void DraInstantiate::InsCanvasDraIsland(DataPalvenor dataa) {
  SceneObject* rong = sceneObject();
  auto* c = GetComponent<PalvenorController>();
  auto t = Inventory::ins ? Inventory::ins->GetObj("CanvasDraIsland") : nullptr;
  SceneObject* canvas = t ? engine::Instantiate(*t, rong) : nullptr;
  if (canvas && c) {
    // The canvas was added as a child of the dragon, and child 0 supplies the position it is moved
    // to.
    if (rong->ChildCount() > 0) canvas->SetPosition(rong->Child(0)->position());
    canvas->SetName("CanvasDraIsland");
    if (SceneObject* label = canvas->FindChild("txtNameRong")) c->SetTxtNameRong(label->GetComponent<engine::Text>());
    SceneObject* btn = canvas->FindChild("Btn");
    auto* touch = btn ? btn->GetComponent<engine::EventTrigger>() : nullptr;
    if (touch) {
      // The listeners hold a reference and test it on each event, because the controller may be
      // gone while the touch area still delivers input.
      engine::Ref<PalvenorController> ctl = c;
      touch->AddListener(engine::EventTriggerType::Drag, [ctl](engine::PointerEventData& e) {
        if (ctl) ctl->StartDrag(e);
      });
      touch->AddListener(engine::EventTriggerType::EndDrag, [ctl](engine::PointerEventData& e) {
        if (ctl) ctl->StopDrag(e);
      });
      touch->AddListener(engine::EventTriggerType::PointerDown, [ctl](engine::PointerEventData&) {
        if (ctl) ctl->Click(true);
      });
      touch->AddListener(engine::EventTriggerType::PointerUp, [ctl](engine::PointerEventData&) {
        if (ctl) ctl->Click(false);
      });
    }
    // Comes after SetTxtNameRong, so the controller already has its label when the text arrives.
    c->SetNameRong(dataa.namedra);
  } else {
    engine::log::Warning("DraInsIsland: no label canvas for dragon " + dataa.id);
  }
  // Done outside the branch: the dragon gets its id as name even when no canvas could be made.
  rong->SetName(dataa.id);
  SettingCauHinhThap();
}

void DraInstantiate::SettingCauHinhThap() {
  if (Setting::cauhinh == CauHinh::CauHinhThap) Setting::CauHinhThap::OffspriteSkin(sceneObject());
}

void DraMoveIsland::DraInsIsland(DataPalvenor data) {
  // AddController only reads data, so it can be moved into the canvas step afterwards.
  if (AddController<DragonMoveIsland>(data)) InsCanvasDraIsland(std::move(data));
}

void DraFlyIsland::DraInsIsland(DataPalvenor data) {
  if (AddController<DragonFlyIsland>(data)) InsCanvasDraIsland(std::move(data));
}

void HuyetNguyetLongInstantiate::Reflect(engine::Reflector<HuyetNguyetLongInstantiate>& r) {
  r.Base<DraInstantiate>().Field("effduoi", &HuyetNguyetLongInstantiate::effduoi);
}

void HuyetNguyetLongInstantiate::DraInsIsland(DataPalvenor data) {
  if (auto* c = AddController<HuyetNguyetLongFlyIsland>(data)) {
    // The tail effect lives on the template component and is handed to the controller here, before
    // the canvas is built.
    c->scaleduoi = effduoi;
    InsCanvasDraIsland(std::move(data));
  }
}

void SpriteRong::Reflect(engine::Reflector<SpriteRong>& r) {
  r.Field("spriteTienHoa", &SpriteRong::spriteTienHoa);
}

}  // namespace game
