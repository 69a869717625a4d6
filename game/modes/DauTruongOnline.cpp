/*
 * Runs the online arena's room by server requests and turns the pushed fight set-up into a running
 * battle. Showing the screen requests a room; the buttons send further requests, and their answers
 * switch avatars, panels and coroom. Answers arrive later, so callbacks that touch the screen hold
 * a Ref to it and test it first. The fight itself comes over the push channel: DauOnline picks the
 * branch, and LoadTeam fills the battle screen, starts the stage and hides the room. The static
 * ins, dicdra and namedoithu are shared with the battle engine through the hooks set in
 * GanVaoTranDau.
 */
#include "game/modes/DauTruongOnline.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/text/Strings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/VienChinh.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/signin/LoginFacebook.h"
#include "game/island/ThamBan.h"

namespace game {

using engine::SceneObject;

namespace {

// The key is written with a capital i in "OnIine". Opening, destroying and the cache lookup all
// use this one constant, so retyping the name in ordinary spelling would not match it.
constexpr const char* kMenu = "MenuDauTruongOnIine";
constexpr const char* kKhongKetNoi = "Không thể kết nối!";
constexpr float kChoHuyGhep = 1;  // the cancel's wait before it asks, seconds

// Without a live CrGame the text is dropped silently, so an answer that arrives late can still
// call this.
void Notice(std::string_view text) {
  if (CrGame::ins) CrGame::ins->OnThongBaoNhanh(text, 2, true);
}

// The island on show: "BGDao" + CrGame.DangODao under CrGame.AllDao.
SceneObject* DaoDangO() {
  // DangODao 2 looks for "BGDao2". The result is null without a CrGame, so callers test it.
  CrGame* cr = CrGame::ins.Get();
  return cr ? CrGame::FindObject(cr->AllDao.Get(), "BGDao" + std::to_string(cr->DangODao))
            : nullptr;
}

// Only the upper bound is tested: i must be 0 or more. With a list of one entry, place 1 gives
// null.
SceneObject* At(const std::vector<engine::Ref<SceneObject>>& v, int i) {
  return i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].Get() : nullptr;
}

void LoadAvt(const std::string& id, engine::Image* avatar, engine::Image* frame) {
  island::LoadAvtFriend(id, engine::Ref<engine::Image>(avatar), engine::Ref<engine::Image>(frame));
}

}  // namespace

// The text names are what fields and button handlers are looked up by; renaming a C++ member must
// leave its string unchanged.
void DauTruongOnline::Reflect(engine::Reflector<DauTruongOnline>& r) {
  r.Field("imgAvatar", &DauTruongOnline::imgAvatar)
      .Field("MenuMoiFriend", &DauTruongOnline::MenuMoiFriend)
      .Field("OFriend", &DauTruongOnline::OFriend)
      .Field("ContentMoi", &DauTruongOnline::ContentMoi)
      .Field("btnMoi", &DauTruongOnline::btnMoi)
      .Field("coroom", &DauTruongOnline::coroom)
      .Field("updateData", &DauTruongOnline::updateData)
      .Method("LoadData", &DauTruongOnline::LoadData)
      .Method("OpenMenuMoi", &DauTruongOnline::OpenMenuMoi)
      .Method("DongMenuMoi", &DauTruongOnline::DongMenuMoi)
      .Method("MoiBan", &DauTruongOnline::MoiBan)
      .Method("btnDau", &DauTruongOnline::btnDau)
      .Method("HuyGhep", &DauTruongOnline::HuyGhep)
      .Method("ThoatRoom", &DauTruongOnline::ThoatRoom);
}

// ---- lifetime -----------------------------------------------------------------

void DauTruongOnline::Awake() {
  // The earlier room screen gives its registration up: one handler at a time.
  if (DauTruongOnline* before = ins.Get(); before && before != this && before->token_ != 0) {
    if (PushChannel* c = before->channel_.Get()) c->Off(before->token_);
    // Zero marks the registration as given up, so the earlier screen's OnDestroy does not call Off
    // again with the same token.
    before->token_ = 0;
  }
  ins = this;
  // dicdra is static and outlives the screens, so fighters entered for an earlier room have to be
  // cleared by hand.
  dicdra.clear();
  if (PushChannel* c = net::Channel()) {
    // Kept so that Off later goes to the channel that issued the token, even if net::Channel()
    // returns a different one by then.
    channel_ = c;
    token_ = c->On("DauTruongOnline", this, &DauTruongOnline::DauOnline);
  } else {
    debug::LogWarning("DauTruongOnline: no push channel; the room hears no fight");
  }
}

