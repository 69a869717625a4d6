#pragma once
// The real game scene for the 2024 event screens' tests, with the road
// steps they share: the requests of one method sent so far, answering the
// oldest open one, and a press on a control.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/VienChinh.h"
#include "game/modes/GiaoDienPVP.h"
#include "tests/game/modes/ModesScene.h"
#include "tests/game/net/RoadServer.h"

namespace game::y2024test {

class SceneRoad : public modestest::ModesScene {
 protected:
  // The road requests of `method` sent so far, oldest first.
  std::vector<nlohmann::json> Sent(std::string_view method) {
    std::vector<nlohmann::json> out;
    testsupport::RoadServer server{net.http(), kToken};
    for (const auto& c : net.http().Calls()) {
      if (c.request.url.find("RequestSend23") == std::string::npos) continue;
      nlohmann::json sent = nlohmann::json::parse(server.Read(c.id, 0));
      if (sent.value("method", "") == method) out.push_back(std::move(sent));
    }
    return out;
  }
  // Answers the oldest open request of `method` and delivers it.
  void Answer(std::string_view method, const nlohmann::json& answer) {
    testsupport::RoadServer server{net.http(), kToken};
    for (const auto& c : net.http().Calls()) {
      if (c.state != engine::testing::FakeHttp::State::Open) continue;
      if (c.request.url.find("RequestSend23") == std::string::npos) continue;
      if (nlohmann::json::parse(server.Read(c.id, 0)).value("method", "") != method) continue;
      server.Answer(c.id, 0, answer.dump());
      h.Step();
      return;
    }
    ADD_FAILURE() << "no open \"" << method << "\" request";
  }
  // The battle screen with its result panel and settings button hidden and
  // its result text "trước"; null (a failure) without one.
  GiaoDienPVP* HiddenResultPanel() {
    VienChinh::vienchinh->GetGiaoDien();
    GiaoDienPVP* hud = GiaoDienPVP::ins.Get();
    if (hud == nullptr) {
      ADD_FAILURE() << "no battle screen";
      return nullptr;
    }
    hud->menuWin->SetActive(false);
    hud->btnSetting->sceneObject()->SetActive(false);
    hud->thongtin->text = "trước";
    return hud;
  }
  // The result panel shows (or not) with the settings button, the text, and
  // when shown the win or loss picture and an emptied third start-panel text.
  void ExpectResultPanel(GiaoDienPVP& hud, bool shown, const std::string& thongtin, bool win) {
    EXPECT_EQ(hud.menuWin->activeSelf(), shown);
    EXPECT_EQ(hud.btnSetting->sceneObject()->activeSelf(), shown);
    EXPECT_EQ(hud.thongtin->text, thongtin);
    if (!shown) return;
    ASSERT_TRUE(hud.spriteWin->sprite);
    EXPECT_EQ(hud.spriteWin->sprite.value(), win ? hud.thang : hud.thua);
    EXPECT_EQ(hud.panelBatdau->Child(2)->GetComponent<engine::Text>()->text, "");
  }
  // The control becomes the selection, then its click listeners run.
  void Press(engine::SceneObject* control) {
    ASSERT_NE(control, nullptr);
    engine::EventSystem::current()->SetSelectedGameObject(control);
    control->GetComponent<engine::Button>()->onClick.Invoke();
    h.Step();
  }
};

}  // namespace game::y2024test
