/*
 * Runs the seal screen from the server's answers: ParseData restores a locked treasure with its
 * filled slots, CongHien and XacNhanCongHien pay into the next slot, and GiaiPhongAn tries the
 * seal and leaves the outcome to AfterUnseal once the animation is over. The target is kept by
 * list_, while yeucau_ holds its requirement for the dialog and the texts. Which slots are filled
 * is recorded in the active flags of the slot objects, shared by contributing, the rays and
 * HideSlots. ParseData has to come first, since it sets ev, without which no request is sent.
 */
#include "game/events/common/MenuPhongAn.h"

#include <algorithm>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/Confirm.h"

namespace game {

using engine::SceneObject;
using events::SetInteractable;
using events::SetText;

namespace {

// Serves both as the key of this screen's state in the answer and as the name given to
// DestroyMenu.
constexpr const char* kMenu = "GiaoDienPhongAn";
constexpr int kSlots = 3;

}  // namespace

// list_ gets the addresses of the three fields and a function that reads ev, not their present
// values, because they are still unset while the constructor runs.
MenuPhongAn::MenuPhongAn()
    : list_(*this, {&ObjKhoBau, &ContentDanhSachKhoBau, &oItem}, [this] { return ev.Get(); }, [this] {
        TreasureListConfig c;
        // Keeps the requirement for later contributions and opens the contribute button, the same
        // state ParseData sets up when it restores a target.
        c.afterLock = [this](const RequestJson& answer, const std::string& requirement) {
          yeucau_ = requirement;
          SetInteractable(Part("btnCongHien"), true);
          SetText(Part("txtYeuCau"), "Yêu cầu: " + requirement);
          SetRate(answer["tylePhongAn"].AsString());
        };
        return c;
      }()) {}

void MenuPhongAn::Reflect(engine::Reflector<MenuPhongAn>& r) {
  r.Field("ObjKhoBau", &MenuPhongAn::ObjKhoBau)
      .Field("ContentDanhSachKhoBau", &MenuPhongAn::ContentDanhSachKhoBau)
      .Field("oItem", &MenuPhongAn::oItem)
      .Method("ClickDauCong", &MenuPhongAn::ClickDauCong)
      .Method("ChonKhoBau", &MenuPhongAn::ChonKhoBau)
      .Method("ExitDanhSachItem", &MenuPhongAn::ExitDanhSachItem)
      .Method("KhoaKhoBau", &MenuPhongAn::KhoaKhoBau)
      .Method("CongHien", &MenuPhongAn::CongHien)
      .Method("GiaiPhongAn", &MenuPhongAn::GiaiPhongAn)
      .Method("ExitMenu", &MenuPhongAn::ExitMenu);
}

SceneObject* MenuPhongAn::Part(const char* name) const { return events::PartOf(sceneObject(), name); }

void MenuPhongAn::SetRate(const std::string& rate) { SetText(engine::ChildAt(Part("imgphantram"), 0), rate + "%"); }

void MenuPhongAn::SetOwned(const RequestJson& answer) {
  SetText(engine::ChildAt(Part("itemNgocTraiVang"), 1), answer["NgocTraiVang"].AsString());
  SetText(engine::ChildAt(Part("itemManhNgocTrai"), 1), answer["ManhNgocTrai"].AsString());
}

void MenuPhongAn::ParseData(const RequestJson& json) {
  ev = EventManager::ins;
  list_.Build(json);
  const RequestJson state = json[kMenu];
  const std::string itemkhoa = state["itemkhoa"].AsString();
  // Without a saved target, or with one the list can't restore, the buttons, slots and texts set
  // in this block keep the look they had.
  if (!itemkhoa.empty() && list_.RestoreTarget(itemkhoa)) {
    yeucau_ = list_.Requirement(itemkhoa);
    SetInteractable(Part("btnCongHien"), true);
    SceneObject* slots = Part("allitemCongHien");
    for (int i = 0; i < kSlots; ++i) {
      if (!state["allitemCongHien"][i].AsBool()) continue;
      SceneObject* slot = engine::ChildAt(slots, i);
      engine::SetActive(slot, true);
      SetText(engine::ChildAt(slot, 1), yeucau_);
      // One filled slot is enough to try the seal.
      SetInteractable(Part("btnGiaiPhongAn"), true);
    }
    // A filled last slot leaves no room for more, so this undoes the enabling above and has to
    // stay after it.
    if (state["allitemCongHien"][2].AsBool()) SetInteractable(Part("btnCongHien"), false);
    SetText(Part("txtYeuCau"), "Yêu cầu: " + yeucau_);
    SetRate(json["tylePhongAn"].AsString());
  }
  SetOwned(json);
  LoadHienTiLePhongAn(state["lanGiaiPhongAn"].AsInt());
}

// Shows the tier for the given try count purely by sibling order. With three tiers, a count of 2
// gives k = 2 and brings tier "1" to the front; counts of 0 and 1 both give tier "0", and 9 gives
// tier "2".
void MenuPhongAn::LoadHienTiLePhongAn(int lanGiaiPhongAn) {
  SceneObject* tiers = Part("imgTangTiLe");
  SceneObject* overlay = tiers != nullptr ? tiers->FindChild("imgden") : nullptr;
  // Two of the children are not counted as tiers, the overlay being one of them.
  const int count = tiers != nullptr ? tiers->ChildCount() - 2 : 0;
  if (overlay == nullptr || count < 1) {
    debug::LogWarning("MenuPhongAn: the rate tiers lack their overlay or tiers");
    return;
  }
  // Moves the tiers behind the overlay again, including the one an earlier call had put in front.
  // This shifts the overlay, so its index may be read only afterwards.
  for (int i = 0; i < count; ++i) {
    if (SceneObject* tier = tiers->FindChild(std::to_string(i))) tier->SetAsFirstSibling();
  }
  const int k = std::clamp(lanGiaiPhongAn, 1, count);
  SceneObject* current = tiers->FindChild(std::to_string(k - 1));
  if (current == nullptr) return;
  // Taken out from in front of the overlay, the tier lands right after it.
  current->SetSiblingIndex(overlay->GetSiblingIndex());
}

void MenuPhongAn::CongHien() {
  EventManager* host = ev.Get();
  SceneObject* layer = host != nullptr ? host->GetGiaoDienNut1() : nullptr;
  shell::ConfirmOptions where;
  where.layer = SceneObject::FindActive("CanvasTrenCung");
  where.index = layer != nullptr ? layer->GetSiblingIndex() + 1 : 1;
  shell::Confirm("MenuPhongAn", "Cống hiến " + yeucau_ + " Ngọc Trai Vàng",
                 [self = engine::Ref<MenuPhongAn>(this)] {
                   // The dialog may outlive this screen, so it holds a Ref and the confirmation
                   // does nothing once the screen is gone.
                   if (MenuPhongAn* screen = self.Get()) screen->XacNhanCongHien();
                 },
                 where);
}

// Sends no amount and no slot number: the answer brings the price paid, and the first inactive
// slot is taken to show it.
void MenuPhongAn::XacNhanCongHien() {
  EventManager* host = ev.Get();
  if (host == nullptr) {
    debug::LogWarning("MenuPhongAn: no host event screen; nothing contributed");
    return;
  }
  net::Send("MenuPhongAn", this, host->nameEvent, "CongHienPhongAn",
            [](MenuPhongAn& screen, const RequestJson& answer) {
              if (!EventStatusOk(answer)) return;
              SceneObject* slots = screen.Part("allitemCongHien");
              for (int i = 0; i < kSlots; ++i) {
                SceneObject* slot = engine::ChildAt(slots, i);
                if (slot == nullptr) break;
                // Slots fill from index 0 upwards, so an active one is passed over. With slot 0
                // active, the contribution lands in slot 1.
                if (slot->activeSelf()) {
                  if (i == kSlots - 1) SetInteractable(screen.Part("btnCongHien"), false);
                  continue;
                }
                slot->SetActive(true);
                SetText(engine::ChildAt(slot, 1), answer["giaCongHien"].AsString());
                SetText(engine::ChildAt(screen.Part("itemNgocTraiVang"), 1), answer["NgocTraiVang"].AsString());
                screen.SetRate(answer["tylePhongAn"].AsString());
                SetInteractable(screen.Part("btnGiaiPhongAn"), true);
                break;
              }
              EventNotice("Đã cống hiến");
            });
}

namespace {

// Waits out the circle's animation and then calls after, 8.3 seconds after the answer on success
// and 7.3 on failure. The answer is taken by value because the handler's reference does not last
// through the waits. AfterUnseal is private, so it comes in as a member pointer formed inside the
// class.
engine::Routine Unseal(MenuPhongAn* screen, SceneObject* circle, bool success, RequestJson answer,
                       void (MenuPhongAn::*after)(bool, const RequestJson&)) {
  co_await engine::Wait(MenuPhongAn::kCircleDelay);
  if (auto* animator = circle != nullptr ? circle->GetComponent<engine::Animator>() : nullptr) {
    animator->Play(success ? "Success" : "Failure");
  }
  co_await engine::Wait(success ? MenuPhongAn::kSuccessTime : MenuPhongAn::kFailureTime);
  (screen->*after)(success, answer);
}

}  // namespace

void MenuPhongAn::GiaiPhongAn() {
  EventManager* host = ev.Get();
  if (host == nullptr) {
    debug::LogWarning("MenuPhongAn: no host event screen; no unseal sent");
    return;
  }
  net::Send("MenuPhongAn", this, host->nameEvent, "GiaiPhongAn", [](MenuPhongAn& screen, const RequestJson& answer) {
    const std::string status = answer["status"].AsString();
    // "0" is a broken seal and "2" a try that failed; both play the animation. Other statuses only
    // show the server's message and leave the screen as it was.
    if (status != "0" && status != "2") {
      EventNotice(answer["message"].AsString());
      return;
    }
    // The three buttons stay off during the animation so that nothing is contributed, tried again
    // or closed through them meanwhile; both branches of AfterUnseal turn btnExit on again.
    SetInteractable(screen.Part("btnGiaiPhongAn"), false);
    SetInteractable(screen.Part("btnCongHien"), false);
    SetInteractable(screen.Part("btnExit"), false);
    SceneObject* slots = screen.Part("allitemCongHien");
    SceneObject* rays = screen.Part("allTiaSet");
    for (int i = 0; i < kSlots; ++i) {
      SceneObject* slot = engine::ChildAt(slots, i);
      if (slot != nullptr && slot->activeSelf()) engine::SetActive(engine::ChildAt(rays, i), true);
    }
    screen.StartRoutine(Unseal(&screen, screen.Part("MargicCircle"), status == "0", answer, &MenuPhongAn::AfterUnseal));
  });
}

// Also resets the record of contributions, so the next one starts at slot 0 again.
void MenuPhongAn::HideSlots() {
  SceneObject* slots = Part("allitemCongHien");
  SceneObject* rays = Part("allTiaSet");
  for (int i = 0; i < kSlots; ++i) {
    engine::SetActive(engine::ChildAt(slots, i), false);
    engine::SetActive(engine::ChildAt(rays, i), false);
  }
}

// A failure keeps the target and yeucau_, so the player can contribute to the same treasure
// straight away. A success drops both and leaves contributing off until a treasure is locked
// again.
void MenuPhongAn::AfterUnseal(bool success, const RequestJson& answer) {
  if (!success) {
    EventNotice("Giải phong ấn thất bại");
    LoadHienTiLePhongAn(answer["lanGiaiPhongAn"].AsInt());
    SetRate("0");
    HideSlots();
    SetInteractable(Part("btnGiaiPhongAn"), false);
    SetInteractable(Part("btnCongHien"), true);
    SetInteractable(Part("btnExit"), true);
    SetOwned(answer);
    return;
  }
  // Runs while the target is still set; ClearTarget has to come after it.
  list_.ShowPrize(sceneObject()->FindChild("PanelNhanQua"));
  list_.ClearTarget();
  yeucau_.clear();
  HideSlots();
  SetText(Part("txtYeuCau"), "");
  SetRate("0");
  LoadHienTiLePhongAn(1);
  EventNotice("Giải phong ấn thành công!");
  SetInteractable(Part("btnGiaiPhongAn"), false);
  SetInteractable(Part("btnCongHien"), false);
  SetInteractable(Part("btnExit"), true);
}

void MenuPhongAn::ExitMenu() {
  if (EventManager* host = ev.Get()) host->DestroyMenu(kMenu);
}

}  // namespace game