void DauTruongOnline::OnDestroy() {
  if (token_ != 0) {
    if (PushChannel* c = channel_.Get()) c->Off(token_);
    token_ = 0;
  }
  // A newer screen may already have put itself into ins in its Awake; clearing it unconditionally
  // would wipe out that screen.
  if (ins.Get() == this) ins = nullptr;
}

void DauTruongOnline::OnEnable() {
  engine::SetActive(PanelTimPlayer(), false);
  // The empty kq skips both early exits of LoadData, so the request goes out even when coroom is
  // already set.
  LoadData("");
}

void DauTruongOnline::OnApplicationFocus(bool focused) {
  // LoadTeam hides the screen for the fight, so focus changes are reported only while the room is
  // on show.
  if (!sceneObject()->activeInHierarchy()) return;
  net::Emit("DauTruongOnline", "FocusGame", focused ? "True" : "False");
  // Runs on losing and on regaining focus alike.
  engine::SetActive(PanelTimPlayer(), false);
}

SceneObject* DauTruongOnline::PanelTimPlayer() const {
  return sceneObject()->FindChild("PanelTimPlayer");
}

void DauTruongOnline::HienCho(int i, bool coNguoi) {
  engine::SetActive(At(btnMoi, i), !coNguoi);
  engine::SetActive(At(imgAvatar, i), coNguoi);
}

void DauTruongOnline::OpenMenu() {
  if (!AllMenu::ins) {
    debug::LogWarning("DauTruongOnline: no menu cache; the room stays closed");
    return;
  }
  AllMenu::ins->OpenMenu(kMenu);
}

// ---- the room -------------------------------------------------------------------

void DauTruongOnline::LoadData(const std::string& kq) {
  // Both early exits apply to a non-empty kq only. A current island that is switched off hides
  // this screen without a request; an existing room ends the call with a notice. If no island is
  // found, the coroom test still follows.
  if (!kq.empty()) {
    if (SceneObject* dao = DaoDangO(); dao && !dao->activeSelf()) {
      sceneObject()->SetActive(false);
      return;
    }
    if (coroom) {
      Notice(kKhongKetNoi);
      return;
    }
  }
  RequestJson data;
  data["kq"] = kq;
  // The answer can come after the screen was destroyed; the Ref turns null then, where a captured
  // this would dangle.
  engine::Ref<DauTruongOnline> self(this);
  net::Send("DauTruongOnline", "DauTruongOnline", "CreateRoomDauTruong", data, [self](const RequestJson& ans) {
    if (ans["status"].AsString() != "0") {
      Notice(kKhongKetNoi);
      return;
    }
    // Stands before the self test, so the menu cache is told even when this screen has gone.
    if (AllMenu::ins) AllMenu::ins->DestroyallMenu(kMenu);
    if (!self) return;
    // Place 0 is taken: btnMoi[0] is hidden and imgAvatar[0] shown. Place 1 is open: btnMoi[1] is
    // shown and imgAvatar[1] hidden.
    self->HienCho(0, true);
    self->HienCho(1, false);
    SceneObject* place = At(self->imgAvatar, 0);
    CrGame* cr = CrGame::ins.Get();
    // Name and avatar id come from the local login data, not from the answer.
    if (auto* name = engine::ChildComponent<engine::Text>(place, 1);
        name && cr && cr->FB_userName) {
      name->text = cr->FB_userName->text.value();
    }
    if (place && LoginFacebook::ins) {
      LoadAvt(LoginFacebook::ins->id, place->GetComponent<engine::Image>(),
              engine::ChildComponent<engine::Image>(place, 0));
    }
    // Set on success only. It blocks a later LoadData with a non-empty kq until ThoatRoom succeeds
    // or a refused VaoRoomDauTruong clears it.
    self->coroom = true;
  });
}

