// Resources: path checks, the shared cache and UnloadUnused, placeholders
// from a registered factory, and packages as sources.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DataFixture.h"
#include "ScratchDir.h"
#include "engine/data/Template.h"
#include "engine/data/package/Package.h"

namespace enginetest {
namespace {

using engine::Resources;
using engine::ResourceType;
using engine::Result;
using ::testing::HasSubstr;

// A resource type of the tests: the text of "<path>.txt".
struct Blob {
  std::string text;
  bool placeholder = false;
  std::shared_ptr<Blob> held;  // another resource this one keeps alive
};

// The loader picks its behaviour from the start of the file's text: "broken" fails, "hold "
// followed by a path loads that other Blob and keeps it, and anything else becomes the text as it
// stands. Tests can thus steer it just by writing files.
ResourceType<Blob> BlobType() {
  ResourceType<Blob> t;
  t.name = "Blob";
  t.extensions = {".txt"};
  t.load = [](const engine::ResourceLoadContext& c) -> Result<std::shared_ptr<Blob>> {
    std::string s(c.text());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (s.rfind("broken", 0) == 0)
      return Result<std::shared_ptr<Blob>>::Fail(c.file + ": unreadable");
    auto b = std::make_shared<Blob>();
    b->text = s;
    // "hold " is five characters, so "hold GameData/leaf" loads "GameData/leaf". This is a load
    // within a load, and the inner Blob gets a cache entry of its own.
    if (s.rfind("hold ", 0) == 0) b->held = Resources::Load<Blob>(s.substr(5));
    return Result<std::shared_ptr<Blob>>::Ok(b);
  };
  t.placeholder = [](std::string_view path) {
    auto b = std::make_shared<Blob>();
    b->text = std::string(path);
    b->placeholder = true;
    return b;
  };
  return t;
}

class ResourcesTest : public DataTest {
 protected:
  ResourcesTest() { Resources::RegisterType<Blob>(BlobType()); }

