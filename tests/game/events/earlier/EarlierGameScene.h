#pragma once
// An earlier event screen shown by its menu name on the real game scene
// (its template, the request road, the shell): its plain GETs answered or
// failed by the part of their address, presses by the pressed control, and
// the screen's objects by child path.

#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shell/AllMenu.h"
#include "tests/game/modes/ModesScene.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::earliertest {

// Screen: the screen's component, with its menu name in kMenu.
template <class Screen>
class EarlierGameScene : public modestest::ModesScene {
 protected:
  void SetUp() override {
    h.Step();
    Open();
  }

  // Shows the screen by its menu name; its load is left to answer.
  void Open() {
    AllMenu::ins->OpenMenu(Screen::kMenu);
    h.Step();
    engine::SceneObject* menu = AllMenu::ins->Cached(Screen::kMenu);
    ASSERT_NE(menu, nullptr);
    screen = menu->GetComponent<Screen>();
    ASSERT_NE(screen, nullptr);
  }

  std::optional<engine::HttpRequestId> OpenGet(const std::string& part) { return net.http().FindOpen(part); }
  void AnswerBody(const std::string& part, const std::string& body) {
    auto id = OpenGet(part);
    ASSERT_TRUE(id) << "no open " << part;
    ASSERT_TRUE(net.http().Answer(*id, body));
    h.Step();
  }
  void AnswerGet(const std::string& action, const nlohmann::json& a) {
    AnswerBody("/" + action + "/taikhoan/", a.dump());
  }
  void FailGet(const std::string& part) {
    auto id = OpenGet(part);
    ASSERT_TRUE(id) << "no open " << part;
    ASSERT_TRUE(net.http().Fail(*id));
    h.Step();
  }
  std::vector<std::string> UrlsWith(const std::string& part) {
    std::vector<std::string> out;
    for (const auto& c : net.http().Calls())
      if (c.request.url.find(part) != std::string::npos) out.push_back(c.request.url);
    return out;
  }
  // A tap: the press selects the control, then its click runs.
  void Press(engine::SceneObject* control) {
    ASSERT_NE(control, nullptr);
    engine::EventSystem::current()->SetSelectedGameObject(control);
    control->GetComponent<engine::Button>()->onClick.Invoke();
    h.Step();
  }

  engine::SceneObject* At(std::initializer_list<int> path) { return engine::ChildAt(screen->sceneObject(), path); }
  static std::string TextOf(engine::SceneObject* o) {
    auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
    return t != nullptr ? t->text : "<no text>";
  }
  static std::string SpriteOf(engine::SceneObject* o) {
    auto* i = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
    return i != nullptr && i->sprite ? i->sprite->name() : "";
  }
  static bool Interactable(engine::SceneObject* o) { return o->GetComponent<engine::Selectable>()->interactable; }
  static std::vector<std::string> Notices() { return ::testsupport::QuickNotices(); }

  Screen* screen = nullptr;
};

}  // namespace game::earliertest
