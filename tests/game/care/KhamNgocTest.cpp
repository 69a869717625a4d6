// The gem list of the inlay screen as its answers fill it, and the whole
// screen from the island dragon's gem answer.

#include "game/care/KhamNgoc.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Register.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/data/Template.h"
#include "game/Register.h"
#include "game/shell/Inventory.h"

namespace game {
namespace {

using engine::SceneObject;

// A hand-built menu with just the parts AddTuiNgoc works on: a list, and a row template whose
// first child is the picture, with the count text as that picture's first child. CountOf walks the
// same child path, so the nesting built here and the one read there must change together.
class GemList : public ::testing::Test {
 protected:
  GemList() {
    h.Register(engine::RegisterRender);
    h.Register(engine::RegisterUi);
    h.Register(game::Register);
    // One gem picture in a scratch assets folder.
    std::filesystem::create_directories(root / "GameData/Sprite");
    // A folder left by an earlier run with the same process id may still hold the picture; without
    // overwrite_existing the copy would throw.
    std::filesystem::copy_file(
        std::filesystem::path(VELMORA_SOURCE_DIR) / "assets/GameData/EngineDemo/Sprite/Shadow.png",
        root / "GameData/Sprite/ngocdo-3.png", std::filesystem::copy_options::overwrite_existing);
    engine::Resources::SetRoot(root);
    engine::InstallRenderResources();
    SceneObject* menu = SceneObject::Create("MenuKhamNgoc");
    screen = menu->AddComponent<KhamNgoc>();
    list = engine::CreateUiObject("contentNgoc", menu);
    SceneObject* slot = engine::CreateUiObject("SlotNgoc", menu);
    // The template starts hidden, so the check that a new row is active proves that the screen
    // turns its copy on.
    slot->SetActive(false);
    SceneObject* picture = engine::CreateUiObject("img", slot);
    picture->AddComponent<engine::Image>();
    engine::CreateUiObject("count", picture)->AddComponent<engine::Text>();
    screen->contentNgoc = list;
    screen->SlotNgoc = slot;
  }

  // A missing row gives "(none)", so a wrong list shows up as a readable mismatch.
  std::string CountOf(const char* gem) {
    SceneObject* row = list->FindChild(gem);
    return row != nullptr ? row->Child(0)->Child(0)->GetComponent<engine::Text>()->text : "(none)";
  }

  ~GemList() override { std::filesystem::remove_all(root); }

  // The process id keeps test processes running side by side from deleting each other's folder:
  // process 4242 uses "velmora-gems-4242". Declared ahead of the other members, the path is ready
  // when the constructor body copies into it.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("velmora-gems-" + std::to_string(::getpid()));
  engine::testing::Harness h;
  KhamNgoc* screen = nullptr;
  SceneObject* list = nullptr;
};

// The number passed in is a change and not a total: 2 then 3 shows "5", and -1 on a count of 1
// empties the row.
TEST_F(GemList, NewRowsThenCountsRaisedAndEmptiedRowsRemoved) {
  screen->AddTuiNgoc("ngocdo-3", 2);
  screen->AddTuiNgoc("ngocvang-1", 1);
  ASSERT_EQ(list->ChildCount(), 2);
  SceneObject* red = list->FindChild("ngocdo-3");
  ASSERT_NE(red, nullptr);
  EXPECT_TRUE(red->activeSelf());
  EXPECT_EQ(CountOf("ngocdo-3"), "2");
  auto* picture = red->Child(0)->GetComponent<engine::Image>();
  ASSERT_TRUE(picture->sprite);
  EXPECT_EQ(picture->sprite, Inventory::LoadSprite("ngocdo-3"));
  const engine::Vec2 native = picture->sprite->size();
  // The size checks below compare the rect with the sprite's own size, so they alone would not
  // tell whether the picture file was really loaded.
  EXPECT_FALSE(picture->sprite->isPlaceholder());
  EXPECT_EQ(red->Child(0)->GetComponent<engine::RectTransform>()->size().x, native.x);
  EXPECT_EQ(red->Child(0)->GetComponent<engine::RectTransform>()->size().y, native.y);

  screen->AddTuiNgoc("ngocdo-3", 3);
  EXPECT_EQ(CountOf("ngocdo-3"), "5");
  EXPECT_EQ(list->ChildCount(), 2);  // one row per gem name

  screen->AddTuiNgoc("ngocvang-1", -1);   // inlaid: the last one leaves the list
  EXPECT_EQ(CountOf("ngocvang-1"), "0");  // written before the row goes
  // The emptied row can still be found until a frame has passed, so its absence is checked after
  // the step.
  h.Step();
  EXPECT_EQ(list->FindChild("ngocvang-1"), nullptr);
  EXPECT_EQ(list->ChildCount(), 1);
}

TEST_F(GemList, UnreadableCountCountsAsZero) {
  screen->AddTuiNgoc("ngoclam-2", 4);
  // The shown text is itself the stored count. Once it reads "x" the old 4 is lost, and adding 1
  // gives 0 + 1 = "1", not "5".
  list->FindChild("ngoclam-2")->Child(0)->Child(0)->GetComponent<engine::Text>()->text = "x";
  screen->AddTuiNgoc("ngoclam-2", 1);
  EXPECT_EQ(CountOf("ngoclam-2"), "1");
}

// Sockets with their frame (0), gem picture (1) and lock (2), the bars and
// the bonus texts of the screen.
TEST_F(GemList, GemAnswerFillsSocketsBarsAndTexts) {
  SceneObject* sockets = engine::CreateUiObject("oNgoc", screen->sceneObject());
  for (int k = 0; k < 3; ++k) {
    SceneObject* socket = engine::CreateUiObject("o" + std::to_string(k), sockets);
    for (const char* part : {"khung", "ngoc", "lock"}) {
      SceneObject* o = engine::CreateUiObject(part, socket);
      o->AddComponent<engine::Image>();
      // Only the lock starts visible, so a shown frame or gem and a hidden lock can only come from
      // HienThi.
      o->SetActive(std::string(part) == "lock");
    }
  }
  screen->oNgoc = sockets;
  auto bar = [&](const char* n) { return engine::CreateUiObject(n, screen->sceneObject())->AddComponent<engine::Image>(); };
  screen->maskHp = bar("hp");
  screen->MaskHutHp = bar("hut");
  screen->txtchimang = engine::CreateUiObject("cm", screen->sceneObject())->AddComponent<engine::Text>();
  // In "ngocrong" a gem's name fills the socket, "lock" keeps it locked and "" opens it without a
  // gem. The numbers arrive as strings, and maxdame is 0, a maximum that cannot be divided by.
  auto data = EventJson::Parse(R"({"allngoc":[{"namengoc":"ngocdo-3","soluong":"4"}],
      "ngocrong":{"ngoc1":{"name":"ngocdo-3"},"ngoc2":{"name":"lock"},"ngoc3":{"name":""}},
      "thanhchiso":{"hp":"50","maxhp":"200","dame":"1","maxdame":"0"},
      "chisongoc":{"hp":"10","sucdanh":"3","tilechimang":"12","netranh":"0","hutmau":"25"},"nameobject":"RongDat1"})");
  ASSERT_TRUE(data.ok());
  screen->HienThi(*data);

