#include "game/battle/GiaoDienPVPBase.h"

#include "engine/core/SceneObject.h"

namespace game {

void GiaoDienPVPBase::SetPanelToi(bool on) {
  if (PanelToi) PanelToi->SetActive(on);
}

bool GiaoDienPVPBase::GetPanelToi() const {
  return PanelToi && PanelToi->activeSelf();
}

void GiaoDienPVPBase::LoadSkill(const EventJson& skill) {
  if (OSkill) OSkill->SetActive(skill.Exists() && skill.IsArray() && skill.Count() > 0);
}

}  // namespace game
