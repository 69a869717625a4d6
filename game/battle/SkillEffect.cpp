/*
 * Moves the skill objects from showing to landing. OnEnable places the object and, in the kinds
 * that need a target, hides it at once when there is none; a physics step, a routine or OnEnable
 * itself then brings it to the point where ChaySkillMoveOk runs the hit. An hides the object for
 * reuse, so whatever one showing leaves behind has to be reset in the next OnEnable.
 */
#include "game/battle/SkillEffect.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// The fighter of a skill object when it has a target, else null.
DragonPVEController* FighterWithTarget(const engine::Ref<DragonPVEController>& controller) {
  DragonPVEController* f = controller.Get();
  return f && f->Target ? f : nullptr;
}

void Show(SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

SceneObject* ChildAt(SceneObject* o, int i) {
  return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}

}  // namespace

// ---- SkillEffect --------------------------------------------------------------

Vec3 SkillEffect::ViTriBan(const DragonPVEController& f) const {
  return f.sceneObject()->position();
}

void SkillEffect::OnEnable() {
  DragonPVEController* f = FighterWithTarget(controller);
  if (!f) {
    An();
    return;
  }
  // Clears the impact effect left from the previous landing.
  Show(nokhicham.Get(), false);
  sceneObject()->SetPosition(ViTriBan(*f));
  // The target is fixed at launch, so a later change of the fighter's target does not redirect the
  // flight.
  target = f->Target;
  PVEManager::RotationSkill(sceneObject(), target.Get());
}

void SkillEffect::FixedUpdate() {
  const SceneObject* t = target.Get();
  // A target that vanishes in flight ends it without a hit.
  if (!t) {
    An();
    return;
  }
  const Vec3 aim = DiemNgam(*t);
  // At speed 15, factor 2 and a step of 0.02 s this is 0.6 units.
  const float step = speed * ReplayData::HeSoTocDo() * engine::Time::deltaTime();
  const Vec3 p = Vec3::MoveTowards(sceneObject()->position(), aim, step);
  sceneObject()->SetPosition(p);
  // MoveTowards stops exactly on the aim instead of passing it, so this tiny tolerance is enough
  // to detect the landing.
  if ((aim - p).sqrMagnitude() >= 1e-10f) return;
  // Read before the callback, because the hit may move or remove the target.
  const Vec3 landed = t->position();
  ChaySkillMoveOk();
  if (SceneObject* fx = nokhicham.Get()) {
    fx->SetPosition(landed);
    fx->SetActive(true);
  }
  An();
}

// ---- SkillEffectHacLong -------------------------------------------------------

void SkillEffectHacLong::Start() {
  SceneObject* body = ChildAt(sceneObject(), 0);
  const DragonPVEController* f = controller.Get();
  if (!body || !f) return;
  const Vec3 b = body->position();
  body->SetPosition({b.x, f->sceneObject()->position().y + 0.6f, 0});
  // TeamDo's body is mirrored in y. This belongs in Start, since doing it at each showing would
  // flip it back and forth.
  if (f->team == Team::TeamDo) {
    Vec3 sc = body->localScale();
    sc.y = -sc.y;
    body->SetLocalScale(sc);
  }
}

void SkillEffectHacLong::OnEnable() {
  // The side is stored so that DiemNgam can still aim once the fighter is gone.
  if (const DragonPVEController* f = controller.Get()) team_ = f->team;
  SkillEffect::OnEnable();
}

Vec3 SkillEffectHacLong::ViTriBan(const DragonPVEController& f) const {
  const Vec3 p = f.sceneObject()->position();
  return {p.x, p.y, 0};
}

Vec3 SkillEffectHacLong::DiemNgam(const SceneObject& t) const {
  const Vec3 p = t.position();
  // For a target at x 10, TeamXanh aims at 10.5 and TeamDo at 9.5.
  return {p.x + (team_ == Team::TeamDo ? -0.5f : 0.5f), p.y, p.z};
}

// ---- SkillEffect1 -------------------------------------------------------------

void SkillEffect1::OnEnable() {
  DragonPVEController* f = FighterWithTarget(controller);
  if (!f) {
    An();
    return;
  }
  const Vec3 t = f->Target->position();
  const float r = engine::Random::Range(-0.3f, 0.3f);
  sceneObject()->SetPosition({t.x - r, t.y, t.z});
  // The hit lands here, but the object stays visible until its animation event hides it.
  ChaySkillMoveOk();
}

// ---- SkillEffect2 -------------------------------------------------------------

void SkillEffect2::OnEnable() {
  DragonPVEController* f = FighterWithTarget(controller);
  if (!f) {
    An();
    return;
  }
  sceneObject()->SetPosition(f->sceneObject()->position());
  target = f->Target;
  StartRoutine(DanhRoi());
}

// At factor 2 the two waits last 0.2 s and 0.075 s. A missing child skips its picture, while the
// waits and the hit still take place.
engine::Routine SkillEffect2::DanhRoi() {
  SceneObject* cast = ChildAt(sceneObject(), 0);
  SceneObject* strike = ChildAt(sceneObject(), 1);
  Show(cast, true);
  co_await engine::Wait(0.4f / ReplayData::HeSoTocDo());
  Show(cast, false);
  // The target may have vanished during the cast; then no strike or hit follows.
  if (!target) {
    An();
    co_return;
  }
  const Vec3 t = target->position();
  if (strike) {
    strike->SetPosition({t.x, t.y + 1.5f, t.z});
    strike->SetActive(true);
  }
  co_await engine::Wait(0.15f / ReplayData::HeSoTocDo());
  Show(strike, false);
  ChaySkillMoveOk();
  An();
}

// ---- skillKyLan ---------------------------------------------------------------

void skillKyLan::Start() {
  const DragonPVEController* f = controller.Get();
  if (!f || f->team != Team::TeamXanh) return;
  Vec3 sc = sceneObject()->localScale();
  sc.x = -sc.x;
  sceneObject()->SetLocalScale(sc);
}

void skillKyLan::OnEnable() {
  const DragonPVEController* f = controller.Get();
  // The dash needs a fighter but no target, because it runs along x towards the enemy tower.
  if (!f) {
    An();
    return;
  }
  team_ = f->team;
  sceneObject()->SetPosition(f->sceneObject()->position());
  ok = true;
}

void skillKyLan::FixedUpdate() {
  const bool xanh = team_ == Team::TeamXanh;
  Vec3 p = sceneObject()->position();
  // At factor 1 and a step of 0.02 s the dash covers 0.3 units.
  p.x += (xanh ? 1.0f : -1.0f) * 15 * ReplayData::HeSoTocDo() * engine::Time::fixedDeltaTime();
  sceneObject()->SetPosition(p);
  if (ok && !skillmoveok.empty()) ChaySkillMoveOk();
  const VienChinh* stage = VienChinh::vienchinh.Get();
  const SceneObject* tower = stage ? (xanh ? stage->TruDo.Get() : stage->TruXanh.Get()) : nullptr;
  // With the enemy tower at x 12, TeamXanh's dash hides at 15; with it at -12, TeamDo's hides at
  // -15.
  if (tower && (xanh ? p.x >= tower->position().x + 3 : p.x <= tower->position().x - 3)) An();
  // Cleared after the first step, so one showing delivers one hit however long the dash lasts.
  ok = false;
}

}  // namespace game
