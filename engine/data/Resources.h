#pragma once
// Resources: typed loads by path under the assets root and from opened asset
// packages, cached and shared.
//
//   auto menu = engine::Resources::Load<engine::Template>("GameData/Menu/MenuXacNhan");
//   if (menu) engine::Instantiate(*menu, canvas);
//   auto icon = engine::Resources::Load<Sprite>("GameData/Sprite/Vang");  // placeholder if missing
//   engine::Resources::UnloadUnused();     // frees what nothing holds any more
//
// A path has no extension: each resource type names the extensions it is
// stored under (a template is "<path>.json"). Paths may come from outside
// data (server names), so every path is checked first: no "..", no "." or
// empty segment, no leading "/", no backslash, no NUL. A refused path fails
// like a missing resource, with one warning.
//
// Ownership: loads return std::shared_ptr; the cache keeps one reference.
// UnloadUnused drops every entry whose only owner is the cache (repeating,
// so a template that held the last reference to a sprite frees that too).
// Loading the same path and type again while it is cached returns the same
// object.
//
// Missing resources: a type with a placeholder factory (sprites) gets a
// generated stand-in, cached under the path until a package is added or the
// root changes; a type without one logs a warning and yields null. A file
// that is found but cannot be read as its type logs an error and counts as
// missing. TryLoad never makes placeholders and is silent about misses.
//
// Sources, in order: the assets root folder, then the packages added with
// AddPackage (kept for the run), in the order they were added.
// LoadFromPackage reads one package only and also finds an entry by its bare
// name (file name without folder and extension), e.g. the texture "RongLua1"
// stored as "Assets/Dragon/RongLua1.png".
//
// Resource types are registered by the modules that own them (templates
// here; sprites, materials and animator data by engine/render and
// engine/data/render; audio clips by engine/audio), so UnloadUnused sees
// every kind:
//
//   engine::Resources::RegisterType<Sprite>({
//       .name = "Sprite", .extensions = {".png"},
//       .load = [](const engine::ResourceLoadContext& c) -> engine::Result<std::shared_ptr<Sprite>>
//       {...}, .placeholder = [](std::string_view path) { return MakePlaceholderSprite(path); }});
//
// A type may be const (Load<const AnimatorController>); T and const T are
// the same type to the store.
//
// The store lives with the Runtime (a Subsystem made on first use); every
// call is for the game thread.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/core/Subsystem.h"
#include "engine/data/package/Package.h"

namespace engine {

class ResourceSource;  // a folder or a package (Resources.cpp)

// What a loader gets: the path asked for, the file found and its bytes.
struct ResourceLoadContext {
  std::string path;  // as asked, e.g. "GameData/Sprite/Vang"
  std::string file;  // the entry read, e.g. "GameData/Sprite/Vang.png"
  std::span<const std::uint8_t> bytes;

  std::string_view text() const {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
  // Another file of the same source (data stored beside this one), by its
  // full name with extension. Fails like a missing file.
  Result<std::vector<std::uint8_t>> ReadFile(std::string_view otherFile) const;

  const ResourceSource* source = nullptr;
};

template <class T>
struct ResourceType {
  std::string name;                     // for messages, e.g. "Sprite"
  std::vector<std::string> extensions;  // tried in order, e.g. {".png", ".jpg"}
  std::function<Result<std::shared_ptr<T>>(const ResourceLoadContext&)> load;
  // Optional: a stand-in for a missing resource of this path.
  std::function<std::shared_ptr<T>(std::string_view path)> placeholder;
  // Optional: finds the object by path itself in place of reading the
  // sources (a test's data, another root); null for a miss. What it gives is
  // cached and unloaded like the rest. Package loads still read the package.
  std::function<std::shared_ptr<T>(std::string_view path)> find;
  // Whether Load logs a miss that gets a placeholder (false where stand-ins
  // are expected, like art not drawn yet).
  bool logPlaceholders = true;
};

using PackageId = int;

class ResourceStore final : public Subsystem {
 public:
  explicit ResourceStore(std::filesystem::path root = {});
  ~ResourceStore() override;

