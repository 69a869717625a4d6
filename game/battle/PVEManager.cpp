#include "game/battle/PVEManager.h"

#include "engine/core/SceneObject.h"

namespace game {

void PVEManager::SetScaleDragon(std::string_view nameobject, std::uint8_t saorong,
                                engine::SceneObject* rong) {
  if (rong == nullptr || nameobject != "RongRua" || saorong < 30) return;
  for (int i = 0; i < 2 && i < rong->ChildCount(); ++i) {
    rong->Child(i)->SetLocalScale(engine::Vec3::one());
  }
}

}  // namespace game
