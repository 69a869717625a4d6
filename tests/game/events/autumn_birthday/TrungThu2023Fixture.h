/*
 * Opens the 2023 mid-autumn screen for a test and gives short ways into its objects. SetUp builds
 * the game home, Open creates the menu and passes a prepared answer straight to ParseData, and the
 * lookup helpers then read the screen stored there. They dereference it unchecked, so a test has
 * to open the screen, or set it by hand, first.
 */
#pragma once
// The mid-autumn 2023 screen opened on its real template over a small game
// home, on the request road of MethodRoad.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/autumn_birthday/EventTrungThu2023.h"
#include "game/events/autumn_birthday/Register.h"
#include "game/events/common/Register.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/social/MethodRoad.h"

namespace game::trungthu2023test {

using engine::SceneObject;
using nlohmann::json;

inline std::string TextOf(const SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

inline json Track(json states) {
  return {{"QuaTichLuyGD1", std::move(states)}, {"allMocDiemGD1", {10, 30, 60, 100, 150}}, {"BanhTrungThu", 42}};
}

// Leaving the argument null omits "nhannguyetlong" entirely, which is a different case from
// sending false. The milestone scores stand beside "data", not inside it.
inline json LoadAnswer(json nhannguyetlong = nullptr) {
  json data = {{"KyLuc", "1250"},
               {"QuaTichLuyGD1", {"danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}},
               {"BanhTrungThu", 42}};
  if (!nhannguyetlong.is_null()) data["nhannguyetlong"] = nhannguyetlong;
  return {{"status", "0"}, {"message", ""}, {"allMocDiemGD1", {10, 30, 60, 100, 150}}, {"data", data}};
}

class TrungThu2023 : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    engine::InstallRenderResources();
    // Both registrations come before Open asks for the menu by its name.
    h.Register(events::common::Register);
    h.Register(events::autumn_birthday::Register);
    home = eventstest::MakeGameHome(game(), 2, 1);
    home.gift->SetTag("hopqua");
    // Starts hidden, so an active overlay in a test means the screen showed it.
    game().panelLoadDao = SceneObject::Create("panelLoadDao");
    game().panelLoadDao->SetActive(false);
    eventstest::EnsureMusicPlayer();
    h.Step();
  }

  EventTrungThu2023* Open(const json& answer = LoadAnswer()) {
    SceneObject* menu = menus().GetCreateMenu(EventTrungThu2023::kMenu, nullptr, true, 1);
    EXPECT_NE(menu, nullptr);
    screen = menu != nullptr ? menu->GetComponent<EventTrungThu2023>() : nullptr;
    EXPECT_NE(screen, nullptr);
    if (screen == nullptr) return nullptr;
    screen->ParseData(RequestJson::Parse(answer.dump()).value());
    h.Step();
    return screen;
  }

  SceneObject* Part(const std::string& path) const { return screen->sceneObject()->Find(path); }
  SceneObject* TrackObject() const { return Part("GiaoDien1/objchuachoi/ScrollViewallMocQua"); }
  // Milestone j's row (the first milestone is the last row).
  SceneObject* Milestone(int j) const {
    SceneObject* rows = TrackObject()->Child(1)->Child(0);
    // With five rows, milestone 0 is child 4 and milestone 4 is child 0.
    return rows->Child(rows->ChildCount() - 1 - j);
  }
  // Returns null both for a name never opened and for an entry whose object is gone.
  SceneObject* Menu(const std::string& name) const {
    auto it = screen->menuevent.find(name);
    return it != screen->menuevent.end() ? it->second.Get() : nullptr;
  }
  // Null once freed: a Ref, never a pointer to a freed object.
  static bool Live(const engine::Ref<SceneObject>& o) { return o.Get() != nullptr && !o->isDestroying(); }

  eventstest::GameHome home;
  EventTrungThu2023* screen = nullptr;
};

}  // namespace game::trungthu2023test
