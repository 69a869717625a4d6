#pragma once
// The shared event opener: events::OpenEvent(cls, method, namemenu) opens
// an event screen the way the game shell opens its own (CrGame::OpenEvent):
// the loading screen, 0.4 s later the request cls / method, on status "0"
// the menu namemenu with the whole answer handed to its screen's ParseData.
//
// A screen that has no opener of its own registers itself once, in its
// library's Register, under its template's nameEvent and its menu name:
//
//   events::RegisterEventScreen<MenuEventX>("EventX2024", "MenuEventX2024");
//
// and gets a button on the game scene's events panel
// (assets/Scenes/SampleScenetest.json: CanvasGame/Giaodien/PanelSuKien,
// under its child "DanhSach", next to the other event buttons) whose click
// calls the panel with that nameEvent (the request's method is "GetData"):
//
//   {"target": "@CanvasGame/Giaodien/PanelSuKien", "type": "PanelSuKien",
//    "method": "MoSuKien", "arg": "EventX2024"}

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"

namespace game::events {

// Opens the event screen namemenu from the answer of cls / method; the
// menu's screen gets the answer through the load registered for namemenu
// (RegisterEventScreen). Without a game shell, or for a menu no screen
// registered, nothing opens (logged).
void OpenEvent(std::string_view cls, std::string_view method, std::string_view namemenu);

// The load of menu namemenu, and the panel's lookup from a nameEvent to its
// menu; a later registration of the same names replaces the earlier one.
void RegisterEventLoad(std::string nameEvent, std::string namemenu, CrGame::EventLoad load);

// The menu registered for nameEvent, or "" when none is.
std::string MenuOfEvent(std::string_view nameEvent);

// Registers Screen as the screen of menu namemenu: the opened menu's Screen
// component gets the whole answer through its ParseData.
template <class Screen>
void RegisterEventScreen(std::string nameEvent, std::string namemenu) {
  RegisterEventLoad(std::move(nameEvent), namemenu,
                    [namemenu](engine::SceneObject& menu, const RequestJson& answer) {
                      if (auto* screen = menu.GetComponent<Screen>()) {
                        screen->ParseData(answer);
                      } else {
                        debug::LogWarning("OpenEvent: the menu \"" + namemenu + "\" has no event screen");
                      }
                    });
}

}  // namespace game::events

namespace game {

// The events panel of the game scene: a hidden list of the event screens'
// buttons beside the Halloween opener. MoPanel / DongPanel show and hide it;
// MoSuKien(nameEvent) hides it and opens that event's screen with "GetData".
class PanelSuKien : public engine::Component {
 public:
  void MoPanel() { sceneObject()->SetActive(true); }
  void DongPanel() { sceneObject()->SetActive(false); }
  void MoSuKien(const std::string& nameEvent);

  static void Reflect(engine::Reflector<PanelSuKien>& r);
};

}  // namespace game
