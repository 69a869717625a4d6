/*
 * Builds a running flower-garden screen that tests can drive and read. SetUp makes the home scene
 * and the objects around the screen, then Open creates the menu, hands it a load answer as parsed
 * text and runs one frame, so widgets are read after that frame. The JSON builders supply the
 * answer, and the static readers reach widgets by child index, so they depend on the child order
 * of the template. Tests keep the Screen pointer that Open returns and pass it to those readers.
 */
#pragma once
// The flower-garden screen from its real template in the request-road game
// scene: a HUD with its gift button, islands 0 to 2 with island 1 shown, the
// arena's hold on the HUD, a main camera with pinch zoom, the battle stage
// (tagged "vienchinh"), a friend-visit controller and the music player.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/Register.h"
#include "game/events/garden_forest/MenuEventVuonHoaThangTu.h"
#include "game/events/garden_forest/Register.h"
#include "game/island/ZoomCamera.h"
#include "game/social/Friend.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/social/MethodRoad.h"

namespace game::gardentest {

using engine::SceneObject;
using nlohmann::json;
using Screen = MenuEventVuonHoaThangTu;

// A missing object and a missing Text both give the marker, so a wrong child index shows up as a
// readable mismatch instead of a crash.
inline std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// Gives an empty name for a null object, a missing Image or an Image without a sprite, so compare
// it with a non-empty name.
inline std::string SpriteName(SceneObject* o) {
  auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  return image != nullptr && image->sprite ? image->sprite->name() : "";
}

// Falls back to a default-built Color when there is no Image, which a test cannot tell apart from
// an Image of that same colour.
inline engine::Color ColorOf(SceneObject* o) {
  auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  return image != nullptr ? image->color : engine::Color{};
}

// A plot record of the load answer.
inline json PlotRecord(const char* name, const char* exp, const char* prize = "") {
  return {{"name", name}, {"exp", exp}, {"qua", {{"nameitem", prize}}}};
}

// Adds the extra fields to a PlotRecord. The beetle flag drives three of them together: name, flag
// and countdown text. Here longden is a bool for one plot, while in LoadAnswer the same key is a
// count sent as text.
inline json SecondPlotRecord(const char* name, const char* exp, bool beetle, bool lit, const char* truexp) {
  json p = PlotRecord(name, exp);
  p["namebo"] = beetle ? "BoCanhCamXanh" : "";
  p["bocanhcam"] = beetle;
  p["txttime"] = beetle ? "04:59" : "";
  p["longden"] = lit;
  p["truexp"] = truexp;
  return p;
}

// A load answer at `level` with the given gardens.
inline json LoadAnswer(json gardens = json::array({json::array(), json::array()}), const char* level = "5") {
  // Counts travel as strings, and several tests compare the shown text with them directly, such as
  // "6" for soxeng. By default there are two gardens, both without plots.
  return {{"status", "0"},
          {"message", ""},
          {"infomotuyet", json::object()},
          {"event",
           {{"expvuonhoa", "40"},
            {"maxexpvuonhoa", "500"},
            {"levelvuonhoa", level},
            {"soxeng", "6"},
            {"longden", "3"},
            {"ngayexp", "Exp hôm nay: 40/500"},
            {"luotmohoa", "1"},
            {"allvuonhoa", std::move(gardens)}}}};
}

class Garden : public socialtest::MethodRoad {
 protected:
  // The base SetUp runs first because the steps after it use game() and h.
  void SetUp() override {
    MethodRoad::SetUp();
    engine::InstallRenderResources();
    h.Register(events::common::Register);
    h.Register(events::garden_forest::Register);
    const eventstest::GameHome home = eventstest::MakeGameHome(game(), 3, 1);
    hud = home.hud;
    gift = home.gift;
    island = home.Island(1);
    camera = game().sceneObject()->AddComponent<engine::Camera>();
    camera->SetAspect(16.0f / 9);
    zoom = game().sceneObject()->AddComponent<ZoomCamera>();
    SceneObject* stage = SceneObject::Create("VienChinh");
    stage->SetTag("vienchinh");
    stage->SetPosition({60, 0, 90});
    // Friend::ins is static and may already be set, so a second Friend is made only when there is
    // none.
    if (!Friend::ins) SceneObject::Create("Friend")->AddComponent<Friend>();
    eventstest::EnsureMusicPlayer();
    // Runs a frame on the finished scene before a test opens the screen.
    h.Step();
  }

