// The real game scene "SampleScenetest" with every type the client
// registers, on the fake network with an open push channel, fed through one
// of four doors chosen by the first byte (the rest: a head line, "\n", a
// body):
//   0  a pushed event: head = event name, body = its JSON data;
//   1  the login snapshot: body = the snapshot's JSON;
//   2  a press and its answer: the second byte picks a button on show, which
//      is clicked; every request it opened is answered with the body,
//      encrypted under the road's counter for the request road;
//   3  an open answer: as 2, but the body goes out as it is (an answer that
//      may not decrypt, a plain request's text).
// Loading the scene costs a hundred times more than an input, so while
// fuzzing one loaded scene serves kReloadEvery inputs in a row: after each
// input its open requests fail and the next frame runs, and every
// kReloadEvery inputs the scene is loaded afresh. Given input files (a
// replay of a finding), the scene is loaded afresh for every input, so a
// finding that needs no history replays alone.
// Unbounded work shows as a time-out or the rss limit (see ./options).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Engine.h"
#include "app/Game.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/data/render/RenderResources.h"
#include "engine/net/FakeNet.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Selectable.h"
#include "game/net/Config.h"
#include "game/login/LoginSnapshot.h"
#include "game/net/AesEncryption.h"
#include "game/net/EventJson.h"
#include "game/net/NetworkManager.h"
#include "game/net/SettingsStore.h"
#include "game/signin/LoginFacebook.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kToken = "FuzzToken.abcdefghij";
constexpr int kReloadEvery = 100;
fs::path prefsDir;
int reloadEvery = kReloadEvery;

// One input's world: harness, fake network, the scene.
struct World {
  engine::testing::Harness h;
  engine::testing::FakeNet net = engine::testing::InstallFakeNet(h.runtime());
  engine::testing::UiDriver ui{h};

  World() {
    app::RegisterEngine(h.runtime(), std::string(VELMORA_SOURCE_DIR) + "/assets");
    app::RegisterGame(h.registry());
    engine::InstallRenderResources();
    engine::Screen::SetSize(1920, 1080);
    std::error_code ec;
    fs::remove_all(prefsDir, ec);
    fs::create_directories(prefsDir, ec);
    if (auto prefs = engine::Prefs::Open(prefsDir)) {
      game::SettingsStore::Install(h.runtime(), std::move(prefs).value());
    }
    game::LoginFacebook::token = kToken;
    engine::SceneObject* holder = engine::SceneObject::Create("facebookManager");
    auto* fb = holder->AddComponent<game::LoginFacebook>();
    fb->id = "acc-1";
    fb->NameServer = "127.0.0.1:9";
    engine::DontDestroyOnLoad(holder);
    h.LoadScene("SampleScenetest");
    h.Step();
    net.socket().Notify("open");
    h.Step();
  }
  ~World() { game::LoginFacebook::token.clear(); }

  std::vector<engine::SceneObject*> ButtonsOnShow() {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootObjects()) {
      for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
        if (b->sceneObject()->activeInHierarchy()) out.push_back(b->sceneObject());
      }
    }
    return out;
  }

  // Clicks the button `pick` selects, then answers what it opened.
  void PressAndAnswer(std::uint8_t pick, std::string_view body, bool encrypt) {
    const std::vector<engine::SceneObject*> buttons = ButtonsOnShow();
    if (buttons.empty()) return;
    ui.Click(engine::testing::UiDriver::PointOf(buttons[pick % buttons.size()]));
    h.Step();
    auto& http = net.http();
    for (int round = 0; round < 4; ++round) {
      const auto id = http.FindOpen();
      if (!id) break;
      std::string text(body);
      const bool road = http.Find(*id)->request.url.find("RequestSend23") != std::string::npos;
      if (encrypt && road) {
        const int counter = game::NetworkManager::ins ? game::NetworkManager::ins->solanrequest : 0;
        auto cipher = game::AesEncryption::Encrypt(body, game::AesEncryption::KeyFor(counter, kToken),
                                                   game::AesEncryption::IvFor(counter, kToken));
        if (cipher.ok()) text = *cipher;
      }
      http.Answer(*id, text);
      h.Step();
    }
  }

  // What one input left open must not be answered by the next one.
  void EndInput() {
    auto& http = net.http();
    while (const auto id = http.FindOpen()) http.Fail(*id);
    h.Step();
  }
};

// Never freed at exit: the engine's own statics may be gone by then.
World* world = nullptr;
int inputsOnWorld = 0;

World& FreshEnough() {
  if (!world || inputsOnWorld >= reloadEvery) {
    delete world;
    world = nullptr;
    world = new World();
    inputsOnWorld = 0;
  }
  ++inputsOnWorld;
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    std::error_code ec;
    if ((*argv)[i][0] != '-' && fs::is_regular_file((*argv)[i], ec)) reloadEvery = 1;
  }
  // Refusals are the expected outcome of most inputs; their log lines would
  // drown the fuzzer's own output.
  engine::log::SetSink([](engine::log::Level, std::string_view) {});
  engine::Audio::SetBackend(std::make_unique<engine::NullAudio>());
  (void)game::Configure({.requestKeyBase = "FuzzKeyBase-0123456789", .requestIvBase = "FuzzIV"});
  prefsDir = fs::temp_directory_path() / ("velmora-fuzz-scene-" + std::to_string(::getpid()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t door = data[0] % 4;
  const std::uint8_t pick = data[1];
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t nl = rest.find('\n');
  const std::string_view head = nl == std::string_view::npos ? std::string_view() : rest.substr(0, nl);
  const std::string_view body = nl == std::string_view::npos ? rest : rest.substr(nl + 1);

  World& w = FreshEnough();
  switch (door) {
    case 0:
      // The packet codec refuses what is not JSON before any handler runs.
      if (!game::EventJson::Parse(body)) break;
      w.net.socket().Push(std::string(head), std::string(body));
      w.h.StepFrames(3);
      break;
    case 1:
      if (auto s = game::EventJson::Parse(body)) game::login::ApplySnapshot(*s);
      w.h.StepFrames(2);
      break;
    default:
      w.PressAndAnswer(pick, body, door == 2);
      break;
  }
  w.EndInput();
  return 0;
}
