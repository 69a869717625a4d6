#pragma once
// The request-road screen fixture with look-ups by method: several requests
// of a screen may be open at once, and tests answer them by name.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "tests/game/shell/ScreenRoadFixture.h"

namespace game::socialtest {

class MethodRoad : public testsupport::ScreenRoadFixture {
 protected:
  // Every road request sent so far whose method is `method`, oldest first.
  std::vector<nlohmann::json> SentOf(std::string_view method) {
    std::vector<nlohmann::json> out;
    for (const auto& c : http().Calls()) {
      if (c.request.url.find("RequestSend23") == std::string::npos) continue;
      nlohmann::json j = nlohmann::json::parse(Read(c.id, 0), nullptr, false);
      if (j.is_object() && j.value("method", "") == method) out.push_back(std::move(j));
    }
    return out;
  }
  // The oldest open request of `method`, or nullopt.
  std::optional<engine::HttpRequestId> OpenOf(std::string_view method) {
    for (const auto& c : http().Calls()) {
      if (c.state != engine::testing::FakeHttp::State::Open) continue;
      if (c.request.url.find("RequestSend23") == std::string::npos) continue;
      nlohmann::json j = nlohmann::json::parse(Read(c.id, 0), nullptr, false);
      if (j.is_object() && j.value("method", "") == method) return c.id;
    }
    return std::nullopt;
  }
  // Answers the oldest open request of `method`, delivers it and returns
  // what it sent.
  nlohmann::json AnswerOf(std::string_view method, const nlohmann::json& answer) {
    auto id = OpenOf(method);
    EXPECT_TRUE(id) << "no open " << method;
    if (!id) return {};
    nlohmann::json sent = nlohmann::json::parse(Read(*id, 0));
    Answer(*id, 0, answer.dump());
    h.Step();
    return sent;
  }
  // A press on `control`: it becomes the selection, then its button's
  // listeners run.
  void Press(engine::SceneObject* control) {
    ASSERT_NE(control, nullptr);
    events->SetSelectedGameObject(control);
    auto* button = control->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << control->name();
    button->onClick.Invoke();
  }
};

}  // namespace game::socialtest
