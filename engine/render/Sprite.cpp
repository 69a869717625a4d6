/*
 * Turns picture files and their optional JSON data into sprites, and sprites into textured quads.
 * Load and TryLoad strip ".png" to form a key and ask the Resources store for it, or read the
 * assets root directly when no Runtime is running. On both built-in paths the bytes end in Decode,
 * which builds the texture, checks the data and hands the result to Create. Load replaces a miss
 * with a generated tile, while TryLoad passes the null on. At draw time UVs maps the sprite's rect
 * onto its texture for DrawSpriteQuad.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/Read.h"
#include "engine/render/Graphics.h"
#include "engine/render/detail/Caches.h"

namespace engine {
namespace {

// "GameData/Sprite/Vang.png" gives "Vang". The size test keeps a segment that is nothing but
// ".png" from becoming an empty name.
std::string LastSegment(std::string_view path) {
  size_t slash = path.find_last_of('/');
  std::string_view n = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (n.size() > 4 && n.substr(n.size() - 4) == ".png") n.remove_suffix(4);
  return std::string(n);
}

// Both "Vang" and "Vang.png" come out as "Vang", so the two spellings share one store entry and
// one pair of files.
std::string WithoutPng(std::string_view path) {
  if (path.size() > 4 && path.substr(path.size() - 4) == ".png") path.remove_suffix(4);
  return std::string(path);
}

// Null when the picture is missing or cannot be decoded. Missing sprite data is no failure: Decode
// then gets empty text and uses its defaults. It never goes through the store, so the store's own
// find can call it without looping back.
SpritePtr LoadFromAssets(std::string_view path) {
  std::string base = WithoutPng(path);
  auto png = Graphics::ReadAsset(base + ".png");
  if (!png) return nullptr;
  std::string data;
  if (auto meta = Graphics::ReadAsset(base + ".sprite.json"))
    data.assign(meta->begin(), meta->end());
  return Sprites::Decode(base, *png, data);
}

// Used when no sprite type has been registered: the same type as ResourceTypeInfo, but with find
// reading the Graphics assets root.
ResourceType<Sprite> DefaultSpriteType() {
  ResourceType<Sprite> type = Sprites::ResourceTypeInfo();
  type.find = [](std::string_view path) { return LoadFromAssets(path); };
  return type;
}

}  // namespace

namespace detail {
// Without a running Runtime, loads are not cached, so there is nothing to forget.
void ForgetSprites() {
  if (Runtime::Current()) Resources::store().Forget<Sprite>();
}
}  // namespace detail

ResourceType<Sprite> Sprites::ResourceTypeInfo() {
  ResourceType<Sprite> type;
  type.name = "Sprite";
  type.extensions = {".png"};
  type.load = [](const ResourceLoadContext& c) -> Result<SpritePtr> {
    std::vector<std::uint8_t> picture(c.bytes.begin(), c.bytes.end());
    std::string data;
    // The type lists ".png" as its sole extension, so cutting four characters turns "Vang.png"
    // into "Vang.sprite.json".
    if (auto meta = c.ReadFile(c.file.substr(0, c.file.size() - 4) + ".sprite.json")) {
      data.assign(meta->begin(), meta->end());
    }
    SpritePtr s = Decode(c.path, picture, data);
    if (!s) return Result<SpritePtr>::Fail(c.file + ": not a picture that can be decoded");
    return Result<SpritePtr>::Ok(std::move(s));
  };
  type.placeholder = [](std::string_view path) { return Placeholder(path); };
  type.logPlaceholders = false;  // screens stay readable without the art
  return type;
}

SpritePtr Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                         float pixelsPerUnit, std::string path) {
  auto s = std::make_shared<Sprite>();
  // The size must be read here, before the texture is moved into the sprite. With no texture the
  // rect stays as given, even when empty.
  if (texture && (rect.w <= 0 || rect.h <= 0)) {
    rect = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  }
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  // Zero or negative values fall back to 100, so bounds() never divides by zero.
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  // The name is taken before path is moved from on the next line.
  s->name_ = LastSegment(path);
  s->path_ = std::move(path);
  return s;
}

// Measured against the current rect, so the rect must be final first. On a 100 pixel wide rect,
// left 60 and right 40 just fit, while 60 and 41 are refused.
bool Sprite::SetBorder(Border b) {
  if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0) return false;
  if (b.left + b.right > rect_.w || b.bottom + b.top > rect_.h) return false;
  border_ = b;
  return true;
}

// The box centre lies away from the pivot by its distance from the middle. A 100 x 200 rect at 100
// pixels per unit with pivot (0.5, 0) gives size 1 x 2 and centre (0, 1), so the box stands on the
// origin.
Bounds Sprite::bounds() const {
  float w = rect_.w / pixelsPerUnit_, h = rect_.h / pixelsPerUnit_;
  return Bounds(Vec3{(0.5f - pivot_.x) * w, (0.5f - pivot_.y) * h, 0}, Vec3{w, h, 0});
}

// A flip swaps the coordinates and leaves the corner order alone, so the picture mirrors inside an
// unchanged quad. A rect at x 32, 32 wide, in a 64 pixel texture gives u from 0.5 to 1, or 1 to
// 0.5 with flipX.
void Sprite::UVs(Vec2 out[4], bool flipX, bool flipY) const {
  float tw = texture_ ? static_cast<float>(texture_->width()) : 1;
  float th = texture_ ? static_cast<float>(texture_->height()) : 1;
  float u0 = rect_.x / tw, v0 = rect_.y / th;
  float u1 = (rect_.x + rect_.w) / tw, v1 = (rect_.y + rect_.h) / th;
  // Without a texture there is no size to divide by, so the full 0 to 1 range is used.
  if (!texture_) u0 = v0 = 0, u1 = v1 = 1;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  out[0] = {u0, v0};
  out[1] = {u1, v0};
  out[2] = {u1, v1};
  out[3] = {u0, v1};
}

SpritePtr Sprites::Placeholder(std::string_view name) {
  // One neutral tile for every missing picture: a light rounded square with a
  // darker rim and a small diamond, so a gap in the art reads as "a picture
  // goes here" and never as text.
  std::string key(name);
  const int size = 100;
  const Color fill = PlaceholderColor();
  const Color rim{fill.r * 0.7f, fill.g * 0.7f, fill.b * 0.7f, 1};
  std::vector<std::uint8_t> px(static_cast<size_t>(size * size * 4), 0);
  const float half = (size - 1) / 2.0f, radius = 16;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance outside the rounded square (<= 0 inside).
      float dx = std::max(std::fabs(x - half) - (half - radius), 0.0f);
      float dy = std::max(std::fabs(y - half) - (half - radius), 0.0f);
      float out = std::sqrt(dx * dx + dy * dy) - radius;
      if (out > 0) continue;
      bool edge = out > -4;
      bool diamond = std::fabs(x - half) + std::fabs(y - half) < 18;
      Color k = edge || diamond ? rim : fill;
      std::uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
      p[0] = static_cast<std::uint8_t>(k.r * 255);
      p[1] = static_cast<std::uint8_t>(k.g * 255);
      p[2] = static_cast<std::uint8_t>(k.b * 255);
      p[3] = 255;
    }
  }
  // The requested key becomes the sprite's path, so a reflected field still reads back the path of
  // a picture that was missing.
  auto s = Sprite::Create(Graphics::renderer().CreateTexture(size, size, px.data()),
                          Rect{0, 0, size, size}, {0.5f, 0.5f}, 100, key);
  s->name_ = LastSegment(key);
  s->placeholder_ = true;
  return s;
}

// Only an undecodable picture fails. Each bad part of the sprite data falls back to its own
// default and leaves the other parts in force.
SpritePtr Sprites::Decode(std::string path, const std::vector<std::uint8_t>& picture,
                          std::string_view spriteData) {
  auto texture = Graphics::renderer().LoadTexture(picture);
  if (!texture) {
    log::Warning("sprite \"" + path + "\": the picture cannot be decoded");
    return nullptr;
  }
  // An empty rect makes Create cover the whole texture, so this is the value for "no rect given".
  Rect rect{};
  Vec2 pivot{0.5f, 0.5f};
  float ppu = 100;
  std::optional<Sprite::Border> border;
  if (!spriteData.empty()) {
    const Result<json::JsonValue> parsed = json::Parse(spriteData);
    // An element that is not a number reads 0.
    auto num = [](const json::JsonValue& a, size_t i) {
      return json::FloatNumber(a.Elements()[i]).value_or(0.0f);
    };
    if (!parsed) {
      log::Warning("sprite \"" + path + "\": sprite data: " + parsed.error() + "; defaults used");
    } else if (const json::JsonValue& j = *parsed; j.IsObject()) {
      if (const json::JsonValue* it = j.Find("pivot"); it && it->IsArray() && it->Size() == 2) {
        pivot = {num(*it, 0), num(*it, 1)};
      }
      if (const json::JsonValue* it = j.Find("pixelsPerUnit")) {
        if (auto v = json::FloatNumber(*it); v && *v > 0) ppu = *v;
      }
      if (const json::JsonValue* it = j.Find("rect"); it && it->IsArray() && it->Size() == 4) {
        Rect r{num(*it, 0), num(*it, 1), num(*it, 2), num(*it, 3)};
        float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        // In a 64 pixel wide texture, x 32 with width 32 ends at 64 and passes; x 40 with width 32
        // ends at 72 and is refused.
        if (r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= tw && r.y + r.h <= th) {
          rect = r;
        } else {
          log::Warning("sprite \"" + path +
                       "\": rect outside the picture; the whole picture is used");
        }
      }
      if (const json::JsonValue* it = j.Find("border")) {
        if (it->IsArray() && it->Size() == 4) {
          border = Sprite::Border{num(*it, 0), num(*it, 1), num(*it, 2), num(*it, 3)};
        } else {
          log::Warning("sprite \"" + path + "\": border is not [left, bottom, right, top]; none used");
        }
      }
    } else {
      log::Warning("sprite \"" + path + "\": sprite data is not a JSON object; defaults used");
    }
  }
  // The border waits until after Create, because SetBorder checks it against the final rect. The
  // path is copied, not moved, as the warning below still needs it.
  SpritePtr s = Sprite::Create(std::move(texture), rect, pivot, ppu, path);
  if (border && !s->SetBorder(*border)) {
    log::Warning("sprite \"" + path + "\": border wider than the picture or negative; none used");
  }
  return s;
}

SpritePtr Sprites::TryLoad(std::string_view path) {
  if (path.empty()) return nullptr;
  const std::string key = WithoutPng(path);
  if (ResourceStore* store = detail::StoreWith(&DefaultSpriteType)) {
    return store->TryLoad<Sprite>(key);
  }
  return LoadFromAssets(key);
}

SpritePtr Sprites::Load(std::string_view path) {
  const std::string key = WithoutPng(path);
  if (ResourceStore* store = detail::StoreWith(&DefaultSpriteType)) {
    // A miss or a refused path gives the type's placeholder.
    return store->Load<Sprite>(key);
  }
  if (SpritePtr s = LoadFromAssets(key)) return s;
  return Placeholder(key);
}

// Replaces the registered sprite type. Without a running Runtime the call does nothing and the
// loader is dropped.
void Sprites::SetLoader(Loader loader) {
  detail::SetFinder<Sprite>(std::move(loader), &DefaultSpriteType);
}

void DrawSpriteQuad(DrawList& list, const Sprite* sprite, const Vec2 corners[4], Color color,
                    float hue, bool flipX, bool flipY) {
  // A null sprite keeps these coordinates and passes no texture, so the quad is filled with the
  // plain colour.
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (sprite) sprite->UVs(uv, flipX, flipY);
  list.Quad(sprite ? sprite->texture() : nullptr, corners, uv, color, hue);
}

}  // namespace engine
