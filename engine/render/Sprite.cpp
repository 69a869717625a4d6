#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/Read.h"
#include "engine/render/Graphics.h"
#include "engine/render/detail/Caches.h"

namespace engine {
namespace {

std::string LastSegment(std::string_view path) {
  size_t slash = path.find_last_of('/');
  std::string_view n = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (n.size() > 4 && n.substr(n.size() - 4) == ".png") n.remove_suffix(4);
  return std::string(n);
}

std::string WithoutPng(std::string_view path) {
  if (path.size() > 4 && path.substr(path.size() - 4) == ".png") path.remove_suffix(4);
  return std::string(path);
}

Color HsvToRgb(float h, float s, float v) {
  float c = v * s;
  float hp = std::fmod(h / 60.0f, 6.0f);
  float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  if (hp < 1) {
    r = c;
    g = x;
  } else if (hp < 2) {
    r = x;
    g = c;
  } else if (hp < 3) {
    g = c;
    b = x;
  } else if (hp < 4) {
    g = x;
    b = c;
  } else if (hp < 5) {
    r = x;
    b = c;
  } else {
    r = c;
    b = x;
  }
  float m = v - c;
  return {r + m, g + m, b + m, 1};
}

SpritePtr LoadFromAssets(std::string_view path) {
  std::string base = WithoutPng(path);
  auto png = Graphics::ReadAsset(base + ".png");
  if (!png) return nullptr;
  std::string data;
  if (auto meta = Graphics::ReadAsset(base + ".sprite.json"))
    data.assign(meta->begin(), meta->end());
  return Sprites::Decode(base, *png, data);
}

ResourceType<Sprite> DefaultSpriteType() {
  ResourceType<Sprite> type = Sprites::ResourceTypeInfo();
  type.find = [](std::string_view path) { return LoadFromAssets(path); };
  return type;
}

}  // namespace

namespace detail {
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
  if (texture && (rect.w <= 0 || rect.h <= 0)) {
    rect = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  }
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->name_ = LastSegment(path);
  s->path_ = std::move(path);
  return s;
}

Bounds Sprite::bounds() const {
  float w = rect_.w / pixelsPerUnit_, h = rect_.h / pixelsPerUnit_;
  return Bounds(Vec3{(0.5f - pivot_.x) * w, (0.5f - pivot_.y) * h, 0}, Vec3{w, h, 0});
}

void Sprite::UVs(Vec2 out[4], bool flipX, bool flipY) const {
  float tw = texture_ ? static_cast<float>(texture_->width()) : 1;
  float th = texture_ ? static_cast<float>(texture_->height()) : 1;
  float u0 = rect_.x / tw, v0 = rect_.y / th;
  float u1 = (rect_.x + rect_.w) / tw, v1 = (rect_.y + rect_.h) / th;
  if (!texture_) u0 = v0 = 0, u1 = v1 = 1;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  out[0] = {u0, v0};
  out[1] = {u1, v0};
  out[2] = {u1, v1};
  out[3] = {u0, v1};
}

Color Sprites::ColorForName(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return HsvToRgb(static_cast<float>(h % 360), 0.45f, 0.80f);
}

SpritePtr Sprites::Placeholder(std::string_view name) {
  std::string key(name);
  const int size = 100;
  Color col = ColorForName(key);
  Color edge{col.r * 0.6f, col.g * 0.6f, col.b * 0.6f, 1};
  std::vector<std::uint8_t> px(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      bool border = x < 3 || y < 3 || x >= size - 3 || y >= size - 3;
      Color k = border ? edge : col;
      std::uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
      p[0] = static_cast<std::uint8_t>(k.r * 255);
      p[1] = static_cast<std::uint8_t>(k.g * 255);
      p[2] = static_cast<std::uint8_t>(k.b * 255);
      p[3] = 255;
    }
  }
  auto s = Sprite::Create(Graphics::renderer().CreateTexture(size, size, px.data()),
                          Rect{0, 0, size, size}, {0.5f, 0.5f}, 100, key);
  s->name_ = LastSegment(key);
  s->placeholder_ = true;
  s->placeholderColor_ = col;
  return s;
}

SpritePtr Sprites::Decode(std::string path, const std::vector<std::uint8_t>& picture,
                          std::string_view spriteData) {
  auto texture = Graphics::renderer().LoadTexture(picture);
  if (!texture) {
    log::Warning("sprite \"" + path + "\": the picture cannot be decoded");
    return nullptr;
  }
  Rect rect{};
  Vec2 pivot{0.5f, 0.5f};
  float ppu = 100;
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
        if (r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= tw && r.y + r.h <= th) {
          rect = r;
        } else {
          log::Warning("sprite \"" + path +
                       "\": rect outside the picture; the whole picture is used");
        }
      }
    } else {
      log::Warning("sprite \"" + path + "\": sprite data is not a JSON object; defaults used");
    }
  }
  return Sprite::Create(std::move(texture), rect, pivot, ppu, std::move(path));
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

void Sprites::SetLoader(Loader loader) {
  detail::SetFinder<Sprite>(std::move(loader), &DefaultSpriteType);
}

void DrawSpriteQuad(DrawList& list, const Sprite* sprite, const Vec2 corners[4], Color color,
                    float hue, bool flipX, bool flipY, PlaceholderName name) {
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (sprite) sprite->UVs(uv, flipX, flipY);
  list.Quad(sprite ? sprite->texture() : nullptr, corners, uv, color, hue);
  if (!sprite || !sprite->isPlaceholder() || sprite->name().empty() ||
      name == PlaceholderName::Hidden) {
    return;
  }

  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
    minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
  }
  // A fifth of the box's height at most, and at most 20 px: a caption, not a title.
  constexpr float kLargest = 20, kSmallest = 7, kMargin = 0.9f;
  float w = maxX - minX, h = maxY - minY;
  float size = std::min(h / 5, kLargest);
  if (size < kSmallest) return;
  IRenderer& r = Graphics::renderer();
  Vec2 m = r.MeasureText(sprite->name(), size, false);
  if (m.x > w * kMargin) {
    size *= w * kMargin / m.x;
    if (size < kSmallest) return;
    m = r.MeasureText(sprite->name(), size, false);
  }
  if (m.x > w || m.y > h) return;
  Color pc = sprite->placeholderColor();
  float lum = 0.299f * pc.r + 0.587f * pc.g + 0.114f * pc.b;
  Color ink = lum > 0.55f ? Color{0, 0, 0, color.a} : Color{1, 1, 1, color.a};
  list.PushClip(Rect{minX, minY, w, h});
  list.TextRun(sprite->name(), {minX + (w - m.x) / 2, minY + (h - m.y) / 2}, size, false, ink);
  list.PopClip();
}

}  // namespace engine
