// Sprites from files and placeholders, checked asset paths, materials shared
// and per renderer, and what the draw pass takes from them.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "tests/CaseName.h"
#include "tests/LogCapture.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::Graphics;
using engine::Material;
using engine::Sprites;

// A PNG header is all the NullRenderer reads.
void WritePngHeader(const fs::path& p, int w, int h) {
  // The eight signature bytes, then the IHDR chunk's length and type, then width and height as
  // four bytes each, high byte first: 300 becomes 0, 0, 1, 44. Nothing of the chunk after the
  // height is written, so this is not a picture a real decoder would accept.
  const unsigned char head[24] = {0x89,
                                  'P',
                                  'N',
                                  'G',
                                  '\r',
                                  '\n',
                                  0x1a,
                                  '\n',
                                  0,
                                  0,
                                  0,
                                  13,
                                  'I',
                                  'H',
                                  'D',
                                  'R',
                                  static_cast<unsigned char>(w >> 24),
                                  static_cast<unsigned char>(w >> 16),
                                  static_cast<unsigned char>(w >> 8),
                                  static_cast<unsigned char>(w),
                                  static_cast<unsigned char>(h >> 24),
                                  static_cast<unsigned char>(h >> 16),
                                  static_cast<unsigned char>(h >> 8),
                                  static_cast<unsigned char>(h)};
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(head), sizeof head);
}

void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

class Assets : public RenderTest {
 protected:
  Assets() {
    // One folder serves the whole process, so each test clears what the one before may have left.
    root = fs::temp_directory_path() / ("velmora-render-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Graphics::SetAssetsRoot(root.string());
  }
  ~Assets() override {
    // The assets root is global, so it is put back for the tests that follow.
    Graphics::SetAssetsRoot("assets");
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(Assets, SpriteFromFileWithSpriteDataIsSharedWhileInUse) {
  WritePngHeader(root / "GameData/Sprite/Rong.png", 300, 200);
  WriteText(root / "GameData/Sprite/Rong.sprite.json",
            R"({"pivot": [0.5, 0], "pixelsPerUnit": 50})");
  auto s = Sprites::Load("GameData/Sprite/Rong");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->isPlaceholder());
  EXPECT_EQ(s->name(), "Rong");
  EXPECT_EQ(s->size().x, 300);
  EXPECT_NEAR(s->bounds().min().y, 0, 1e-5);  // pivot at the bottom edge
  EXPECT_NEAR(s->bounds().max().y, 4, 1e-5);  // 200 px at 50 px per unit
  // 300 px at 50 px per unit.
  EXPECT_NEAR(s->bounds().size().x, 6, 1e-5);
  // With or without the extension it is the same sprite, and s keeps it alive for the comparison.
  EXPECT_EQ(Sprites::Load("GameData/Sprite/Rong.png"), s);
}

TEST_F(Assets, SpriteDataGivesTheFixedBorderOfAStretchedPicture) {
  WritePngHeader(root / "GameData/Sprite/Khung.png", 90, 60);
  WriteText(root / "GameData/Sprite/Khung.sprite.json", R"({"border": [30, 10, 20, 25]})");
  auto s = Sprites::Load("GameData/Sprite/Khung");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->border(), (engine::Sprite::Border{30, 10, 20, 25}));
  // The same edges cannot be set wider than the picture, nor negative.
  EXPECT_FALSE(s->SetBorder({50, 0, 50, 0}));
  EXPECT_FALSE(s->SetBorder({0, -1, 0, 0}));
  // A refused border leaves the old one in force; 50 and 50 together exceed the width of 90.
  EXPECT_EQ(s->border(), (engine::Sprite::Border{30, 10, 20, 25}));
  WritePngHeader(root / "GameData/Sprite/Tron.png", 90, 60);  // no sprite data: no border
  auto plain = Sprites::Load("GameData/Sprite/Tron");
  ASSERT_TRUE(plain && !plain->isPlaceholder());
  EXPECT_FALSE(plain->border().any());
}

TEST_F(Assets, MissingOrRefusedSpriteGetsAPlaceholderNamedByThePath) {
  struct Case {
    const char* path;
    const char* label;
  };
  // Besides a missing file, these are paths that climb out of the root, are absolute, hold a
  // backslash, or have an empty or "." segment. The label is what follows the last forward slash,
  // so a\b stays whole.
  for (Case c : {Case{"GameData/Sprite/KhongCo", "KhongCo"}, Case{"../../etc/passwd", "passwd"},
                 Case{"/etc/passwd", "passwd"}, Case{"a\\b", "a\\b"}, Case{"GameData//x", "x"}, Case{"GameData/./x", "x"}}) {
    SCOPED_TRACE(c.path);
    auto s = Sprites::Load(c.path);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_EQ(s->name(), c.label);
    EXPECT_EQ(s->size().x, 100);
    // TryLoad is the way to learn that there is no picture, as Load hides it behind a placeholder.
    EXPECT_EQ(Sprites::TryLoad(c.path), nullptr);
  }
}

TEST_F(Assets, PlaceholderDrawsItsTileAndNoText) {
  auto* sr = Sprite(1);
  sr->sprite = Sprites::Load("GameData/Sprite/Thieu");
  h.Step();
  const auto& cmds = pass->lastFrame().commands();
  // A caption would add a third command.
  ASSERT_EQ(cmds.size(), 2u);  // background, the tile
  EXPECT_EQ(cmds[1].kind, engine::DrawCommand::Kind::Triangles);
  EXPECT_EQ(cmds[1].texture, sr->sprite->texture());
}

TEST_F(Assets, SpriteFieldReadsAndWritesThePath) {
  auto* sr = Sprite(1);
  const engine::TypeInfo* t = h.registry().Find("SpriteRenderer");
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->SetField(*sr, "sprite", engine::Value("GameData/Sprite/Icon")));
  engine::Value v;
  ASSERT_TRUE(t->GetField(*sr, "sprite", v));
  // The field's value is the path, and it reads back although no such file was written.
  EXPECT_EQ(*v.AsString(), "GameData/Sprite/Icon");
  EXPECT_FALSE(t->SetField(*sr, "sprite", engine::Value(3)));
}

