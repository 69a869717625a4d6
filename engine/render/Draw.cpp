/*
 * Records a frame's drawing as a list of commands that a renderer reads later. Quad, Triangles and
 * TextRun each take a slot from Next, which stamps it with the current clip, then fill in their
 * own fields. Clear starts the next frame but keeps the slots, so their buffers are reused.
 */
#include "engine/render/Draw.h"

#include <algorithm>

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Rectangles that don't overlap give a zero size rather than a negative one.
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawList::Clear() {
  // The commands stay for their buffers; the textures they held go.
  for (size_t i = 0; i < used_; ++i) commands_[i].texture.reset();
  used_ = 0;
  clips_.clear();
}

// The reference holds only until the following call, since growing commands_ can move its
// elements. A reused slot still has old contents, so every field is reset here.
DrawCommand& DrawList::Next(DrawCommand::Kind kind) {
  if (used_ == commands_.size()) commands_.emplace_back();
  DrawCommand& c = commands_[used_++];
  c.kind = kind;
  // Copied into the command, so later pushes and pops don't affect it.
  c.clip = clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back());
  c.texture.reset();
  c.vertices.clear();
  c.indices.clear();
  c.hue = 0;
  c.text.clear();
  c.origin = {};
  c.fontSize = 14;
  c.bold = false;
  c.color = Color{1, 1, 1, 1};
  return c;
}

void DrawList::Quad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4],
                    const Vec2 uvs[4], Color color, float hue) {
  DrawCommand& c = Next(DrawCommand::Kind::Triangles);
  c.texture = texture;
  c.hue = hue;
  for (int i = 0; i < 4; ++i) c.vertices.push_back(Vertex{corners[i], color, uvs[i]});
  // Both triangles share the diagonal from corner 0 to corner 2.
  for (int i : {0, 1, 2, 0, 2, 3}) c.indices.push_back(i);
}

void DrawList::Triangles(const std::shared_ptr<Texture>& texture, std::vector<Vertex> vertices,
                         std::vector<int> indices, float hue) {
  if (vertices.empty()) return;
  DrawCommand& c = Next(DrawCommand::Kind::Triangles);
  c.texture = texture;
  c.vertices = std::move(vertices);
  c.indices = std::move(indices);
  c.hue = hue;
}

void DrawList::TextRun(std::string text, Vec2 origin, float fontSize, bool bold, Color color) {
  if (text.empty()) return;
  DrawCommand& c = Next(DrawCommand::Kind::Text);
  c.text = std::move(text);
  c.origin = origin;
  c.fontSize = fontSize;
  c.bold = bold;
  c.color = color;
}

void DrawList::PushClip(const Rect& r) {
  clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