void DauTruongOnline::OpenMenuMoi() {
  engine::Ref<DauTruongOnline> self(this);
  net::Send("DauTruongOnline", "DauTruongOnline", "GetFriendOnline", [self](const RequestJson& ans) {
    const std::string status = ans["status"].AsString();
    if (status != "0") {
      // A status other than "0" is itself the text for the player.
      Notice(status);
      return;
    }
    if (!self) return;
    engine::SetActive(self->MenuMoiFriend.Get(), true);
    SceneObject* content = self->ContentMoi.Get();
    SceneObject* row = self->OFriend.Get();
    if (!content || !row) {
      debug::LogWarning("DauTruongOnline: the friend panel has no rows or no row template");
      return;
    }
    // The upward count relies on Destroy not shrinking the child list during the loop; if rows
    // left it at once, every second one would be skipped.
    for (int i = 0; i < content->ChildCount(); ++i) engine::Destroy(content->Child(i));
    for (const RequestJson& f : ans["friendonline"].Children()) {
      // The id is needed for the avatar and for the row's name, so an entry without it gets no
      // row.
      if (!f.Has("idfb")) continue;
      const std::string id = f["idfb"].AsString(), name = f["name"].AsString();
      SceneObject* o = engine::Instantiate(row, content->position());
      if (auto* t = engine::ChildComponent<engine::Text>(o, 3)) t->text = name;
      LoadAvt(id, engine::ChildComponent<engine::Image>(o, 1),
              engine::ChildComponent<engine::Image>(o, 2));
      o->SetParent(content, false);
      o->SetActive(true);
      // The row's name carries data: id "12" and name "An" give "12+An", which MoiBan sends as
      // taikhoanban. Changing this format changes that request.
      o->SetName(id + "+" + name);
    }
  });
}

void DauTruongOnline::DongMenuMoi() {
  engine::SetActive(MenuMoiFriend.Get(), false);
}

void DauTruongOnline::MoiBan() {
  engine::EventSystem* es = engine::EventSystem::current();
  SceneObject* pressed = es ? es->currentSelectedGameObject() : nullptr;
  // The invite button has to be a direct child of the row, because the row is found as the parent
  // of the pressed object.
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  if (!row) {
    debug::LogWarning("DauTruongOnline: an invitation without a pressed friend row");
    return;
  }
  RequestJson data;
  data["taikhoanban"] = row->name();
  net::Send("DauTruongOnline", "DauTruongOnline", "MoiBanDanh", data, [](const RequestJson& ans) {
    if (CrGame::ins) CrGame::ins->OnThongBao(true, ans["message"].AsString(), true);
  });
}

void DauTruongOnline::btnDau() {
  engine::Ref<DauTruongOnline> self(this);
  net::Send("DauTruongOnline", "DauTruongOnline", "VaoDanhOnline", [self](const RequestJson& ans) {
    const std::string status = ans["status"].AsString();
    // Nothing to do here: the fight is set up by the pushed "LoadTeam", not by this answer.
    if (status == "ok") return;
    if (status == "3") {
      if (self) engine::SetActive(self->PanelTimPlayer(), true);
      return;
    }
    Notice(status);
  });
}

void DauTruongOnline::HuyGhep() {
  // The wait lives in a routine, so the button press does not block for its length.
  StartRoutine(HuyGhepSau());
}

engine::Routine DauTruongOnline::HuyGhepSau() {
  // LoadTeam enables the stage, so an enabled stage means a fight has begun and there is no search
  // left to cancel.
  if (VienChinh* stage = VienChinh::vienchinh.Get(); stage && stage->enabled()) co_return;
  SceneObject* panel = PanelTimPlayer();
  SceneObject* b = panel ? panel->FindChild("btnHuyGhep") : nullptr;
  engine::Ref<engine::Button> button(b ? b->GetComponent<engine::Button>() : nullptr);
  // Blocks a second press during the wait and the request. Any answer releases the button again, a
  // refusal included.
  if (button) button->interactable = false;
  co_await engine::Wait(kChoHuyGhep);
  engine::Ref<DauTruongOnline> self(this);
  net::Send("DauTruongOnline", "DauTruongOnline", "HuyGhep", [self, button](const RequestJson& ans) {
    if (ans["status"].AsString() != "0") Notice(ans["message"].AsString());
    if (self) engine::SetActive(self->PanelTimPlayer(), false);
    if (button) button->interactable = true;
  });
}

