// The challenge arena of the real game scene against tests/server: the
// lobby opened from the main screen fills its eleven platforms from the
// server's ladder, a challenge is checked, confirmed and set up recorded,
// the defenders come onto the red side, and the way back reopens the lobby;
// the ranking page's list and its ten pictures, sent together, all open.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"
#include "game/modes/LoiDai.h"
#include "game/modes/Register.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;

class LoiDaiIntegration : public testsupport::LiveGame {
 protected:
  LoiDaiIntegration()
      : LiveGame({.account = "loidai-1", .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(modes::Register);
                  }}) {}
  void TearDown() override {
    ReplayData::Record = false;
    LiveGame::TearDown();
  }

  static void Click(SceneObject* control) {
    ASSERT_NE(control, nullptr);
    engine::EventSystem::current()->SetSelectedGameObject(control);
    control->GetComponent<engine::Button>()->onClick.Invoke();
  }
  static LoiDai& Lobby() { return *NetworkManager::ins->loidai.As<LoiDai>(); }
  // Entries standing on the platforms.
  static int Entries() {
    int n = 0;
    SceneObject* holder = Lobby().ChuaRongTop.Get();
    for (int i = 0; i < holder->ChildCount(); ++i) {
      SceneObject* p = holder->Child(i);
      for (int k = 0; k < p->ChildCount(); ++k) n += p->Child(k)->FindChild("btnThachDau") ? 1 : 0;
    }
    return n;
  }
};

TEST_F(LoiDaiIntegration, TheLadderIsShownAChallengeIsSetUpAndTheLobbyComesBack) {
  SignInToTheGame();
  const engine::Ref<SceneObject> lobby = NetworkManager::ins->menuLoiDai;
  ASSERT_TRUE(lobby);

  Click(SceneObject::FindActive("btnLoiDai"));
  ASSERT_TRUE(Until([&] { return Entries() == 11; })) << "the eleven ladder players";
  EXPECT_EQ(LogOf("emit", "getUserLoiDai").size(), 1u);
  EXPECT_EQ(Lobby().txtSoluotFree->text.value(), "5");

  // The second player of the ladder, on platform 1.
  SceneObject* entry = nullptr;
  SceneObject* platform = Lobby().Platform(1);
  for (int k = 0; k < platform->ChildCount() && !entry; ++k) {
    if (platform->Child(k)->FindChild("btnThachDau")) entry = platform->Child(k);
  }
  ASSERT_NE(entry, nullptr);
  const std::string name = entry->name();
  Click(entry->FindChild("btnThachDau"));
  ThongBaoChon* dialog = nullptr;
  ASSERT_TRUE(Until([&] {
    SceneObject* m = AllMenu::ins->Cached("MenuXacNhan");
    dialog = m && m->activeInHierarchy() ? m->GetComponent<ThongBaoChon>() : nullptr;
    return dialog != nullptr;
  })) << "the challenge question";
  EXPECT_NE(dialog->txtThongBao->text.value().find(name), std::string::npos);
  dialog->btnChon->onClick.Invoke();

  ASSERT_TRUE(Until([&] { return LogOf("emit", "DanhLoiDai").size() == 1; }));
  EXPECT_EQ(LogOf("emit", "DanhLoiDai")[0]["args"][0].get<std::string>(), name);
  ASSERT_TRUE(Until([&] { return ReplayData::Record; })) << "the set-up asks for a recorded fight";
  VienChinh& stage = *VienChinh::vienchinh;
  EXPECT_EQ(stage.chedodau, CheDoDau::LoiDai);
  EXPECT_FALSE(lobby->activeSelf());
  ASSERT_TRUE(Until([&] { return stage.TeamDo->ChildCount() > 1; })) << "the defenders arrive";

  // The way back from the fight shows the lobby again, which asks anew.
  stage.QuayVe();
  ASSERT_TRUE(Until([&] { return LogOf("emit", "getUserLoiDai").size() == 2; }));
  EXPECT_TRUE(lobby->activeSelf());
  ASSERT_TRUE(Until([&] { return Entries() == 11; }));
}

TEST_F(LoiDaiIntegration, TheRankingPageAndItsTenPicturesAreAllAnswered) {
  SignInToTheGame();
  Click(SceneObject::FindActive("btnLoiDai"));
  ASSERT_TRUE(Until([&] { return Entries() == 11; }));
  const auto answered = [&](const std::string& name) {
    int n = 0;
    for (const Json& r : LogOf("request")) n += r.value("ok", false) && r.value("name", "") == name;
    return n;
  };
  // The lobby asks one picture for each of its eleven players.
  ASSERT_TRUE(Until([&] { return answered("Main/GetAvtFriend") == 11; })) << "the lobby's pictures";
  Lobby().XemBXH();
  // The page's ten pictures are asked from inside the list's answer, all under one counter.
  ASSERT_TRUE(Until([&] { return answered("Main/GetAvtFriend") == 21; })) << "every picture of the page";
  EXPECT_EQ(answered("Main/GetTopLoiDai"), 1);
  for (const Json& r : LogOf("request")) EXPECT_TRUE(r.value("ok", false)) << r.dump();
}

}  // namespace
}  // namespace game
