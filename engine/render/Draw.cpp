#include "engine/render/Draw.h"

#include <algorithm>

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawList::Clear() {
  commands_.clear();
  clips_.clear();
}

void DrawList::Quad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4],
                    const Vec2 uvs[4], Color color, float hue) {
  std::vector<Vertex> v(4);
  for (int i = 0; i < 4; ++i) v[i] = Vertex{corners[i], color, uvs[i]};
  Triangles(texture, std::move(v), {0, 1, 2, 0, 2, 3}, hue);
}

void DrawList::Triangles(const std::shared_ptr<Texture>& texture, std::vector<Vertex> vertices,
                         std::vector<int> indices, float hue) {
  if (vertices.empty()) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Triangles;
  if (!clips_.empty()) c.clip = clips_.back();
  c.texture = texture;
  c.vertices = std::move(vertices);
  c.indices = std::move(indices);
  c.hue = hue;
  commands_.push_back(std::move(c));
}

void DrawList::TextRun(std::string text, Vec2 origin, float fontSize, bool bold, Color color) {
  if (text.empty()) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  if (!clips_.empty()) c.clip = clips_.back();
  c.text = std::move(text);
  c.origin = origin;
  c.fontSize = fontSize;
  c.bold = bold;
  c.color = color;
  commands_.push_back(std::move(c));
}

void DrawList::PushClip(const Rect& r) {
  clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
