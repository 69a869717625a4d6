// The game-wide loaders: dragon pictures from the dragon package with their
// fallback chain, the template rules of dragon models, base kinds, and the
// default picture.

#include <gtest/gtest.h>

#include <ostream>

#include "ShellFixture.h"
#include "engine/data/Template.h"
#include "game/net/DownLoadAssetBundle.h"
#include "tests/CaseName.h"

namespace game::shelltest {
namespace {

// Names are appended straight after this prefix, so the closing slash has to stay: "RongRua2"
// becomes the entry "Assets/ChuaSuDung/Dragon/RongRua2.png".
constexpr const char* kDragon = "Assets/ChuaSuDung/Dragon/";

// The smallest model text these tests need: a root with nothing but a name. The name goes in
// unescaped, so it must hold no quotes or backslashes.
std::string Template(const std::string& rootName) {
  return R"({"name": ")" + rootName + R"("})";
}

class ResourceLoadersTest : public ShellTest {
 protected:
  // Delegating means ScratchDir is called once and its one path reaches both ShellTest, which is
  // built first, and the member the tests use later.
  ResourceLoadersTest() : ResourceLoadersTest(ScratchDir("loaders")) {}
  explicit ResourceLoadersTest(fs::path root) : ShellTest(root), root(root) {
    // The picture sizes differ from each other and from the package pictures, which start at 100
    // by 50. Model roots are named after their source, "Folder..." here and "Package..." in the
    // package, so a test can tell from the root name where a template came from.
    WriteFile(root / "GameData/Sprite/Default.png", PngHeader(40, 40));
    WriteFile(root / "GameData/Sprite/Vang.png", PngHeader(20, 20));
    WriteFile(root / "GameData/DragonChuaBuild/RongLua1.json", Bytes(Template("FolderRongLua1")));
    WriteFile(root / "GameData/DragonChuaBuild/RongDat1.json", Bytes(Template("FolderRongDat1")));
    WriteFile(root / "GameData/DragonChuaBuild/RongX.json", Bytes(Template("FolderRongX")));
    WriteFile(root / "GameData/Rong/RongLua.json", Bytes(Template("RongLua")));
    WriteFile(root / "GameData/Rong/RongLuaMatXanh2.json", Bytes(Template("RongLuaMatXanh2")));
  }
  ~ResourceLoadersTest() override {
    // The error_code overload reports a failed removal through ec instead of throwing, which
    // inside a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The dragon package with pictures of these names and the two model entries.
  void LoadDragonPackage(std::initializer_list<const char*> pictures) {
    engine::PackageBuilder b;
    // Widths count up in list order, so each picture has its own: the first is 100 by 50, the
    // second 101 by 50. The sprite test below relies on 100 for its single picture.
    int w = 100;
    for (const char* p : pictures)
      ASSERT_TRUE(b.AddBytes(std::string(kDragon) + p + ".png", PngHeader(w++, 50)));
    // Both values differ from what a dragon sprite is expected to have (pivot 0.5, 0.5 and 100
    // pixels per unit), so a loader that read this entry would be noticed.
    ASSERT_TRUE(b.AddBytes(std::string(kDragon) + "RongRua2.sprite.json",
                           Bytes(R"({"pivot": [0.5, 0], "pixelsPerUnit": 50})")));
    ASSERT_TRUE(
        b.AddBytes(std::string(kDragon) + "RongLua1.json", Bytes(Template("PackageRongLua1"))));
    // An animator's data where a model would be: not a template.
    ASSERT_TRUE(b.AddBytes(std::string(kDragon) + "RongDat1.json",
                           Bytes(R"({"states": [{"name": "Idle", "length": 1}]})")));
    // ASSERT_TRUE returns from the function it stands in, which is why this helper is void. A
    // failure here ends the helper and marks the test as failed.
    auto pkg = engine::Package::OpenBytes(b.Build().value());
    ASSERT_TRUE(pkg) << pkg.error();
    const engine::PackageId id = engine::Resources::AddPackage(std::move(pkg).value(), "alldragon");
    DownLoadAssetBundle::SetBundleDragon({id, "alldragon"});
  }

  fs::path root;
};

TEST(DragonTextureNames, FollowTheFallbackOrder) {
  using V = std::vector<std::string>;
  // From 30 stars on, a name ending in 2 is looked up as stage 3; 29 is the last count that leaves
  // it alone. Each list closes with the resulting name plus "1", here "RongRua3" and then
  // "RongRua31".
  EXPECT_EQ(Inventory::DragonTextureNames("RongRua2", 30), (V{"RongRua3", "RongRua31"}));
  EXPECT_EQ(Inventory::DragonTextureNames("RongRua2", 29), (V{"RongRua2", "RongRua21"}));
  EXPECT_EQ(Inventory::DragonTextureNames("RongRua2"), (V{"RongRua2", "RongRua21"}));
  // Enough stars do not change this name, because it ends in 1 and not in 2.
  EXPECT_EQ(Inventory::DragonTextureNames("RongRua21", 40), (V{"RongRua21", "RongRua211"}));
  // Both occurrences of "GiapThin" are cut out for the second name, which leaves "RongLua2". The
  // last name is built from the uncut one.
  EXPECT_EQ(Inventory::DragonTextureNames("RongGiapThinLuaGiapThin2"),
            (V{"RongGiapThinLuaGiapThin2", "RongLua2", "RongGiapThinLuaGiapThin21"}));
  EXPECT_EQ(Inventory::DragonTextureNames("RongValentineGiapThin1"),
            (V{"RongValentineGiapThin1", "RongValentine1", "RongValentineGiapThin11"}))
      << "GiapThin is tried before Valentine, never both";
  EXPECT_EQ(Inventory::DragonTextureNames("RongCayValentine3"),
            (V{"RongCayValentine3", "RongCay3", "RongCayValentine31"}));
}

struct ChainCase {
  const char* name;
  const char* kind;
  // The rows without a star count use -1, which stays below the threshold of 30 and so keeps the
  // name as it is.
  short sao;
  const char* found;  // texture name, or "Default"
};

// GoogleTest finds this by argument type, so it must stay in the namespace of ChainCase. A failing
// row then prints as, for example, "RongRua2 sao 30".
void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.kind << " sao " << c.sao;
}

class DragonPictures : public ResourceLoadersTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(DragonPictures, FallBackInOrder) {
  // The set is chosen so that each step of the chain is the first to succeed for some row.
  // RongRua2 and RongRua3 are both present, so the star rows depend on the choice of name and not
  // on a missing picture.
  LoadDragonPackage(
      {"RongRua2", "RongRua3", "RongLua2", "RongBangGiapThin21", "RongCay3", "RongDat51"});
  const ChainCase& c = GetParam();
  engine::SpritePtr s = Inventory::LoadSpriteRong(c.kind, c.sao);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name(), c.found);
}

// For "RongBangGiapThin2" neither that name nor "RongBang2" is in the package, so the third name,
// "RongBangGiapThin21", is found. Vang.png does exist in the sprite folder, so "Default" for
// "../Sprite/Vang" shows that a name cannot climb out of the dragon folder.
INSTANTIATE_TEST_SUITE_P(
    Table, DragonPictures,
    testing::Values(ChainCase{"Rua30Stars", "RongRua2", 30, "RongRua3"},
                    ChainCase{"Rua29Stars", "RongRua2", 29, "RongRua2"},
                    ChainCase{"RuaNoStars", "RongRua2", -1, "RongRua2"},
                    ChainCase{"LuaGiapThin", "RongLuaGiapThin2", -1, "RongLua2"},
                    ChainCase{"BangGiapThin", "RongBangGiapThin2", -1, "RongBangGiapThin21"},
                    ChainCase{"CayValentine", "RongCayValentine3", -1, "RongCay3"},
                    ChainCase{"Dat5", "RongDat5", -1, "RongDat51"},
                    ChainCase{"UnknownKind", "RongSam9", -1, "Default"},
                    ChainCase{"PathOutsideTheAssets", "../Sprite/Vang", -1, "Default"},
                    ChainCase{"EmptyName", "", -1, "Default"}),
    ::testsupport::CaseName{});

TEST_F(ResourceLoadersTest, ADragonPictureIsANewSpriteOverTheWholeTexture) {
  LoadDragonPackage({"RongRua2"});
  engine::SpritePtr a = Inventory::LoadSpriteRong("RongRua2");
  engine::SpritePtr b = Inventory::LoadSpriteRong("RongRua2");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b) << "a new picture at every call";
  // Two sprites share one texture, so a repeated call costs a small object and not another copy of
  // the picture.
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_EQ(a->size(), engine::Vec2(100, 50));
  EXPECT_EQ(a->pivot(), engine::Vec2(0.5f, 0.5f)) << "the package's sprite data is not used";
  // The package entry says 50; 100 shows that it was passed over here as well.
  EXPECT_EQ(a->pixelsPerUnit(), 100);
  EXPECT_FALSE(a->isPlaceholder());
}

