/*
 * Drives the wheel screen from server answers: it fills the slots, sends spins, plays the result
 * and hands the prizes over. Requests go out with the account id added and come back through
 * Answered, whose handlers must cope with a refusal and with a screen that is gone. A spin clears
 * duocquay, then runs MotLuot or MuoiLuot into Reveal, and the flag returns only when Confirm has
 * finished or the server refused. In between neither a new spin nor leaving is possible. A second
 * flag, load, stays set until a wheel has been filled successfully.
 */
#include "game/social/VongQuayMayMan.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/ZoomCamera.h"
#include "game/net/NetworkManager.h"
#include "game/net/RequestJson.h"
#include "game/net/Send.h"
#include "game/net/Session.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/infoitem.h"
#include "game/social/MenuRequests.h"

namespace game {

using engine::ChildAt;
using engine::SceneObject;

namespace {

// The bag list is searched by this full name, while AddItem takes it without the leading "item",
// which Quay cuts off.
constexpr const char* kVeThuong = "itemVeQuayThuong";
constexpr const char* kVeVip = "itemVeQuayVip";
constexpr float kBorderScale = 1.5f;
constexpr float kFlashScale = 0.8f;
// Five times kFlashGap, so in a ten-ticket spin about five flashes are lit at once.
constexpr float kRayHold = 0.5f;
constexpr float kFlashGap = 0.1f;
constexpr float kPanelWait = 0.3f;
constexpr float kListWait = 0.1f;
constexpr float kCellWait = 0.02f;
constexpr float kCellShown = 0.1f;
constexpr float kFlyGap = 0.1f;
constexpr float kFlyDelay = 0.02f;
constexpr float kCloseScale = 0.5f;
// Longer than kCloseScale, so the shrinking has ended before the panel is hidden.
constexpr float kCloseWait = 0.7f;
constexpr engine::Vec3 kSingleOffset{-0.5f, 0.6f, 0};

// Gives null for a missing object as well as for a missing component. The helpers below build on
// it, so a part absent from the layout is passed over without an error.
template <class T>
T* On(const SceneObject* o) {
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}
void SetText(const SceneObject* o, const std::string& s) {
  if (auto* t = On<engine::Text>(o)) t->text = s;
}
// Missing text reads as an empty string, which the caller's number parsing turns into 0.
std::string TextOf(const SceneObject* o) {
  auto* t = On<engine::Text>(o);
  return t ? std::string(t->text.value()) : std::string();
}
void SetInteractable(const SceneObject* o, bool on) {
  if (auto* s = On<engine::Selectable>(o)) s->interactable = on;
}
void Tint(const SceneObject* o, engine::Color c) {
  if (auto* img = On<engine::Image>(o)) img->color = c;
}
// Takes the name of a frame sprite, which works because FillCell picks frames whose names equal
// the quality value.
bool Rare(std::string_view frame) { return frame == "tim" || frame == "do" || frame == "vang"; }

void SetZoom(bool on) {
  CrGame* g = CrGame::ins.Get();
  if (auto* zoom = g ? g->sceneObject()->GetComponent<ZoomCamera>() : nullptr) zoom->SetEnabled(on);
}

// Any wheel other than kThuong counts as the VIP one.
const char* TicketOf(std::string_view wheel) {
  return wheel == VongQuayMayMan::kThuong ? kVeThuong : kVeVip;
}

}  // namespace

void VongQuayMayMan::Reflect(engine::Reflector<VongQuayMayMan>& r) {
  r.Field("tiaSetZ", &VongQuayMayMan::tiaSetZ)
      .Field("TiaSet", &VongQuayMayMan::TiaSet)
      .Field("VienDo", &VongQuayMayMan::VienDo)
      .Field("VienVang", &VongQuayMayMan::VienVang)
      .Field("spriteVongQuayThuong", &VongQuayMayMan::spriteVongQuayThuong)
      .Field("spriteVongQuayVip", &VongQuayMayMan::spriteVongQuayVip)
      .Field("spritetuchat", &VongQuayMayMan::spritetuchat)
      .Field("vongquayy", &VongQuayMayMan::vongquayy)
      .Field("load", &VongQuayMayMan::load)
      .Field("duocquay", &VongQuayMayMan::duocquay)
      .Method("Quay", &VongQuayMayMan::Quay)
      .Method("ChuyenDoiVongQuay", &VongQuayMayMan::ChuyenDoiVongQuay)
      .Method("NhanVeQuayVip", &VongQuayMayMan::NhanVeQuayVip)
      .Method("ResetVongQuay", &VongQuayMayMan::ResetVongQuay)
      .Method("XacNhanQua", &VongQuayMayMan::XacNhanQua)
      .Method("ExitMenu", &VongQuayMayMan::ExitMenu);
}

// ---- layout -----------------------------------------------------------------------

SceneObject* VongQuayMayMan::Slot(int i) const { return ChildAt(sceneObject(), {0, 0, 0, i}); }
SceneObject* VongQuayMayMan::PrizeGrid() const { return ChildAt(sceneObject(), {1, 1, 1}); }

// ---- showing and leaving ----------------------------------------------------------

void VongQuayMayMan::OnEnable() {
  // After a failed load the flag is still set, so the next enabling asks again, starting from the
  // normal wheel whichever one was shown last.
  if (!load) return;
  SetZoom(false);
  LoadVongQuay(kThuong);
}

// Gives back the camera zoom that OnEnable took away while the menu was up.
void VongQuayMayMan::OnDestroy() { SetZoom(true); }

void VongQuayMayMan::ExitMenu() {
  // Leaving during a spin would destroy the screen together with the routines that still have to
  // show and hand over the prizes.
  if (!duocquay) return;
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
}

// ---- requests ---------------------------------------------------------------------

namespace {

// The fields of a wheel request with the player's account id last.
RequestJson WithId(RequestJson data) {
  // Without a session the id is sent as an empty string; the request is not held back.
  Session* session = Session::Current();
  data["id"] = session ? session->AccountId() : std::string();
  return data;
}

}  // namespace

// The handler holds a reference and not this pointer, because the screen may be destroyed before
// the answer arrives; it then gets null. It also runs after a refusal, which Quay needs to unlock
// the wheel, so each handler has to test the status itself.
net::Answer VongQuayMayMan::Answered(std::function<void(VongQuayMayMan*, const RequestJson&)> answer) {
  return [self = engine::Ref<VongQuayMayMan>(this), answer = std::move(answer)](const RequestJson& a) {
    if (a["status"].AsString() != "0") {
      menureq::Notice(a["message"].AsString());
    }
    answer(self.Get(), a);
  };
}

void VongQuayMayMan::LoadVongQuay(std::string w) {
  // Changed when the request goes out, not when it is answered. The handler keeps its own copy w,
  // so it reads the answer for the wheel it asked for.
  vongquayy = w;
  // A request the closed gate drops never answers: no overlay would go.
  CrGame* g = CrGame::ins.Get();
  if (NetworkManager::isSend && g && g->panelLoadDao) g->panelLoadDao->SetActive(true);
  RequestJson data;
  data["vongquay"] = w;
  net::Send("VongQuayMayMan", kLop, "GetVongQuayMayMan", WithId(data), Answered([w](VongQuayMayMan* m, const RequestJson& a) {
    if (!m || a["status"].AsString() != "0") return;
    const RequestJson d = a["data"];
    m->LoadVq(d["vongquay"][w]);
    m->ShowControls(d);
    m->ShowTicketCount(kVeThuong, 1);
    m->ShowTicketCount(kVeVip, 3);
    SceneObject* board = ChildAt(m->sceneObject(), {0, 0});
    SetText(ChildAt(board, {4, 1}), d["thongtinreset"].AsString());
    const bool thuong = w == kThuong;
    if (auto* img = On<engine::Image>(board))
      img->sprite = thuong ? m->spriteVongQuayThuong : m->spriteVongQuayVip;
    SetText(ChildAt(board, {5, 0}), d[thuong ? "luottichluy" : "luottichluyvip"].AsString());
    // Paths here start at the board: children 0 and 2 of the ticket panel are the two ticket
    // icons, and the one for this wheel is copied onto pictures 7 and 8 of the control panel.
    auto* icon = On<engine::Image>(ChildAt(board, {2, thuong ? 0 : 2}));
    for (int c : {7, 8}) {
      auto* img = On<engine::Image>(ChildAt(board, {1, c}));
      if (img && icon) img->sprite = icon->sprite.value();
    }
    engine::SetActive(ChildAt(m->sceneObject(), 0), true);
    // Cleared only here, at the end of a successful load.
    m->load = false;
  }));
}

// Expects its fields at the top level of what it is given: a load passes the "data" part of its
// answer, a spin the answer itself.
void VongQuayMayMan::ShowControls(const RequestJson& a) {
  SceneObject* panel = ChildAt(sceneObject(), {0, 0, 1});
  SetText(ChildAt(panel, 0), "Lượt tích lũy\n" + a["demnhanvequay"].AsString() + "/50");
  const std::string unclaimed = a["VeQuayVipChuaNhan"].AsString();
  SetText(ChildAt(panel, 2), unclaimed);
  // Compared as text, so the claim button goes off only for exactly "0".
  SetInteractable(ChildAt(panel, 3), unclaimed != "0");
}

// Shows "0" when there is no bag or no entry for the ticket. The child is 1 for the normal count
// and 3 for the VIP count.
void VongQuayMayMan::ShowTicketCount(const char* item, int child) const {
  Inventory* bag = Inventory::ins.Get();
  std::string shown = "0";
  if (bag) {
    auto it = bag->ListItemThuong.find(item);
    if (it != bag->ListItemThuong.end()) shown = std::to_string(it->second.soluong);
  }
  SetText(ChildAt(sceneObject(), {0, 0, 2, child}), shown);
}

// ---- the slots --------------------------------------------------------------------

void VongQuayMayMan::FillCell(SceneObject* cell, const RequestJson& r) const {
  // Serves both the wheel slots and the revealed prizes. A "loai" not handled below leaves
  // picture, text and name as they were, while border and frame are still set by quality.
  if (!cell) return;
  const std::string loai = r["loai"].AsString();
  const std::string name = r["name"].AsString();
  auto* picture = On<engine::Image>(ChildAt(cell, 0));
  auto* info = cell->GetComponent<infoitem>();
  if (loai == "item" || loai == "ngoc") {
    if (picture) picture->sprite = Inventory::LoadSprite(name);
    SetText(ChildAt(cell, 1), r["txtsoluong"].AsString());
    cell->SetName("item" + name);
    if (info) info->SetEnabled(true);
  } else if (loai == "rong") {
    // The sprite of a dragon is its name followed by "1", and its text is the star count followed
    // by "sao". The info component is off for dragons, as the cell gets no item name.
    if (picture) picture->sprite = Inventory::LoadSpriteRong(name + "1", -1);
    SetText(ChildAt(cell, 1), r["sao"].AsString() + "sao");
    if (info) info->SetEnabled(false);
  }
  const std::string tuchat = r["tuchat"].AsString();
  if (tuchat == "do" || tuchat == "vang") {
    if (SceneObject* border = tuchat == "do" ? VienDo.Get() : VienVang.Get()) {
      // Made as a child of the cell so that it goes with it. LoadVq later finds it by the name
      // "vien", so the two places must use the same one.
      SceneObject* vien = engine::Instantiate(border, cell);
      vien->SetPosition(cell->position());
      vien->SetLocalScale({kBorderScale, kBorderScale, 1});
      vien->SetName("vien");
      vien->SetActive(true);
    } else {
      debug::LogWarning("VongQuayMayMan: no border effect for \"" + tuchat + "\"");
    }
  }
  // Frames are matched by sprite name. With no match the cell keeps the frame it has.
  auto found = std::find_if(spritetuchat.begin(), spritetuchat.end(),
                            [&](const engine::SpritePtr& s) { return s && s->name() == tuchat; });
  if (found != spritetuchat.end()) {
    if (auto* frame = cell->GetComponent<engine::Image>()) frame->sprite = *found;
  }
}

void VongQuayMayMan::LoadVq(const RequestJson& list) {
  // Hidden while the slots are refilled and shown again at the end.
  engine::SetActive(ChildAt(sceneObject(), 0), false);
  for (int i = 0; i < kSoO; ++i) {
    SceneObject* slot = Slot(i);
    if (!slot) {
      debug::LogWarning("VongQuayMayMan: no slot " + std::to_string(i));
      continue;
    }
    const RequestJson r = list[i];
    for (int c = 0; c < slot->ChildCount(); ++c) {
      SceneObject* child = slot->Child(c);
      // The border of the previous fill must go before FillCell adds another, or borders would
      // pile up with each reload. A destroyed child can still be listed for a while, hence the
      // test for one already on its way out.
      if (child->name() == "vien" && !child->isDestroying()) engine::Destroy(child);
    }
    FillCell(slot, r);
    // A locked slot is tinted to 100/255, about 0.39. The others are set back to 1, which also
    // clears the grey left by earlier spins.
    const float g = r["khoa"].AsString() == "khoa" ? kXam : 1.f;
    Tint(slot, {g, g, g, 1});
    Tint(ChildAt(slot, 0), {g, g, g, 1});
  }
  engine::SetActive(ChildAt(sceneObject(), 0), true);
}

// Judges by the frame that FillCell put on the slot, so it must run after the slots are filled.
// The grey stays until LoadVq tints the slots again.
void VongQuayMayMan::GreyIfRare(int k) const {
  SceneObject* slot = Slot(k);
  auto* frame = On<engine::Image>(slot);
  const engine::SpritePtr sprite = frame ? frame->sprite.value() : nullptr;
  if (!sprite || !Rare(sprite->name())) return;
  Tint(slot, {kXam, kXam, kXam, 1});
  Tint(ChildAt(slot, 0), {kXam, kXam, kXam, 1});
}

// ---- spinning ---------------------------------------------------------------------

void VongQuayMayMan::Quay(std::string s) {
  if (!duocquay) return;
  // A request the closed gate drops never answers and would keep the
  // wheel locked.
  if (!NetworkManager::isSend) {
    debug::Log("VongQuayMayMan: spin ignored while a request is on its way");
    return;
  }
  // Locked only once both tests have passed, since from here on just the answer or the end of
  // Confirm can unlock it.
  duocquay = false;
  RequestJson data;
  data["vongquay"] = vongquayy;
  data["quayx"] = s;
  // Kept for the answer, because the player may switch wheels before it comes. Ticket and counter
  // must be those of the wheel that was spun.
  const std::string wheel = vongquayy;
  net::Send("VongQuayMayMan", kLop, "QuayVongQuayMayMan", WithId(data), Answered([s, wheel](VongQuayMayMan* m, const RequestJson& a) {
    if (!m) return;
    if (a["status"].AsString() != "0") {
      // No routine is started after a refusal, so nothing else would unlock the wheel.
      m->duocquay = true;
      return;
    }
    m->ShowControls(a);
    std::vector<int> positions;
    for (const RequestJson& p : a["vitriquay"].Children()) {
      const std::optional<int> k = engine::text::ParseInt(p.AsString());
      if (!k || *k < 0 || *k >= kSoO) {
        debug::LogWarning("VongQuayMayMan: drawn position \"" + p.AsString() +
                          "\" is not a slot; skipped");
        // A placeholder keeps the entry's place: MuoiLuot shows no flash for -1 but still waits
        // its turn.
        positions.push_back(-1);
        continue;
      }
      positions.push_back(*k);
    }
    if (s == "X1") {
      // A missing or unusable position only drops the aiming and the greying. The prizes are
      // already drawn, so the reveal follows in any case.
      const int k = positions.empty() ? -1 : positions[0];
      if (k >= 0) {
        if (SceneObject* ray = m->TiaSet.Get())
          ray->SetLocalEulerAngles({0, 0, m->tiaSetZ[static_cast<std::size_t>(k)]});
        m->GreyIfRare(k);
      }
      m->StartRoutine(m->MotLuot(a["VatPhamQuayDuoc"]));
    } else {
      // Cuts only the flashes; the prize list is passed on whole.
      if (positions.size() > static_cast<std::size_t>(kToiDaVitri)) positions.resize(kToiDaVitri);
      m->StartRoutine(m->MuoiLuot(std::move(positions), a["VatPhamQuayDuoc"]));
    }
    const char* ticket = TicketOf(wheel);
    Inventory* bag = Inventory::ins.Get();
    if (bag && bag->ListItemThuong.contains(ticket)) {
      // Dropping four characters turns "itemVeQuayThuong" into "VeQuayThuong". Anything but "X1"
      // costs ten tickets. The count is shown afterwards, so that it reads the lowered amount.
      bag->AddItem(std::string_view(ticket).substr(4), s == "X1" ? -1 : -10);
      m->ShowTicketCount(ticket, wheel == kThuong ? 1 : 3);
    }
    SetText(ChildAt(m->sceneObject(), {0, 0, 5, 0}),
            a[wheel == kThuong ? "luottichluy" : "luottichluyvip"].AsString());
  }));
}

engine::Routine VongQuayMayMan::MotLuot(RequestJson prizes) {
  // Quay has already turned the ray to the drawn slot, so it appears pointing the right way.
  engine::SetActive(TiaSet.Get(), true);
  co_await engine::Wait(kRayHold);
  engine::SetActive(TiaSet.Get(), false);
  co_await Reveal(std::move(prizes));
}

// Runs beside MuoiLuot, one for each flash, so a flash can stay lit while the next ones appear.
engine::Routine VongQuayMayMan::DropFlash(engine::Ref<SceneObject> flash) {
  co_await engine::Wait(kRayHold);
  if (SceneObject* f = flash.Get()) engine::Destroy(f);
}

engine::Routine VongQuayMayMan::MuoiLuot(std::vector<int> positions, RequestJson prizes) {
  // Ten positions take 10 x 0.1 = 1 s before the reveal. The last flash starts at 0.9 s and lasts
  // until 1.4 s, so it is still lit as the prize panel opens.
  for (int k : positions) {
    if (k >= 0) {
      if (SceneObject* ray = TiaSet.Get()) {
        // A copy of the ray is needed for each position because several are visible at the same
        // time.
        SceneObject* flash = engine::Instantiate(ray, ray->position(), sceneObject());
        flash->SetLocalEulerAngles({0, 0, tiaSetZ[static_cast<std::size_t>(k)]});
        flash->SetLocalScale({kFlashScale, kFlashScale, 1});
        flash->SetActive(true);
        StartRoutine(DropFlash(flash));
      }
      GreyIfRare(k);
    }
    co_await engine::Wait(kFlashGap);
  }
  co_await Reveal(std::move(prizes));
}

engine::Routine VongQuayMayMan::Reveal(RequestJson prizes) {
  SceneObject* panel = ChildAt(sceneObject(), 1);
  SceneObject* list = ChildAt(panel, 1);
  SceneObject* confirm = ChildAt(list, 0);
  engine::SetActive(panel, true);
  co_await engine::Wait(kPanelWait);
  // Disabled until the last prize is out: Confirm collects the prizes present when it starts, so
  // an earlier press would miss the later ones.
  SetInteractable(confirm, false);
  engine::SetActive(list, true);
  co_await engine::Wait(kListWait);
  SceneObject* grid = PrizeGrid();
  SceneObject* templ = ChildAt(grid, 0);
  if (!templ) {
    debug::LogWarning("VongQuayMayMan: no prize template; nothing revealed");
    // The button must work even with nothing revealed, since confirming is the only way from here
    // to unlock the wheel.
    SetInteractable(confirm, true);
    co_return;
  }
  auto* layout = grid->GetComponent<engine::GridLayoutGroup>();
  // A single prize switches the layout off, so it is switched on again for each reveal.
  if (layout) layout->SetEnabled(true);
  const std::vector<RequestJson> all = prizes.Children();
  for (const RequestJson& p : all) {
    engine::Ref<SceneObject> copy = engine::Instantiate(templ, grid);
    copy->SetActive(true);
    if (all.size() == 1) {
      // Left on, the layout would pull the single prize back to its grid cell and undo the
      // position set next.
      if (layout) layout->SetEnabled(false);
      copy->SetPosition(grid->position() + kSingleOffset);
    }
    // The content is filled while still hidden and shown a moment later, so the template's own
    // picture is not seen. Each prize takes 0.02 + 0.1 s, so ten take about 1.2 s.
    FillCell(ChildAt(copy.Get(), {0, 0}), p);
    co_await engine::Wait(kCellWait);
    engine::SetActive(ChildAt(copy.Get(), 0), true);
    co_await engine::Wait(kCellShown);
  }
  SetInteractable(confirm, true);
}

void VongQuayMayMan::XacNhanQua() {
  // A missing target is only logged. Confirm still has to run, because it closes the panel and
  // unlocks the wheel.
  SceneObject* target = SceneObject::FindWithTag("hopqua");
  if (!target) debug::LogWarning("VongQuayMayMan: no object tagged \"hopqua\" for the prizes");
  // Stops a second press from starting another Confirm over the same prizes; Confirm enables the
  // button again at its end.
  SetInteractable(ChildAt(sceneObject(), {1, 1, 0}), false);
  StartRoutine(Confirm(target));
}

engine::Routine VongQuayMayMan::FlyOut(engine::Ref<SceneObject> copy,
                                       engine::Ref<SceneObject> target) {
  co_await engine::Wait(kFlyDelay);
  SceneObject* c = copy.Get();
  if (!c) co_return;
  CrGame* g = CrGame::ins.Get();
  SceneObject* top = g && g->panelLoadDao ? g->panelLoadDao->parent() : nullptr;
  SceneObject* picture = ChildAt(c, {0, 0, 0});
  if (picture && top) {
    // Switched off while it is moved and fitted, so QuaBay has its target before the picture
    // becomes active. Under the new parent the picture also survives when Confirm destroys the
    // copy it came from.
    picture->SetActive(false);
    picture->SetParent(top);
    auto* fly = picture->AddComponent<QuaBay>();
    fly->vitribay = target;
    picture->SetActive(true);
  } else {
    debug::LogWarning("VongQuayMayMan: a prize cannot fly (no picture or no top canvas)");
  }
  c->SetActive(false);
}

engine::Routine VongQuayMayMan::Confirm(engine::Ref<SceneObject> target) {
  SceneObject* grid = PrizeGrid();
  std::vector<engine::Ref<SceneObject>> copies;
  // Child 0 is the template and must stay, so collecting starts at 1. References are kept because
  // the copies may vanish during the waits below.
  for (int i = 1; grid && i < grid->ChildCount(); ++i) copies.emplace_back(grid->Child(i));
  for (const auto& copy : copies) {
    StartRoutine(FlyOut(copy, target));
    // Longer than the delay inside FlyOut, so even the last picture has left its copy before the
    // panel starts to close.
    co_await engine::Wait(kFlyGap);
  }
  SceneObject* panel = ChildAt(sceneObject(), 1);
  SceneObject* deco = ChildAt(panel, 0);
  auto* anim = On<engine::Animator>(deco);
  // An enabled animator could overwrite the scale while the tween runs. It is switched on again
  // once the panel is hidden.
  if (anim) anim->SetEnabled(false);
  if (deco) engine::Tween::Scale(deco, {0, 0.75f, 1}, kCloseScale);
  co_await engine::Wait(kCloseWait);
  engine::SetActive(panel, false);
  engine::SetActive(ChildAt(panel, 1), false);
  if (anim) anim->SetEnabled(true);
  SetInteractable(ChildAt(panel, {1, 0}), true);
  // Set only after the panel is hidden, so no new spin can begin while the old prizes are on show.
  duocquay = true;
  for (const auto& copy : copies) {
    // The used copies must go, or the next Confirm would collect them along with the new prizes.
    if (SceneObject* c = copy.Get()) engine::Destroy(c);
  }
}

// ---- claim, reset, switch ---------------------------------------------------------

void VongQuayMayMan::NhanVeQuayVip() {
  net::Send("VongQuayMayMan", kLop, "NhanVeQuayVipTichLuy", WithId(RequestJson()), Answered([](VongQuayMayMan* m, const RequestJson& a) {
    if (!m || a["status"].AsString() != "0") return;
    SceneObject* panel = ChildAt(m->sceneObject(), {0, 0, 1});
    SetInteractable(ChildAt(panel, 3), false);
    SceneObject* vip = ChildAt(m->sceneObject(), {0, 0, 2, 3});
    // The new count is worked out from the two numbers on screen: 5 held and 2 unclaimed become 7
    // and 0. A text that is not a number counts as 0.
    const int have = engine::text::ParseInt(TextOf(vip)).value_or(0);
    const int unclaimed = engine::text::ParseInt(TextOf(ChildAt(panel, 2))).value_or(0);
    SetText(vip, std::to_string(have + unclaimed));
    SetText(ChildAt(panel, 2), "0");
  }));
}

void VongQuayMayMan::ResetVongQuay() {
  RequestJson data;
  data["vongquay"] = vongquayy;
  net::Send("VongQuayMayMan", kLop, "ResetVongQuay", WithId(data), Answered([](VongQuayMayMan* m, const RequestJson& a) {
    if (!m || a["status"].AsString() != "0") return;
    // Here the slot list stands directly under "vongquay", whereas the answer to a load has it one
    // level deeper, under the wheel's name. Refilling also clears the grey of slots won before.
    m->LoadVq(a["vongquay"]);
    SetText(ChildAt(m->sceneObject(), {0, 0, 4, 1}), a["thongtinreset"].AsString());
  }));
}

void VongQuayMayMan::ChuyenDoiVongQuay() {
  // Marks the screen as not loaded until the other wheel has arrived, so if this request fails,
  // the next enabling loads again.
  load = true;
  LoadVongQuay(vongquayy == kThuong ? kVip : kThuong);
}

}  // namespace game
