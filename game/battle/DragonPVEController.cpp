#include "game/battle/DragonPVEController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "game/battle/BienCuu.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/SkillDraController.h"
#include "game/battle/VienChinh.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"
#include "game/shell/Setting.h"

namespace game {

using engine::SceneObject;

namespace {

// A number that the server may also send as a quoted text.
float NumberOrQuoted(const EventJson& v) {
  if (v.IsNumber()) return v.Float();
  const auto parsed = engine::text::ParseFloat(NetworkManager::CatDauNgoacKep(v.ToString()));
  if (!parsed) throw PushDataError(v.Where() + ": not a number");
  return *parsed;
}

bool OnlineArena() {
  const VienChinh* stage = VienChinh::vienchinh.Get();
  return stage && stage->chedodau == CheDoDau::Online;
}

// Hands an online echo to the arena.
void Echo(const EventJson& json, bool set) {
  if (PVEManager::hooks.AddUpdateData) PVEManager::hooks.AddUpdateData(json, set);
}

// Echo and record numbers: the general form with ".".
std::string Text(float v) {
  return engine::text::ToString(v);
}

std::string SideName(Team team) {
  switch (team) {
    case Team::TeamXanh: return "TeamXanh";
    case Team::TeamDo: return "TeamDo";
    case Team::Null: break;
  }
  return "Null";
}

}  // namespace

bool DragonPVEController::LaOnline() { return OnlineArena(); }
void DragonPVEController::GuiEcho(const EventJson& json, bool set) { Echo(json, set); }
float DragonPVEController::DocSo(const EventJson& v) { return NumberOrQuoted(v); }

void DragonPVEController::_HutHp(float value) {
  huthp = std::min(value, 100.0f);
}

void DragonPVEController::_ChiMang(float value) {
  chimang = std::min(value, 100.0f);
}

void DragonPVEController::Awake() {
  SceneObject* unit = sceneObject()->parent();
  if (unit) {
    if (auto* a = unit->GetComponent<engine::Animator>()) anim = a;
    idrong = unit->name();
  }
  ABSAwake();
}

void DragonPVEController::OnDestroy() {
  ClearSkill();
}

void DragonPVEController::ClearSkill() {
  for (const auto& s : skillObj) {
    if (s && !s->activeSelf()) engine::Destroy(s.Get());
  }
}

void DragonPVEController::Die() {
  if (SceneObject* unit = sceneObject()->parent()) engine::Destroy(unit);
}

void DragonPVEController::PlayAnimReplay(const std::string& s) {
  if (anim) anim->Play(s);
}

// ---- spawn end and the physics step ----------------------------------------

void DragonPVEController::SpawmComplete() {
  SceneObject* unit = sceneObject()->parent();
  SceneObject* root = unit ? unit->parent() : nullptr;
  if (!buocDiKhiThuc) PVEManager::GetUpdateMove(this, root ? root->name() : std::string());
  if (skillObj.empty() || !skillObj[0]) {
    debug::LogWarning("DragonPVEController: fighter " + idrong + " has no skill object 0");
  } else {
    GanSkillMoveOk(0);
  }
  AbsStart();
}

void DragonPVEController::GanSkillMoveOk(std::size_t i) {
  SkillDraController* skill =
      i < skillObj.size() && skillObj[i] ? skillObj[i]->GetComponent<SkillDraController>() : nullptr;
  if (!skill) return;
  engine::Ref<DragonPVEController> self(this);
  skill->skillmoveok.emplace_back([self] {
    if (self) self->SkillMoveOk();
  });
}

void DragonPVEController::FixedUpdate() {
  // A unit destroyed in an earlier physics step of this frame steps no more.
  const SceneObject* unit = sceneObject()->parent();
  if (sceneObject()->isDestroying() || (unit && unit->isDestroying())) return;
  Updatee();
  // An action may change the list (AnimWin empties it, a new step may be
  // added): walk by index, and take each action out while it runs so that
  // neither frees it mid-call. It goes back to its place (with what it kept
  // between steps) unless the list was emptied meanwhile.
  for (size_t i = 0; i < actionUpdate.size(); ++i) {
    Action a = std::move(actionUpdate[i]);
    actionUpdate[i] = nullptr;
    if (!a) continue;
    a();
    if (i < actionUpdate.size() && !actionUpdate[i]) actionUpdate[i] = std::move(a);
    if (!enabled()) break;
  }
}

// ---- animation steps ---------------------------------------------------------

void DragonPVEController::PlayAnimplay() {
  if (setAnim && anim) anim->Play(animplay);
}

void DragonPVEController::AnimatorRun() {
  ABSAnimatorRun();
  stateAnimAttack = 0;
  stateAnimIdle = 0;
  PlayAnimplay();
}

void DragonPVEController::AnimatorAttack() {
  ABSAnimatorAttack();
  PlayAnimplay();
}

void DragonPVEController::UpdateAnimIdle() {
  ++stateAnimIdle;
  if (stateAnimIdle >= maxStateIdle) {
    stateAnimIdle = 0;
    stateAnimAttack = 0;
  }
  AbsUpdateAnimIdle();
  PlayAnimplay();
}

void DragonPVEController::UpdateAnimAttack() {
  ++stateAnimAttack;
  DanganimAttack = stateAnimAttack < maxStateAttack;
  AbsUpdateAnimAttack();
}

void DragonPVEController::AnimWin() {
  ABSAnimWin();
  if (anim) anim->Play(animplay);
  actionUpdate.clear();
  SetEnabled(false);
}

// ---- stats -------------------------------------------------------------------

void DragonPVEController::ParseData(const EventJson& data) {
  nameobj = data["nameobject"].Text();
  const EventJson chiso = data["chiso"];
  const EventJson chisoget = data["chisoget"];
  hp = Maxhp = chiso["hp"].Float();
  speed = maxspeed = NumberOrQuoted(chisoget["tocchay"]);
  dame = chiso["sucdanh"].Float();
  huthp = maxhuthp = chiso["hutmau"].Float();
  netranh = chiso["netranh"].Float();
  chimang = chiso["tilechimang"].Float();
  giapso = chiso["giapso"].Float();
  giapphantram = chiso["giapphantram"].Float();
  xuyengiap = chiso["xuyengiap"].Float();
  const int sao = data["sao"].Int();
  if (sao < 0 || sao > 255) throw PushDataError(data["sao"].Where() + ": stars out of range");
  saorong = static_cast<std::uint8_t>(sao);
  tamdanhxa = NumberOrQuoted(chisoget["tamdanhxa"]);
  if (data.Has("Giap") && !NetworkManager::CatDauNgoacKep(data["Giap"].ToString()).empty()) {
    hp = chiso["hpzin"].Float();
    hpgiap = maxhpgiap = chiso["hpgiap"].Float();
  }
}

// ---- the HP bar --------------------------------------------------------------

void DragonPVEController::SetBarShown(bool shown) {
  if (!ImgHp) return;
  if (SceneObject* bar = ImgHp->sceneObject()->parent()) bar->SetActive(shown);
}

void DragonPVEController::HienThanhHp() {
  SetBarShown(true);
  if (Setting::cauhinh == CauHinh::CauHinhThap) return;
  if (tatthanhmau_) StopRoutine(tatthanhmau_);
  tatthanhmau_ = StartRoutine(TatThanhMauSau(5));
}

engine::Routine DragonPVEController::TatThanhMauSau(float delay) {
  co_await engine::Wait(delay);
  SetBarShown(false);
}

void DragonPVEController::DieAnimAt(float seconds) const {
  const engine::Vec3 at = sceneObject()->position();
  Inventory* inv = Inventory::ins.Get();
  if (auto effect = inv ? inv->GetEffect("DieAnim") : nullptr) {
    SceneObject* parent = VienChinh::vienchinh ? VienChinh::vienchinh->PoolEffect.Get() : nullptr;
    if (SceneObject* fx = engine::Instantiate(*effect, at, parent)) engine::Destroy(fx, seconds);
  }
}

void DragonPVEController::SetHpDefault(float fillhp, bool setonline) {
  if (ImgHp) ImgHp->fillAmount = fillhp;
  SetBarShown(true);
  if (fillhp <= 0 && !setonline) {
    DieAnimAt(0.3f);
    if (SceneObject* unit = sceneObject()->parent()) engine::Destroy(unit);
  }
  delaytatthanhmau();
}

void DragonPVEController::SetHpOnlineDefault(const EventJson& data) {
  try {
    hp = NumberOrQuoted(data["hp"]);
  } catch (const PushDataError& e) {
    debug::LogWarning("DragonPVEController: HP echo for fighter " + idrong + " ignored: " +
                      e.what());
    return;
  }
  SetFill();
  SetBarShown(true);
  delaytatthanhmau();
}

void DragonPVEController::delaytatthanhmau() {
  if (delayHide_) StopRoutine(delayHide_);
  const int speedReplay = std::max(1, ReplayData::speedReplay);
  delayHide_ = StartRoutine(TatThanhMauSau(static_cast<float>(5 / speedReplay)));
}

// ---- hits ---------------------------------------------------------------------

std::string DragonPVEController::UnitName() const {
  const SceneObject* unit = sceneObject()->parent();
  return unit ? unit->name() : idrong;
}

void DragonPVEController::Record(ThongKeDame::EType type, float cong) const {
  if (thongke) RecordLuon(type, cong);
}

void DragonPVEController::RecordLuon(ThongKeDame::EType type, float cong) const {
  ThongKeDame::AddThongKe({SideName(team), nameobj, idrong, cong, type});
}

float DragonPVEController::SetFill() {
  const float fill = Maxhp != 0 ? hp / Maxhp : 0.0f;
  if (ImgHp) ImgHp->fillAmount = fill;
  return fill;
}

void DragonPVEController::MatMau(float maumat, DragonPVEController* cs, bool setonline) {
  if (setonline) {
    AbsMatMau(maumat, cs, true);
    return;
  }
  if (battu) return;
  const int r = engine::Random::Range(1, 100);
  if (netranh >= static_cast<float>(r)) {
    Record(ThongKeDame::EType::chongchiu, maumat);
    Record(ThongKeDame::EType::netranh, 1);
    PVEManager::InstantiateHieuUngChu("netranh", sceneObject(), 2, false);
    return;
  }
  AbsMatMau(maumat, cs, false);
}

void DragonPVEController::MatMauDefault(float maumat, DragonPVEController* cs, bool setonline) {
  if (GetHpTru(maumat, cs, setonline) <= 0) Died(false);
}

float DragonPVEController::GetHpTru(float maumat, DragonPVEController* cs, bool setonline) {
  if (!setonline) {
    Record(ThongKeDame::EType::chongchiu, maumat);
    if (cs && cs->huthp > 0) cs->HutMau();
    const VienChinh* stage = VienChinh::vienchinh.Get();
    const float buff =
        stage ? (team == Team::TeamXanh ? stage->buffgiapallxanh : stage->buffgiapalldo) : 0.0f;
    maumat = SauGiap(maumat, giapso, cs ? &cs->xuyengiap : nullptr, giapphantram + buff);
    if (OnlineArena()) {
      const double h = engine::text::RoundHalfEven(static_cast<double>(hp - maumat), 2);
      EventJson echo;
      echo["id"] = UnitName();
      echo["hp"] = engine::text::ToString(h);
      Echo(echo, false);
      hp = static_cast<float>(h);
      return hp;
    }
  }
  if (cs) cs->Record(ThongKeDame::EType::dame, maumat);
  // The peacock duel counts what the red side took, up to the life it had.
  if (VienChinh* stage = VienChinh::vienchinh.Get();
      stage != nullptr && team == Team::TeamDo && stage->chedodau == CheDoDau::SoloKhongTuoc) {
    stage->dameKhongTuoc += std::clamp(maumat, 0.0f, std::max(hp, 0.0f));
  }
  hp -= maumat;
  ReplayData::addHp(UnitName(), Text(SetFill()));
  HienThanhHp();
  return hp;
}

void DragonPVEController::HoiMau() {
  hp = std::min(hp, Maxhp);
  SetFill();
  const engine::Vec3 p = sceneObject()->position();
  PVEManager::HieuUngTam("hutmau", {p.x, p.y, 100}, 0.45f);
  HienThanhHp();
}

void DragonPVEController::HutMau() {
  const float a = dame * huthp / 100;
  if (OnlineArena()) {
    EventJson echo;
    echo["id"] = UnitName();
    echo["hutmau"] = Text(a);
    Echo(echo, false);
    return;
  }
  if (a <= 0) return;
  hp += a;
  Record(ThongKeDame::EType::hoiphuc, a);
  HoiMau();
}

void DragonPVEController::HutMauOnline(float conghp) {
  if (conghp <= 0) return;
  hp += conghp;
  HoiMau();
}

void DragonPVEController::Died(bool setonline) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  SceneObject* unit = sceneObject()->parent();
  // A second hit in the frame of the death finds the unit already going:
  // the HUD, the duel result and the trial skill hear of one death only.
  if (unit && unit->isDestroying()) return;
  if (OnlineArena() && !setonline) {
    EventJson echo;
    echo["id"] = UnitName();
    echo["rongdie"] = "";
    Echo(echo, false);
    return;
  }
  if (team == Team::TeamXanh && stage) {
    if (GiaoDienPVPBase* hud = stage->GiaoDienDangMo()) hud->RongChet(UnitName());
  }
  const SceneObject* root = unit ? unit->parent() : nullptr;
  const bool last = root && root->ChildCount() == 2;
  if (stage && stage->chedodau == CheDoDau::solo) {
    if (team == Team::TeamDo && last) {
      stage->soloWin("win", false);
    } else if (team == Team::TeamXanh && last) {
      stage->soloWin("thua", false);
    }
  }
  if (stage && stage->chedodau == CheDoDau::ThuThach) {
    if (team == Team::TeamDo) {
      stage->KichHoatSkillThuThach(stage->nameskillthuthachdich, "TeamDo");
    } else {
      stage->KichHoatSkillThuThach(stage->nameskillthuthach, "TeamXanh");
    }
  }
  if (Setting::cauhinh == CauHinh::CauHinhCao) DieAnimAt(0.4f);
  Die();
}

