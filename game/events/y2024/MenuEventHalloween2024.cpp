#include "game/events/y2024/MenuEventHalloween2024.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"

namespace game {

void MenuEventHalloween2024::Reflect(engine::Reflector<MenuEventHalloween2024>& r) {
  r.Base<EventManager>().Method("VeNha", &MenuEventHalloween2024::VeNha);
}

void MenuEventHalloween2024::VeNha() {
  NetworkManager* road = NetworkManager::ins.Get();
  auto* arena = road != nullptr ? dynamic_cast<LoiDai*>(road->loidai.Get()) : nullptr;
  if (btnHopQua && arena != nullptr && arena->GiaoDien) btnHopQua->SetParent(arena->GiaoDien.Get(), true);
  AudioManager::SoundClick();
  if (CrGame* shell = CrGame::ins.Get()) {
    engine::SceneObject* island =
        shell->AllDao ? shell->AllDao->FindChild("BGDao" + std::to_string(shell->DangODao)) : nullptr;
    if (island != nullptr) {
      island->SetActive(true);
      const engine::Vec3 at = island->position();
      shell->sceneObject()->SetPosition({at.x, at.y, -10});
    }
    if (shell->giaodien) shell->giaodien->SetActive(true);
  }
  AudioManager::SetSoundBg("nhacnen0", false);
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuEventHalloween2024");
}

}  // namespace game
