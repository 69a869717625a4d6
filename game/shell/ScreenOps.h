#pragma once
// The screens that CrGame's answer handlers open belong to later
// libraries; each library registers its screen here from its Register:
//
//   RegisterScreen<GiaoDienLanSu>("GiaoDienLanSu.ParseData");
//
// which fills that operation of CrGame::Ops() (declared in CrGameOps.h): it
// finds the screen component on the opened menu and hands it the answer.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/net/RequestJson.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"

namespace game {

template <class Screen>
void RegisterScreen(CrGameOps::Name<OpKind::Answer> op) {
  CrGame::Ops().Set(
      op, [type = std::string(op.text.substr(0, op.text.find('.')))](engine::SceneObject& menu,
                                                                      const RequestJson& answer) {
        if (auto* screen = menu.GetComponent<Screen>()) {
          screen->ParseData(answer);
        } else {
          debug::LogWarning("CrGame: the menu \"" + menu.name() + "\" has no " + type);
        }
      });
}

}  // namespace game
