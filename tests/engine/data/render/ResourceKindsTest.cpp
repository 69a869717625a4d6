// Sprites, materials, animator data and audio clips all load through the one
// Resources store: a second load is served from its cache, UnloadUnused
// frees what nothing holds, and a package serves every kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "../../audio/AudioTestUtil.h"
#include "../ScratchDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::Resources;

// Produces the first 24 bytes of a PNG: signature, header length, header tag, then width and
// height with the highest byte first. There is no pixel data, so this suits just a renderer that
// reads the size.
engine::PackageBytes PngHeader(int w, int h) {
  auto b = [](int v, int shift) { return static_cast<std::uint8_t>(v >> shift); };
  return {0x89,     'P',      'N',     'G',     '\r',     '\n',     0x1a,    '\n',
          0,        0,        0,       13,      'I',      'H',      'D',     'R',
          b(w, 24), b(w, 16), b(w, 8), b(w, 0), b(h, 24), b(h, 16), b(h, 8), b(h, 0)};
}

engine::PackageBytes Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

using Object = std::shared_ptr<const void>;

// One kind of resource as the game loads it.
struct Kind {
  // Also becomes the suffix of the test's name, so it must be unique and made of characters that
  // GoogleTest allows there.
  const char* name;
  // Loads use this form, while the folder and package are filled using file. The two must differ
  // by the extension alone, or the resource will not be found.
  const char* path;  // without extension
  const char* file;  // path + extension
  std::function<engine::PackageBytes()> bytes;
  // The result is converted to shared_ptr<const void>, which keeps sharing ownership with the
  // typed pointer. That lets the tests compare use counts and watch lifetimes without knowing the
  // type.
  std::function<Object(std::string_view)> load;  // the kind's own Load
  std::function<Object(engine::PackageId, std::string_view)> fromPackage;
  // Installs a counting loader in the store, made from the kind's bytes.
  std::function<void(std::function<void()> counted)> setLoader;
  // Whether a loaded object is the data rather than a stand-in.
  std::function<bool(const Object&)> real = [](const Object& o) { return o != nullptr; };
};

Kind SpriteKind() {
  Kind k{"Sprite",
         "GameData/Sprite/Vang",
         "GameData/Sprite/Vang.png",
         [] { return PngHeader(40, 20); },
         [](std::string_view p) -> Object { return engine::Sprites::Load(p); },
         [](engine::PackageId id, std::string_view p) -> Object {
           return Resources::LoadFromPackage<engine::Sprite>(id, p);
         },
         {}};
  // Sprites::Load returns a placeholder for a miss, so a non-null pointer proves nothing here. The
  // cast back is valid because the objects given to this function come from this kind's own loads.
  k.real = [](const Object& o) {
    return o && !static_cast<const engine::Sprite*>(o.get())->isPlaceholder();
  };
  // The counter callback is copied into the installed loader, because the loader is called after
  // this function has returned.
  k.setLoader = [](std::function<void()> counted) {
    engine::Sprites::SetLoader([counted](std::string_view p) {
      counted();
      return engine::Sprites::Decode(std::string(p), PngHeader(40, 20));
    });
  };
  return k;
}

// Used both for the stored file and by the counting loader, so the material is parsed from the
// same text whichever way it is loaded.
constexpr const char* kMaterial = R"({"shader": "Sprites/Default", "floats": {"_Hue": 0.5}})";
constexpr const char* kController = R"({"states": [{"name": "Spin", "length": 1, "loop": true}]})";

// Keeps the default real check, which accepts a non-null result, and so does not tell a substitute
// material from a parsed one.
Kind MaterialKind() {
  Kind k{"Material",
         "Materials/Nui",
         "Materials/Nui.json",
         [] { return Bytes(kMaterial); },
         [](std::string_view p) -> Object { return engine::Material::Load(p); },
         [](engine::PackageId id, std::string_view p) -> Object {
           return Resources::LoadFromPackage<engine::Material>(id, p);
         },
         {}};
  k.setLoader = [](std::function<void()> counted) {
    engine::Material::SetLoader([counted](std::string_view p) {
      counted();
      return engine::Material::Parse(kMaterial, std::string(p));
    });
  };
  return k;
}

Kind ControllerKind() {
  Kind k{"AnimatorController",
         "GameData/Animator/Rong",
         "GameData/Animator/Rong.json",
         [] { return Bytes(kController); },
         [](std::string_view p) -> Object { return engine::AnimatorController::Load(p); },
         [](engine::PackageId id, std::string_view p) -> Object {
           // The controller is requested as const, and that is the type the package load has to
           // name.
           return Resources::LoadFromPackage<const engine::AnimatorController>(id, p);
         },
         {}};
  k.setLoader = [](std::function<void()> counted) {
    engine::AnimatorController::SetLoader(
        [counted](std::string_view p) -> engine::AnimatorControllerPtr {
          counted();
          // Parse returns a result that may hold an error. value() takes the controller out, which
          // relies on kController being well formed.
          return engine::AnimatorController::Parse(kController, std::string(p)).value();
        });
  };
  return k;
}

