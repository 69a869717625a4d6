#pragma once
// The screens that CrGame's answer handlers open belong to later
// libraries; each library registers its screen here from its Register:
//
//   RegisterScreen<GiaoDienLanSu>("GiaoDienLanSu");
//
// which fills the operation "GiaoDienLanSu.ParseData" of CrGame::Ops(): it
// finds the screen component on the opened menu and hands it the answer.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/net/RequestJson.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"

namespace game {

template <class Screen>
void RegisterScreen(std::string_view type) {
  CrGame::Ops().Set(
      std::string(type) + ".ParseData",
      [type = std::string(type)](engine::SceneObject& menu, const RequestJson& answer) {
        if (auto* screen = menu.GetComponent<Screen>()) {
          screen->ParseData(answer);
        } else {
          debug::LogWarning("CrGame: the menu \"" + menu.name() + "\" has no " + type);
        }
      });
}

}  // namespace game