void DauTruongOnline::ThoatRoom() {
  engine::Ref<DauTruongOnline> self(this);
  net::Send("DauTruongOnline", "DauTruongOnline", "ThoatRoomDauTruong", [self](const RequestJson& ans) {
    // Island, position, HUD and music are restored before the status is read, so they come back
    // even on a refusal. The room screen and coroom change only on "0".
    if (SceneObject* dao = DaoDangO()) {
      dao->SetActive(true);
      if (CrGame* cr = CrGame::ins.Get()) {
        const engine::Vec3 p = dao->position();
        // x and y follow the island while z stays at -10: an island at (30, 5, 0) puts CrGame's
        // object at (30, 5, -10).
        cr->sceneObject()->SetPosition({p.x, p.y, -10});
      }
    }
    if (CrGame* cr = CrGame::ins.Get()) engine::SetActive(cr->giaodien.Get(), true);
    AudioManager::SetSoundBg("nhacnen0", false);
    const std::string status = ans["status"].AsString();
    if (status != "0") {
      Notice(status);
      return;
    }
    if (self) {
      self->sceneObject()->SetActive(false);
      self->coroom = false;
      // Both places go back to their invite buttons, so no avatar of the old room is left showing.
      for (int i = 0; i < 2; ++i) self->HienCho(i, false);
    }
    // Comes last because the screen used above can go with the menu.
    if (AllMenu::ins) AllMenu::ins->DestroyMenu(kMenu);
  });
}

void DauTruongOnline::VaoRoomDauTruong(std::string_view id) {
  RequestJson data;
  data["id"] = std::string(id);
  net::Send("DauTruongOnline", "DauTruongOnline", "VaoRoomDauTruong", data, [](const RequestJson& ans) {
    AllMenu* menus = AllMenu::ins.Get();
    if (menus) menus->DestroyallMenu(kMenu);
    const std::string status = ans["status"].AsString();
    if (status != "0") {
      Notice(status);
      // After a refusal a room menu still in the cache is marked as having no room; otherwise its
      // coroom would keep stopping LoadData.
      SceneObject* cached = menus ? menus->Cached(kMenu) : nullptr;
      if (auto* room = cached ? cached->GetComponent<DauTruongOnline>() : nullptr) {
        room->coroom = false;
      }
      return;
    }
    if (!menus) return;
    SceneObject* menu = menus->OpenCreateMenu(kMenu, nullptr, true);
    SceneObject* holder = menus->sceneObject();
    // This also switches off the room menu if it sits under the same holder, which is why
    // menu->SetActive(true) has to come after it.
    for (int i = 0; i < holder->ChildCount(); ++i) holder->Child(i)->SetActive(false);
    if (SceneObject* top = SceneObject::FindWithTag("trencung")) {
      // Starts at 1: child 0 keeps its state.
      for (int i = 1; i < top->ChildCount(); ++i) top->Child(i)->SetActive(false);
    }
    if (CrGame* cr = CrGame::ins.Get()) {
      engine::SetActive(cr->giaodien.Get(), false);
      cr->OnThongBao(false, "", false);
    }
    if (!menu) return;  // the cache logged the missing template
    menu->SetActive(true);
    // Joining already gives the player a room, so coroom is set without waiting for the answer to
    // the request that OnEnable sends.
    if (auto* room = menu->GetComponent<DauTruongOnline>()) room->coroom = true;
  });
}

// ---- the fight ------------------------------------------------------------------

void DauTruongOnline::AddUpdateData(const EventJson& json, bool set) {
  DauTruongOnline* room = ins.Get();
  if (!room) {
    debug::LogWarning("DauTruongOnline: no room screen; an online message is dropped");
    return;
  }
  // Without this test a phone that is not the updater would report its combat results next to the
  // updater's. A message with set true passes in either case.
  if (!room->updateData && !set) return;
  net::Emit("DauTruongOnline", "UpdateDra", json);
}

void DauTruongOnline::GanVaoTranDau() {
  // Tells whether the fighter was entered: a new id gives true, an id whose fighter is still alive
  // gives false and keeps that one, and an id whose Ref has gone null is taken over with true.
  PVEManager::hooks.DangKyDicdra = [](const std::string& id, DragonPVEController* fighter) {
    auto [it, fresh] = dicdra.try_emplace(id, fighter);
    if (fresh || it->second) return fresh;
    it->second = fighter;  // the earlier fighter of that id is gone
    return true;
  };
  PVEManager::hooks.AddUpdateData = &DauTruongOnline::AddUpdateData;
  // Reads namedoithu at call time, so a name that LoadTeam stores after the hooks were set is the
  // one returned.
  PVEManager::hooks.NameDoiThu = [] { return namedoithu; };
}

