// The push "updateMoney": one currency and at most one other piece of state.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/VienChinh.h"
#include "game/battle/dataLamCham.h"
#include "game/modes/DauTruongOnline.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/Quotes.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Money.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/Admobb.h"
#include "game/social/MenuThanhTuu.h"
#include "game/social/NhiemVu.h"
#include "game/social/PushSteps.h"
#include "game/social/StatePushes.h"
#include "game/social/TimeQuaonl.h"

namespace game::social {

using engine::SceneObject;
using namespace steps;

namespace {

// The copy grows by this factor and later shrinks by dividing by the same one, so it ends at the
// size it started with.
constexpr float kPop = 1.2f;
constexpr float kPopCopyDelay = 0.1f;
constexpr float kPopGrow = 0.3f;
// Counted from the making of the copy, which comes 0.1 s into the pop. The copy therefore goes at
// 2.3 s, the moment the counter is shown again.
constexpr float kPopCopyLife = 2.2f;
constexpr float kPopRest = 1.9f;  // after the shrink starts; 2.3 s from the start

// ---- currencies --------------------------------------------------------------

void Currency(const EventJson& v, const engine::Ref<engine::Text>& text, bool popParent) {
  engine::Text* t = text.Get();
  // The lines after a Refuse use what it has just tested without a further check, so they rely on
  // it not returning.
  if (t == nullptr) Refuse("no counter text for " + v.Where());
  const std::string amount = v.Text();
  // The amount is tested before the label is written, so a refused one leaves the old number on
  // screen.
  if (!IsMoneyText(amount)) Refuse(v.Where() + ": not an amount the counter can show; kept");
  t->text = amount;
  // With popParent the pop hides and copies the object around the label, so whatever sits beside
  // the number pops with it. Without it only the label itself pops.
  SceneObject* counter = popParent ? t->sceneObject()->parent() : t->sceneObject();
  if (counter == nullptr) return;
  // The pop runs on the session holder and not on the counter, which it switches off. The new
  // amount is already on the label here, so without a holder only the effect is lost.
  if (!LoginFacebook::ins) {
    debug::LogWarning("updateMoney: no session holder to run the money pop on");
    return;
  }
  LoginFacebook::ins->StartRoutine(delayHienToMoney(counter));
}

// ---- rage --------------------------------------------------------------------

void SetNoKhi(const EventJson& v) {
  // Parsed before any part of the gauge is looked up or changed.
  const float points = TextFloat(v);
  GiaoDienPVP* hud = GiaoDienPVP::ins.Get();
  if (hud == nullptr) Refuse("no battle screen for the rage gauge");
  SceneObject* gauge = ChildAt(hud->OSkill.Get(), 0, "rage gauge");
  // The fill is a fraction of a full gauge: points equal to half of kNoKhiDay give 0.5. The label
  // beside it shows the text of the push as it came.
  ImageOf(ChildAt(gauge, 0, "rage gauge fill"), "the rage gauge fill").fillAmount =
      points / kNoKhiDay;
  TextOf(ChildAt(gauge, 1, "rage gauge text"), "the rage gauge").text = v.Text();
}

// The gauge is set first, so a value that SetNoKhi refuses leaves the dialog open.
void UpdateNoKhi(const EventJson& v) {
  SetNoKhi(v);
  // The confirm dialog is the one through which rage is bought.
  if (AllMenu::ins) {
    if (SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan")) dialog->SetActive(false);
  }
}

// ---- divine dragons ------------------------------------------------------------

void ThanLong(const EventJson& v) {
  SceneObject* all = shell::NeedGame().AllDao.Get();
  SceneObject* island = CrGame::FindObject(all, "BGDao2");
  if (island == nullptr) return;  // island 2 not owned
  // The two dragons are handled independently: a key that is absent from the push, or a dragon
  // that is not on the island, leaves that one as it was and the loop goes on.
  for (auto [key, name] : {std::pair{"TuyetThanLong", "BeTuyetThanLong"},
                           std::pair{"HoaThanLong", "BeHoaThanLong"}}) {
    if (!v.Has(key)) continue;
    SceneObject* dragon = CrGame::FindObject(island, name);
    if (dragon == nullptr) continue;
    // The value "doi" turns on both the animator flag and the bubble, and any other text turns
    // both off, so one push can also end the state.
    const bool doi = v[key].Text() == "doi";
    SceneObject* body = ChildAt(dragon, 0, std::string(name) + " body");
    if (auto* anim = body->GetComponent<engine::Animator>()) anim->SetBool("Doi", doi);
    ChildAt(body, 0, std::string(name) + " hunger bubble")->SetActive(doi);
  }
}

// ---- connection ---------------------------------------------------------------

engine::Routine ReloadSignInLater() {
  // Real time, like the channel's own loss: a paused game must not keep the
  // player on a dead session.
  co_await engine::WaitRealtime(kNgatKetNoiDelay);
  engine::SceneManager::LoadScene(0);
}

void NgatKetNoi() {
  NetworkManager& net = shell::NeedNet();
  // A missing socket does not stop the reload: the routine is started either way, and scene 0
  // follows kNgatKetNoiDelay later.
  if (net.socket) net.socket->Close();
  net.StartRoutine(ReloadSignInLater());
}

// Only switches the badge on; a push of this kind cannot clear it.
void CoThu() {
  SceneObject* mailbox = SceneObject::FindWithTag("btnhomthu");
  if (mailbox == nullptr) return Skip("cothu", "no mailbox button (tag \"btnhomthu\")");
  ChildAt(mailbox, 1, "new-mail badge")->SetActive(true);
}

// ---- quests -------------------------------------------------------------------

NhiemVu& Quests() {
  // The cast gives null both for an empty reference and for a component of another type, so the
  // one test below covers both.
  auto* quests = dynamic_cast<NhiemVu*>(shell::NeedNet().Nhiemvu.Get());
  if (quests == nullptr) Refuse("no quest menu");
  return *quests;
}

void UpdateNhiemVu(const EventJson& v) {
  Quests().UpdateNhiemVu(v["namenv"].Text(), v["sonhiemvu"].Text(), v["nhiemvu"].Text());
}

void MoKhoaNhiemVu(const EventJson& v) {
  // The daily list wins when a push carries both lists. With neither, the push is refused before
  // the quest menu is asked for.
  const bool daily = v.Has("nhiemvuhangngay");
  if (!daily && !v.Has("nhiemvurong")) Refuse(v.Where() + ": neither the daily nor the dragon list");
  Quests().MoKhoaXong(daily, daily ? v["nhiemvuhangngay"] : v["nhiemvurong"]);
}

// ---- team skills --------------------------------------------------------------

void UseSkill(const EventJson& v) {
  // The rage gauge is updated before the stage is looked up, so it follows the push even when
  // there is no stage to show the skill on.
  SetNoKhi(v["sonokhi"]);
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage == nullptr) Refuse("no battle stage");
  const int index = TextInt(v["index"]);
  // The index comes from the push, so both ends are checked before it is used on the vector. With
  // 3 slots, 0 to 2 pass.
  if (index < 0 || index >= static_cast<int>(stage->timeskill.size())) {
    Refuse(v["index"].Where() + ": no skill slot " + std::to_string(index));
  }
  stage->timeskill[static_cast<std::size_t>(index)] = TextFloat(v["time"]);
  const std::string name = v["nameskill"].Text();
  stage->HieuUngSkill("Skill" + name, TextFloat(v["satthuong"]), TextFloat(v["level"]), false,
                      "TeamDo");
  if (name == "SamNo") {
    const float timeskill = TextFloat(v["timeskill"]);
    stage->HienIconSkill(timeskill, "Xanh", "iconSamNoXanh", false);
    SceneObject* blue = stage->TeamXanh.Get();
    // Child 0 of the team is not a fighter slot, so counting starts at 1. The null test sits in
    // the loop condition, which makes a missing team the same as an empty one.
    for (int i = 1; blue != nullptr && i < blue->ChildCount(); ++i) {
      SceneObject* skill = blue->Child(i)->FindChild("SkillDra");
      auto* fighter = skill != nullptr ? skill->GetComponent<DragonPVEController>() : nullptr;
      // The first child without a fighter ends the loop, so the fighters must stand in an unbroken
      // run from child 1.
      if (fighter == nullptr) break;
      fighter->LamChamABS(dataLamCham(timeskill, "", 0, "0.7+0.7+1.3", false, true));
    }
  } else if (name == "BienCuu") {
    // In this mode nothing is changed beyond the skill effect already played above.
    if (stage->chedodau == CheDoDau::BossTG) return;
    const BienCuuSpell spell = BienCuuOfLevel(TextFloat(v["level"]));
    const std::vector<SceneObject*> targets = BienCuuTargets(*stage, spell.targets);
    // An online battle gets the targets by name together with the time, through AddUpdateData. In
    // the other modes that come this far the change is applied to each target here at once.
    if (stage->chedodau == CheDoDau::Online) {
      EventJson data;
      data["listdra"] = EventJson::Array();
      for (SceneObject* t : targets) data["listdra"].Add(t->name());
      data["biencuu"] = "";
      data["time"] = engine::text::ToString(spell.time);
      DauTruongOnline::AddUpdateData(data, true);
    } else {
      for (SceneObject* t : targets) stage->SetBienCuuOnline(t, spell.time);
    }
  }
}

// ---- online gift, bag -----------------------------------------------------------

void TimeQuaOnline(const PushEvent& e) {
  // Takes the whole push and not just one value, because the picture name "NameQuaOnl" stands
  // beside "TimeQuaOnline" and not inside it.
  engine::Text* text = shell::NeedGame().txtTimeQuaonl.Get();
  auto* countdown = text != nullptr ? text->sceneObject()->GetComponent<TimeQuaonl>() : nullptr;
  if (countdown == nullptr) return Skip("TimeQuaOnline", "no online-gift countdown on the top bar");
  countdown->timeRemaining = e.data["TimeQuaOnline"].Float();
  countdown->sceneObject()->SetActive(true);
  countdown->timerIsRunning = true;
  // The countdown sits on the label, and the label's parent is the box holding the picture (child
  // 0) and the ready mark (child 2). The mark is hidden because the gift has to be waited for
  // again.
  SceneObject* box = countdown->sceneObject()->parent();
  engine::Image& picture = ImageOf(ChildAt(box, 0, "online-gift picture"), "the online gift");
  picture.sprite = Inventory::LoadSprite(e.data["NameQuaOnl"].Text());
  // Has to follow the sprite change, since the size is taken from the sprite in place.
  picture.SetNativeSize();
  ChildAt(box, 2, "online-gift ready mark")->SetActive(false);
}

// One path for both directions: "additem" passes 1 and "xoaitem" passes -1, so a count of 3
// reaches the bag as 3 or -3.
void AddItem(const EventJson& v, int sign) {
  if (!Inventory::ins) Refuse("no bag");
  Inventory::ins->AddItem(v["nameitem"].Text(), sign * TextInt(v["soluong"]));
}

// ---- achievements -------------------------------------------------------------

// The achievement menu is open: cached and on show.
bool ThanhTuuOpen() {
  // A closed menu can still be in the cache, so being cached is not enough to count as open.
  SceneObject* m = AllMenu::ins ? AllMenu::ins->Cached("MenuThanhTuu") : nullptr;
  return m != nullptr && m->activeInHierarchy();
}

// Erases one entry at most, so another queued notice with the same text keeps its own. A text that
// is not queued changes nothing.
void RemoveFirst(const std::string& text) {
  auto& queue = MenuThanhTuu::thanhtuuEmitHoanThanh;
  auto it = std::find(queue.begin(), queue.end(), text);
  if (it != queue.end()) queue.erase(it);
}

// The scene whose routines serve the queue; a queue left by an earlier game
// scene (whose routines ended with it) is emptied before the first new entry.
engine::Ref<NetworkManager>& QueueOwner() {
  // Static, so it outlives a scene and lets UpdateThanhTuu tell an earlier manager from the
  // present one.
  static engine::Ref<NetworkManager> owner;
  return owner;
}

void OpenThanhTuu(const std::string& name) {
  CrGame* game = CrGame::ins.Get();
  if (!AllMenu::ins || game == nullptr) {
    return Skip("UpdateThanhTuu", "no menu cache for the achievement menu");
  }
  SceneObject* wait = game->panelLoadDao.Get();
  SceneObject* menu = AllMenu::ins->GetCreateMenu("MenuThanhTuu", game->trencung.Get(), false,
                                                  wait != nullptr ? wait->GetSiblingIndex() : 0);
  if (menu == nullptr) return;  // the missing template is logged by the cache
  // Set before the menu is activated, so the name is already there for anything the menu does on
  // being shown.
  if (auto* m = menu->GetComponent<MenuThanhTuu>()) m->nameThanhTuuGet = name;
  menu->SetActive(true);
}

// One notice: its turn comes when it heads the queue and the achievement
// menu is not open; it leaves the queue when its dialog is answered or goes
// away in any other way, so the queue never stalls.
engine::Routine ThanhTuuNotice(std::string text, std::string name) {
  // Notices started together leave this wait at different moments, but the order in which they are
  // shown comes from the queue and not from this delay.
  co_await engine::Wait(engine::Random::Range(0.02f, 0.1f));
  co_await engine::WaitUntil([text] {
    const auto& queue = MenuThanhTuu::thanhtuuEmitHoanThanh;
    return !queue.empty() && queue.front() == text && !ThanhTuuOpen();
  });
  // Cancel, accept and the end of the routine all call leave. The flag makes every call after the
  // first do nothing; otherwise a second one could erase a later notice with the same text. It is
  // shared because the dialog's callbacks hold it as well as the routine.
  auto answered = std::make_shared<bool>(false);
  auto leave = [answered, text] {
    if (*answered) return;
    *answered = true;
    RemoveFirst(text);
  };
  shell::ConfirmOptions place = shell::BelowWaitOverlay(true);
  place.cancel = leave;
  place.okText = "Nhận quà";
  ThongBaoChon* confirm = shell::Confirm(
      "UpdateThanhTuu", LineBreaks(text),
      [leave, name] {
        // The entry leaves the queue in the same callback that opens the menu, so the next notice
        // finds the menu on show and waits until it is closed.
        leave();
        OpenThanhTuu(name);
      },
      place);
  SceneObject* opened = confirm != nullptr ? confirm->sceneObject() : nullptr;
  if (opened == nullptr) {
    debug::LogWarning("UpdateThanhTuu: the notice could not be shown and is dropped");
    leave();
    co_return;
  }
  engine::Ref<SceneObject> dialog(opened);
  // Ends on an answer, on the dialog being destroyed or on its being hidden. The last two call
  // neither callback, and the leave below then clears the queue entry.
  co_await engine::WaitUntil([answered, dialog] {
    return *answered || !dialog || !dialog->activeInHierarchy();
  });
  leave();
}

void UpdateThanhTuu(const EventJson& v) {
  NetworkManager& net = shell::NeedNet();
  // Both texts are read before the queue is touched, so a push that fails here leaves no entry
  // that no routine would remove.
  std::string text = v["thongbao"].Text();
  std::string name = v["namethanhtuu"].Text();
  if (QueueOwner().Get() != &net) {
    MenuThanhTuu::thanhtuuEmitHoanThanh.clear();
    QueueOwner() = &net;
  }
  // Queued before the routine starts, because the routine waits to see its text at the head. The
  // queue takes a copy, which leaves the original free to be moved on the next line.
  MenuThanhTuu::thanhtuuEmitHoanThanh.push_back(text);
  net.StartRoutine(ThanhTuuNotice(std::move(text), std::move(name)));
}

}  // namespace

// Timeline in seconds: at 0 the counter is hidden, at 0.1 a copy appears and grows, at 0.4 it
// starts to shrink, at 0.7 it is back to size, and at 2.3 it goes and the counter returns. The
// object is fetched anew from its reference after each wait, since it may be destroyed in between.
engine::Routine delayHienToMoney(engine::Ref<SceneObject> g) {
  SceneObject* counter = g.Get();
  if (counter == nullptr) co_return;
  // A pop that begins while an earlier one has the counter hidden reads false here and leaves
  // showing it to the earlier one.
  const bool wasActive = counter->activeSelf();
  counter->SetActive(false);
  co_await engine::Wait(kPopCopyDelay);
  engine::Ref<SceneObject> copy;
  if (SceneObject* c = g.Get()) {
    SceneObject* made = engine::Instantiate(c, c->position());
    made->SetName("delayhiento");
    // The counter is inactive when it is copied, so the copy has to be switched on itself.
    made->SetActive(true);
    if (CrGame* game = CrGame::ins.Get(); game && game->trencung) {
      made->SetParent(game->trencung.Get(), false);
    }
    KeepSizeOnLayer(made, c);
    // Set again after the change of parent, which can move the copy away from the counter.
    made->SetPosition(c->position());
    made->SetAsLastSibling();
    engine::Destroy(made, kPopCopyLife);
    // Read after KeepSizeOnLayer, so the growth builds on the corrected scale: 1 becomes 1.2 in x
    // and y, while z stays.
    const engine::Vec3 s = made->localScale();
    engine::Tween::Scale(made, {s.x * kPop, s.y * kPop, s.z}, kPopGrow);
    copy = made;
  }
  // As long as the growth, so the scale read next is the full 1.2. The wait also runs when no copy
  // was made, which keeps the return of the counter on time.
  co_await engine::Wait(kPopGrow);
  if (SceneObject* c = copy.Get()) {
    const engine::Vec3 s = c->localScale();
    engine::Tween::Scale(c, {s.x / kPop, s.y / kPop, s.z}, kPopGrow);
  }
  co_await engine::Wait(kPopRest);
  if (SceneObject* c = g.Get(); c != nullptr && wasActive) c->SetActive(true);
}

// Level 1 gives the starting values, as the loop runs once for each whole step below the level.
// Level 15 makes 14 steps, adding 28 targets and 1.4 to the time; level 16 adds one slower step,
// for 29 and 1.7 in all. A level of 2.5 counts as two steps.
BienCuuSpell BienCuuOfLevel(float level) {
  BienCuuSpell spell{2, 8};
  constexpr int kFastSteps = 14;
  for (int i = 1; static_cast<float>(i) < level; ++i) {
    if (i <= kFastSteps) {
      spell.targets += 2;
      spell.time += 0.1f;
    } else {
      spell.targets += 1;
      spell.time += 0.3f;
    }
  }
  return spell;
}

// Takes up to n children of the red team in order, starting after child 0. With n = 4 and 3
// children the result is children 1 and 2. It is empty without a team or in BossTG, and the
// pointers stay owned by the scene.
std::vector<SceneObject*> BienCuuTargets(const VienChinh& stage, int n) {
  std::vector<SceneObject*> out;
  SceneObject* red = stage.TeamDo.Get();
  if (red == nullptr || stage.chedodau == CheDoDau::BossTG) return out;
  for (int i = 1; i <= n && i < red->ChildCount(); ++i) out.push_back(red->Child(i));
  return out;
}

// Works in two stages: first at most one currency, then the first matching key of the list below,
// each in the order written. A push with both "updatevang" and "updatekimcuong" changes only the
// first. Without a game screen the currency is passed over and the second stage still runs.
void UpdateMoney(const PushEvent& e) {
  const EventJson& d = e.data;
  CrGame* game = CrGame::ins.Get();
  if (d.Has("updatevang")) {
    if (game) Currency(d["updatevang"], game->txtVang, true);
  } else if (d.Has("updatekimcuong")) {
    if (game) Currency(d["updatekimcuong"], game->txtKimCuong, true);
  } else if (d.Has("updatedanhvong")) {
    // This counter pops only its label, unlike the two above, which pop together with their
    // parent.
    if (game) Currency(d["updatedanhvong"], game->txtDanhVong, false);
  }

  if (d.Has("updateNoKhi")) return UpdateNoKhi(d["updateNoKhi"]);
  if (d.Has("ThanLong")) return ThanLong(d["ThanLong"]);
  if (d.Has("reconnect")) return shell::NeedGame().OnThongBao(false, "", false);
  if (d.Has("ngatketnoi")) return NgatKetNoi();
  if (d.Has("cothu")) return CoThu();
  if (d.Has("updatenhiemvu")) return UpdateNhiemVu(d["updatenhiemvu"]);
  if (d.Has("useskill")) return UseSkill(d["useskill"]);
  if (d.Has("DuocXemQuangCao")) {
    auto* ads = shell::NeedNet().sceneObject()->GetComponent<Admobb>();
    if (ads == nullptr) return Skip("DuocXemQuangCao", "no advertisement service on the channel manager");
    return ads->RequestRewardedVideo();
  }
  if (d.Has("TimeQuaOnline")) return TimeQuaOnline(e);
  if (d.Has("mokhoaNhiemvu")) return MoKhoaNhiemVu(d["mokhoaNhiemvu"]);
  if (d.Has("xoaitem")) return AddItem(d["xoaitem"], -1);
  if (d.Has("additem")) return AddItem(d["additem"], 1);
  if (d.Has("UpdateThanhTuu")) return UpdateThanhTuu(d["UpdateThanhTuu"]);
}

}  // namespace game::social
