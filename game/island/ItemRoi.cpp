/*
 * Collects two kinds of loot, coins by a tap and event items by a hold. A tap sends the island's
 * coins flying and emits one message. A hold keeps its state in the single record behind Hold():
 * the press starts Ask and Fill, the answer to Ask may start Finish, and both fillers advance the
 * same process value through Step. These routines start through Run, which records them so that
 * StopPickUp can end them, and the press counter keeps a late answer from touching a newer hold.
 */
#include "game/island/ItemRoi.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/island/ThamBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/QuaBay.h"

namespace game {

using engine::SceneObject;

namespace {

// Keeps the animator as a Ref and looks it up again after the wait, as it may be gone by then.
engine::Routine Settle(engine::Ref<engine::Animator> anim) {
  co_await engine::Wait(itemroi::kRest);
  if (engine::Animator* a = anim.Get()) a->sceneObject()->RemoveComponent(a);
}

SceneObject* IslandOnShow(const CrGame& game) {
  return CrGame::FindObject(game.AllDao.Get(), "BGDao" + std::to_string(game.DangODao));
}

}  // namespace

void itemroi::Reflect(engine::Reflector<itemroi>& r) {
  r.Method("ButtonDown", &itemroi::ButtonDown).Method("Bay", &itemroi::Bay);
}

void itemroi::OnEnable() {
  if (auto* anim = sceneObject()->GetComponent<engine::Animator>()) StartRoutine(Settle(anim));
}

void itemroi::ButtonDown() {
  CrGame* game = CrGame::ins.Get();
  SceneObject* target =
      game != nullptr && game->txtVang ? game->txtVang->sceneObject()->parent() : nullptr;
  // With no gold counter there is nowhere to fly: the tapped coin alone is destroyed and the
  // server is not told.
  if (target == nullptr) {
    engine::Destroy(sceneObject());
    return;
  }
  if (SceneObject* coins = CrGame::FindObject(IslandOnShow(*game), "itemroi")) {
    for (int i = 0; i < coins->ChildCount(); ++i) {
      if (auto* coin = coins->Child(i)->GetComponent<itemroi>()) coin->Bay(target);
    }
  }
  // Stands outside the loop, so one message goes out however many coins flew, even when the island
  // has no "itemroi" child.
  net::Emit("ItemRoi", "nhatvang");
}

void itemroi::Bay(SceneObject* transform) {
  auto* flight = sceneObject()->GetComponent<QuaBay>();
  if (flight == nullptr) {
    engine::log::Warning("itemroi: \"" + sceneObject()->name() + "\" has no QuaBay");
    return;
  }
  // The target is set before the component is enabled, so the flight never runs without it.
  flight->vitribay = transform;
  flight->SetEnabled(true);
}

namespace island {
namespace {

// One hold on an event item; the ring menu is cached by AllMenu.
struct NhatItem {
  engine::Ref<SceneObject> item;
  engine::Ref<SceneObject> menu;
  engine::Ref<engine::Image> fill;
  float process = 0;
  std::vector<engine::RoutineHandle> routines;
  // Counts the presses; an answer belongs to the press it was asked under.
  unsigned press = 0;
};

NhatItem& Hold() {
  static NhatItem hold;
  return hold;
}

constexpr float kAsk = 0.3f;         // held this long before the server is asked
constexpr float kFillStep = 0.005f;  // the ring's own filling
constexpr int kFillSteps = 90;
constexpr float kDoneStep = 0.03f;  // the filling once the server agreed
constexpr int kDoneSteps = 100;
constexpr float kCancelBelow = 0.1f;  // fill amount under which a release sends nothing

// One step is one hundredth of the ring: after 45 steps process is 45 and the fill amount 0.45.
void Step() {
  NhatItem& h = Hold();
  h.process += 1;
  if (engine::Image* img = h.fill.Get()) img->fillAmount = h.process / 100;
}

void HideRing() {
  if (SceneObject* m = Hold().menu.Get()) m->SetActive(false);
}

// Stops the recorded routines one by one, so other routines on CrGame keep running, then forgets
// the handles.
void StopPickUp() {
  NhatItem& h = Hold();
  if (CrGame* game = CrGame::ins.Get()) {
    for (engine::RoutineHandle r : h.routines) game->StopRoutine(r);
  }
  h.routines.clear();
}

void Run(engine::Routine routine) {
  if (CrGame* game = CrGame::ins.Get())
    Hold().routines.push_back(game->StartRoutine(std::move(routine)));
}

void Notice(const RequestJson& ans) {
  if (CrGame* game = CrGame::ins.Get()) game->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
}

std::string SpriteName(const SceneObject& item) {
  SceneObject* look = engine::ChildAt(&item, {0, 0});
  auto* sr = look != nullptr ? look->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sr != nullptr && sr->sprite ? sr->sprite->name() : std::string();
}


// Ends by itself after 90 steps, at 0.9, and leaves the rest to Finish. The test on process
// matters when the answer comes early: Finish then steps the same value alongside, and 100 may be
// reached before this loop has run out.
engine::Routine Fill() {
  for (int i = 0; i < kFillSteps && Hold().process < 100; ++i) {
    Step();
    co_await engine::Wait(kFillStep);
  }
}

// Goes on from wherever process stands. From 90 it takes ten steps to reach 100 and then hides the
// ring.
engine::Routine Finish() {
  for (int i = 0; i < kDoneSteps; ++i) {
    Step();
    co_await engine::Wait(kDoneStep);
    if (Hold().process >= 100) {
      HideRing();
      co_return;
    }
  }
}

// The answer to the ask for `asked` under press `press`; the ring and its
// routines are touched only while that press is the last one.
void NhatAnswer(unsigned press, const engine::Ref<SceneObject>& asked, const RequestJson& ans) {
  const std::string status = ans["status"].AsString();
  const bool current = Hold().press == press;
  // Comes before the press check on purpose: the item that was asked about is destroyed even if
  // another press has begun, while the ring then showing is left alone.
  if (status == "3") {
    if (SceneObject* item = asked.Get()) engine::Destroy(item);
  }
  if (!current) return;
  if (status == "0") {
    Run(Finish());
  } else if (status == "1") {
    HideRing();
    Notice(ans);
  } else if (status == "3") {
    HideRing();
    StopPickUp();
    Notice(ans);
  }
}

engine::Routine Ask() {
  co_await engine::Wait(kAsk);
  NhatItem& h = Hold();
  SceneObject* menu = h.menu.Get();
  SceneObject* item = h.item.Get();
  CrGame* game = CrGame::ins.Get();
  // The pointers are fetched after the wait because the hold may have ended during it. A ring
  // already hidden means the press was cancelled, and nothing is asked.
  if (menu == nullptr || !menu->activeSelf() || item == nullptr || game == nullptr) co_return;
  const bool visiting = ThamBan::DangQuaNha();
  int dao = game->DangODao;
  // On a friend's island the number comes from a hook; without one, 0 is sent.
  if (visiting) dao = ThamBan::hooks().DangODaoFriend ? ThamBan::hooks().DangODaoFriend() : 0;
  RequestJson d;
  d["nameitem"] = item->name();
  d["dao"] = std::to_string(dao);
  d["chudao"] = visiting ? "friend" : "this";
  d["trangthai"] = "nhat";
  d["nameitemm"] = SpriteName(*item);
  // The callback holds the press number and a Ref to the item, not the shared record's current
  // values, which a later press overwrites.
  net::Send("ItemRoi", "Palvenor", "NhatItemRoi", d, [press = h.press, asked = engine::Ref<SceneObject>(item)](const RequestJson& ans) {
    NhatAnswer(press, asked, ans);
  }, net::Gate::Force);
}

SceneObject* Pressed() {
  engine::EventSystem* es = engine::EventSystem::current();
  return es != nullptr ? es->currentSelectedGameObject() : nullptr;
}

}  // namespace

void PointerDownNhatItemRoi() {
  SceneObject* item = Pressed();
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->OpenMenu("menuNhatItem") : nullptr;
  SceneObject* ring = menu != nullptr && menu->ChildCount() > 0 ? menu->Child(0) : nullptr;
  SceneObject* fill = ring != nullptr ? ring->FindChild("fill") : nullptr;
  auto* img = fill != nullptr ? fill->GetComponent<engine::Image>() : nullptr;
  if (item == nullptr || img == nullptr) {
    engine::log::Warning("NhatItemRoi: no pressed item or no ring \"menuNhatItem/0/fill\"");
    if (menu != nullptr) menu->SetActive(false);
    return;
  }
  // The old routines are stopped before the record is refilled; otherwise an earlier Fill would go
  // on stepping the new ring. The record must be complete before Run, since Ask and Fill read it.
  StopPickUp();
  NhatItem& h = Hold();
  h.item = item;
  h.menu = menu;
  h.fill = img;
  ++h.press;
  ring->SetPosition(item->position());
  img->fillAmount = 0;
  h.process = 0;
  Run(Ask());
  Run(Fill());
}

void PointerUpNhatItemRoi() {
  NhatItem& h = Hold();
  if (!h.menu) return;
  SceneObject* item = Pressed();
  engine::Image* img = h.fill.Get();
  // An item that went away meanwhile has nothing left to let go of.
  if (item == nullptr || img == nullptr || img->fillAmount < kCancelBelow) {
    StopPickUp();
    HideRing();
    return;
  }
  // Reached from ten steps on: nine give 0.09 and cancel, ten give 0.1, which is not below the
  // limit. The ring and its routines go on until the answer arrives, and then end whatever it
  // says.
  RequestJson d;
  d["nameitem"] = item->name();
  d["trangthai"] = "tha";
  d["nameitemm"] = SpriteName(*item);
  net::Send("ItemRoi", "Palvenor", "NhatItemRoi", d, [press = h.press](const RequestJson&) {
    if (Hold().press != press) return;  // a new press came first
    StopPickUp();
    HideRing();
  }, net::Gate::Force);
}

float NhatItemProcess() {
  return Hold().process;
}

void RegisterItemRoi() {
  // Must precede the reset, which throws away the handles needed to stop the routines.
  StopPickUp();
  Hold() = {};
  CrGame::Ops().Set("PointerDownNhatItemRoi", [](std::string_view) { PointerDownNhatItemRoi(); });
  CrGame::Ops().Set("PointerUpNhatItemRoi", [](std::string_view) { PointerUpNhatItemRoi(); });
}

}  // namespace island
}  // namespace game