void DragonPVEController::KillTru(float luong) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  SceneObject* root =
      stage ? (team == Team::TeamXanh ? stage->TeamDo.Get() : stage->TeamXanh.Get()) : nullptr;
  SceneObject* tower = root && root->ChildCount() > 0 ? root->Child(0) : nullptr;
  if (auto* tru = tower ? tower->GetComponent<TruVienChinh>() : nullptr) {
    tru->MatMau(luong, false);
  } else {
    debug::LogWarning("DragonPVEController: fighter " + idrong + " has no enemy tower to strike");
  }
  ReplayData::AddKillTru(idrong, luong);
}

// ---- knock-back --------------------------------------------------------------

void DragonPVEController::MoveDayLui(float d, bool sangPhai) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  SceneObject* unit = sceneObject()->parent();
  if (!stage || !unit) return;
  engine::Vec3 p = unit->position();
  if (sangPhai) {
    if (!stage->TruDo || p.x >= stage->TruDo->position().x) return;
    p.x += d;
  } else {
    if (!stage->TruXanh || p.x <= stage->TruXanh->position().x) return;
    p.x -= d;
  }
  p.z = 0;
  unit->SetPosition(p);
}

void DragonPVEController::DayLuiDefault(float random) {
  if (!daylui) return;
  daylui = false;
  const float d = random == 0 ? static_cast<float>(engine::Random::Range(1, 4)) : random;
  if (OnlineArena()) {
    EventJson echo;
    echo["id"] = UnitName();
    echo["daylui"] = Text(d);
    Echo(echo, false);
  } else {
    MoveDayLui(d, team == Team::TeamDo);
  }
  duocdaylui();
}

