#pragma once
// A menu template headless for benchmarks: the assets of the source tree
// with their render resources, silent audio, a 1920 x 1080 screen and the
// UI system, a screen canvas to put menus on, and `Frame()`: one frame of
// the headless client (the step with its layout pass, then the draw list).
// Log lines are dropped while it lives.
//
//   benchsupport::MenuBench b([](engine::Registry& r) { testsupport::RegisterGameTypes(r); });
//   auto templ = b.Template("GameData/Menu/MenuThanhTuu");
//   engine::SceneObject* menu = engine::Instantiate(*templ, b.canvas());
//   b.Frame();

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Draw.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace benchsupport {

class MenuBench {
 public:
  explicit MenuBench(const std::function<void(engine::Registry&)>& registerTypes) {
    h_.Register(registerTypes);
    engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets");
    engine::InstallRenderResources();
    engine::Audio::SetBackend(std::make_unique<engine::NullAudio>());
    engine::Screen::SetSize(1920, 1080);
    ui_ = &engine::UiSystem::Install(h_.runtime());
    engine::log::SetSink([](engine::log::Level, std::string_view) {});
    canvas_ = engine::SceneObject::Create("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  ~MenuBench() { engine::log::SetSink(nullptr); }
  MenuBench(const MenuBench&) = delete;
  MenuBench& operator=(const MenuBench&) = delete;

  engine::testing::Harness& harness() { return h_; }
  engine::SceneObject* canvas() const { return canvas_; }

  static std::shared_ptr<engine::Template> Template(const std::string& path) {
    return engine::Resources::Load<engine::Template>(path);
  }

  // One frame of the headless client.
  void Frame() {
    h_.Step();
    list_.Clear();
    ui_->DrawScreenCanvases(list_);
  }

 private:
  engine::testing::Harness h_;
  engine::UiSystem* ui_ = nullptr;
  engine::DrawList list_;
  engine::SceneObject* canvas_ = nullptr;
};

}  // namespace benchsupport
