#pragma once
// The game scene on the request road with an event screen as the host
// (EventManager::ins, class "EventTet2024", the gift button borrowed) and a
// panel object whose component hosts the shared event widgets.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventManager.h"
#include "tests/game/social/MethodRoad.h"

namespace game::eventstest {

class HostScreen : public EventManager {
 public:
  void ABSAwake() override {}
  void DiemDanhOk(const RequestJson&) override {}
};

// The screen the widgets live on (the tree-watering panel in the game).
class PanelHost : public engine::Component {};

class WidgetFixture : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    host = engine::SceneObject::Create("MenuEventTet2024", layer)->AddComponent<HostScreen>();
    host->nameEvent = "EventTet2024";
    gift = engine::SceneObject::Create("btnQuaOnline", layer);
    host->btnHopQua = gift;
    screen = engine::SceneObject::Create("GiaoDienTuoiCay", layer)->AddComponent<PanelHost>();
    root = Ui("menuTuoiCay", screen->sceneObject());
    engine::InstallRenderResources();
  }

  // A UI object under parent (an image unless said otherwise).
  static engine::SceneObject* Ui(const std::string& name, engine::SceneObject* parent, bool image = true) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    if (image) o->AddComponent<engine::Image>();
    return o;
  }
  static engine::Text* Label(const std::string& name, engine::SceneObject* parent) {
    return Ui(name, parent, false)->AddComponent<engine::Text>();
  }
  static engine::SpritePtr Picture(const std::string& name) { return engine::Sprites::Placeholder(name); }
  static std::string SpriteName(engine::SceneObject* o) {
    auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
    return image != nullptr && image->sprite.get() ? image->sprite.get()->name() : "";
  }

  HostScreen* host = nullptr;
  engine::SceneObject* gift = nullptr;
  PanelHost* screen = nullptr;
  engine::SceneObject* root = nullptr;
};

}  // namespace game::eventstest