void DragonPVEController::SetDayLuiOnline(float random) {
  const SceneObject* unit = sceneObject()->parent();
  const SceneObject* root = unit ? unit->parent() : nullptr;
  MoveDayLui(random, root && root->name() == "TeamDo");
}

void DragonPVEController::duocdaylui() {
  StartRoutine([](engine::Ref<DragonPVEController> self, float wait) -> engine::Routine {
    co_await engine::Wait(wait);
    if (self) self->daylui = true;
  }(engine::Ref<DragonPVEController>(this), engine::Random::Range(0.3f, 1.5f)));
}

// ---- slows and speed changes -------------------------------------------------

void DragonPVEController::LamChamDefault(const dataLamCham& data) {
  if (!OnlineArena() || data.setOnline) {
    LamChamOnline(data.time, data.eff, data.chia, data.tangtoc, false);
    return;
  }
  EventJson echo;
  echo["id"] = UnitName();
  echo["lamcham"] = "";
  echo["time"] = Text(data.time);
  echo["effect"] = data.eff;
  echo["chia"] = Text(data.chia);
  echo["cong"] = data.tangtoc;
  Echo(echo, data.set);
}

void DragonPVEController::SetAnimSpeeds(float run, float attack) {
  if (!anim) return;
  anim->SetFloat("speedRun", run);
  anim->SetFloat("speedAttack", attack);
}

