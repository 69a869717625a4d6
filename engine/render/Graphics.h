#pragma once
// Graphics: the process-wide drawing context that sprites, materials and
// animator data are created with.
//
//   Graphics::SetRenderer(&sdl);          // the app's backend; null: a built-in NullRenderer
//   Graphics::renderer().LoadTexture(bytes);
//   Graphics::SetAssetsRoot("assets");    // where files named by asset paths live
//   auto bytes = Graphics::ReadAsset("GameData/Sprite/Vang.png");
//
// Asset paths are relative, '/'-separated and checked: "." and "..",
// absolute paths, backslashes, NUL and empty segments are refused like a
// missing file (one warning), because many of them come from server data.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Draw.h"

namespace engine {

class Graphics {
 public:
  static IRenderer& renderer();
  // Not owned; the caller keeps it alive while it is set. Changing the
  // renderer drops the sprite and material caches.
  static void SetRenderer(IRenderer* renderer);
  static bool hasRenderer();

  static void SetAssetsRoot(std::string dir);
  static std::string assetsRoot();

  static bool IsSafeAssetPath(std::string_view path);
  // The bytes of `path` under the assets root; nullopt when missing or refused.
  static std::optional<std::vector<std::uint8_t>> ReadAsset(std::string_view path);
};

}  // namespace engine
