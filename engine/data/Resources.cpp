/*
 * Finds resources by type and path, loads them and shares them through one cache. A request passes
 * the path check, then the cache, then either the type's own find function or a list of candidate
 * files from the folder and the packages; the first file present goes to the type's loader. A miss
 * may be answered with a cached placeholder, which is dropped whenever the root changes or a
 * package is added. A type must be registered before it is loaded, and the facade's store lives in
 * the current Runtime.
 */
#include "engine/data/Resources.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Template.h"

namespace engine {

// ---- sources -----------------------------------------------------------------

class ResourceSource {
 public:
  virtual ~ResourceSource() = default;
  virtual std::string label() const = 0;
  virtual bool Has(const std::string& file) const = 0;
  // Bytes of `file`; `hold` keeps them when the source cannot lend a view.
  virtual bool Read(const std::string& file, std::vector<std::uint8_t>& hold,
                    std::span<const std::uint8_t>& out) const = 0;
  // Entries whose bare name (no folder, no extension) is `name`.
  virtual std::vector<std::string> ByBareName(std::string_view name) const { return {}; }
};

namespace {

class FolderSource final : public ResourceSource {
 public:
  explicit FolderSource(std::filesystem::path root) : root_(std::move(root)) {}
  std::string label() const override { return root_.string(); }
  bool Has(const std::string& file) const override {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / file, ec);
  }
  bool Read(const std::string& file, std::vector<std::uint8_t>& hold,
            std::span<const std::uint8_t>& out) const override {
    std::ifstream in(root_ / file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 on failure; without this test the cast below would turn it into a huge size.
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    hold.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(hold.data()), size)) return false;
    // The view points into hold, so the caller must keep hold alive and unchanged while it uses
    // out.
    out = hold;
    return true;
  }

 private:
  std::filesystem::path root_;
};

std::string_view BareName(std::string_view entry) {
  if (auto slash = entry.rfind('/'); slash != std::string_view::npos)
    entry.remove_prefix(slash + 1);
  // Cuts at the first dot, not the last: "ui/btn.atlas.txt" gives "btn".
  if (auto dot = entry.find('.'); dot != std::string_view::npos) entry = entry.substr(0, dot);
  return entry;
}

class PackageSource final : public ResourceSource {
 public:
  PackageSource(Package p, std::string label) : package_(std::move(p)), label_(std::move(label)) {
    // Entries in different folders or with different extensions can share a bare name, so each
    // name maps to a list in the order Names() gives.
    for (const std::string& n : package_.Names()) byBare_[std::string(BareName(n))].push_back(n);
  }
  std::string label() const override { return "package " + label_; }
  bool Has(const std::string& file) const override { return package_.Contains(file); }
  bool Read(const std::string& file, std::vector<std::uint8_t>&,
            std::span<const std::uint8_t>& out) const override {
    if (!package_.Contains(file)) return false;
    // Lends the package's view and leaves hold empty, which is how both ReadFile functions know
    // they still have to copy the bytes.
    out = package_.View(file);
    return true;
  }
  std::vector<std::string> ByBareName(std::string_view name) const override {
    auto it = byBare_.find(std::string(name));
    return it == byBare_.end() ? std::vector<std::string>{} : it->second;
  }
  const Package& package() const { return package_; }

 private:
  Package package_;
  std::string label_;
  std::unordered_map<std::string, std::vector<std::string>> byBare_;
};

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

Result<std::vector<std::uint8_t>> ResourceLoadContext::ReadFile(std::string_view otherFile) const {
  using R = Result<std::vector<std::uint8_t>>;
  std::string f(otherFile);
  // Reads only from the source that supplied the resource being loaded, so a file and its
  // companions come from the same folder or package.
  if (!source || !Resources::IsSafePath(f)) return R::Fail("refused path \"" + f + "\"");
  std::vector<std::uint8_t> hold;
  std::span<const std::uint8_t> view;
  if (!source->Read(f, hold, view)) return R::Fail("no file \"" + f + "\"");
  if (hold.empty()) hold.assign(view.begin(), view.end());
  return R::Ok(std::move(hold));
}

// ---- store -------------------------------------------------------------------

ResourceStore::ResourceStore(std::filesystem::path root) {
  SetRoot(std::move(root));
  RegisterType<Template>(Template::ResourceTypeInfo());
}

ResourceStore::~ResourceStore() = default;

void ResourceStore::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  // An empty root means no folder source. Resources already loaded from the old root stay cached;
  // only placeholders are dropped.
  folder_ = root_.empty() ? nullptr : std::make_unique<FolderSource>(root_);
  DropPlaceholders();
}

PackageId ResourceStore::AddPackage(Package package, std::string label) {
  PackageId id = nextPackage_++;
  packages_.emplace_back(id, std::make_unique<PackageSource>(std::move(package), std::move(label)));
  DropPlaceholders();
  return id;
}

const Package* ResourceStore::FindPackage(PackageId id) const {
  for (const auto& [pid, src] : packages_) {
    // The cast holds because AddPackage is what fills packages_, and it stores a PackageSource
    // each time.
    if (pid == id) return &static_cast<const PackageSource&>(*src).package();
  }
  return nullptr;
}