  // The screen made from its template as the events panel makes it, handed
  // answer, and one frame run.
  Screen* Open(const json& answer = LoadAnswer()) {
    // EXPECT is used here because gtest's ASSERT macros need a function returning void. Open
    // returns nullptr on failure instead, so callers must check the result before using it.
    SceneObject* menu = menus().GetCreateMenu(Screen::kMenu, nullptr, true, 1);
    EXPECT_NE(menu, nullptr);
    auto* s = menu != nullptr ? menu->GetComponent<Screen>() : nullptr;
    EXPECT_NE(s, nullptr);
    if (s == nullptr) return nullptr;
    s->ParseData(RequestJson::Parse(answer.dump()).value());
    h.Step();
    return s;
  }

  // With j left at -1 this gives child i of the bar layer, otherwise child j of that child. Bar(s,
  // 1, 4) is the fifth child of the second group.
  static SceneObject* Bar(Screen& s, int i, int j = -1) {
    SceneObject* o = engine::ChildAt(s.giaodiennut1.Get(), i);
    return j < 0 ? o : engine::ChildAt(o, j);
  }
  static SceneObject* Offer(Screen& s) { return Bar(s, 2); }
  static SceneObject* Slot(Screen& s, int i) { return engine::ChildAt(engine::ChildAt(Offer(s), 2), i); }
  static std::string LevelText(Screen& s) { return TextOf(Bar(s, 0, 2)); }
  static std::string ExpText(Screen& s) { return TextOf(Bar(s, 0, 5)); }
  static float Fill(Screen& s) { return Bar(s, 0, 4)->GetComponent<engine::Image>()->fillAmount; }
  static std::string Shovels(Screen& s) { return TextOf(Bar(s, 1, 1)); }
  static std::string Lanterns(Screen& s) { return TextOf(Bar(s, 1, 4)); }
  // Reads planting from the enabled flag of the plot's image in the water layer, not from whether
  // the object is active. The child must exist, as it is dereferenced unchecked.
  static bool Planted(Screen& s, int g, int n) {
    auto* image = engine::ChildAt(s.WaterLayer(g), n)->GetComponent<engine::Image>();
    return image != nullptr && image->enabled();
  }
  static SceneObject* Lantern(Screen& s, int n) { return s.Plot(1, n)->FindChild("imglongden"); }
  static std::string Playing(SceneObject* o) {
    auto* a = o != nullptr ? o->GetComponent<engine::Animator>() : nullptr;
    if (a == nullptr) return "<no animator>";
    const auto& controller = a->runtimeAnimatorController();
    const std::string path = controller ? controller->name() : std::string("?");
    // Keeps what follows the last slash, so "a/b/Bloom" in state Idle gives "Bloom:Idle". Without
    // a slash rfind returns npos, and adding 1 wraps to 0, which keeps the whole name.
    return path.substr(path.rfind('/') + 1) + ":" + a->GetCurrentStateInfo().name;
  }
  static engine::Vec2 SizeOf(SceneObject* o) {
    return o->GetComponent<engine::RectTransform>()->sizeDelta();
  }

  // Plain pointers into the scene, filled by SetUp for each test and never deleted here.
  SceneObject* hud = nullptr;
  SceneObject* gift = nullptr;
  SceneObject* island = nullptr;
  engine::Camera* camera = nullptr;
  ZoomCamera* zoom = nullptr;
};

}  // namespace game::gardentest
