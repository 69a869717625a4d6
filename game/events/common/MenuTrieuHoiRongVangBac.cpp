/*
 * Sends the summon request for the dragon on display and plays out its result. TrieuHoiRong turns
 * the button off and sends, KetQua either redraws the row or takes the parts from the bag and
 * starts TrieuHoi, and that routine sends the dragon picture flying before it closes the menu. The
 * name sent travels along with the request, so the parts removed belong to the dragon that was
 * asked for even if namerong changes meanwhile.
 */
#include "game/events/common/MenuTrieuHoiRongVangBac.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/events/common/EventAnswers.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/DragonParts.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"

namespace game {

using engine::ChildAt;
using engine::SceneObject;

namespace {

constexpr int kPanel = 0, kPicture = 1;          // children of the menu
constexpr int kRow = 2, kSummon = 3, kEffect = 4;  // children of the panel

}  // namespace

void MenuTrieuHoiRongVangBac::Reflect(engine::Reflector<MenuTrieuHoiRongVangBac>& r) {
  r.Field("namerong", &MenuTrieuHoiRongVangBac::namerong)
      .Method("Setnamerong", &MenuTrieuHoiRongVangBac::Setnamerong)
      .Method("TrieuHoiRong", &MenuTrieuHoiRongVangBac::TrieuHoiRong)
      .Method("Close", &MenuTrieuHoiRongVangBac::Close);
}

void MenuTrieuHoiRongVangBac::OnEnable() { VeManh(); }

bool MenuTrieuHoiRongVangBac::VeManh() {
  return shell::ShowDragonParts(kMenu, namerong, ChildAt(sceneObject(), kPanel));
}

void MenuTrieuHoiRongVangBac::TrieuHoiRong() {
  SceneObject* panel = ChildAt(sceneObject(), kPanel);
  SceneObject* row = ChildAt(panel, kRow);
  if (row == nullptr) {
    debug::LogWarning(std::string(kMenu) + ": the panel has no parts row; nothing sent");
    return;
  }
  // The pressed control (the summon button when called without a press)
  // stays unclickable while the request is out.
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  auto* button = pressed != nullptr ? pressed->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr && ChildAt(panel, kSummon) != nullptr)
    button = panel->Child(kSummon)->GetComponent<engine::Button>();
  if (button != nullptr) button->interactable = false;

  // Taken from the row, not from namerong, so the request matches the parts that were last drawn.
  const std::string sent = row->name();
  RequestJson data;
  data["namerong"] = sent;
  net::Send(kMenu, this, "Main", "TrieuHoiRongEventTet", data,
            [sent](MenuTrieuHoiRongVangBac& menu, const RequestJson& answer) {
              menu.KetQua(sent, answer);
            });
}

void MenuTrieuHoiRongVangBac::KetQua(const std::string& sent, const RequestJson& answer) {
  if (!EventStatusOk(answer)) {
    // Redrawing the row also settles whether the button disabled by TrieuHoiRong may be pressed
    // again.
    VeManh();
    return;
  }
  if (SceneObject* effect = ChildAt(ChildAt(sceneObject(), kPanel), kEffect)) effect->SetActive(true);
  // The routine needs an active object. If the menu was hidden meanwhile, the flight and the
  // closing are skipped, but the parts still leave the bag below.
  if (sceneObject()->activeInHierarchy()) StartRoutine(TrieuHoi(answer["namerong"].AsString()));
  if (Inventory* bag = shell::Bag()) {
    for (const std::string& part : shell::DragonParts(sent)) bag->AddItem(part, -1);
  }
}

// Takes rong by value, since it is used after the first wait, when the caller's string is gone.
engine::Routine MenuTrieuHoiRongVangBac::TrieuHoi(std::string rong) {
  co_await engine::Wait(kEffectSeconds);
  SceneObject* menu = sceneObject();
  SceneObject* picture = ChildAt(menu, kPicture);
  // Held by Ref because the copy could be destroyed during the second wait.
  engine::Ref<SceneObject> flying =
      picture != nullptr ? engine::Instantiate(picture, menu->position()) : nullptr;
  if (SceneObject* copy = flying.Get()) {
    // Moved out of the menu, the copy survives the Close at the end and can finish its flight.
    copy->SetParent(SceneObject::FindWithTag("trencung"), false);
    copy->SetActive(true);
    if (auto* image = copy->GetComponent<engine::Image>()) {
      image->sprite = Inventory::LoadSpriteRong(rong, -1);
      image->SetNativeSize();
    }
  } else {
    debug::LogWarning(std::string(kMenu) + ": no dragon picture to fly to the gift box");
  }
  if (SceneObject* effect = ChildAt(ChildAt(menu, kPanel), kEffect)) effect->SetActive(false);
  co_await engine::Wait(kFlightDelay);
  if (SceneObject* copy = flying.Get()) {
    if (auto* fly = copy->GetComponent<QuaBay>()) {
      // The target is set before the component is enabled, so the flight never starts without one.
      fly->vitribay = SceneObject::FindWithTag("hopqua");
      fly->SetEnabled(true);
    } else {
      debug::LogWarning(std::string(kMenu) + ": the dragon picture has no QuaBay");
    }
  }
  Close();
}

void MenuTrieuHoiRongVangBac::Close() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
}

}  // namespace game