Result<std::vector<std::uint8_t>> ResourceStore::ReadFile(std::string_view file) const {
  using R = Result<std::vector<std::uint8_t>>;
  std::string f(file);
  if (!Resources::IsSafePath(f)) return R::Fail("refused path \"" + f + "\"");
  // The folder comes first, then packages in the order they were added, so a loose file overrides
  // a packaged one.
  std::vector<const ResourceSource*> sources;
  if (folder_) sources.push_back(folder_.get());
  for (const auto& p : packages_) sources.push_back(p.second.get());
  for (const ResourceSource* s : sources) {
    std::vector<std::uint8_t> hold;
    std::span<const std::uint8_t> view;
    // A source that has the file but fails to read it is passed over and the next one tried;
    // LoadErased instead stops at the first source that has the file.
    if (!s->Has(f) || !s->Read(f, hold, view)) continue;
    if (hold.empty()) hold.assign(view.begin(), view.end());
    return R::Ok(std::move(hold));
  }
  return R::Fail("no file \"" + f + "\"");
}

// Type, package and path each take one line, so the same path under two types or two packages has
// separate entries, and ForgetType can match on the first line alone.
std::string ResourceStore::Key(std::type_index type, PackageId package, std::string_view path) {
  std::string k = type.name();
  k += '\n';
  k += std::to_string(package);
  k += '\n';
  k += path;
  return k;
}

void ResourceStore::ForgetType(std::type_index type) {
  // The newline belongs to the prefix: without it, a type whose name begins another type's name
  // would also remove that one's entries.
  const std::string prefix = std::string(type.name()) + '\n';
  // Freed after the walk: freeing may release what other entries hold.
  std::vector<std::shared_ptr<void>> dying;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->first.starts_with(prefix)) {
      dying.push_back(std::move(it->second.object));
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void ResourceStore::DropPlaceholders() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A file that was missing may exist in the new source, so the next Load must search again.
    // Callers still holding a placeholder keep it through their own shared_ptr.
    it = it->second.placeholder ? cache_.erase(it) : std::next(it);
  }
}

std::shared_ptr<void> ResourceStore::LoadErased(std::type_index type, std::string_view path,
                                                Mode mode, PackageId package, std::string* why) {
  auto typeIt = types_.find(type);
  const ErasedType* t = typeIt == types_.end() ? nullptr : &typeIt->second;
  std::string p(path);
  // Checked hands the reason back through why and does not log it; the other modes log it only
  // when error is set.
  auto fail = [&](std::string reason, bool error) -> std::shared_ptr<void> {
    if (mode == Mode::Checked) {
      if (why) *why = std::move(reason);
      return nullptr;
    }
    if (error) log::Error("Resources: " + reason);
    return nullptr;
  };
  if (!t) return fail("no resource type is registered for \"" + p + "\"", true);

  // Placeholder for a miss of a type that has one (Load only).
  auto miss = [&](std::string reason, bool logIt) -> std::shared_ptr<void> {
    if (mode == Mode::Load && t->placeholder) {
      if (logIt && t->logPlaceholders)
        log::Warning("Resources: " + reason + "; using a placeholder");
      std::shared_ptr<void> ph = t->placeholder(p);
      // Once cached, the placeholder answers later Loads of this key, so the warning is not
      // repeated until the entry is removed.
      if (ph) cache_[Key(type, package, p)] = Entry{ph, true};
      return ph;
    }
    if (mode == Mode::Checked) return fail(std::move(reason), false);
    if (logIt) log::Warning("Resources: " + reason);
    return nullptr;
  };

  if (!Resources::IsSafePath(p)) {
    // One warning whatever the mode: the path came from outside and was refused.
    if (mode != Mode::Checked) log::Warning("Resources: refused unsafe path \"" + p + "\"");
    // This placeholder bypasses the cache, so a refused path never becomes a key and each Load
    // makes a new one.
    if (mode == Mode::Load && t->placeholder) return t->placeholder(p);
    return fail("refused unsafe path \"" + p + "\"", false);
  }

  std::string key = Key(type, package, p);
  // A cached placeholder answers Load only: TryLoad and LoadChecked look again.
  if (auto it = cache_.find(key);
      it != cache_.end() && (mode == Mode::Load || !it->second.placeholder)) {
    return it->second.object;
  }
  // A type with its own find function does not reach the file search unless a package is named.
  if (t->find && package == kNoPackage) {
    std::shared_ptr<void> found = t->find(p);
    if (!found) return miss("no " + t->name + " at \"" + p + "\"", mode == Mode::Load);
    cache_[key] = Entry{found, false};
    return found;
  }

  // Candidate (source, file) pairs in lookup order.
  std::vector<std::pair<const ResourceSource*, std::string>> candidates;
  auto addExact = [&](const ResourceSource* s) {
    for (const std::string& ext : t->extensions) candidates.emplace_back(s, p + ext);
  };
  const ResourceSource* only = nullptr;
  if (package != kNoPackage) {
    for (const auto& [pid, src] : packages_) {
      if (pid == package) only = src.get();
    }
    // An unknown package goes through fail, not miss, so even Load gets null here and no
    // placeholder.
    if (!only) return fail("no package #" + std::to_string(package), true);
    addExact(only);
    if (p.find('/') == std::string::npos) {
      for (const std::string& entry : only->ByBareName(p)) {
        for (const std::string& ext : t->extensions) {
          // BareName dropped everything after the first dot, so the length test makes sure that
          // name plus extension is the whole file name. For "ui/btn.png" with "btn" and ".png": 2
          // + 1 + 3 + 4 = 10, the entry's size. Without a slash, rfind gives npos, and npos + 1
          // wraps to 0.
          if (EndsWith(entry, ext) &&
              entry.size() == entry.rfind('/') + 1 + p.size() + ext.size()) {
            candidates.emplace_back(only, entry);
          }
        }
      }
    }
  } else {
    // Every extension is tried in one source before the next source: with ".png" and ".jpg", a
    // folder's a.jpg wins over a package's a.png.
    if (folder_) addExact(folder_.get());
    for (const auto& src : packages_) addExact(src.second.get());
  }

  for (const auto& [src, file] : candidates) {
    if (!src->Has(file)) continue;
    std::vector<std::uint8_t> hold;
    ResourceLoadContext ctx;
    ctx.path = p;
    ctx.file = file;
    ctx.source = src;
    // For a folder file ctx.bytes points into hold, which ends with this pass of the loop, so a
    // loader must copy whatever bytes it keeps.
    if (!src->Read(file, hold, ctx.bytes)) {
      log::Error("Resources: " + file + " (" + src->label() + ") could not be read");
      return miss(t->name + " \"" + p + "\" could not be read", false);
    }
    if (!t->load) return fail(t->name + " has no loader", true);
    Result<std::shared_ptr<void>> r = t->load(ctx);
    if (!r) {
      if (mode == Mode::Checked) return fail(r.error(), false);
      log::Error("Resources: " + r.error());
      // The loader's error is already logged, hence false. A broken file ends the search; later
      // candidates are not tried in its place.
      return miss(t->name + " \"" + p + "\" failed to load", false);
    }
    cache_[key] = Entry{r.value(), false};
    return r.value();
  }
  const std::string where = only ? " in " + only->label() : std::string();
  return miss("no " + t->name + " at \"" + p + "\"" + where, mode == Mode::Load);
}

