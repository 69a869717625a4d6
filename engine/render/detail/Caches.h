#pragma once
// Internal: render assets (sprites, materials, animator data) are loaded,
// cached and unloaded by the running Runtime's Resources store. A module
// that registers nothing gets a type that reads the Graphics assets root;
// with no Runtime running, loads read that root uncached.

#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"

namespace engine::detail {

// The store with T registered (defaultType() when nothing registered it);
// null when no Runtime is running.
template <class T>
ResourceStore* StoreWith(ResourceType<T> (*defaultType)()) {
  if (!Runtime::Current()) return nullptr;
  ResourceStore& store = Resources::store();
  if (!store.HasType<T>()) store.RegisterType<T>(defaultType());
  return &store;
}

// Makes `find` T's loader in the store (null: back to defaultType()).
template <class T, class Find>
void SetFinder(Find find, ResourceType<T> (*defaultType)()) {
  if (!Runtime::Current()) return;
  ResourceType<T> type = defaultType();
  if (find) type.find = std::move(find);
  Resources::store().RegisterType<T>(std::move(type));
}

void ForgetSprites();
void ForgetMaterials();
void ForgetControllers();
// When the renderer or the assets root changes.
inline void ClearRenderCaches() {
  ForgetSprites();
  ForgetMaterials();
  ForgetControllers();
}

}  // namespace engine::detail
