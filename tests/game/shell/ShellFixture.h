#pragma once
// A headless harness with every component type of the client registered,
// the resource store on a given assets folder (the fixtures next to these
// tests by default), silent audio and a settings store in a scratch folder,
// and helpers to make small scenes by hand.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/GameTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "engine/data/render/RenderResources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Register.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/island/Register.h"
#include "game/net/Register.h"
#include "game/net/SettingsStore.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Register.h"
#include "game/shell/Setting.h"
#include "game/signin/Register.h"
#include "game/social/Register.h"

namespace game::shelltest {

namespace fs = std::filesystem;

inline fs::path FixtureRoot() {
  return fs::path(VELMORA_TEST_DIR) / "fixtures";
}
inline fs::path AssetsRoot() {
  return fs::path(VELMORA_SOURCE_DIR) / "assets";
}

// A folder of its own under the temporary folder, removed at the end.
inline fs::path ScratchDir(const std::string& what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  fs::path dir = fs::temp_directory_path() /
                 ("velmora-shell-" + what + "-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The first bytes of a PNG: all the null renderer reads.
inline engine::PackageBytes PngHeader(int w, int h) {
  auto b = [](int v, int shift) { return static_cast<std::uint8_t>(v >> shift); };
  return {0x89,     'P',      'N',     'G',     '\r',     '\n',     0x1a,    '\n',
          0,        0,        0,       13,      'I',      'H',      'D',     'R',
          b(w, 24), b(w, 16), b(w, 8), b(w, 0), b(h, 24), b(h, 16), b(h, 8), b(h, 0)};
}

inline engine::PackageBytes Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

inline void WriteFile(const fs::path& file, const engine::PackageBytes& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline void RegisterAll(engine::Registry& r) { ::testsupport::RegisterGameTypes(r); }

class ShellTest : public ::testing::Test {
 protected:
  // first: stand-in types registered before the program's (a name keeps
  // the first type registered under it).
  explicit ShellTest(fs::path root = FixtureRoot(), void (*first)(engine::Registry&) = nullptr)
      : root_(std::move(root)) {
    if (first != nullptr) h.Register(first);
    h.Register(RegisterAll);
    engine::Resources::SetRoot(root_);
    engine::InstallRenderResources();
    auto audio = std::make_unique<engine::NullAudio>();
    audio_ = audio.get();
    engine::Audio::SetBackend(std::move(audio));
    Setting::amthanh = true;
    Setting::hieuungamthanh = true;
    Setting::cauhinh = CauHinh::CauHinhCao;
  }
  ~ShellTest() override {
    engine::Sprites::SetLoader(nullptr);
    engine::log::SetSink(nullptr);
    Setting::amthanh = true;
    Setting::hieuungamthanh = true;
    Setting::cauhinh = CauHinh::CauHinhCao;
    if (!prefsDir_.empty()) {
      std::error_code ec;
      fs::remove_all(prefsDir_, ec);
    }
  }

  // A fresh settings store installed on the runtime.
  engine::Prefs& InstallPrefs() {
    prefsDir_ = ScratchDir("prefs");
    auto prefs = engine::Prefs::Open(prefsDir_);
    EXPECT_TRUE(prefs) << prefs.error();
    return SettingsStore::Install(h.runtime(), std::move(prefs).value()).prefs();
  }

  // Warnings and errors logged from now on.
  std::vector<std::string>& CaptureLog() {
    engine::log::SetSink([this](engine::log::Level level, std::string_view line) {
      if (level >= engine::log::Level::Warning) logged.emplace_back(line);
    });
    return logged;
  }
  bool Logged(std::string_view part) const {
    for (const auto& l : logged) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // A UI object with a Text.
  static engine::Text* MakeText(const std::string& name, engine::SceneObject* parent,
                                const std::string& text = {}) {
    auto* t = engine::SceneObject::Create(name, parent)->AddComponent<engine::Text>();
    t->text = text;
    return t;
  }

  engine::testing::Harness h;
  engine::NullAudio* audio_ = nullptr;
  std::vector<std::string> logged;

 private:
  fs::path root_;
  fs::path prefsDir_;
};

}  // namespace game::shelltest
