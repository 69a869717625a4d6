#pragma once
// The real game scene with the battle screen's types and the event
// framework's confirm dialog registered, for the pushes "updateMoney" and
// "Thongbao". The random stream is seeded.

#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/events/common/Register.h"
#include "game/modes/Register.h"
#include "game/shell/CrGame.h"
#include "game/social/MenuThanhTuu.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::socialtest {

class PushTest : public shelltest::GameSceneFixture {
 protected:
  void SetUp() override {
    engine::Random::InitState(42);
    MenuThanhTuu::thanhtuuEmitHoanThanh.clear();
    h.Register(modes::Register);
    h.Register(events::common::Register);
    LoadGameScene();
    net.socket().Notify("open");
    h.Step();
    // The full loading screen goes once the login snapshot is applied.
    if (CrGame::ins && CrGame::ins->menulogin) CrGame::ins->menulogin->SetActive(false);
  }
  void TearDown() override { MenuThanhTuu::thanhtuuEmitHoanThanh.clear(); }

  // Pushes `event` with `json` and runs the frame that delivers it.
  void Push(const std::string& event, const std::string& json) {
    net.socket().Push(event, json);
    h.Step();
  }

  static std::string TextOf(const engine::SceneObject* o) {
    auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
    return t != nullptr ? t->text : "<no text>";
  }
  static engine::SceneObject* Find(const std::string& path) {
    const auto slash = path.find('/');
    engine::SceneObject* root = engine::SceneObject::FindActive(path.substr(0, slash));
    if (root == nullptr || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
  }
};

}  // namespace game::socialtest
