// The challenge fight log of the real game scene against the local game
// server over https: the server's fight list fills the rows (the defence
// fight with the player on the second side), the opponent's avatar is asked
// for, sharing shows the server's message, and a row's replay downloads the
// stored record from the fight's host and plays it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"
#include "game/modes/MenuNhatKiLoiDai.h"
#include "game/modes/Register.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/game/shell/QuickNotices.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;
using Json = nlohmann::json;

class FightLogIntegration : public testsupport::LiveGame {
 protected:
  FightLogIntegration()
      : LiveGame({.account = "fightlog-player", .tls = true, .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(modes::Register);
                  }}) {}
  void TearDown() override {
    ReplayData::HuyCho();
    ReplayData::ResetReplayData();
    ReplayData::Record = ReplayData::Replay = false;
    LiveGame::TearDown();
  }

  // The fight log opened the way the lobby opens it, filled from the answer.
  MenuNhatKiLoiDai* OpenFromTheServer() {
    std::optional<RequestJson> answer;
    NetworkManager::ins->SendServer(R"({"class":"ReplayData","method":"GetNhatKiLoiDai"})",
                                    [&](const RequestJson& a) { answer = a; }, false);
    if (!Until([&] { return answer.has_value(); }) || (*answer)["status"].AsString() != "0") return nullptr;
    SceneObject* menu =
        AllMenu::ins->GetCreateMenu("MenuNhatKiLoiDai", SceneObject::FindWithTag("trencung"), true, 2);
    auto* log = menu ? menu->GetComponent<MenuNhatKiLoiDai>() : nullptr;
    if (log) log->ParseData((*answer)["data"]);
    return log;
  }
};

TEST_F(FightLogIntegration, TheDefenceFightIsListedSharedAndReplayedFromItsHost) {
  SignInToTheGame();
  MenuNhatKiLoiDai* log = OpenFromTheServer();
  ASSERT_NE(log, nullptr);
  SceneObject* row = log->Content->FindChild("tran-phongthu");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Child(0)->name(), server->Host());
  EXPECT_EQ(row->FindChild("Player1")->Child(2)->GetComponent<engine::Text>()->text.value(), "Kẻ thách đấu")
      << "the challenger had the first side";
  EXPECT_EQ(row->FindChild("txtHang")->GetComponent<engine::Text>()->text.value(),
            "Hạng: <color=red>3</color>");
  ASSERT_TRUE(Until([&] {
    for (const Json& r : LogOf("request"))
      if (r.value("name", "") == "Main/GetAvtFriend" && r["data"] == Json{{"id", "acc-thachdau"}}) return true;
    return false;
  })) << "the opponent's avatar and frame are asked for";

  log->Share("tran-phongthu");
  ASSERT_TRUE(Until([&] { return ::testsupport::QuickNoticesWith("Chia sẻ trận đấu thành công!") == 1; }));

  SceneObject* button = row->FindChild("btnXemLai");
  engine::EventSystem::current()->SetSelectedGameObject(button);
  button->GetComponent<engine::Button>()->onClick.Invoke();
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  dialog->GetComponent<ThongBaoChon>()->btnChon->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return ReplayData::Replay; })) << "the record came from the fight's host";
  EXPECT_EQ(VienChinh::vienchinh->chedodau, CheDoDau::Replay);
  EXPECT_EQ(AllMenu::ins->Cached("MenuNhatKiLoiDai"), nullptr) << "the download closed the fight log";
  const auto downloads = LogOf("replayDownload");
  ASSERT_EQ(downloads.size(), 1u);
  EXPECT_EQ(downloads[0]["id"], "tran-phongthu");
  EXPECT_EQ(downloads[0]["ok"], true);
  h.StepSeconds(3.5);  // the countdown, then the recorded summons at 3 s
  EXPECT_NE(VienChinh::vienchinh->TeamXanh->FindChild("x1"), nullptr);
  EXPECT_NE(VienChinh::vienchinh->TeamDo->FindChild("d1"), nullptr);
}

}  // namespace
}  // namespace game
