#pragma once
// What every visual component hands to the drawing backend, and the backend
// interface itself.
//
//   DrawList    one frame's commands in drawing order (later on top):
//               textured or plain triangles (optionally hue-shifted by a
//               material), and single-style text runs. Coordinates are
//               screen pixels, origin top-left, y down. Clear() keeps the
//               commands' buffers for the next frame.
//   Texture     pixels owned by a backend (NullRenderer keeps only the size).
//   IRenderer   the backend: screen size, textures, text measurement,
//               Render(DrawList) (which also presents), screenshots, and the
//               platform event pump that feeds input.
// The order of a frame's drawing and the hooks other modules draw through
// are in DrawPass.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Rect Intersect(const Rect& o) const;
};

class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

struct Vertex {
  Vec2 position;  // screen pixels
  Color color = Color{1, 1, 1, 1};
  Vec2 uv;  // 0..1 over the texture
};

struct DrawCommand {
  enum class Kind { Triangles, Text };
  Kind kind = Kind::Triangles;
  std::optional<Rect> clip;  // scissor in screen pixels

  // Triangles
  std::shared_ptr<Texture> texture;  // null: untextured (vertex colours only)
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // empty: vertices taken three by three
  float hue = 0;             // hue shift in degrees (material effect; 0: none)

  // Text: one run of one style, drawn with its top-left corner at `origin`
  std::string text;  // UTF-8, no tags, no line breaks
  Vec2 origin;
  float fontSize = 14;
  bool bold = false;
  Color color = Color{1, 1, 1, 1};
};

class DrawList {
 public:
  void Clear();
  // Two triangles over the corners given clockwise from top-left.
  void Quad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4], const Vec2 uvs[4],
            Color color, float hue = 0);
  void Triangles(const std::shared_ptr<Texture>& texture, std::vector<Vertex> vertices,
                 std::vector<int> indices = {}, float hue = 0);
  void TextRun(std::string text, Vec2 origin, float fontSize, bool bold, Color color);

  void PushClip(const Rect& r);  // intersected with the current clip
  void PopClip();

  std::span<const DrawCommand> commands() const { return {commands_.data(), used_}; }

 private:
  DrawCommand& Next(DrawCommand::Kind kind);
  // Commands past used_ are last frames' ones, kept so their vertex, index
  // and text buffers are reused.
  std::vector<DrawCommand> commands_;
  size_t used_ = 0;
  std::vector<Rect> clips_;
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;

  virtual bool headless() const = 0;
  virtual Vec2 ScreenSize() const = 0;  // pixels

  // RGBA8 pixels, row-major from the top.
  virtual std::shared_ptr<Texture> CreateTexture(int width, int height,
                                                 const std::uint8_t* rgba) = 0;
  // PNG (or other image) bytes; null when they cannot be decoded.
  virtual std::shared_ptr<Texture> LoadTexture(const std::vector<std::uint8_t>& encoded) = 0;

  // Size in pixels of one line of text (no tags) at a font size.
  virtual Vec2 MeasureText(std::string_view utf8, float fontSize, bool bold) = 0;

  virtual void Render(const DrawList& list) = 0;
  // Writes the last rendered frame as PNG; false when impossible.
  virtual bool SaveScreenshot(const std::string& path) = 0;

  // Platform events (window, mouse, touch, keys) since the last call; returns
  // false when the platform asked to quit.
  virtual bool PumpEvents() = 0;
};

}  // namespace engine
