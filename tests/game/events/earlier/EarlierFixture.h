/*
 * Builds by hand the surroundings that an earlier event screen takes over and gives back, then
 * opens the screen and plays the server for it. Set-up creates the HUD, arena, islands, loading
 * screen, bag and music and links them into the game's shared fields before any menu opens. A test
 * then opens a screen, answers or fails its request by action name, taps controls and reads texts,
 * sprites and flags from the tree. Answering and failing step the game once, so their effects can
 * be read at once; a tap does not.
 */
#pragma once
// The Lunar New Year 2023 screen from its real template on the request-road
// game scene, with a HUD (its gift button tagged "hopqua"), the arena's hold
// on the HUD, two islands, the loading screen, a bag and the music player:
// what the earlier screens' frame moves and puts back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/earlier/MenuEventTet2023.h"
#include "game/modes/LoiDai.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Inventory.h"
#include "tests/game/shell/ScreenRoadFixture.h"

namespace game::earliertest {

using engine::ChildAt;
using engine::SceneObject;
using nlohmann::json;

// A load answer of the Tet 2023 screen; `event` members replace the defaults.
inline json LoadAnswer(const json& event = json::object(), const std::string& status = "ok") {
  // The two quests cover both colours of the count, one short at 3 of 5 and one met at 5 of 5.
  json e = {{"allNhiemvu", json::array({{{"dalam", "3"}, {"maxnhiemvu", "5"}}, {{"dalam", "5"}, {"maxnhiemvu", "5"}}})},
            {"SieuThanhThuy", "2"},
            {"BaoLiXi", "3"},
            {"landiemdanh", 7},
            {"diemdanh", "True"},
            {"nhandiemdanh", json::array({"duocnhan", "danhan", "duocnhan", "danhan"})},
            {"QuaTichLuy", json::array({"danhan", "duocnhan", "chuaduocnhan"})}};
  // Replaces whole members: an array given here takes the place of the default one and is not
  // merged with it.
  for (auto& [k, v] : event.items()) e[k] = v;
  return {{"status", status}, {"event", e}};
}

// Opens no screen by itself, so a derived fixture can use the same surroundings for another
// screen.
class EarlierScreen : public testsupport::ScreenRoadFixture {
 protected:
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    engine::InstallRenderResources();
    canvasS = SceneObject::Create("CanvasS");
    canvasS->AddComponent<engine::Canvas>();
    hud = SceneObject::Create("Giaodien", canvasS);
    for (int i = 0; i < 6; ++i) SceneObject::Create("HudPart" + std::to_string(i), hud);
    // One part starts hidden, so putting the HUD back can be told from simply showing all of it.
    hud->Child(5)->SetActive(false);
    shared = SceneObject::Create("GiaoDienChung", canvasS);
    gift = SceneObject::Create("btnQuaOnline", shared);
    gift->SetTag("hopqua");
    covered = SceneObject::Create("ThanhTren", canvasS);
    game().giaodien = hud;
    SceneObject* arenaObject = SceneObject::Create("LoiDai");
    arenaObject->SetActive(false);
    auto* arena = arenaObject->AddComponent<LoiDai>();
    arena->GiaoDien = shared;
    // The object the arena lists as covered hangs beside the shared interface under the canvas, so
    // hiding one does not hide the other.
    arena->objGiaoDienOff = {covered};
    NetworkManager::ins->loidai = arena;
    SceneObject* islands = SceneObject::Create("AllDao");
    SceneObject::Create("BGDao0", islands);
    island = SceneObject::Create("BGDao1", islands);
    // The current island, number 1, starts hidden.
    island->SetActive(false);
    game().AllDao = islands;
    game().DangODao = 1;
    loading = SceneObject::Create("menulogin");
    game().menulogin = loading;
    // The bag and the music player are made only when none exists yet, so set-up never puts a
    // second one beside a living instance.
    if (!Inventory::ins) SceneObject::Create("Inventory")->AddComponent<Inventory>();
    if (!AudioManager::SoundBg) {
      SceneObject* audio = SceneObject::Create("AudioManager");
      audio->AddComponent<engine::AudioSource>();
      audio->AddComponent<AudioManager>();
    }
    h.Step();
  }

