// The world-boss lobby of the real game scene against the local game
// server: the way in builds the lobby with the player's figure, a blow
// reported by the fight comes back as the boss's new hit points, a chat
// line comes back through the zone, and leaving tells the server.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/battle/VienChinh.h"
#include "game/modes/BossTG.h"
#include "game/modes/Register.h"
#include "game/net/EventJson.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;

class BossTGIntegration : public testsupport::LiveGame {
 protected:
  BossTGIntegration()
      : LiveGame({.account = "boss-player", .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(modes::Register);
                  }}) {}

  SceneObject* Figure(const std::string& id) {
    BossTG* lobby = BossTG::Live();
    SceneObject* layer = lobby ? lobby->sceneObject()->Child(0) : nullptr;
    return layer ? layer->FindChild(id) : nullptr;
  }
};

TEST_F(BossTGIntegration, TheLobbyFollowsTheSharedBoss) {
  SignInToTheGame();
  CrGame::ins->VaoBossTheGioi();
  ASSERT_TRUE(Until([&] { return Figure(account) != nullptr; })) << "the player's own figure";
  BossTG& lobby = *BossTG::Live();
  EXPECT_EQ(lobby.txtKhuVuc->text.value(), "Khu 1");
  EXPECT_FLOAT_EQ(lobby.imgHpBoss->fillAmount, 1);
  EXPECT_TRUE(lobby.timerIsRunning);
  EXPECT_TRUE(BossTG::DangKySuKien());

  // A blow of the player's fight, as the boss fighter reports it.
  NetworkManager::ins->socket->Emit("DanhBossTG", EventJson::CreateStringObject("250000"));
  ASSERT_TRUE(Until([&] { return lobby.imgHpBoss->fillAmount < 1; }));
  EXPECT_FLOAT_EQ(lobby.imgHpBoss->fillAmount, 0.75f);

  SceneObject* lines = lobby.menuChat->Child(0)->Child(0);
  const int before = lines->ChildCount();
  lobby.Chat();
  lobby.menuChat->Child(3)->GetComponent<engine::InputField>()->SetText("xin chào");
  lobby.Chat();
  ASSERT_TRUE(Until([&] { return lines->ChildCount() == before + 1; })) << "the zone's echo";
  EXPECT_EQ(lines->Child(before)->GetComponent<engine::Text>()->text.value(),
            account + ": xin chào");

  lobby.Thoat();
  ASSERT_TRUE(Until([&] { return LogOf("emit", "outbosstg").size() == 1; }));
  EXPECT_EQ(BossTG::Live(), nullptr);
  EXPECT_FALSE(BossTG::DangKySuKien());
}

}  // namespace
}  // namespace game
