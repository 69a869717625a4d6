/*
 * Finds the loader of an event screen by name and hands it to the game shell. RegisterEventLoad
 * fills two tables and must have run before an event can be opened: MoSuKien turns the event's
 * name into a menu name, and OpenEvent turns that into the loader.
 */
#include "game/events/common/EventOpener.h"

#include <map>

#include "game/shell/Running.h"

namespace game::events {

namespace {

// By menu name, and the menu of each nameEvent.
std::map<std::string, CrGame::EventLoad, std::less<>>& Loads() {
  // Built on the first call, so a registration made during static initialization in another source
  // file finds the table ready.
  static std::map<std::string, CrGame::EventLoad, std::less<>> loads;
  return loads;
}
std::map<std::string, std::string, std::less<>>& Menus() {
  static std::map<std::string, std::string, std::less<>> menus;
  return menus;
}

}  // namespace

void RegisterEventLoad(std::string nameEvent, std::string namemenu, CrGame::EventLoad load) {
  // namemenu is copied as the key here and moved only on the next line. Registering the same name
  // again replaces the earlier entry.
  Loads()[namemenu] = std::move(load);
  Menus()[std::move(nameEvent)] = std::move(namemenu);
}

std::string MenuOfEvent(std::string_view nameEvent) {
  const auto it = Menus().find(nameEvent);
  return it == Menus().end() ? std::string() : it->second;
}

void OpenEvent(std::string_view cls, std::string_view method, std::string_view namemenu) {
  CrGame* shell = shell::Game();
  if (!shell) {
    debug::LogWarning("OpenEvent: no game shell; \"" + std::string(namemenu) + "\" not opened");
    return;
  }
  const auto it = Loads().find(namemenu);
  if (it == Loads().end()) {
    debug::LogWarning("OpenEvent: no event screen registered for the menu \"" + std::string(namemenu) + "\"");
    return;
  }
  shell->OpenEvent(std::string(cls), std::string(method), std::string(namemenu), it->second);
}

}  // namespace game::events

namespace game {

void PanelSuKien::Reflect(engine::Reflector<PanelSuKien>& r) {
  r.Method("MoPanel", &PanelSuKien::MoPanel)
      .Method("DongPanel", &PanelSuKien::DongPanel)
      .Method("MoSuKien", &PanelSuKien::MoSuKien);
}

void PanelSuKien::MoSuKien(const std::string& nameEvent) {
  const std::string namemenu = events::MenuOfEvent(nameEvent);
  if (namemenu.empty()) {
    debug::LogWarning("PanelSuKien: no event screen registered for \"" + nameEvent + "\"");
    return;
  }
  // Closed only once a menu is known, so an unregistered event leaves the panel open.
  DongPanel();
  events::OpenEvent(nameEvent, "GetData", namemenu);
}

}  // namespace game
