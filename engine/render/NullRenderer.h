#pragma once
// NullRenderer: the headless backend for tests, CI and --headless. It keeps
// texture sizes (PNG headers are read, pixels are not decoded), measures text
// approximately (DejaVu Sans proportions) and counts what it is asked to draw.

#include <cstddef>
#include <cstdint>

#include "engine/render/Draw.h"

namespace engine {

class NullRenderer : public IRenderer {
 public:
  struct FrameStats {
    std::size_t commands = 0;
    std::size_t triangles = 0;
    std::size_t textRuns = 0;
  };

  explicit NullRenderer(Vec2 screenSize = {1920, 1080}) : size_(screenSize) {}

  bool headless() const override { return true; }
  Vec2 ScreenSize() const override { return size_; }
  void SetScreenSize(Vec2 size) { size_ = size; }

  std::shared_ptr<Texture> CreateTexture(int width, int height, const std::uint8_t* rgba) override;
  std::shared_ptr<Texture> LoadTexture(const std::vector<std::uint8_t>& encoded) override;
  Vec2 MeasureText(std::string_view utf8, float fontSize, bool bold) override;
  void Render(const DrawList& list) override;
  bool SaveScreenshot(const std::string& path) override { return false; }
  bool PumpEvents() override { return true; }

  std::int64_t framesRendered() const { return frames_; }
  const FrameStats& lastFrame() const { return last_; }

 private:
  Vec2 size_;
  std::int64_t frames_ = 0;
  FrameStats last_;
};

// Width and height of a PNG from its header; false when it is not a PNG.
bool ReadPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);

}  // namespace engine