  // The assets folder; empty: no folder source. Drops cached placeholders.
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // Registers or replaces the loader of T; what was cached of T is
  // forgotten (its holders keep it).
  template <class T>
  void RegisterType(ResourceType<T> type);
  template <class T>
  bool HasType() const {
    return types_.count(std::type_index(typeid(T))) > 0;
  }

  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), path, Mode::Load, kNoPackage));
  }
  template <class T>
  std::shared_ptr<T> TryLoad(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), path, Mode::Try, kNoPackage));
  }
  // No log line and no placeholder: the reason comes back to the caller.
  template <class T>
  Result<std::shared_ptr<T>> LoadChecked(std::string_view path) {
    std::string why;
    auto p = LoadErased(typeid(T), path, Mode::Checked, kNoPackage, &why);
    if (!p) return Result<std::shared_ptr<T>>::Fail(why);
    return Result<std::shared_ptr<T>>::Ok(std::static_pointer_cast<T>(p));
  }
  // From one package, by path or by bare name; null when missing (not logged:
  // callers often try several names).
  template <class T>
  std::shared_ptr<T> LoadFromPackage(PackageId package, std::string_view name) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), name, Mode::Try, package));
  }

  // Adds an opened package as a source for the rest of the run.
  PackageId AddPackage(Package package, std::string label);
  const Package* FindPackage(PackageId id) const;

  // Raw bytes of a file (full name with extension) from the sources, uncached.
  Result<std::vector<std::uint8_t>> ReadFile(std::string_view file) const;

  // Frees entries nothing else holds; returns how many were freed.
  int UnloadUnused();
  size_t cachedCount() const { return cache_.size(); }
  // Forgets every cached object of T (its holders keep it), e.g. when the
  // renderer its textures belong to changes.
  template <class T>
  void Forget() {
    ForgetType(typeid(T));
  }
  template <class T>
  bool IsCached(std::string_view path) const {
    return cache_.count(Key(typeid(T), kNoPackage, path)) > 0;
  }

  // Before the scenes go: drops the cache while objects still live.
  void Shutdown() override;

 private:
  enum class Mode { Load, Try, Checked };
  static constexpr PackageId kNoPackage = -1;

  struct ErasedType {
    std::string name;
    std::vector<std::string> extensions;
    std::function<Result<std::shared_ptr<void>>(const ResourceLoadContext&)> load;
    std::function<std::shared_ptr<void>(std::string_view)> placeholder;
    std::function<std::shared_ptr<void>(std::string_view)> find;
    bool logPlaceholders = true;
  };
  struct Entry {
    std::shared_ptr<void> object;
    bool placeholder = false;
  };

  std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path, Mode mode,
                                   PackageId package, std::string* why = nullptr);
  static std::string Key(std::type_index type, PackageId package, std::string_view path);
  void DropPlaceholders();
  void ForgetType(std::type_index type);

  std::filesystem::path root_;
  std::unique_ptr<ResourceSource> folder_;
  std::vector<std::pair<PackageId, std::unique_ptr<ResourceSource>>> packages_;
  PackageId nextPackage_ = 1;
  std::unordered_map<std::type_index, ErasedType> types_;
  std::unordered_map<std::string, Entry> cache_;
};

// The current Runtime's store, through static calls.
class Resources {
 public:
  // The store of the current Runtime, made on first use (throws
  // std::logic_error when no Runtime is running).
  static ResourceStore& store();

  // A relative path of non-empty segments: no "." or "..", no leading "/",
  // no backslash, no NUL.
  static bool IsSafePath(std::string_view path);
  // The colour of a placeholder named `name`: a stable, fairly saturated hue.
  static Color PlaceholderColor(std::string_view name);

  static void SetRoot(std::filesystem::path root) { store().SetRoot(std::move(root)); }
  template <class T>
  static void RegisterType(ResourceType<T> type) {
    store().RegisterType<T>(std::move(type));
  }
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return store().Load<T>(path);
  }
  template <class T>
  static std::shared_ptr<T> TryLoad(std::string_view path) {
    return store().TryLoad<T>(path);
  }
  template <class T>
  static Result<std::shared_ptr<T>> LoadChecked(std::string_view path) {
    return store().LoadChecked<T>(path);
  }
  template <class T>
  static std::shared_ptr<T> LoadFromPackage(PackageId package, std::string_view name) {
    return store().LoadFromPackage<T>(package, name);
  }
  static PackageId AddPackage(Package package, std::string label) {
    return store().AddPackage(std::move(package), std::move(label));
  }
  static Result<std::vector<std::uint8_t>> ReadFile(std::string_view file) {
    return store().ReadFile(file);
  }
  static int UnloadUnused() { return store().UnloadUnused(); }
};

// ---- templates ---------------------------------------------------------------

template <class T>
void ResourceStore::RegisterType(ResourceType<T> type) {
  ErasedType e;
  e.name = std::move(type.name);
  e.extensions = std::move(type.extensions);
  e.logPlaceholders = type.logPlaceholders;
  if (type.load) {
    e.load = [load = std::move(type.load)](
                 const ResourceLoadContext& c) -> Result<std::shared_ptr<void>> {
      Result<std::shared_ptr<T>> r = load(c);
      if (!r) return Result<std::shared_ptr<void>>::Fail(r.error());
      if (!r.value()) return Result<std::shared_ptr<void>>::Fail("the loader returned nothing");
      return Result<std::shared_ptr<void>>::Ok(std::static_pointer_cast<void>(
          std::const_pointer_cast<std::remove_const_t<T>>(r.value())));
    };
  }
  if (type.placeholder) {
    e.placeholder = [make = std::move(type.placeholder)](std::string_view path) {
      return std::static_pointer_cast<void>(
          std::const_pointer_cast<std::remove_const_t<T>>(make(path)));
    };
  }
  if (type.find) {
    e.find = [find = std::move(type.find)](std::string_view path) {
      return std::static_pointer_cast<void>(
          std::const_pointer_cast<std::remove_const_t<T>>(find(path)));
    };
  }
  types_[std::type_index(typeid(T))] = std::move(e);
  ForgetType(typeid(T));
  DropPlaceholders();
}

}  // namespace engine
