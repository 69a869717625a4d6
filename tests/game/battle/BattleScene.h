#pragma once
// The real game scene for fights in it: the battle modes registered, the game
// data loaded (its cover down) and the push channel open. What a fight leaves
// in the stage's shared state is cleared after each test.

#include "game/battle/ThongKeDame.h"
#include "game/battle/VienChinh.h"
#include "game/modes/Register.h"
#include "game/shell/CrGame.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::battletest {

class BattleScene : public shelltest::GameSceneFixture {
 protected:
  BattleScene() {
    h.Register(modes::Register);
    LoadGameScene();
    CrGame::ins->menulogin->SetActive(false);
    net.socket().SetOpen(true);
  }
  ~BattleScene() override {
    ThongKeDame::Set = false;
    VienChinh::Ops().Clear();
  }
};

}  // namespace game::battletest
