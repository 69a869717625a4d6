// The SDL backend draws what the draw list says: positions from the top-left,
// clips, vertex tints and alpha, hue shifts, text, decoded pictures, and the
// screenshot of the last frame.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::Vec2;

struct Pixel {
  int r, g, b;
};

// One renderer serves the whole suite, while the screenshot belongs to a single test. A test fills
// a draw list, calls Shoot once, and only then reads pixels with At, which needs the surface that
// Shoot loaded.
class SdlBackend : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    // The raw static pointer takes over ownership from the returned smart pointer, and
    // TearDownTestSuite deletes it.
    sdl_ =
        engine::SdlRenderer::Create({.width = 320, .height = 240, .title = "test"}, &why).release();
    ASSERT_NE(sdl_, nullptr) << why;
  }
  static void TearDownTestSuite() {
    delete sdl_;
    sdl_ = nullptr;
  }

  static void Rect(DrawList& l, float x, float y, float w, float h, Color c,
                   const std::shared_ptr<engine::Texture>& t = nullptr, float hue = 0) {
    // Corners run clockwise from the top-left, and the texture coordinates follow the same order,
    // so a picture appears upright. A null texture gives a plain coloured quad.
    Vec2 q[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    l.Quad(t, q, uv, c, hue);
  }

  // Renders `l`, takes the screenshot and reads it back.
  void Shoot(const DrawList& l) {
    sdl_->Render(l);
    sdl_->PumpEvents();
    // The picture goes to the directory named by SCRATCH, or to /tmp if that is not set. Each shot
    // overwrites the file of the one before.
    const char* dir = std::getenv("SCRATCH");
    std::string path = std::string(dir ? dir : "/tmp") + "/sdl-test.png";
    ASSERT_TRUE(sdl_->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The conversion fixes the bytes of a pixel to red, green, blue, alpha, whatever format the
    // PNG was loaded in. At depends on that order.
    shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~SdlBackend() override {
    // The surface is null when a test ended before its screenshot was loaded.
    if (shot_) SDL_FreeSurface(shot_);
  }
  Pixel At(int x, int y) const {
    // A row takes pitch bytes, which can be more than width * 4, so the row offset must use pitch.
    const Uint8* p = static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  static void Near(Pixel p, Pixel want, int tolerance = 12) {
    EXPECT_NEAR(p.r, want.r, tolerance);
    EXPECT_NEAR(p.g, want.g, tolerance);
    EXPECT_NEAR(p.b, want.b, tolerance);
  }

  static engine::SdlRenderer* sdl_;
  SDL_Surface* shot_ = nullptr;
};

engine::SdlRenderer* SdlBackend::sdl_ = nullptr;

TEST_F(SdlBackend, ScreenshotHasTheWindowSizeAndQuadsLandFromTheTopLeft) {
  EXPECT_EQ(sdl_->ScreenSize().x, 320);
  EXPECT_EQ(sdl_->ScreenSize().y, 240);
  DrawList l;
  Rect(l, 0, 0, 320, 240, Color{0, 0, 1, 1});
  Rect(l, 10, 20, 50, 40, Color{1, 0, 0, 1});
  Shoot(l);
  ASSERT_EQ(shot_->w, 320);
  ASSERT_EQ(shot_->h, 240);
  // The red quad covers x 10 to 60 and y 20 to 60. Counted from the bottom it would lie at y 180
  // to 220, and this pixel would be blue.
  Near(At(30, 40), {255, 0, 0});
  Near(At(5, 40), {0, 0, 255});
  Near(At(30, 70), {0, 0, 255});
  Near(At(300, 230), {0, 0, 255});
}

TEST_F(SdlBackend, ClipsTintsAndBlendsAlpha) {
  DrawList l;
  Rect(l, 0, 0, 320, 240, Color{0, 0, 0, 1});
  l.PushClip({100, 100, 50, 50});
  Rect(l, 0, 0, 320, 240, Color{0, 1, 0, 1});
  l.PopClip();
  // This quad lies outside the 100 to 150 clip square, so it shows up only because the clip was
  // popped first. Half of 255 over black gives about 128.
  Rect(l, 200, 0, 100, 100, Color{1, 1, 1, 0.5f});  // half white over black
  Shoot(l);
  Near(At(120, 120), {0, 255, 0});
  Near(At(90, 120), {0, 0, 0});
  Near(At(160, 120), {0, 0, 0});
  Near(At(250, 50), {128, 128, 128});
}

TEST_F(SdlBackend, HueShiftRotatesTexturesAndPlainColours) {
  std::vector<std::uint8_t> red(8 * 8 * 4);
  // Sets red and alpha of every pixel; green and blue keep the zeros the vector starts with.
  for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
  auto tex = sdl_->CreateTexture(8, 8, red.data());
  ASSERT_TRUE(tex);
  DrawList l;
  Rect(l, 0, 0, 100, 100, Color::white(), tex);
  Rect(l, 100, 0, 100, 100, Color::white(), tex, 120);         // red -> green
  Rect(l, 200, 0, 100, 100, Color{1, 0, 0, 1}, nullptr, 240);  // red -> blue
  Shoot(l);
  Near(At(50, 50), {255, 0, 0});
  Pixel g = At(150, 50);
  // Only rough limits are checked, so the rotated colour need not be a pure green or blue.
  EXPECT_GT(g.g, 200);
  EXPECT_LT(g.r, 60);
  Pixel b = At(250, 50);
  EXPECT_GT(b.b, 200);
  EXPECT_LT(b.r, 60);
}

TEST_F(SdlBackend, TextIsMeasuredAndDrawnInItsColour) {
  Vec2 regular = sdl_->MeasureText("Xin chào Việt Nam", 24, false);
  Vec2 bold = sdl_->MeasureText("Xin chào Việt Nam", 24, true);
  EXPECT_GT(regular.x, 150);
  EXPECT_GT(regular.y, 20);
  EXPECT_GT(bold.x, regular.x);
  DrawList l;
  Rect(l, 0, 0, 320, 240, Color{0, 0, 0, 1});
  l.TextRun("WWWW", {20, 100}, 40, true, Color{1, 1, 0, 1});
  Shoot(l);
  int yellow = 0;
  // The scanned box starts at the position of the text. Counting yellow pixels avoids relying on
  // the exact glyph shapes of a font.
  for (int y = 100; y < 150; ++y) {
    for (int x = 20; x < 200; ++x) {
      Pixel p = At(x, y);
      yellow += p.r > 200 && p.g > 200 && p.b < 60;
    }
  }
  EXPECT_GT(yellow, 200);
  Near(At(20, 20), {0, 0, 0});
}

TEST_F(SdlBackend, DecodesPicturesAndRefusesGarbage) {
  // A 2 x 1 PNG: one red and one transparent pixel, written by SDL_image itself.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  // Bytes 0 and 3 are red and alpha of the left pixel. The right pixel keeps its zero bytes and is
  // therefore fully transparent.
  static_cast<Uint8*>(s->pixels)[0] = 255, static_cast<Uint8*>(s->pixels)[3] = 255;
  const char* dir = std::getenv("SCRATCH");
  std::string path = std::string(dir ? dir : "/tmp") + "/two.png";
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  std::vector<std::uint8_t> bytes(static_cast<size_t>(SDL_RWsize(rw)));
  SDL_RWread(rw, bytes.data(), 1, bytes.size());
  SDL_RWclose(rw);
  auto t = sdl_->LoadTexture(bytes);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->height(), 1);
  // Bytes that are no picture, and no bytes at all, give a null texture instead of an exception.
  EXPECT_EQ(sdl_->LoadTexture({1, 2, 3, 4}), nullptr);
  EXPECT_EQ(sdl_->LoadTexture({}), nullptr);

  DrawList l;
  Rect(l, 0, 0, 320, 240, Color{0, 0, 1, 1});
  // Stretched to 200 px, each of the two pixels is 100 px wide, so x = 50 and x = 150 hit their
  // middles.
  Rect(l, 0, 0, 200, 100, Color::white(), t);
  Shoot(l);
  Near(At(50, 50), {255, 0, 0});
  Near(At(150, 50), {0, 0, 255}, 40);  // the transparent half shows the blue below
}

}  // namespace
