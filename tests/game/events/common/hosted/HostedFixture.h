#pragma once
// A host event screen (class "EventTest", the test event folder
// "GameData/EventTest/") with its button layer "giaodiennut1" (child
// "btnVeNha") and a gift button carrying the gift box, open in the
// request-road game scene; hosted sub-screens are opened from the real
// templates of that folder as a host does.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/ThongBaoChon.h"
#include "game/social/HopQua.h"
#include "tests/game/social/MethodRoad.h"

namespace game::eventstest {

class HostScreen : public EventManager {
 public:
  engine::Ref<engine::SceneObject> giaodiennut1;
  engine::SceneObject* GetGiaoDienNut1() const override { return giaodiennut1.Get(); }
  void ABSAwake() override {}
  void DiemDanhOk(const RequestJson&) override {}
};

class HostedFixture : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    engine::InstallRenderResources();
    host = engine::SceneObject::Create("MenuEventTest", layer)->AddComponent<HostScreen>();
    host->nameEvent = "EventTest";
    host->giaodiennut1 = engine::SceneObject::Create("giaodiennut1", host->sceneObject());
    engine::SceneObject::Create("btnVeNha", host->giaodiennut1.Get());
    engine::SceneObject* gift = engine::SceneObject::Create("btnQuaOnline", host->sceneObject());
    gift->SetPosition({30, 30, 0});  // far from the board: a flying prize takes a while
    box = gift->AddComponent<HopQua>();
    host->btnHopQua = gift;
    h.Step();
  }

  // The host's sub-menu `menu` made as a host makes it (under the button
  // layer after "btnVeNha") and its component T.
  template <class T>
  T* Open(const std::string& menu) {
    engine::SceneObject* o = host->GetCreateMenu(menu, host->giaodiennut1.Get(), true, 2);
    EXPECT_NE(o, nullptr) << menu;
    return o != nullptr ? o->GetComponent<T>() : nullptr;
  }
  static RequestJson Json(const nlohmann::json& j) { return *RequestJson::Parse(j.dump()); }

  static std::string SpriteName(engine::SceneObject* o) {
    auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
    return image != nullptr && image->sprite.get() ? image->sprite.get()->name() : "";
  }
  static std::string TextOf(engine::SceneObject* o) {
    auto* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<no text>";
  }
  static bool Interactable(engine::SceneObject* o) {
    auto* button = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->interactable;
  }
  // The confirm dialog on show, or null.
  static ThongBaoChon* Dialog() {
    engine::SceneObject* d = AllMenu::ins->Cached("MenuXacNhan");
    return d != nullptr && d->activeInHierarchy() ? d->GetComponent<ThongBaoChon>() : nullptr;
  }

  HostScreen* host = nullptr;
  HopQua* box = nullptr;
};

}  // namespace game::eventstest