  // Shows the screen by its menu name; with an answer, loads it.
  earlier::MenuEventTet2023* Open(const std::optional<json>& answer = LoadAnswer()) {
    menus().OpenMenu(earlier::MenuEventTet2023::kMenu);
    h.Step();
    SceneObject* menu = menus().Cached(earlier::MenuEventTet2023::kMenu);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one. A missing menu therefore yields a null screen.
    EXPECT_NE(menu, nullptr);
    screen = menu != nullptr ? menu->GetComponent<earlier::MenuEventTet2023>() : nullptr;
    if (answer) AnswerGet("GetDataEvent", *answer);
    return screen;
  }

  // The open plain GET of action, its address, and its answers.
  std::optional<engine::HttpRequestId> OpenGet(const std::string& action) {
    // The slashes around the action keep names that begin alike apart: "GetDataEvent" does not
    // match a "GetDataEventTet" address.
    return http().FindOpen("/" + action + "/taikhoan/");
  }
  std::string UrlOf(engine::HttpRequestId id) { return http().Find(id)->request.url; }
  void AnswerGet(const std::string& action, const json& answer) { AnswerBody(action, answer.dump()); }
  void AnswerBody(const std::string& action, const std::string& body, long status = 200) {
    // A missing request ends this helper only; the calling test runs on with the failure recorded.
    auto id = OpenGet(action);
    ASSERT_TRUE(id) << "no open " << action;
    ASSERT_TRUE(http().Answer(*id, body, status));
    h.Step();
  }
  void FailGet(const std::string& action) {
    auto id = OpenGet(action);
    ASSERT_TRUE(id) << "no open " << action;
    ASSERT_TRUE(http().Fail(*id));
    h.Step();
  }
  int SentOf(const std::string& action) {
    int n = 0;
    // Counts every request ever sent to the action, answered or not; each comparison adds 0 or 1.
    for (const auto& c : http().Calls()) n += c.request.url.find("/" + action + "/taikhoan/") != std::string::npos;
    return n;
  }

  // A tap: the press selects the control, then its click runs.
  void Tap(SceneObject* control) {
    ASSERT_NE(control, nullptr);
    // Selection comes first because handlers may read the selected object to learn which control
    // was pressed.
    events->SetSelectedGameObject(control);
    control->GetComponent<engine::Button>()->onClick.Invoke();
  }
  void Select(SceneObject* control) { events->SetSelectedGameObject(control); }

  SceneObject* Screen() { return screen->sceneObject(); }
  // Reads through the screen pointer, so it needs a successful Open; a fixture that shows another
  // screen needs its own accessors.
  SceneObject* At(std::initializer_list<int> path) { return ChildAt(Screen(), path); }
  static std::string TextOf(SceneObject* o) {
    auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
    return t != nullptr ? t->text : "<no text>";
  }
  // The object must exist and carry a Selectable, as nothing is checked here.
  static bool Interactable(SceneObject* o) { return o->GetComponent<engine::Selectable>()->interactable; }
  static std::string SpriteOf(SceneObject* o) {
    auto* i = o->GetComponent<engine::Image>();
    return i != nullptr && i->sprite ? i->sprite->name() : "";
  }
  bool Overlay() { return panel().activeSelf(); }
  static std::string Music() {
    return AudioManager::SoundBg && AudioManager::SoundBg->clip() ? AudioManager::SoundBg->clip()->name() : "";
  }

  SceneObject* canvasS = nullptr;
  SceneObject* hud = nullptr;
  SceneObject* shared = nullptr;
  SceneObject* gift = nullptr;
  SceneObject* covered = nullptr;
  SceneObject* island = nullptr;
  SceneObject* loading = nullptr;
  earlier::MenuEventTet2023* screen = nullptr;
};

}  // namespace game::earliertest