int ResourceStore::UnloadUnused() {
  int freed = 0;
  // A count of 1 means the cache is the sole holder. Passes repeat until one frees nothing: if A
  // holds B and B is visited first, B survives the first pass, A is freed, and the second pass
  // frees B, giving 2.
  for (bool again = true; again;) {
    again = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
      if (it->second.object.use_count() == 1) {
        // Move it out first: freeing may release other entries' last holders.
        std::shared_ptr<void> dying = std::move(it->second.object);
        it = cache_.erase(it);
        dying.reset();
        ++freed;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return freed;
}

void ResourceStore::Shutdown() {
  // Entries are moved out first, so a destructor that reaches the store finds an empty cache and
  // not one in the middle of being cleared.
  std::unordered_map<std::string, Entry> dying = std::move(cache_);
  cache_.clear();
  dying.clear();
}

// ---- facade ------------------------------------------------------------------

ResourceStore& Resources::store() {
  Runtime* rt = Runtime::Current();
  if (!rt) throw std::logic_error("Resources: no engine Runtime is running");
  // The store is created on first use and then found again in the same Runtime.
  if (auto* s = rt->Find<ResourceStore>()) return *s;
  return rt->Emplace<ResourceStore>();
}

bool Resources::IsSafePath(std::string_view path) {
  return Package::IsSafeEntryName(path);
}

Color Resources::PlaceholderColor(std::string_view name) {
  // FNV-1a of the name picks a hue; saturation and value stay mid-high so
  // white text on it reads well.
  uint32_t h = 2166136261u;
  for (unsigned char ch : name) {
    h ^= ch;
    h *= 16777619u;
  }
  // Hue runs from 0 up to but not including 6, one unit per 60 degrees, so the default case below
  // is sector 5.
  float hue = static_cast<float>(h % 360u) / 60.0f;
  float s = 0.55f, v = 0.75f;
  float c = v * s;
  float x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = c;
      g = x;
      break;
    case 1:
      r = x;
      g = c;
      break;
    case 2:
      g = c;
      b = x;
      break;
    case 3:
      g = x;
      b = c;
      break;
    case 4:
      r = x;
      b = c;
      break;
    default:
      r = c;
      b = x;
      break;
  }
  // Adding m lifts every channel into the range 0.3375 to 0.75. At 90 degrees hue is 1.5, c is
  // 0.4125 and x is 0.20625, giving about (0.544, 0.75, 0.338).
  float m = v - c;
  return {r + m, g + m, b + m, 1};
}

}  // namespace engine