void DragonPVEController::LamChamOnline(float time, const std::string& effect, float chia,
                                        const std::string& cong, bool) {
  const float v = static_cast<float>(std::max(1, ReplayData::speedReplay));
  float a = 0, b = 0, c = 0;
  if (cong != "0") {
    const std::vector<std::string> parts = engine::text::Split(cong, '+');
    std::optional<float> pa, pb, pc;
    if (parts.size() == 3) {
      pa = engine::text::ParseFloat(parts[0]);
      pb = engine::text::ParseFloat(parts[1]);
      pc = engine::text::ParseFloat(parts[2]);
    }
    if (!pa || !pb || !pc) {
      debug::LogWarning("DragonPVEController: speed change \"" + cong + "\" of fighter " + idrong +
                        " is not three numbers; ignored");
      return;
    }
    a = *pa;
    b = *pb;
    c = *pc;
  }
  ReplayData::AddLamCham(UnitName(), Text(time), effect, Text(chia), cong);
  engine::Ref<SceneObject> shown;
  if (!effect.empty() && Setting::cauhinh == CauHinh::CauHinhCao) {
    SceneObject* fx = sceneObject()->FindChild(effect);
    if (!fx) {
      Inventory* inv = Inventory::ins.Get();
      if (auto t = inv ? inv->GetEffect(effect) : nullptr) {
        fx = engine::Instantiate(*t, sceneObject()->position(), sceneObject());
        if (fx) fx->SetName(effect);
      }
    }
    if (fx) {
      fx->SetActive(true);
      shown = fx;
    }
  }
  if (cong == "0") {
    const bool anims = effect != "banglamcham";
    const bool walk = effect != "caylamcham";
    // A divisor of 0 or less (older records) takes the floor, as a huge one does.
    const float s = chia > 0 ? maxspeed * v / chia : 0.0f;
    if (chia > 0 && s >= 0.3f) {
      if (walk) speed = s;
      if (anims) SetAnimSpeeds(v / chia, v / chia);
    } else {
      if (walk) speed = 0.3f * v;
      if (anims) SetAnimSpeeds(0.3f * v, 0.3f * v);
    }
  } else {
    speed = maxspeed * v + a;
    SetAnimSpeeds(b + v, c + v);
  }
  StartRoutine(HetLamCham(time / v, shown));
}