  EXPECT_EQ(CountOf("ngocdo-3"), "4");
  SceneObject* first = sockets->Child(0);
  EXPECT_TRUE(first->Child(0)->activeSelf());
  EXPECT_TRUE(first->Child(1)->activeSelf());
  // The picture object was created as "ngoc"; filling the socket renames it after its gem.
  EXPECT_EQ(first->Child(1)->name(), "ngocdo-3");
  EXPECT_TRUE(first->Child(2)->activeSelf()) << "socket 1 has no lock to open";
  EXPECT_TRUE(sockets->Child(1)->Child(2)->activeSelf()) << "a locked socket stays locked";
  EXPECT_FALSE(sockets->Child(1)->Child(1)->activeSelf());
  EXPECT_FALSE(sockets->Child(2)->Child(2)->activeSelf()) << "an open socket without a gem";
  EXPECT_FALSE(sockets->Child(2)->Child(1)->activeSelf());
  // The health bar is hp over maxhp, 50 / 200 = 0.25. The bar below gets the same fill from
  // "hutmau" 25, read as a percentage.
  EXPECT_FLOAT_EQ(screen->maskHp->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(screen->MaskHutHp->fillAmount, 0.25f);
  EXPECT_EQ(screen->txtchimang->text, "+12%");
}

// Loads the real template, to hold it to the child order that the test above builds by hand: three
// sockets, each with frame, gem and lock.
TEST(GemScreenTemplate, EveryFieldPointsAtItsPart) {
  engine::testing::Harness h;
  h.Register(engine::RegisterRender);
  h.Register(engine::RegisterUi);
  h.Register(game::Register);
  engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets");
  engine::InstallRenderResources();
  auto t = engine::Resources::Load<engine::Template>("GameData/Menu/MenuKhamNgoc");
  ASSERT_TRUE(t);
  SceneObject* menu = engine::Instantiate(*t);
  auto* k = menu->GetComponent<KhamNgoc>();
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->animRong && k->SlotNgoc && k->contentNgoc);
  EXPECT_TRUE(k->maskHp && k->maskSatthuong && k->maskChiMang && k->maskNeTranh && k->MaskHutHp);
  EXPECT_TRUE(k->txtHp && k->txtSatThuong && k->txtchimang && k->txtnetranh && k->txthuthp);
  ASSERT_TRUE(k->oNgoc);
  ASSERT_EQ(k->oNgoc->ChildCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(k->oNgoc->Child(i)->ChildCount(), 3) << i;
  EXPECT_FALSE(k->oNgoc->Child(0)->Child(2)->activeSelf()) << "socket 1 is never locked";
  EXPECT_TRUE(k->oNgoc->Child(1)->Child(2)->activeSelf());
}

}  // namespace
}  // namespace game
