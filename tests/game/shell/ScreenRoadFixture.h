#pragma once
// The request-road game scene (tests/game/net/RoadScenes.h) with every
// game type registered, the real templates, the menu cache, the top pop-up
// layer "CanvasTrenCung" (tagged "trencung", CrGame::trencung) and an open
// push channel: for screens that send requests and open menus.

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/shell/AllMenu.h"
#include "tests/game/GameTypes.h"
#include "tests/game/net/RoadFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::testsupport {

class ScreenRoadFixture : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    CrGame::Ops().Clear();
    h.Register(::testsupport::RegisterGameTypes);
    engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/assets");
    EnterGame();
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvasmenu");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<AllMenu>();
    layer = engine::SceneObject::Create("CanvasTrenCung");
    layer->AddComponent<engine::Canvas>();
    layer->SetTag("trencung");
    game().trencung = layer;
    events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    h.Step();
    net.socket().SetOpen(true);
  }
  void TearDown() override {
    CrGame::Ops().Clear();
    RoadFixture::TearDown();
  }

  AllMenu& menus() { return *AllMenu::ins; }

  // Texts of the quick notices on show, oldest first.
  static std::vector<std::string> Notices() { return ::testsupport::QuickNotices(); }

  // The request text of the oldest open request, answered with `json`
  // (under counter 0) and delivered.
  std::string AnswerNext(std::string_view json) {
    const auto id = OpenRequest();
    std::string sent = Read(id, 0);
    Answer(id, 0, json);
    h.Step();
    return sent;
  }

  engine::SceneObject* layer = nullptr;
  engine::EventSystem* events = nullptr;
};

}  // namespace game::testsupport