engine::Routine DragonPVEController::HetLamCham(float wait, engine::Ref<SceneObject> effect) {
  co_await engine::Wait(wait);
  if (effect) effect->SetActive(false);
  const float v = static_cast<float>(std::max(1, ReplayData::speedReplay));
  speed = maxspeed * v;
  SetAnimSpeeds(v, v);
}

// ---- invulnerability, attack buffs, the sheep spell --------------------------

void DragonPVEController::BatTu(float sec) {
  battu = true;
  StartRoutine([](engine::Ref<DragonPVEController> self, float wait) -> engine::Routine {
    co_await engine::Wait(wait);
    if (self) self->battu = false;
  }(engine::Ref<DragonPVEController>(this), sec));
}

void DragonPVEController::newDame(float damee, float timee, float giapp) {
  const float saved = dame;
  dame = damee;
  giapso += giapp;
  StartRoutine([](engine::Ref<DragonPVEController> self, float wait, float d) -> engine::Routine {
    co_await engine::Wait(wait);
    if (self) self->dame = d;
  }(engine::Ref<DragonPVEController>(this), timee, saved));
}

void DragonPVEController::BienCuuDefault(float time) {
  SceneObject* unit = sceneObject()->parent();
  if (!unit) return;
  ReplayData::AddBienCuu(unit->name(), Text(time));
  auto t = Inventory::LoadObjectResource("GameData/Skill/SkillBienCuu");
  SceneObject* obj = t ? engine::Instantiate(*t, sceneObject()->position(), nullptr) : nullptr;
  BienCuu* cuu = obj ? obj->GetComponent<BienCuu>() : nullptr;
  if (!cuu) {
    if (obj) engine::Destroy(obj);
    debug::LogWarning("DragonPVEController: no sheep template; fighter " + idrong +
                      " stays as it is");
    return;
  }
  cuu->chiso = this;
  obj->SetParent(unit, true);
  obj->SetPosition(unit->position());
  if (team == Team::TeamXanh && obj->ChildCount() > 1) {
    SceneObject* sheep = obj->Child(1);
    engine::Vec3 sc = sheep->localScale();
    sc.x = std::fabs(sc.x);
    sheep->SetLocalScale(sc);
  }
  obj->SetName("BienCuu");
  cuu->time = time;
  obj->SetActive(true);
}

}  // namespace game
