// The gem list of the inlay screen as its answers fill it.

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
#include "game/care/Register.h"
#include "game/shell/Inventory.h"

namespace game {
namespace {

using engine::SceneObject;

class GemList : public ::testing::Test {
 protected:
  GemList() {
    h.Register(engine::RegisterRender);
    h.Register(engine::RegisterUi);
    h.Register(care::Register);
    // One gem picture in a scratch assets folder.
    std::filesystem::create_directories(root / "GameData/Sprite");
    std::filesystem::copy_file(
        std::filesystem::path(VELMORA_SOURCE_DIR) / "assets/GameData/EngineDemo/Sprite/Shadow.png",
        root / "GameData/Sprite/ngocdo-3.png", std::filesystem::copy_options::overwrite_existing);
    engine::Resources::SetRoot(root);
    engine::InstallRenderResources();
    SceneObject* menu = SceneObject::Create("MenuKhamNgoc");
    screen = menu->AddComponent<KhamNgoc>();
    list = engine::CreateUiObject("contentNgoc", menu);
    SceneObject* slot = engine::CreateUiObject("SlotNgoc", menu);
    slot->SetActive(false);
    SceneObject* picture = engine::CreateUiObject("img", slot);
    picture->AddComponent<engine::Image>();
    engine::CreateUiObject("count", picture)->AddComponent<engine::Text>();
    screen->contentNgoc = list;
    screen->SlotNgoc = slot;
  }

  std::string CountOf(const char* gem) {
    SceneObject* row = list->FindChild(gem);
    return row != nullptr ? row->Child(0)->Child(0)->GetComponent<engine::Text>()->text : "(none)";
  }

  ~GemList() override { std::filesystem::remove_all(root); }

  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("velmora-gems-" + std::to_string(::getpid()));
  engine::testing::Harness h;
  KhamNgoc* screen = nullptr;
  SceneObject* list = nullptr;
};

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
  EXPECT_FALSE(picture->sprite->isPlaceholder());
  EXPECT_EQ(red->Child(0)->GetComponent<engine::RectTransform>()->size().x, native.x);
  EXPECT_EQ(red->Child(0)->GetComponent<engine::RectTransform>()->size().y, native.y);

  screen->AddTuiNgoc("ngocdo-3", 3);
  EXPECT_EQ(CountOf("ngocdo-3"), "5");
  EXPECT_EQ(list->ChildCount(), 2);  // one row per gem name

  screen->AddTuiNgoc("ngocvang-1", -1);   // inlaid: the last one leaves the list
  EXPECT_EQ(CountOf("ngocvang-1"), "0");  // written before the row goes
  h.Step();
  EXPECT_EQ(list->FindChild("ngocvang-1"), nullptr);
  EXPECT_EQ(list->ChildCount(), 1);
}

TEST_F(GemList, UnreadableCountCountsAsZero) {
  screen->AddTuiNgoc("ngoclam-2", 4);
  list->FindChild("ngoclam-2")->Child(0)->Child(0)->GetComponent<engine::Text>()->text = "x";
  screen->AddTuiNgoc("ngoclam-2", 1);
  EXPECT_EQ(CountOf("ngoclam-2"), "1");
}

}  // namespace
}  // namespace game
