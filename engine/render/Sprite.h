#pragma once
// Sprite: a rectangle of a texture with a pivot, drawn at 100 pixels per unit
// unless its data says otherwise.
//
//   auto s = Sprites::Load("GameData/Sprite/Vang");   // assets/GameData/Sprite/Vang.png
//   s->size();          // pixels          s->bounds();   // local units around the pivot
//   s->isPlaceholder()  // true when the picture was missing: a neutral tile
//
// Sprite data: an optional "<path>.sprite.json" beside the picture gives
//   {"pivot": [0.5, 0], "pixelsPerUnit": 100, "rect": [x, y, w, h],
//    "border": [left, bottom, right, top]}
// (rect in texture pixels from the top-left; pivot 0..1 from the bottom-left
// of the rect; border in pixels of the rect: the edges that keep their size
// when a UI image stretches the sprite, see Image; defaults: the whole
// picture, centre pivot, 100, no border).
//
// Reflected fields of type std::shared_ptr<Sprite> (SpritePtr) read and write
// the sprite's path; setting a path loads it through Sprites::Load.
//
// DrawSpriteQuad is the one way every drawer (sprite renderers, UI images)
// puts a sprite on screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Bounds.h"
#include "engine/render/Draw.h"

namespace engine {

template <class T>
struct ResourceType;

class Sprite {
 public:
  // Fixed edges in pixels of the rect (0 each: none).
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const Border&) const = default;
  };

  // `rect` in texture pixels from the top-left; an empty rect covers the texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                        Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                        std::string path = {});

  const std::string& path() const { return path_; }  // resource path ("" when made in code)
  const std::string& name() const { return name_; }  // last path segment
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 size() const { return {rect_.w, rect_.h}; }  // pixels
  // Local box in units; the pivot is at the origin.
  Bounds bounds() const;
  // Texture coordinates of the rect's corners, clockwise from the top-left.
  void UVs(Vec2 out[4], bool flipX = false, bool flipY = false) const;

  bool isPlaceholder() const { return placeholder_; }

  Border border() const { return border_; }
  // False (and no change) when an edge is negative or the edges of an axis
  // together are wider than the rect.
  bool SetBorder(Border b);

 private:
  friend class Sprites;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  Border border_;
  std::string path_, name_;
  bool placeholder_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

class Sprites {
 public:
  // The sprite at `path` (".png" is added when missing), through the
  // Resources store of the running Runtime: cached, shared and freed by
  // Resources::UnloadUnused. A missing, refused or undecodable picture gives
  // a placeholder.
  static SpritePtr Load(std::string_view path);
  // Like Load, but null when the picture is missing.
  static SpritePtr TryLoad(std::string_view path);
  // A generated stand-in named like `name`: the same neutral tile for every
  // name (100 x 100 px, PlaceholderColor with a darker rim), never its text.
  static SpritePtr Placeholder(std::string_view name);
  static constexpr Color PlaceholderColor() { return {0.78f, 0.79f, 0.82f, 1}; }

  // Decodes a picture (PNG bytes) with optional sprite data (JSON text).
  static SpritePtr Decode(std::string path, const std::vector<std::uint8_t>& picture,
                          std::string_view spriteData = {});

  // The resource type of sprites: "<path>.png" with an optional
  // "<path>.sprite.json" beside it from the store's sources, a placeholder
  // for a miss. Without a registered type the Graphics assets root is read.
  static ResourceType<Sprite> ResourceTypeInfo();

  // Makes `loader` the store's way of finding sprites by path (null: back to
  // the Graphics assets root); it returns null for a missing sprite, and Load
  // then makes the placeholder. Needs a running Runtime.
  using Loader = std::function<SpritePtr(std::string_view path)>;
  static void SetLoader(Loader loader);
};

// Draws `sprite` (or a plain quad when null) over `corners` (draw pixels,
// clockwise from the top-left) tinted by `color`.
void DrawSpriteQuad(DrawList& list, const Sprite* sprite, const Vec2 corners[4], Color color,
                    float hue = 0, bool flipX = false, bool flipY = false);

template <>
struct FieldTraits<SpritePtr> {
  static constexpr FieldKind kind = FieldKind::Resource;
  static void Describe(FieldInfo& f) { f.resourceType = "Sprite"; }
  static Value Get(const SpritePtr& v) { return v ? v->path() : std::string(); }
  static std::string Set(SpritePtr& f, const Value& v) {
    if (v.IsNone()) {
      f = nullptr;
      return {};
    }
    auto* s = v.AsString();
    if (!s) return std::string("expected a sprite path, got ") + v.KindName();
    f = s->empty() ? nullptr : Sprites::Load(*s);
    return {};
  }
  static void Remap(SpritePtr&, const RefRemap&) {}
};

}  // namespace engine
