/*
 * Backs rendering calls with bookkeeping alone: a texture is just a pair of dimensions, text size
 * is estimated from a character count, and a draw list is reduced to counters. Encoded images go
 * through ReadPngSize first, and a header it rejects comes back to the caller as a null texture.
 */
#include "engine/render/NullRenderer.h"

#include <cmath>

namespace engine {
namespace {

class NullTexture : public Texture {
 public:
  NullTexture(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }

 private:
  int w_, h_;
};

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

}  // namespace

bool ReadPngSize(const std::vector<std::uint8_t>& b, int& width, int& height) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature (8 bytes), chunk length (4), chunk type (4), width (4) and height (4) make 24, so
  // the reads below, up to b[23], stay in range.
  if (b.size() < 24) return false;
  for (int i = 0; i < 8; ++i) {
    if (b[static_cast<size_t>(i)] != kSignature[i]) return false;
  }
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
  std::uint32_t w = BigEndian32(&b[16]), h = BigEndian32(&b[20]);
  // Tested while still unsigned, so a huge value is rejected instead of turning negative in the
  // cast. The outputs are written only on success.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::shared_ptr<Texture> NullRenderer::CreateTexture(int width, int height, const std::uint8_t*) {
  if (width <= 0 || height <= 0) return nullptr;
  return std::make_shared<NullTexture>(width, height);
}

std::shared_ptr<Texture> NullRenderer::LoadTexture(const std::vector<std::uint8_t>& encoded) {
  int w = 0, h = 0;
  if (!ReadPngSize(encoded, w, h)) return nullptr;
  return std::make_shared<NullTexture>(w, h);
}

Vec2 NullRenderer::MeasureText(std::string_view utf8, float fontSize, bool bold) {
  // Average advance of DejaVu Sans is a little over half the em size.
  int codepoints = 0;
  for (unsigned char c : utf8) {
    // UTF-8 continuation bytes look like 10xxxxxx, so a two-byte character counts once.
    if ((c & 0xC0) != 0x80) ++codepoints;
  }
  float advance = fontSize * (bold ? 0.62f : 0.56f);
  return {std::ceil(advance * static_cast<float>(codepoints)), std::ceil(fontSize * 1.17f)};
}

void NullRenderer::Render(const DrawList& list) {
  ++frames_;
  FrameStats s;
  s.commands = list.commands().size();
  for (const DrawCommand& c : list.commands()) {
    if (c.kind == DrawCommand::Kind::Text) {
      ++s.textRuns;
    } else {
      // Six indices make 2 triangles; without indices, each three vertices make one.
      s.triangles += (c.indices.empty() ? c.vertices.size() : c.indices.size()) / 3;
    }
  }
  last_ = s;
}

}  // namespace engine