Kind AudioKind() {
  Kind k{"AudioClip",
         "GameData/Sound/soundClick",
         "GameData/Sound/soundClick.wav",
         [] {
           return audiotest::MakeWav({1, 1, 8000, 16, 0.25});
         },
         [](std::string_view p) -> Object { return engine::AudioClip::Load(p); },
         [](engine::PackageId id, std::string_view p) -> Object {
           return Resources::LoadFromPackage<engine::AudioClip>(id, p);
         },
         {}};
  k.setLoader = [](std::function<void()> counted) {
    // The requested path is ignored and the clip is named "fake". A second load is still expected
    // to hit the cache, so the store has to find the clip by the path asked for and not by the
    // clip's name.
    engine::AudioClip::SetLoader([counted](std::string_view) {
      counted();
      return engine::AudioClip::FromBytes("fake", audiotest::MakeWav({1, 1, 8000, 16, 0.25}))
          .value();
    });
  };
  return k;
}

// The parameter is a function that builds a Kind, so each test gets a fresh one and nothing is
// built while the suite is being registered.
class ResourceKindsTest : public ::testing::TestWithParam<Kind (*)()> {
 protected:
  // Members are initialised before this body runs, so the root already exists when it is given to
  // the store. AudioClip is registered in a separate step so that its loads go through the same
  // store as the others.
  ResourceKindsTest() : kind(GetParam()()) {
    Resources::SetRoot(root);
    engine::InstallRenderResources();
    Resources::RegisterType<engine::AudioClip>(engine::AudioClip::ResourceTypeInfo());
  }

  // Called only by the test that loads from the folder. The others get their data from a counting
  // loader or a package and leave the root empty.
  void WriteToFolder() {
    const fs::path file = root / kind.file;
    fs::create_directories(file.parent_path());
    const auto bytes = kind.bytes();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  ScratchDir scratch;
  const fs::path& root = scratch.path();
  engine::testing::Harness h;
  Kind kind;
};

TEST_P(ResourceKindsTest, ASecondLoadIsServedFromTheStore) {
  int calls = 0;
  // Installed before the first load, so that both requests would reach the counter if the cache
  // failed.
  kind.setLoader([&calls] { ++calls; });
  Object first = kind.load(kind.path);
  Object second = kind.load(kind.path);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(calls, 1) << "the second load read the data again";
  // first, second and the store make three. A higher count would mean a hidden holder, which would
  // keep UnloadUnused from freeing the resource.
  EXPECT_EQ(first.use_count(), 3) << "two holders and the store's one reference";
}

TEST_P(ResourceKindsTest, UnloadUnusedFreesWhatNothingHolds) {
  WriteToFolder();
  Object held = kind.load(kind.path);
  ASSERT_TRUE(kind.real(held));
  // A weak pointer observes the object without holding it, so it doesn't change what UnloadUnused
  // regards as unused.
  std::weak_ptr<const void> watch = held;
  EXPECT_EQ(Resources::UnloadUnused(), 0) << "still held";
  held.reset();
  EXPECT_FALSE(watch.expired()) << "the store keeps it until UnloadUnused";
  EXPECT_EQ(Resources::UnloadUnused(), 1);
  EXPECT_TRUE(watch.expired());
}

TEST_P(ResourceKindsTest, UnloadUnusedFreesWhatAnInstalledLoaderGave) {
  int calls = 0;
  kind.setLoader([&calls] { ++calls; });
  // The loaded pointer is a temporary that is gone when this statement ends, leaving the store as
  // the sole holder. The next line can therefore free the resource at once.
  std::weak_ptr<const void> watch = kind.load(kind.path);
  EXPECT_EQ(Resources::UnloadUnused(), 1);
  EXPECT_TRUE(watch.expired());
  // Freeing must also drop the cache entry. If a stale entry remained, this load would not reach
  // the loader and calls would stay at 1.
  EXPECT_TRUE(kind.load(kind.path));
  EXPECT_EQ(calls, 2) << "a freed resource is read again";
}

// The file is added with its extension and requested without it, first from the package by id and
// then by plain path through the kind's own Load.
TEST_P(ResourceKindsTest, APackageServesIt) {
  engine::PackageBuilder b;
  ASSERT_TRUE(b.AddBytes(std::string("Assets/") + kind.file, kind.bytes()));
  auto pkg = engine::Package::OpenBytes(b.Build().value());
  ASSERT_TRUE(pkg) << pkg.error();
  const engine::PackageId id = Resources::AddPackage(std::move(pkg).value(), "kinds");
  Object fromPackage = kind.fromPackage(id, std::string("Assets/") + kind.path);
  EXPECT_TRUE(kind.real(fromPackage));
  // The added package is a source for the kind's own loads by path too.
  Object byPath = kind.load(std::string("Assets/") + kind.path);
  EXPECT_TRUE(kind.real(byPath));
  // Follows the object loaded by path. Both strong pointers are dropped before the unload, since
  // the two loads may or may not have produced the same object.
  std::weak_ptr<const void> watch = byPath;
  fromPackage.reset();
  byPath.reset();
  // At least one, because the count depends on whether the package load and the path load share a
  // cache entry.
  EXPECT_GE(Resources::UnloadUnused(), 1);
  EXPECT_TRUE(watch.expired());
}

// Calls the parameter function once more just to read the name, giving test names that end in
// "Sprite" or "AudioClip" instead of a number.
INSTANTIATE_TEST_SUITE_P(Kinds, ResourceKindsTest,
                         ::testing::Values(&SpriteKind, &MaterialKind, &ControllerKind, &AudioKind),
                         [](const auto& p) { return std::string(p.param().name); });

}  // namespace
}  // namespace enginetest