TEST_F(ResourceLoadersTest, WithoutThePackageOrTheDefaultPicture) {
  // Capturing starts before the first load, so that the message about the missing package is among
  // the recorded lines.
  CaptureLog();
  engine::SpritePtr s = Inventory::LoadSpriteRong("RongRua2");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name(), "Default");
  EXPECT_TRUE(Logged("dragon package is not loaded"));

  fs::remove(root / "GameData/Sprite/Default.png");
  // s still holds the default sprite. It is let go before the unloading, so that the next load has
  // to go to the disk, where the file is now gone.
  s.reset();
  engine::Resources::UnloadUnused();  // forget what was read
  EXPECT_EQ(Inventory::LoadSpriteRong("RongRua2"), nullptr);
  EXPECT_TRUE(Logged("Sprite mặc định không tồn tại ở đường dẫn GameData/Sprite/Default"));
  EXPECT_EQ(Inventory::LoadSprite("KhongCo"), nullptr);
}

TEST_F(ResourceLoadersTest, PicturesByNameFallBackToTheDefault) {
  EXPECT_EQ(Inventory::LoadSprite("Vang")->name(), "Vang");
  EXPECT_EQ(Inventory::LoadSprite("KhongCo")->name(), "Default");
  // Joined to the sprite folder, this path would lead back to Vang.png, which exists. Getting the
  // default picture shows that the name is refused and not merely missing.
  EXPECT_EQ(Inventory::LoadSprite("../Sprite/Vang")->name(), "Default");
  EXPECT_FALSE(Inventory::LoadSprite("KhongCo")->isPlaceholder());
}

