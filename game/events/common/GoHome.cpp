/*
 * Takes the player from an event screen back to the island in one pass whose order matters. The
 * borrowed gift button is moved out before the shell menu is destroyed, or it would go down with
 * the screen it hangs under. The menu goes last also because the config being read belongs to that
 * screen. A missing shell, island or arena skips its own step and the rest still runs.
 */
#include "game/events/common/GoHome.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/events/common/EventManager.h"
#include "game/island/ZoomCamera.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Running.h"

namespace game {

void GoHome::Leave() {
  CrGame* shell = shell::Game();
  if (auto* zoom = shell != nullptr ? shell->sceneObject()->GetComponent<ZoomCamera>() : nullptr)
    zoom->SetEnabled(true);
}

void GoHome::Run(EventManager& screen) { Run(screen.btnHopQua.Get()); }

namespace {

// The list is asked for at this moment, not when the config was set, so it reflects what the
// screen holds now.
void DestroyAll(const std::function<std::vector<engine::SceneObject*>()>& objects) {
  if (!objects) return;
  for (engine::SceneObject* o : objects())
    if (o != nullptr && !o->isDestroying()) engine::Destroy(o);
}

}  // namespace

void GoHome::GiftBack(engine::SceneObject* gift) {
  if (gift == nullptr) return;
  NetworkManager* road = shell::Net();
  auto* arena = road != nullptr ? dynamic_cast<LoiDai*>(road->loidai.Get()) : nullptr;
  if (arena != nullptr && arena->GiaoDien) gift->SetParent(arena->GiaoDien.Get(), true);
}

void GoHome::Run(engine::SceneObject* gift) {
  DestroyAll(config.destroyFirst);
  if (config.soundFirst) {
    if (config.clickSound) AudioManager::SoundClick();
    DestroyAll(config.destroyAfterSound);
  }
  // The gift button goes back only when the screen borrowed one.
  GiftBack(gift);
  if (!config.soundFirst) {
    if (config.clickSound) AudioManager::SoundClick();
    DestroyAll(config.destroyAfterSound);
  }
  CrGame* shell = shell::Game();
  // With DangODao 2 this looks for "BGDao2". Without showIsland the island stays null, which also
  // turns the camera move off, whatever moveCamera says.
  engine::SceneObject* island = config.showIsland && shell != nullptr && shell->AllDao
                                    ? shell->AllDao->FindChild("BGDao" + std::to_string(shell->DangODao))
                                    : nullptr;
  if (island != nullptr) island->SetActive(true);
  AudioManager::SetSoundBg(config.music, false);
  if (config.moveCamera && island != nullptr) {
    const engine::Vec3 at = island->position();
    // The camera takes the island's x and y but a fixed z, so the island's own depth does not
    // shift it.
    shell->sceneObject()->SetPosition({at.x, at.y, -10});
  }
  if (config.showHud && shell != nullptr && shell->giaodien) shell->giaodien->SetActive(true);
  Leave();
  if (AllMenu::ins && !config.menu.empty()) AllMenu::ins->DestroyMenu(config.menu);
}

}  // namespace game
