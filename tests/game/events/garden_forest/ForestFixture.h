#pragma once
// The enchanted-forest screen from its real template in the request-road game
// scene: a HUD with its gift button, islands 0 to 1 with island 0 shown, the
// arena's hold on the HUD, a main camera with pinch zoom and the music player.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/common/Register.h"
#include "game/events/garden_forest/EventLacVaoRungTien.h"
#include "game/events/garden_forest/Register.h"
#include "game/island/ZoomCamera.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/social/MethodRoad.h"

namespace game::foresttest {

using engine::SceneObject;
using nlohmann::json;
using Screen = EventLacVaoRungTien;

inline std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

inline std::string State(SceneObject* o) {
  auto* a = o != nullptr ? o->GetComponent<engine::Animator>() : nullptr;
  return a != nullptr ? a->GetCurrentStateInfo().name : "<no animator>";
}

inline bool Animating(SceneObject* o) {
  auto* a = o != nullptr ? o->GetComponent<engine::Animator>() : nullptr;
  return a != nullptr && a->enabled();
}

inline json Gift(const char* kind, json qua = {{"item", "item"}, {"name", "Vang"}, {"soluong", "100"}}) {
  return {{"o", kind}, {"qua", std::move(qua)}};
}
inline json Empty() { return {{"o", "1"}, {"qua", nullptr}}; }

// The load answer: stage cells and marks, gifts grabbed, beetles, the egg
// claimed or not, the login day and the clock.
inline json LoadAnswer(json cells, json marks, int grabbed = 0, int beetles = 5, bool claimed = false,
                       int day = 3, int hh = 10, int mm = 0, int ss = 0) {
  return {{"status", "0"},
          {"message", ""},
          {"dataAiHienTai", std::move(cells)},
          {"CanhCamYeuCau", 1},
          {"hours", hh},
          {"minutes", mm},
          {"seconds", ss},
          {"data",
           {{"dataAi", std::move(marks)},
            {"soQuaDaCau", grabbed},
            {"allItem", {{"CanhCam", beetles}}},
            {"nhanrong", claimed},
            {"ngaydangnhap", day}}}};
}

// One row of three single gifts, all there.
inline json OneRow() { return json::array({json::array({Gift("1"), Gift("1"), Gift("1")})}); }
inline json OneRowMarks(const char* m0 = "0", const char* m1 = "0", const char* m2 = "0") {
  return {{"0", {{"0", m0}, {"1", m1}, {"2", m2}}}};
}

class Forest : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    engine::InstallRenderResources();
    h.Register(events::common::Register);
    h.Register(events::garden_forest::Register);
    const eventstest::GameHome home = eventstest::MakeGameHome(game(), 2, 0);
    hud = home.hud;
    gift = home.gift;
    camera = game().sceneObject()->AddComponent<engine::Camera>();
    zoom = game().sceneObject()->AddComponent<ZoomCamera>();
    eventstest::EnsureMusicPlayer();
    h.Step();
  }

  // The screen made from its template as the events panel makes it, handed
  // answer; no frame run.
  Screen* Open(const json& answer) {
    SceneObject* menu = menus().GetCreateMenu(Screen::kMenu, nullptr, true, 1);
    EXPECT_NE(menu, nullptr);
    auto* s = menu != nullptr ? menu->GetComponent<Screen>() : nullptr;
    EXPECT_NE(s, nullptr);
    if (s == nullptr) return nullptr;
    s->ParseData(RequestJson::Parse(answer.dump()).value());
    return s;
  }
  // Opened and its (shown at once) tree built.
  Screen* OpenBuilt(const json& answer) {
    Screen* s = Open(answer);
    h.Step();
    EXPECT_TRUE(s == nullptr || !s->dangkhoitaoqua);
    return s;
  }

  static float ThreadY(Screen& s) { return s.rectTransform->anchoredPosition().y; }
  static float ThreadHeight(Screen& s) { return s.rectTransform->sizeDelta().y; }
  static std::string Counter(Screen& s) { return TextOf(s.CanhCamText()); }

  // A "Cau" answer.
  static json Pull(const char* o, const char* hang, bool duoccau, bool quaai = false, int grabbed = 1,
                   json qua = {{"item", "item"}, {"name", "Vang"}, {"soluong", "100"}}) {
    return {{"status", "0"},
            {"message", ""},
            {"datacau",
             {{"o", o}, {"hang", hang}, {"duoccau", duoccau}, {"quaai", quaai}, {"qua", std::move(qua)},
              {"soQuaDaCau", grabbed}, {"CanhCam", 4}, {"CanhCamYeuCau", 1}}}};
  }

  // Runs frames until the thread is back up and pulling is allowed, at most `seconds`.
  void UntilIdle(Screen& s, double seconds = 10) {
    for (double t = 0; t < seconds && !(s.duoccau && !s.isExpanding && !s.dangkeodai); t += 1.0 / 60) h.Step();
  }

  SceneObject* hud = nullptr;
  SceneObject* gift = nullptr;
  engine::Camera* camera = nullptr;
  ZoomCamera* zoom = nullptr;
};

}  // namespace game::foresttest
