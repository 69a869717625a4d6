#include "game/battle/MinimapController.h"

#include "engine/core/SceneObject.h"

namespace game {

engine::SceneObject* MinimapController::InitializeChamDo() {
  if (!chamdo) return nullptr;
  engine::SceneObject* dot = engine::Instantiate(chamdo.Get(), chamdo->parent());
  if (dot) dot->SetActive(true);
  return dot;
}

}  // namespace game
