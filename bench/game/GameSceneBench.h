#pragma once
// The game scene headless for benchmarks: the assets of the source tree with
// their render resources, silent audio, a 1920 x 1080 screen, a fresh
// settings store, the fake network and the sign-in holder the scene reads.
// Warnings are counted rather than printed.
//
//   GameSceneBench b("visit");
//   if (!b.Ready(state, [](engine::Registry& r) { testsupport::RegisterGameTypes(r); })) return;
//   for (auto _ : state) { state.PauseTiming(); b.LoadGameScene(); state.ResumeTiming(); ... }

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/render/RenderResources.h"
#include "engine/net/FakeNet.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/net/SettingsStore.h"
#include "game/signin/LoginFacebook.h"

namespace benchsupport {

class GameSceneBench {
 public:
  explicit GameSceneBench(std::string name) : name_(std::move(name)) {}
  ~GameSceneBench() {
    engine::log::SetSink(nullptr);
    game::LoginFacebook::token.clear();
    std::error_code ec;
    if (!prefsDir_.empty()) std::filesystem::remove_all(prefsDir_, ec);
  }
  GameSceneBench(const GameSceneBench&) = delete;
  GameSceneBench& operator=(const GameSceneBench&) = delete;

  // Sets everything up; false (with the benchmark skipped) when a piece is
  // missing. `types` registers what the scene needs.
  bool Ready(benchmark::State& state, const std::function<void(engine::Registry&)>& types) {
    namespace fs = std::filesystem;
    h.Register(types);
    engine::Resources::SetRoot(fs::path(VELMORA_SOURCE_DIR) / "assets");
    engine::InstallRenderResources();
    engine::Audio::SetBackend(std::make_unique<engine::NullAudio>());
    engine::Screen::SetSize(1920, 1080);
    engine::log::SetSink([this](engine::log::Level level, std::string_view) {
      if (level >= engine::log::Level::Warning) ++warnings;
    });
    prefsDir_ = fs::temp_directory_path() / ("velmora-bench-" + name_ + "-" + std::to_string(::getpid()));
    fs::create_directories(prefsDir_);
    auto prefs = engine::Prefs::Open(prefsDir_);
    if (!prefs) {
      state.SkipWithError("no settings store");
      return false;
    }
    game::SettingsStore::Install(h.runtime(), std::move(prefs).value());
    net.emplace(engine::testing::InstallFakeNet(h.runtime()));
    if (!engine::InstallSceneFiles()) {
      state.SkipWithError("no scene files");
      return false;
    }
    engine::SceneObject* holder = engine::SceneObject::Create("facebookManager");
    auto* fb = holder->AddComponent<game::LoginFacebook>();
    fb->id = "acc-1";
    fb->NameServer = "127.0.0.1:9";
    engine::DontDestroyOnLoad(holder);
    return true;
  }

  // Loads the game scene afresh with its channel open; the warning count
  // starts again.
  void LoadGameScene() {
    h.LoadScene("SampleScenetest");
    h.Step();
    net->socket().Notify("open");
    h.Step();
    warnings = 0;
  }

  engine::testing::Harness h;
  std::optional<engine::testing::FakeNet> net;
  int warnings = 0;

 private:
  std::string name_;
  std::filesystem::path prefsDir_;
};

}  // namespace benchsupport