  // A folder of its own for files made by the test.
  std::filesystem::path Scratch() {
    // Held by the fixture so that the folder object outlives this call. A second call would
    // destroy the first one, so a test should call this once.
    scratch_ = std::make_unique<ScratchDir>();
    return scratch_->path();
  }
  static void Write(const std::filesystem::path& file, std::string_view text) {
    // An ofstream does not create missing folders. The temporary stream closes at the end of its
    // statement, so the file is complete when this returns.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::unique_ptr<ScratchDir> scratch_;
};

TEST(ResourcePaths, OutsideNamesAreChecked) {
  struct Case {
    // A std::string rather than a char pointer, because one case holds a NUL byte: with its length
    // of 9 given it stays whole, while a C string would end at "Game" and look harmless.
    std::string path;
    bool safe;
  };
  const Case cases[] = {
      {"GameData/Item/Vang", true},
      {"GameData/Sprite/Rong Lua1", true},
      {"../x", false},
      {"GameData/../../etc/passwd", false},
      {"/etc/passwd", false},
      {"a\\b", false},
      {"GameData//Vang", false},
      {"GameData/./Vang", false},
      {"", false},
      {"GameData/", false},
      {std::string("Game\0Data", 9), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
}

TEST(ResourcePlaceholders, ColourIsStablePerNameAndOpaque) {
  const engine::Color a = Resources::PlaceholderColor("GameData/Sprite/RongLua1");
  EXPECT_EQ(a, Resources::PlaceholderColor("GameData/Sprite/RongLua1"));
  EXPECT_EQ(a.a, 1);
  int distinct = 0;
  for (const char* n : {"a", "b", "c", "Vang", "KimCuong"}) {
    engine::Color c = Resources::PlaceholderColor(n);
    for (float ch : {c.r, c.g, c.b}) {
      EXPECT_GE(ch, 0);
      EXPECT_LE(ch, 1);
    }
    // Counts the names whose colour differs from that of a; they are not compared with one
    // another.
    distinct += c == a ? 0 : 1;
  }
  EXPECT_EQ(distinct, 5);
}

TEST_F(ResourcesTest, RefusedPathFailsLikeAMissOneWarning) {
  for (const char* bad : {"../x", "/etc/passwd", "a\\b"}) {
    // Made anew for each path, so that the count below starts from zero.
    LogCapture log;
    EXPECT_EQ(Resources::Load<engine::Template>(bad), nullptr);
    EXPECT_EQ(Resources::TryLoad<Blob>(bad), nullptr);
    auto ph = Resources::Load<Blob>(bad);  // a placeholder type stands in, as for a miss
    ASSERT_TRUE(ph);
    EXPECT_TRUE(ph->placeholder);
    // One line for each of the three loads above. TryLoad logs here too, although it is silent on
    // a plain miss. ReadFile comes after this check, so nothing it logs is counted.
    ASSERT_EQ(log.lines.size(), 3u) << bad;
    for (const auto& l : log.lines) EXPECT_THAT(l, HasSubstr("refused unsafe path"));
    EXPECT_FALSE(Resources::ReadFile(std::string(bad) + ".json"));
  }
  EXPECT_TRUE(Resources::Load<engine::Template>("GameData/Menu/MenuTest"));
}

TEST_F(ResourcesTest, CacheHitReturnsTheSameObject) {
  auto a = Resources::Load<Blob>("GameData/Sprite/Vang");
  auto b = Resources::Load<Blob>("GameData/Sprite/Vang");
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->placeholder);
  EXPECT_EQ(a->text, "gold\n");
  // Compares the pointers, not the texts: both loads must share one object.
  EXPECT_EQ(a, b);
  EXPECT_EQ(Resources::Load<engine::Template>("GameData/Menu/MenuTest"),
            Resources::Load<engine::Template>("GameData/Menu/MenuTest"));
}

TEST_F(ResourcesTest, UnloadUnusedFreesOnlyWhatNothingHolds) {
  auto dir = Scratch();
  Write(dir / "GameData/a.txt", "a");
  Write(dir / "GameData/b.txt", "b");
  Write(dir / "GameData/leaf.txt", "leaf");
  Write(dir / "GameData/outer.txt", "hold GameData/leaf");
  Resources::SetRoot(dir);
  auto& store = Resources::store();

  auto kept = Resources::Load<Blob>("GameData/a");
  // The returned shared_ptr dies at the end of this statement, leaving the cache as the only
  // owner. A weak_ptr watches the object without keeping it alive.
  std::weak_ptr<Blob> dropped = Resources::Load<Blob>("GameData/b");
  std::weak_ptr<Blob> leaf;
  {
    // The inner scope drops this handle before the unload; otherwise outer, and through it leaf,
    // would still be in use.
    auto outer = Resources::Load<Blob>("GameData/outer");
    ASSERT_TRUE(outer->held);
    leaf = outer->held;
  }
  // a, b, outer and leaf: the last was cached as a side effect of loading outer.
  EXPECT_EQ(store.cachedCount(), 4u);
  // The leaf becomes free only once outer is gone, so a single look at the use counts would free
  // just 2. The unload has to go on until nothing more can be released.
  EXPECT_EQ(Resources::UnloadUnused(), 3);  // b, outer, then the leaf outer kept
  EXPECT_TRUE(dropped.expired());
  EXPECT_TRUE(leaf.expired());
  EXPECT_TRUE(store.IsCached<Blob>("GameData/a"));
  EXPECT_EQ(Resources::Load<Blob>("GameData/a"), kept);
  kept.reset();
  EXPECT_EQ(Resources::UnloadUnused(), 1);
  EXPECT_EQ(store.cachedCount(), 0u);
}

TEST_F(ResourcesTest, MissingResourceOfAPlaceholderTypeGetsTheFactorysStandIn) {
  LogCapture log;
  auto ph = Resources::Load<Blob>("GameData/Sprite/KhongCo");
  ASSERT_TRUE(ph);
  EXPECT_TRUE(ph->placeholder);
  EXPECT_EQ(ph->text, "GameData/Sprite/KhongCo");
  EXPECT_EQ(Resources::Load<Blob>("GameData/Sprite/KhongCo"), ph);  // cached, logged once
  EXPECT_EQ(log.lines.size(), 1u);
  // TryLoad lets a caller fall back on its own, silently.
  EXPECT_EQ(Resources::TryLoad<Blob>("GameData/Sprite/Other"), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
  // LoadChecked tells why.
  auto checked = Resources::LoadChecked<Blob>("GameData/Sprite/Other");
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.error(), "no Blob at \"GameData/Sprite/Other\"");
}

TEST_F(ResourcesTest, UnreadableFileIsAnErrorAndCountsAsMissing) {
  auto dir = Scratch();
  Write(dir / "GameData/bad.txt", "broken bytes");
  Resources::SetRoot(dir);
  LogCapture log;
  // Unlike a plain miss, a file that exists but fails to load is logged even by TryLoad, as the
  // null result alone would hide the reason.
  EXPECT_EQ(Resources::TryLoad<Blob>("GameData/bad"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], HasSubstr("GameData/bad.txt: unreadable"));
  auto ph = Resources::Load<Blob>("GameData/bad");
  ASSERT_TRUE(ph);
  EXPECT_TRUE(ph->placeholder);
}

TEST_F(ResourcesTest, UnregisteredTypeIsAnError) {
  struct Unknown {};
  LogCapture log;
  // A type that was never registered has no placeholder factory either, so Load returns null.
  EXPECT_EQ(Resources::Load<Unknown>("GameData/x"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], HasSubstr("no resource type is registered"));
}

TEST_F(ResourcesTest, PackagesServeByPathAndByBareName) {
  engine::PackageBuilder b;
  auto bytes = [](std::string_view s) { return engine::PackageBytes(s.begin(), s.end()); };
  ASSERT_TRUE(b.AddBytes("Assets/Dragon/RongLua1.txt", bytes("dragon")));
  // Shares the start of its name with the file above. A bare-name lookup that matched by prefix,
  // or cut the name at the first dot, could pick this one.
  ASSERT_TRUE(b.AddBytes("Assets/Dragon/RongLua1.meta.txt", bytes("not this one")));
  ASSERT_TRUE(
      b.AddBytes("GameData/Menu/FromPackage.json", bytes(R"({"children": [{"name": "x"}]})")));
  ASSERT_TRUE(b.AddBytes("GameData/Sprite/Late.txt", bytes("late")));
  auto built = b.Build();
  ASSERT_TRUE(built) << built.error();
  auto pkg = engine::Package::OpenBytes(built.value());
  ASSERT_TRUE(pkg) << pkg.error();

  // A placeholder made before the package arrives gives way to the real thing.
  auto before = Resources::Load<Blob>("GameData/Sprite/Late");
  ASSERT_TRUE(before->placeholder);

  engine::PackageId id = Resources::AddPackage(std::move(pkg).value(), "alldragon");
  auto menu = Resources::Load<engine::Template>("GameData/Menu/FromPackage");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->file(), "GameData/Menu/FromPackage.json");
  EXPECT_NE(menu->root()->Find("x"), nullptr);
  auto late = Resources::Load<Blob>("GameData/Sprite/Late");
  EXPECT_FALSE(late->placeholder);
  EXPECT_EQ(late->text, "late");

  // The bare name leaves out both folder and extension: "Assets/Dragon/RongLua1.txt" answers to
  // "RongLua1".
  auto dragon = Resources::LoadFromPackage<Blob>(id, "RongLua1");
  ASSERT_TRUE(dragon);
  EXPECT_EQ(dragon->text, "dragon");
  auto byPath = Resources::LoadFromPackage<Blob>(id, "Assets/Dragon/RongLua1");
  ASSERT_TRUE(byPath);
  EXPECT_EQ(byPath->text, "dragon");
  EXPECT_EQ(Resources::LoadFromPackage<Blob>(id, "RongLua2"), nullptr);
  // The folder's files are not in the package.
  EXPECT_EQ(Resources::LoadFromPackage<Blob>(id, "Vang"), nullptr);
  ASSERT_NE(Resources::store().FindPackage(id), nullptr);
  EXPECT_EQ(Resources::store().FindPackage(id)->Names().size(), 4u);
}

}  // namespace
}  // namespace enginetest
