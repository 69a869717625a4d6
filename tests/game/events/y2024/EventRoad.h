#pragma once
// The request-road game scene with the event libraries registered and the
// pictures and animator data read from the assets (the screens' state names
// are read back from their pictures).

#include "engine/data/render/RenderResources.h"
#include "game/events/common/Register.h"
#include "game/events/y2024/Register.h"
#include "tests/game/social/MethodRoad.h"

namespace game::y2024test {

class EventRoad : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    engine::InstallRenderResources();
    h.Register(events::common::Register);
    h.Register(events::y2024::Register);
  }

  // The screen T of the shell menu `name`, made from its template and shown
  // after a first frame; null (a failure) when either is missing.
  template <class T>
  T* Created(const char* name) {
    h.Step();
    engine::SceneObject* menu = menus().GetCreateMenu(name, nullptr, true, 1);
    T* screen = menu != nullptr ? menu->GetComponent<T>() : nullptr;
    EXPECT_NE(screen, nullptr) << name;
    return screen;
  }
};

}  // namespace game::y2024test
