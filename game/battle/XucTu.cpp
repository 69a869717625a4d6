/*
 * Keeps a link to the unit's fighter from Start and hands each animation event on to it, or to the
 * particle effect in LanSu.
 */
#include "game/battle/XucTu.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/PVEManager.h"

namespace game {

void XucTu::Start() {
  controller = PVEManager::FighterOf(sceneObject()->parent());
}

void XucTu::UpdateAnimAttack() {
  // Until Start has found a fighter, an event is dropped.
  if (controller) controller->UpdateAnimAttack();
}

void XucTu::UpdateAnimIdle() {
  if (controller) controller->UpdateAnimIdle();
}

void LanSu::Start() {
  skill = sceneObject()->GetComponentInChildren<engine::ParticleSystem>(true);
  controller = PVEManager::FighterOf(sceneObject()->parent());
}

void LanSu::UpdateAnimAttack() {
  if (controller) controller->UpdateAnimAttack();
}

void LanSu::UseSkill() {
  if (skill) skill->Play();
}

void LanSu::Emit() {
  if (skill) skill->Emit(kSoHat);
}

}  // namespace game
