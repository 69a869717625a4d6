#pragma once
// A dragon-care screen on the request-road game scene: care's types and
// operations registered, the real template opened under the pop-up layer,
// a bag with material counts only, and helpers to press controls.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/care/PushLaiRong.h"
#include "game/care/Register.h"
#include "game/shell/Inventory.h"
#include "tests/game/shell/ScreenRoadFixture.h"

namespace game::caretest {

template <class Screen>
class CareScreenFixture : public testsupport::ScreenRoadFixture {
 protected:
  void Open(std::string_view menu) {
    NetworkManager::Ops().Clear();
    care::hooksDoiHinh() = {};
    h.Register(care::Register);
    Bag();
    root = menus().GetCreateMenu(menu, layer, true, layer->ChildCount());
    ASSERT_NE(root, nullptr);
    screen = root->GetComponent<Screen>();
    ASSERT_NE(screen, nullptr);
    h.Step();
  }
  void TearDown() override {
    care::hooksDoiHinh() = {};
    ScreenRoadFixture::TearDown();
  }

  engine::SceneObject* Find(std::string_view path) {
    engine::SceneObject* o = root->Find(std::string(path));
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Makes obj the pressed control, as a press on it does.
  void Select(engine::SceneObject* obj) { events->SetSelectedGameObject(obj); }
  static std::string TextOf(engine::SceneObject* o) {
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? std::string(t->text) : "<no text>";
  }
  Inventory& Bag() {
    if (!bag) bag = engine::SceneObject::Create("Bag")->AddComponent<Inventory>();
    return *bag;
  }
  void Own(const std::string& item, int count) { Bag().ListItemThuong[item].soluong = count; }

  engine::SceneObject* root = nullptr;
  Screen* screen = nullptr;
  Inventory* bag = nullptr;
};

}  // namespace game::caretest
