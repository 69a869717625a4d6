// Pictures and animator data through Resources: from the folder and from
// packages by bare name, sprite data from the same source, placeholders for
// misses, and the sprites' own loads going through the same cache.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../ScratchDir.h"
#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::Resources;
using engine::Sprite;
using engine::Sprites;

// A PNG header is all the null renderer reads.
engine::PackageBytes PngHeader(int w, int h) {
  // Takes one byte of v, starting at the given bit. PNG stores its sizes with the highest byte
  // first, so a width of 40 becomes 0, 0, 0, 40.
  auto b = [](int v, int shift) { return static_cast<std::uint8_t>(v >> shift); };
  return {0x89,     'P',      'N',     'G',     '\r',     '\n',     0x1a,    '\n',
          0,        0,        0,       13,      'I',      'H',      'D',     'R',
          b(w, 24), b(w, 16), b(w, 8), b(w, 0), b(h, 24), b(h, 16), b(h, 8), b(h, 0)};
}

engine::PackageBytes Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

class RenderResourcesTest : public ::testing::Test {
 protected:
  // The picture is written through a temporary stream, which is closed at the end of the
  // statement. The bytes are therefore on disk before a test asks for the sprite.
  RenderResourcesTest() {
    fs::create_directories(root / "GameData/Sprite");
    auto png = PngHeader(40, 20);
    std::ofstream(root / "GameData/Sprite/Vang.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    Resources::SetRoot(root);
    engine::InstallRenderResources();
  }
  // The sprite loader is global, so it is removed here to keep it from outliving this fixture. The
  // destructor body runs before the members go, so the scratch folder still exists at this point.
  ~RenderResourcesTest() override { Sprites::SetLoader(nullptr); }

  ScratchDir scratch;
  // Refers to the path inside scratch, so scratch must be declared first and live as long.
  const fs::path& root = scratch.path();
  engine::testing::Harness h;
};

TEST_F(RenderResourcesTest, SpritesFromTheFolderShareOneCache) {
  engine::SpritePtr a = Sprites::Load("GameData/Sprite/Vang");
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->isPlaceholder());
  EXPECT_EQ(a->size(), engine::Vec2(40, 20));
  // Compares pointers: loading through Sprites and through Resources must give the same cached
  // object, not two equal ones.
  EXPECT_EQ(Resources::Load<Sprite>("GameData/Sprite/Vang"), a);
  EXPECT_EQ(Resources::UnloadUnused(), 0);  // a still holds it
  // Drops the last outside holder. The cache's own reference does not count as use, so the next
  // UnloadUnused frees one resource.
  a.reset();
  EXPECT_EQ(Resources::UnloadUnused(), 1);
}

// Load returns a usable placeholder named after the last part of the path, so callers need no null
// check. TryLoad returns null for the same miss, for callers that must tell the difference.
TEST_F(RenderResourcesTest, MissingOrRefusedPicturesGetPlaceholders) {
  engine::SpritePtr p = Resources::Load<Sprite>("GameData/Sprite/KhongCo");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->isPlaceholder());
  EXPECT_EQ(p->name(), "KhongCo");
  EXPECT_TRUE(Sprites::Load("GameData/Sprite/Other")->isPlaceholder());
  // A path that climbs out of the root is treated like a missing picture.
  EXPECT_TRUE(Sprites::Load("../etc/passwd")->isPlaceholder());
  EXPECT_EQ(Sprites::TryLoad("GameData/Sprite/Other"), nullptr);
}

TEST_F(RenderResourcesTest, PackagesServePicturesWithTheirDataAndAnimators) {
  engine::PackageBuilder b;
  ASSERT_TRUE(b.AddBytes("Assets/Dragon/RongLua1.png", PngHeader(64, 32)));
  // Belongs to the picture of the same base name. The pivot checked below comes from here, which
  // shows that the loader looked for the data in the package too.
  ASSERT_TRUE(b.AddBytes("Assets/Dragon/RongLua1.sprite.json", Bytes(R"({"pivot": [0.5, 0]})")));
  ASSERT_TRUE(b.AddBytes("Khung.json",
                         Bytes(R"({"states": [{"name": "Spin", "length": 1, "loop": true}]})")));
  auto pkg = engine::Package::OpenBytes(b.Build().value());
  ASSERT_TRUE(pkg) << pkg.error();
  engine::PackageId id = Resources::AddPackage(std::move(pkg).value(), "alldragon");

  // The bare name is enough, without the folder or extension under which the picture was added.
  engine::SpritePtr dragon = Resources::LoadFromPackage<Sprite>(id, "RongLua1");
  ASSERT_TRUE(dragon);
  EXPECT_FALSE(dragon->isPlaceholder());
  EXPECT_EQ(dragon->size(), engine::Vec2(64, 32));
  EXPECT_EQ(dragon->pivot(), engine::Vec2(0.5f, 0));
  // A miss in a package gives null, unlike Sprites::Load, which would give a placeholder.
  EXPECT_EQ(Resources::LoadFromPackage<Sprite>(id, "RongLua9"), nullptr);

  auto frame = Resources::LoadFromPackage<const engine::AnimatorController>(id, "Khung");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->FindState("Spin"), 0);
  // The package is a source for loads by path too.
  EXPECT_FALSE(Sprites::Load("Assets/Dragon/RongLua1")->isPlaceholder());
}

}  // namespace
}  // namespace enginetest
