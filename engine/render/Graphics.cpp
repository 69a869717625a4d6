/*
 * Holds the process-wide renderer and assets root, and reads files below that root after checking
 * their paths. Both settings sit in one lazily created state, and changing either clears the
 * render caches, because cached data may stem from the old renderer or directory.
 */
#include "engine/render/Graphics.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/detail/Caches.h"

namespace engine {

namespace {

struct GraphicsState {
  NullRenderer fallback;
  IRenderer* current = nullptr;
  std::string root = "assets";
};

GraphicsState& State() {
  static GraphicsState s;
  return s;
}

}  // namespace

IRenderer& Graphics::renderer() {
  GraphicsState& s = State();
  return s.current ? *s.current : s.fallback;
}

void Graphics::SetRenderer(IRenderer* renderer) {
  GraphicsState& s = State();
  // Setting the same renderer again keeps the caches.
  if (s.current == renderer) return;
  s.current = renderer;
  detail::ClearRenderCaches();
}

bool Graphics::hasRenderer() {
  return State().current != nullptr;
}

void Graphics::SetAssetsRoot(std::string dir) {
  State().root = std::move(dir);
  detail::ClearRenderCaches();
}

std::string Graphics::assetsRoot() {
  return State().root;
}

bool Graphics::IsSafeAssetPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.size() > 1 && path[1] == ':') return false;  // drive letters
  size_t start = 0;
  // The <= lets a trailing slash yield one last empty segment: for "a/" start becomes 2, equal to
  // the size, and the path is refused. "a//b" fails on its empty middle segment.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  for (char c : path) {
    if (c == '\\' || c == '\0') return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> Graphics::ReadAsset(std::string_view path) {
  if (!IsSafeAssetPath(path)) {
    log::Warning("refused asset path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  std::filesystem::path full = std::filesystem::path(assetsRoot()) / std::string(path);
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives an empty vector, not nullopt.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return bytes;
}

}  // namespace engine
