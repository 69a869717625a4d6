#pragma once
// SdlRenderer: the windowed backend. An SDL2 window and renderer; textures
// from PNG through SDL2_image; text through SDL2_ttf with DejaVu Sans
// (regular and bold); triangles with SDL_RenderGeometry, clip rectangles,
// vertex tints, and hue shifts approximated by re-tinted texture copies.
// Every frame is drawn into an off-screen target first, so SaveScreenshot
// can write the last frame as PNG at any time.
//
// CreateOffscreen needs no display: the same drawing in software into a
// memory surface of the window's size, no window and no platform events
// (for screenshots of headless runs).
//
//   std::string why;
//   auto sdl = SdlRenderer::Create({.width = 1280, .height = 720}, &why);
//   if (!sdl) { ...no display: fall back to NullRenderer, log `why`... }
//   sdl->SetEventSink(&input);       // mouse, touch, keys, text, focus
//   while (sdl->PumpEvents()) { ...frame... sdl->Render(list); }
//   sdl->SaveScreenshot("out.png");

#include <memory>
#include <string>

#include "engine/render/Draw.h"
#include "engine/render/PlatformEvents.h"

namespace engine {

struct SdlRendererOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Velmora";
  bool vsync = false;
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class SdlRenderer : public IRenderer {
 public:
  // Null (and `error` set) when no window can be opened.
  static std::unique_ptr<SdlRenderer> Create(const SdlRendererOptions& options, std::string* error);
  // Null (and `error` set) when the surface or its renderer cannot be made.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(const SdlRendererOptions& options,
                                                      std::string* error);
  ~SdlRenderer() override;

  bool headless() const override;
  Vec2 ScreenSize() const override;
  std::shared_ptr<Texture> CreateTexture(int width, int height, const std::uint8_t* rgba) override;
  std::shared_ptr<Texture> LoadTexture(const std::vector<std::uint8_t>& encoded) override;
  Vec2 MeasureText(std::string_view utf8, float fontSize, bool bold) override;
  void Render(const DrawList& list) override;
  bool SaveScreenshot(const std::string& path) override;
  bool PumpEvents() override;

  void SetEventSink(PlatformEvents* sink);
  // The SDL video and render drivers in use ("x11/opengl", "x11/software" ...).
  std::string driverName() const;

  struct Impl;

 private:
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
