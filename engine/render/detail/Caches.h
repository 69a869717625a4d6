#pragma once
// Internal: caches of loaded render assets, dropped when the renderer or the
// assets root changes.

namespace engine::detail {
void ClearSpriteCache();
void ClearMaterialCache();
void ClearControllerCache();
inline void ClearRenderCaches() {
  ClearSpriteCache();
  ClearMaterialCache();
  ClearControllerCache();
}
}  // namespace engine::detail
