#include "game/battle/DragonPVEController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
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

}  // namespace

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
  PVEManager::GetUpdateMove(this, root ? root->name() : std::string());
  if (skillObj.empty() || !skillObj[0]) {
    debug::LogWarning("DragonPVEController: fighter " + idrong + " has no skill object 0");
  } else if (auto* skill = skillObj[0]->GetComponent<SkillDraController>()) {
    engine::Ref<DragonPVEController> self(this);
    skill->skillmoveok.emplace_back([self] {
      if (self) self->SkillMoveOk();
    });
  }
  AbsStart();
}

void DragonPVEController::FixedUpdate() {
  Updatee();
  // An action may change the list (AnimWin empties it): walk by index.
  for (size_t i = 0; i < actionUpdate.size(); ++i) {
    Action a = actionUpdate[i];
    if (a) a();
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

void DragonPVEController::SetHpDefault(float fillhp, bool setonline) {
  if (ImgHp) ImgHp->fillAmount = fillhp;
  SetBarShown(true);
  if (fillhp <= 0 && !setonline) {
    SceneObject* unit = sceneObject()->parent();
    const engine::Vec3 at = sceneObject()->position();
    Inventory* inv = Inventory::ins.Get();
    if (auto effect = inv ? inv->GetEffect("DieAnim") : nullptr) {
      SceneObject* parent = VienChinh::vienchinh ? VienChinh::vienchinh->PoolEffect.Get() : nullptr;
      if (SceneObject* fx = engine::Instantiate(*effect, at, parent)) engine::Destroy(fx, 0.3f);
    }
    if (unit) engine::Destroy(unit);
  }
  delaytatthanhmau();
}

void DragonPVEController::delaytatthanhmau() {
  if (delayHide_) StopRoutine(delayHide_);
  const int speedReplay = std::max(1, ReplayData::speedReplay);
  delayHide_ = StartRoutine(TatThanhMauSau(static_cast<float>(5 / speedReplay)));
}

}  // namespace game