SceneObject* DauTruongOnline::GetDra(std::string_view id) {
  auto it = dicdra.find(id);
  // An entry whose fighter was destroyed counts as unknown, the same as an id never entered.
  if (it == dicdra.end() || !it->second) return nullptr;
  return it->second->sceneObject()->parent();
}

void DauTruongOnline::DauOnline(const PushEvent& e) {
  const EventJson& d = e.data;
  if (!d.Exists() || !d.IsObject()) {
    debug::LogWarning("DauTruongOnline: event without an object ignored");
    return;
  }
  // One event triggers one branch: the first key in the order LoadTeam, UpdateDra, KetQua wins. An
  // object with none of them is ignored without a log.
  if (d.Has("LoadTeam")) {
    LoadTeam(d["LoadTeam"]);
  } else if (d.Has("UpdateDra")) {
    UpdateDra(d["UpdateDra"]);
  } else if (d.Has("KetQua")) {
    // The name occurs twice: the outer "KetQua" holds an object whose own "KetQua" and "info" are
    // the texts for the panel. An absent text is passed as empty.
    const EventJson r = d["KetQua"];
    VienChinh* stage = VienChinh::vienchinh.Get();
    if (!stage || !r.IsObject()) {
      debug::LogWarning("DauTruongOnline: a fight's end without a stage or its result; ignored");
      return;
    }
    stage->OpenPanelWinLose(r.Has("KetQua") ? r["KetQua"].Text() : std::string(),
                            r.Has("info") ? r["info"].Text() : std::string());
  }
}

// Works through the loading bar, the battle screen, the stage and the fight's own data, then hides
// the room. An absent battle screen, line-up or stage is logged and the remaining steps still run.
void DauTruongOnline::LoadTeam(const EventJson& data) {
  if (!data.IsObject()) {
    debug::LogWarning("DauTruongOnline: a fight's set-up that is no object; ignored");
    return;
  }
  CrGame* cr = CrGame::ins.Get();
  if (SceneObject* bar = cr ? engine::ChildAt(cr->menulogin.Get(), 0) : nullptr) {
    if (auto* fill = bar->GetComponent<engine::Image>()) fill->fillAmount = 0;
    if (auto* t = engine::ChildComponent<engine::Text>(bar, 0)) t->text = "0%";
  }
  SceneObject* menu =
      AllMenu::ins ? AllMenu::ins->GetCreateMenu("GiaoDienPVP", nullptr, true, 1) : nullptr;
  if (auto* hud = menu ? menu->GetComponent<GiaoDienPVPBase>() : nullptr) {
    // The counter is reset and the old items are removed before NapDoiHinh, so the new line-up
    // does not add to what an earlier fight left.
    hud->SoDoihinh = 0;
    if (data.Has("skill")) hud->LoadSkill(data["skill"]);
    hud->DestroyAllItemRong();
    if (data.Has("doihinh") && data["doihinh"].IsArray()) {
      VienChinh::NapDoiHinh(*hud, data["doihinh"]);
    } else {
      debug::LogWarning("DauTruongOnline: a fight's set-up without a line-up");
    }
  } else {
    debug::LogWarning("DauTruongOnline: no battle screen \"GiaoDienPVP\" for the set-up");
  }
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage) {
    // The mode is set before the stage is enabled and its routine starts, so both already run as
    // Online.
    stage->chedodau = CheDoDau::Online;
    stage->SetEnabled(true);
    // The routine is started on the stage because this screen deactivates itself at the end of the
    // method.
    stage->StartRoutine(stage->delayGame("nhacpvp"));
  } else {
    debug::LogWarning("DauTruongOnline: no battle stage for the fight");
  }
  // Compared as lowered text, so "True" and "true" both count. Without the key the value is false,
  // and this phone sends only messages with set true.
  updateData = data.Has("updateData") && engine::text::ToLower(data["updateData"].Text()) == "true";
  const std::string id2 = data.Has("id2") ? data["id2"].Text() : std::string();
  namedoithu = data.Has("nameid2") ? data["nameid2"].Text() : std::string();
  if (stage) stage->SetHienPlayer(id2, namedoithu);
  // Hiding does not unregister the handler; that happens in OnDestroy or when a newer screen takes
  // over, so "UpdateDra" and "KetQua" still arrive during the fight.
  sceneObject()->SetActive(false);
}

}  // namespace game