TEST_F(Assets, RendererMaterialIsItsOwnCopySharedMaterialIsShared) {
  // The shader file maps each effect to the property that drives it; the spelling must match the
  // floats in the material and in the calls below.
  WriteText(root / "Shaders/Game/Hue.json", R"({"hue": "_HueFLoat", "flash": "_IsDamaged"})");
  WriteText(
      root / "Materials/Nui.json",
      R"({"shader": "Game/Hue", "floats": {"_HueFLoat": 0, "_IsDamaged": 0}, "colors": {"_Color": [1, 1, 1, 1]}})");
  auto shared = Material::Load("Materials/Nui");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->shader()->name(), "Game/Hue");
  auto* a = Sprite(1);
  auto* b = Sprite(2);
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  a->color = b->color = engine::Color::white();

  // The first material() call makes a's private copy, and later calls return that same one. It has
  // to come before the shared tint below, because a copy made afterwards would start with green at
  // 0.5.
  a->material()->SetFloat("_HueFLoat", 170);  // a's copy only
  EXPECT_EQ(a->material(), a->material());
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_HueFLoat"), 0);
  b->sharedMaterial()->SetColor(engine::Color{1, 0.5f, 1, 1});  // every user of the shared one
  EXPECT_FLOAT_EQ(shared->color().g, 0.5f);
  EXPECT_FLOAT_EQ(a->material()->color().g, 1);

  h.Step();
  const auto& cmds = pass->lastFrame().commands();
  ASSERT_EQ(cmds.size(), 3u);
  // Command 0 is the background, 1 is a and 2 is b.
  EXPECT_FLOAT_EQ(cmds[1].hue, 170);
  EXPECT_FLOAT_EQ(cmds[2].hue, 0);
  EXPECT_FLOAT_EQ(cmds[2].vertices[0].color.g, 0.5f);  // the shared tint
  EXPECT_FLOAT_EQ(cmds[1].vertices[0].color.g, 1);
  a->material()->SetFloat("_IsDamaged", 1);  // the damage look reddens
  // The commands belong to one frame, so a change to a material shows only after another step.
  h.Step();
  const engine::Color c = pass->lastFrame().commands()[1].vertices[0].color;
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0.35f);

  // Unlike sprites, shaders and materials have no placeholder: a missing name, or JSON that is no
  // object, gives null.
  EXPECT_EQ(engine::Shader::Find("Shader Graphs/NoSuch"), nullptr);
  EXPECT_EQ(Material::Load("Materials/NoSuch"), nullptr);
  EXPECT_EQ(Material::Parse("[1]", "m"), nullptr);
}

