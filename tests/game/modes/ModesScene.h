#pragma once
// The real game scene for the battle-mode screens: the request road
// configured and signed in with kToken, the push channel open, the game data
// loaded (its cover down), the battle modes and one more library registered.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/reflection/Reflect.h"
#include "game/care/Register.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/shell/CrGame.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::modestest {

class ModesScene : public shelltest::GameSceneFixture {
 protected:
  static constexpr const char* kToken = "Tok3nABCDEFGHIJ.xyz";

  // also: the library the screens need besides the battle modes (dragon
  // care for the line-up menu by default).
  explicit ModesScene(void (*also)(engine::Registry&) = &care::Register) {
    Configure({"TestKeyBase-0123456789", "TstIV6"});
    h.Register(modes::Register);
    h.Register(also);
    LoadGameScene();
    LoginFacebook::token = kToken;
    net.socket().SetOpen(true);
    CrGame::ins->menulogin->SetActive(false);  // the game data has loaded
  }

  // The player's island on show, away from the screens' anchors at (40, 5).
  static engine::SceneObject* IslandOnShow() {
    engine::SceneObject* all = CrGame::ins->AllDao.Get();
    const std::string shown = "BGDao" + std::to_string(CrGame::ins->DangODao);
    engine::SceneObject* dao = CrGame::FindObject(all, shown);
    if (!dao) dao = engine::SceneObject::Create(shown, all);
    dao->SetPosition({40, 5, 0});
    return dao;
  }
};

}  // namespace game::modestest
