#include "game/battle/PVEManager.h"

#include "engine/core/SceneObject.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/VienChinh.h"
#include "game/net/debug.h"

namespace game {

void PVEManager::SetScaleDragon(std::string_view nameobject, std::uint8_t saorong,
                                engine::SceneObject* rong) {
  if (rong == nullptr || nameobject != "RongRua" || saorong < 30) return;
  for (int i = 0; i < 2 && i < rong->ChildCount(); ++i) {
    rong->Child(i)->SetLocalScale(engine::Vec3::one());
  }
}

engine::SceneObject* PVEManager::TrieuHoiDra(const EventJson& data, std::string_view team) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  engine::SceneObject* root =
      stage ? (team == "TeamXanh" ? stage->TeamXanh.Get() : stage->TeamDo.Get()) : nullptr;
  if (!root) {
    debug::LogWarning("PVEManager: no team root " + std::string(team) + "; spawn dropped");
    return nullptr;
  }
  const std::string id = data.Has("id") ? data["id"].Text() : std::string();
  return engine::SceneObject::Create(id, root);
}

void PVEManager::GetUpdateMove(DragonPVEController* fighter, const std::string&) {
  if (!fighter) return;
  fighter->actionUpdate.emplace_back([] {});
}

}  // namespace game