TEST_F(ResourceLoadersTest, DragonModelsComeFromThePackageOnlyWhenItHoldsATemplate) {
  // A missing template and a template without a root both read as "none", so the checks below need
  // no null tests of their own.
  auto rootName = [](const char* kind) {
    auto t = Inventory::GetObjRong(kind);
    return t && t->root() ? t->root()->name() : std::string("none");
  };
  EXPECT_EQ(rootName("RongLua1"), "FolderRongLua1") << "no package yet: the store";
  // This adds RongLua1.png beside the RongLua1.json entry, so the model lookup also has to cope
  // with a picture of the same name.
  LoadDragonPackage({"RongLua1"});
  EXPECT_EQ(rootName("RongLua1"), "PackageRongLua1");
  EXPECT_EQ(rootName("RongDat1"), "FolderRongDat1")
      << "a package entry of another kind is passed over";
  EXPECT_EQ(rootName("RongX"), "FolderRongX");
  EXPECT_EQ(rootName("RongY"), "none");
  // RongX.json exists and was found one line earlier, so "none" here comes from the path in the
  // name.
  EXPECT_EQ(rootName("../DragonChuaBuild/RongX"), "none");
}

TEST_F(ResourceLoadersTest, BaseKinds) {
  struct Case {
    const char* kind;
    const char* base;
  };
  // "RongDatRongLua1" holds two bases and RongDat wins. "RongLuaMatXanh" anywhere in the name
  // rules out RongLua, even when a plain "RongLua" stands before it, but leaves other bases open:
  // "RongLuaMatXanhRongSam" still gives RongSam. A name without a known base gives an empty text.
  const Case cases[] = {
      {"RongDat3", "RongDat"},
      {"RongCayBang2", "RongCay"},
      {"RongSam1", "RongSam"},
      {"RongLua4", "RongLua"},
      {"RongLuaMatXanh2", ""},
      {"RongBang1", "RongBang"},
      {"RongDatRongLua1", "RongDat"},
      {"RongLuaMatXanhRongSam", "RongSam"},
      {"RongVang3", ""},
      {"RongLuaRongLuaMatXanh", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Inventory::BaseKindOf(c.kind), c.base) << c.kind;

  Inventory inv;
  auto name = [&](const char* kind) {
    auto t = inv.ObjectRong(kind);
    return t && t->root() ? t->root()->name() : std::string("none");
  };
  // The fixture writes no RongLua4.json, so this template comes from the base kind's file,
  // RongLua.json. The next kind has an empty base and is found under its full name.
  EXPECT_EQ(name("RongLua4"), "RongLua");
  EXPECT_EQ(name("RongLuaMatXanh2"), "RongLuaMatXanh2") << "its own template";
}

}  // namespace
}  // namespace game::shelltest