// A data file that is not JSON leaves the loaded thing at its fallback and is
// refused in one warning naming the data and the place reading stopped.
struct BrokenData {
  const char* name;
  const char* file;  // under the assets root
  const char* text;
  const char* warning;
  // Loads what the file belongs to; true when the outcome is the fallback.
  bool (*loadGivesFallback)();
};

class BrokenDataFiles : public Assets, public ::testing::WithParamInterface<BrokenData> {};

TEST_P(BrokenDataFiles, AreRefusedWithThePlace) {
  const BrokenData& c = GetParam();
  // A 40 by 20 picture is there in every case, so a sprite case can fall back only because of its
  // data file.
  WritePngHeader(root / "GameData/Sprite/Hong.png", 40, 20);
  WriteText(root / c.file, c.text);
  testsupport::LogCapture log;
  EXPECT_TRUE(c.loadGivesFallback());
  // front() on an empty list is undefined, so the test must stop here rather than go on.
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines.front().find(c.warning), std::string::npos) << log.lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenDataFiles,
    ::testing::Values(
        BrokenData{"SpriteData", "GameData/Sprite/Hong.sprite.json",
                   "{\"pivot\": [0, 0],\n \"pixelsPerUnit\": 50,}",
                   "sprite \"GameData/Sprite/Hong\": sprite data: parse error at line 2, column 22",
                   [] {
                     auto s = Sprites::Load("GameData/Sprite/Hong");
                     // The pivot stays at the centre although [0, 0] came before the error, so
                     // nothing of a broken file is applied. The width is 40 px at the fallback of
                     // 100 px per unit: 0.4.
                     return s && !s->isPlaceholder() && s->pivot().x == 0.5f &&
                            s->pivot().y == 0.5f && s->bounds().size().x == 0.4f;
                   }},
        BrokenData{"BorderWiderThanThePicture", "GameData/Sprite/Hong.sprite.json",
                   R"({"border": [25, 0, 25, 0]})",
                   "sprite \"GameData/Sprite/Hong\": border wider than the picture or negative",
                   [] {
                     auto s = Sprites::Load("GameData/Sprite/Hong");
                     // 25 and 25 exceed the width of 40; only the border is dropped and the
                     // picture stays.
                     return s && !s->isPlaceholder() && !s->border().any();
                   }},
        BrokenData{"BorderOfTwoNumbers", "GameData/Sprite/Hong.sprite.json",
                   R"({"border": [4, 4]})",
                   "sprite \"GameData/Sprite/Hong\": border is not [left, bottom, right, top]",
                   [] {
                     auto s = Sprites::Load("GameData/Sprite/Hong");
                     return s && !s->isPlaceholder() && !s->border().any();
                   }},
        BrokenData{"Material", "Materials/Hong.json", "{\"floats\": {\"_Hue\": 1}\n",
                   "material \"Materials/Hong\": parse error at line 2, column 1",
                   [] { return Material::Load("Materials/Hong") == nullptr; }},
        BrokenData{"Shader", "Shaders/Game/Hong.json", "{\"hue\": _Hue}",
                   "shader \"Game/Hong\": parse error at line 1, column 9",
                   [] { return engine::Shader::Find("Game/Hong") == nullptr; }}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace enginetest
