/*
 * Draws a DrawList with SDL into a window or, off screen, into a memory surface. Render replays
 * the commands in order into a target texture, which is then copied to the window and is also what
 * SaveScreenshot reads. Triangles gather in a batch until the texture or clip changes, and each
 * text flushes that batch first, so later commands stay on top. Impl owns the SDL objects and the
 * caches of fonts, texts and measured sizes, while textures share a Device with it to learn
 * whether the renderer still exists. PumpEvents carries input the other way, from SDL to the event
 * sink.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Shared by the renderer and its textures: textures outliving the renderer
// must not call into a destroyed SDL renderer.
struct Device {
  // Set by Impl::Finish; WithHue needs it to create its variants.
  SDL_Renderer* renderer = nullptr;
  // Cleared by ~Impl before the SDL renderer is destroyed.
  bool alive = true;
};

// Clamping comes first so that 1.2 gives 255 instead of wrapping around. Rounding makes 0.5 give
// 128.
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rotation of colours about the grey axis by `degrees`.
struct HueMatrix {
  float m[3][3];
  // Each row adds up to 1 (c + 3t, where 3t is 1 - c), so greys stay as they are. At 120 degrees c
  // + t and t - r are 0 and t + r is 1, which turns pure red into pure green.
  explicit HueMatrix(float degrees) {
    float a = degrees * 3.14159265f / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    float t = (1 - c) / 3, r = std::sqrt(1.0f / 3) * s;
    float v[3][3] = {{c + t, t - r, t + r}, {t + r, c + t, t - r}, {t - r, t + r, c + t}};
    std::memcpy(m, v, sizeof m);
  }
  // Results go to temporaries because each one needs all three old channels. A rotated strong
  // colour can leave the range: pure red at 60 degrees gives a blue of about -0.33, which is
  // clamped to 0.
  void Apply(float& R, float& G, float& B) const {
    float r = m[0][0] * R + m[0][1] * G + m[0][2] * B;
    float g = m[1][0] * R + m[1][1] * G + m[1][2] * B;
    float b = m[2][0] * R + m[2][1] * G + m[2][2] * B;
    R = std::clamp(r, 0.0f, 1.0f), G = std::clamp(g, 0.0f, 1.0f), B = std::clamp(b, 0.0f, 1.0f);
  }
};

// Whole degrees in 0..359: -30 becomes 330, and 359.6 rounds to 360 and becomes 0, meaning no
// change.
int HueKey(float hue) {
  int h = static_cast<int>(std::lround(hue)) % 360;
  return h < 0 ? h + 360 : h;
}

class SdlTexture : public Texture {
 public:
  // Takes ownership of tex, which must belong to the device's renderer. rgba holds the same
  // pixels, four bytes each with no padding between rows.
  SdlTexture(std::shared_ptr<Device> dev, SDL_Texture* tex, int w, int h, std::vector<Uint8> rgba)
      : dev_(std::move(dev)), tex_(tex), w_(w), h_(h), rgba_(std::move(rgba)) {}
  ~SdlTexture() override {
    if (!dev_->alive) return;  // the renderer took its textures with it
    SDL_DestroyTexture(tex_);
    for (auto& [k, t] : variants_) SDL_DestroyTexture(t);
  }
  int width() const override { return w_; }
  int height() const override { return h_; }

  // The texture with its colours rotated by `hue` degrees (made once per whole degree).
  SDL_Texture* WithHue(float hue) {
    int key = HueKey(hue);
    // Without stored pixels there is nothing to rotate, so the plain texture is used.
    if (key == 0 || rgba_.empty()) return tex_;
    if (auto it = variants_.find(key); it != variants_.end()) return it->second;
    if (variants_.size() >= 8) {
      SDL_DestroyTexture(variants_.begin()->second);
      variants_.erase(variants_.begin());
    }
    // Starts from the original pixels, so rounding errors do not add up from one variant to
    // another. Alpha is left alone.
    std::vector<Uint8> px = rgba_;
    HueMatrix m(static_cast<float>(key));
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
      float r = px[i] / 255.0f, g = px[i + 1] / 255.0f, b = px[i + 2] / 255.0f;
      m.Apply(r, g, b);
      px[i] = Byte(r), px[i + 1] = Byte(g), px[i + 2] = Byte(b);
    }
    SDL_Texture* t =
        SDL_CreateTexture(dev_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w_, h_);
    // On failure the unrotated picture is drawn. Nothing is stored, so the next draw tries again.
    if (!t) return tex_;
    SDL_UpdateTexture(t, nullptr, px.data(), w_ * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    variants_[key] = t;
    return t;
  }
  SDL_Texture* texture() const { return tex_; }

 private:
  std::shared_ptr<Device> dev_;
  SDL_Texture* tex_;
  int w_, h_;
  std::vector<Uint8> rgba_;  // kept for hue variants
  std::map<int, SDL_Texture*> variants_;
};

// Identifies a rendered or measured text. Colour is not part of it, because texts are rendered
// white and tinted when drawn. The size is the rounded pixel size, matching the key used by Font.
struct TextKey {
  std::string text;
  int size;
  bool bold;
  bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
  size_t operator()(const TextKey& k) const {
    return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.size) * 2654435761u) ^
           (k.bold ? 0x9e37 : 0);
  }
};

// The texture belongs to Impl and is destroyed by EvictTexts or ~Impl.
struct TextEntry {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  // Value of Impl::frame at the last draw; EvictTexts works out the age from it.
  int64_t lastUsed = 0;
};

}  // namespace

// Holds all SDL state. Both factory functions fill it step by step, and its destructor copes with
// one that is only partly filled, so a failed start needs no cleanup of its own.
struct SdlRenderer::Impl {
  SdlRendererOptions options;
  SDL_Window* window = nullptr;      // null off screen
  SDL_Surface* surface = nullptr;    // the memory surface drawn into off screen
  bool ownsVideo = false;            // the video subsystem was started for the window
  SDL_Renderer* renderer = nullptr;
  // The frame is drawn here and not straight to the window, so it can still be read after it has
  // been presented.
  SDL_Texture* target = nullptr;
  int targetW = 0, targetH = 0;
  std::shared_ptr<Device> device = std::make_shared<Device>();
  PlatformEvents* sink = nullptr;
  int64_t frame = 0;
  // Limits the missing font warning to one for the renderer's lifetime.
  bool fontWarned = false;

  // By pixel size and boldness. A null entry records a font that could not be opened.
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::unordered_map<TextKey, TextEntry, TextKeyHash> texts;
  std::unordered_map<TextKey, Vec2, TextKeyHash> measures;

  // the batch being collected
  SDL_Texture* batchTexture = nullptr;
  // Clip of the pending triangles, applied only when Flush draws them.
  std::optional<Rect> batchClip;
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;

  // The order matters: text textures go before the renderer that made them, fonts before TTF_Quit,
  // and the surface after the renderer drawing into it. Clearing alive comes before
  // SDL_DestroyRenderer, which frees the remaining textures, so an SdlTexture that lives longer
  // does not free its own again.
  ~Impl() {
    for (auto& [k, e] : texts) SDL_DestroyTexture(e.texture);
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    device->alive = false;
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    TTF_Quit();
    IMG_Quit();
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // nothing else uses SDL: free all of it
  }

  // Failures only warn, so a renderer without text or PNG support can still start.
  void StartLibraries() {
    if (TTF_Init() != 0) log::Warning(std::string("SDL_ttf: ") + TTF_GetError());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
      log::Warning(std::string("SDL_image: ") + IMG_GetError());
  }

  // Once the renderer exists: blending and the frame target.
  bool Finish() {
    device->renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return EnsureTarget();
  }

  // In pixels, which can be more than the window's own units on a high density display.
  Vec2 OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  // Run at the start of every frame, so the target follows a resized window. The size is kept at 1
  // x 1 or more because SDL refuses empty textures. After a failed creation target is null, so the
  // next call tries again.
  bool EnsureTarget() {
    Vec2 s = OutputSize();
    int w = std::max(1, static_cast<int>(s.x)), h = std::max(1, static_cast<int>(s.y));
    if (target && w == targetW && h == targetH) return true;
    if (target) SDL_DestroyTexture(target);
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    targetW = w, targetH = h;
    return target != nullptr;
  }

  // 17.6 opens the font at 18 pixels. A bold font that does not open is replaced by the regular
  // one at the same size.
  TTF_Font* Font(float size, bool bold) {
    int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    auto key = std::make_pair(px, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? options.boldFont : options.font).c_str(), px);
    if (!f && bold) f = TTF_OpenFont(options.font.c_str(), px);
    if (!f && !fontWarned) {
      fontWarned = true;
      log::Warning(std::string("cannot open the font: ") + TTF_GetError() + "; text is not drawn");
    }
    // A failure is stored too, so a missing file is not opened again for each text.
    fonts[key] = f;
    return f;
  }

  void SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
      SDL_RenderSetClipRect(renderer, nullptr);
      return;
    }
    // Rounds outward so that partly covered pixels stay visible: x 10.3 with width 20.4 spans
    // 10.3..30.7 and becomes 10..31, a width of 21.
    int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    int x1 = static_cast<int>(std::ceil(clip->x + clip->w)),
        y1 = static_cast<int>(std::ceil(clip->y + clip->h));
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer, &r);
  }

  // Exact comparison is enough, since a tiny difference only costs one more flush.
  static bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
  }

  // Must run before anything else is drawn or the batch's texture or clip changes. It leaves
  // batchTexture and batchClip set, so triangles with the same state can go on filling the batch.
  void Flush() {
    if (!indices.empty()) {
      SetClip(batchClip);
      SDL_RenderGeometry(renderer, batchTexture, verts.data(), static_cast<int>(verts.size()),
                         indices.data(), static_cast<int>(indices.size()));
    }
    verts.clear();
    indices.clear();
  }

  void Triangles(const DrawCommand& c) {
    SDL_Texture* tex = nullptr;
    if (c.texture) {
      if (auto* st = dynamic_cast<SdlTexture*>(c.texture.get()))
        tex = st->WithHue(c.hue);
      else
        return;  // a texture of another renderer
    }
    // The old triangles must go out with their own texture and clip before these are replaced.
    if (tex != batchTexture || !SameClip(c.clip, batchClip)) {
      Flush();
      batchTexture = tex;
      batchClip = c.clip;
    }
    // Indices in a command count from its own first vertex. With 4 vertices already in the batch,
    // 0, 1, 2 become 4, 5, 6.
    int base = static_cast<int>(verts.size());
    // Hue on a textured command is already in the pixels from WithHue. Without a texture, the
    // vertex colours are rotated instead.
    bool shiftVertexColours = !c.texture && HueKey(c.hue) != 0;
    HueMatrix hm(shiftVertexColours ? static_cast<float>(HueKey(c.hue)) : 0.0f);
    for (const Vertex& v : c.vertices) {
      float r = v.color.r, g = v.color.g, b = v.color.b;
      if (shiftVertexColours) hm.Apply(r, g, b);
      verts.push_back(SDL_Vertex{{v.position.x, v.position.y},
                                 {Byte(r), Byte(g), Byte(b), Byte(v.color.a)},
                                 {v.uv.x, v.uv.y}});
    }
    int n = static_cast<int>(c.vertices.size());
    // Without indices, every three vertices form a triangle: 8 vertices give two triangles and the
    // last two are ignored.
    if (c.indices.empty()) {
      for (int i = 0; i + 2 < n; i += 3)
        indices.insert(indices.end(), {base + i, base + i + 1, base + i + 2});
    } else {
      for (int i : c.indices) {
        if (i >= 0 && i < n) indices.push_back(base + i);
      }
      // Each command leaves a multiple of three behind, so the next one starts on a triangle
      // boundary.
      indices.resize(indices.size() - indices.size() % 3);
    }
  }

  void Text(const DrawCommand& c) {
    // Pending triangles came earlier in the list and must lie under the text.
    Flush();
    TextKey key{c.text, std::clamp(static_cast<int>(std::lround(c.fontSize)), 1, 512), c.bold};
    auto it = texts.find(key);
    if (it == texts.end()) {
      TTF_Font* f = Font(c.fontSize, c.bold);
      if (!f) return;
      // White, so that the colour modulation below yields exactly the wanted colour and one
      // texture serves them all.
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, c.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) return;
      TextEntry e;
      e.texture = SDL_CreateTextureFromSurface(renderer, s);
      e.w = s->w, e.h = s->h;
      SDL_FreeSurface(s);
      if (!e.texture) return;
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      it = texts.emplace(std::move(key), e).first;
    }
    TextEntry& e = it->second;
    e.lastUsed = frame;
    // Set on every draw, because the cached texture still carries the colour and alpha of its last
    // use.
    SDL_SetTextureColorMod(e.texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(e.texture, Byte(c.color.a));
    SetClip(c.clip);
    SDL_FRect dst{c.origin.x, c.origin.y, static_cast<float>(e.w), static_cast<float>(e.h)};
    SDL_RenderCopyF(renderer, e.texture, nullptr, &dst);
  }

  // Does nothing below 512 texts. Above that, it drops those unused for more than 60 frames: at
  // frame 161 a text last drawn at 100 goes and one drawn at 101 stays. Texts in steady use can
  // therefore keep the cache above 512.
  void EvictTexts() {
    if (texts.size() < 512) return;
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > 60) {
        SDL_DestroyTexture(it->second.texture);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  // From window units with y down to output pixels with y up. In an 800 x 600 window with a 1600 x
  // 1200 output, (100, 50) becomes (200, 1100). Needs a window, so PumpEvents returns early
  // without one.
  Vec2 ToScreen(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    Vec2 out = OutputSize();
    float sx = out.x / static_cast<float>(std::max(1, ww)),
          sy = out.y / static_cast<float>(std::max(1, wh));
    return {static_cast<float>(x) * sx, out.y - static_cast<float>(y) * sy};
  }
};

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const SdlRendererOptions& options,
                                                 std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return fail(std::string("cannot open a display: ") + SDL_GetError());
  }
  // Without a display SDL falls back to drawing off screen; that is no window
  // for a player unless asked for by name (SDL_VIDEODRIVER).
  std::string video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((video == "offscreen" || video == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    // No Impl exists yet to undo the start of the video subsystem, so it is stopped here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail("cannot open a display (no X11 or Wayland display found)");
  }
  auto impl = std::make_unique<Impl>();
  // From here on every failed return releases the subsystem through ~Impl. The error text is built
  // before that cleanup runs.
  impl->ownsVideo = true;
  impl->options = options;
  impl->StartLibraries();
  impl->window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       std::max(1, options.width), std::max(1, options.height),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                 (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  impl->renderer = SDL_CreateRenderer(impl->window, -1, flags);
  // Falls back to software drawing when no accelerated renderer with these flags can be had.
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
  if (!impl->Finish()) return fail(std::string("no off-screen target: ") + SDL_GetError());
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

// Starts no video subsystem, so it works without a display. The software renderer draws into the
// surface, which Impl keeps for as long as the renderer.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(const SdlRendererOptions& options,
                                                          std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  impl->StartLibraries();
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, options.width),
                                                 std::max(1, options.height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
  if (!impl->surface) return fail(std::string("cannot make a drawing surface: ") + SDL_GetError());
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
  if (!impl->Finish()) return fail(std::string("no off-screen target: ") + SDL_GetError());
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl type to delete it.
SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::headless() const {
  return impl_->window == nullptr;
}

Vec2 SdlRenderer::ScreenSize() const {
  return impl_->OutputSize();
}

// Video driver and render driver joined by a slash, such as "x11/opengl", or the render driver
// alone when no video driver is running.
std::string SdlRenderer::driverName() const {
  SDL_RendererInfo info;
  std::string render =
      SDL_GetRendererInfo(impl_->renderer, &info) == 0 && info.name ? info.name : "";
  const char* video = SDL_GetCurrentVideoDriver();
  return (video ? std::string(video) + "/" : std::string()) + render;
}

// The sink is not owned and must stay valid until it is replaced. With null, PumpEvents still
// empties the queue but reports no input.
void SdlRenderer::SetEventSink(PlatformEvents* sink) {
  impl_->sink = sink;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(int width, int height,
                                                    const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  // Filled with 255, so a null rgba gives an opaque white texture. Otherwise rgba must hold width
  // * height * 4 bytes without row padding.
  std::vector<Uint8> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  if (rgba) std::memcpy(px.data(), rgba, px.size());
  SDL_Texture* t = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, px.data(), width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<SdlTexture>(impl_->device, t, width, height, std::move(px));
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::vector<std::uint8_t>& encoded) {
  if (encoded.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  // The 1 makes SDL_image close rw, whether or not loading succeeds.
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  std::vector<Uint8> px(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than width * 4, while CreateTexture
  // expects packed rows.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&px[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4],
                static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  return CreateTexture(w, h, px.data());
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, float fontSize, bool bold) {
  TextKey key{std::string(utf8), std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512), bold};
  if (auto it = impl_->measures.find(key); it != impl_->measures.end()) return it->second;
  Vec2 m;
  TTF_Font* f = impl_->Font(fontSize, bold);
  int w = 0, h = 0;
  if (f && TTF_SizeUTF8(f, key.text.c_str(), &w, &h) == 0) {
    m = {static_cast<float>(w), static_cast<float>(h)};
  } else {
    // Without a usable font the size is estimated, so layout still gets a plausible box: 10 bytes
    // at size 20 give 112 x 24. It counts bytes, so text beyond ASCII comes out wider.
    m = {std::ceil(fontSize * 0.56f * static_cast<float>(utf8.size())),
         std::ceil(fontSize * 1.17f)};
  }
  // Emptied as a whole once it holds more than 8192 entries; sizes are simply measured again when
  // needed.
  if (impl_->measures.size() > 8192) impl_->measures.clear();
  impl_->measures.emplace(std::move(key), m);
  return m;
}

// A frame whose target cannot be made is skipped, though it still counts in the frame number.
void SdlRenderer::Render(const DrawList& list) {
  Impl& d = *impl_;
  ++d.frame;
  if (!d.EnsureTarget()) return;
  SDL_SetRenderTarget(d.renderer, d.target);
  SDL_RenderSetClipRect(d.renderer, nullptr);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  // Starts the frame with an untextured, unclipped batch. Its vertices and indices are already
  // empty, as every drawn frame ends with a Flush.
  d.batchTexture = nullptr;
  d.batchClip.reset();
  for (const DrawCommand& c : list.commands()) {
    if (c.clip && (c.clip->w <= 0 || c.clip->h <= 0)) continue;  // clipped away entirely
    if (c.kind == DrawCommand::Kind::Text)
      d.Text(c);
    else
      d.Triangles(c);
  }
  // The last batch has no following command to push it out.
  d.Flush();
  SDL_RenderSetClipRect(d.renderer, nullptr);
  // Back to the default target, so that the copy below reaches the window. Off screen the finished
  // picture just stays in the target.
  SDL_SetRenderTarget(d.renderer, nullptr);
  if (d.window) {
    SDL_RenderCopy(d.renderer, d.target, nullptr, nullptr);
    SDL_RenderPresent(d.renderer);
  }
  d.EvictTexts();
}

// Reads the target, so it works with and without a window. The surface has the target's size and
// the same pixel format that is asked of SDL_RenderReadPixels.
bool SdlRenderer::SaveScreenshot(const std::string& path) {
  Impl& d = *impl_;
  if (!d.target) return false;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, d.targetW, d.targetH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_SetRenderTarget(d.renderer, d.target);
  int rc = SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
  SDL_SetRenderTarget(d.renderer, nullptr);
  bool ok = rc == 0 && IMG_SavePNG(s, path.c_str()) == 0;
  // rc tells which step failed: reading pixels reports through SDL, saving through SDL_image.
  if (!ok) log::Error("screenshot " + path + ": " + (rc == 0 ? IMG_GetError() : SDL_GetError()));
  SDL_FreeSurface(s);
  return ok;
}

// False once a quit event is seen, but the loop goes on, so the events queued behind it are still
// delivered.
bool SdlRenderer::PumpEvents() {
  Impl& d = *impl_;
  if (!d.window) return true;  // off screen: no platform, no events
  bool keepRunning = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    PlatformEvents* s = d.sink;
    switch (e.type) {
      case SDL_QUIT:
        keepRunning = false;
        break;
      case SDL_WINDOWEVENT:
        if (s && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) s->FocusChanged(true);
        if (s && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s->FocusChanged(false);
        break;
      case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches. They are ignored, since the same finger
        // arrives through Touch and would otherwise count twice.
        if (s && e.motion.which != SDL_TOUCH_MOUSEID)
          s->MouseMoved(d.ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!s || e.button.which == SDL_TOUCH_MOUSEID) break;
        // Left, right and middle become 0, 1 and 2; other buttons give -1 and are not reported.
        int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                : e.button.button == SDL_BUTTON_RIGHT  ? 1
                : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
        if (b >= 0)
          s->MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, d.ToScreen(e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEWHEEL:
        if (s) {
          // A flipped wheel reports reversed amounts, so they are turned back to the usual
          // direction.
          float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
          s->Wheel({static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!s) break;
        Vec2 out = d.OutputSize();
        using Phase = PlatformEvents::TouchPhase;
        Phase ph = e.type == SDL_FINGERDOWN ? Phase::Began
                   : e.type == SDL_FINGERUP ? Phase::Ended
                                            : Phase::Moved;
        // SDL gives finger positions as 0..1 from the top-left. On a 1200 pixel high output, y
        // 0.25 becomes 1200 - 300 = 900, with y up as for the mouse.
        s->Touch(static_cast<int64_t>(e.tfinger.fingerId), ph,
                 {e.tfinger.x * out.x, out.y - e.tfinger.y * out.y});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // The name follows the keyboard layout, as it comes from the key symbol and not from the
        // key's position. Repeats of a held key are passed on with their flag set.
        if (s) s->Key(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
      case SDL_TEXTINPUT:
        // Typed characters come separately from Key, already combined by the layout or input
        // method.
        if (s) s->TextInput(e.text.text);
        break;
      default:
        break;
    }
  }
  return keepRunning;
}

}  // namespace engine
