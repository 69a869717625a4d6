// Prize slots of the gift box as the gift answer adds them: copied from the
// slot template, named for the claim answer, drawn and aimed at their counter.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Register.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/Register.h"
#include "game/social/HopQua.h"

namespace game {
namespace {

using engine::SceneObject;

// Checks HopQua::AddSlotQua, which copies a hidden slot template into the gift box, names the
// copy, fills in picture and texts and gives its QuaBay a target to fly to. The constructor
// prepares what that needs: item pictures in a temporary resource root, a box with a header, the
// template, and the gold counter and top bar as possible targets. The flight component must stay
// disabled on a new slot, because it waits for the claim.
class PrizeSlots : public ::testing::Test {
 protected:
  PrizeSlots() {
    h.Register(engine::RegisterRender);
    h.Register(engine::RegisterUi);
    h.Register(game::Register);
    std::filesystem::create_directories(root / "GameData/Sprite");
    // One picture file is copied under four names, so the tests need just one real asset while
    // each name still resolves to a file.
    const auto png =
        std::filesystem::path(VELMORA_SOURCE_DIR) / "assets/GameData/EngineDemo/Sprite/Shadow.png";
    for (const char* name : {"Vang", "KimCuong", "RongLua", "Default"}) {
      // Overwriting lets the copy succeed even if the folder still holds files from an earlier run
      // with the same process id.
      std::filesystem::copy_file(png, root / "GameData/Sprite" / (std::string(name) + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    engine::Resources::SetRoot(root);
    engine::InstallRenderResources();

    box = SceneObject::Create("btnQuaOnline")->AddComponent<HopQua>();
    box->Slot = SceneObject::Create("Slot", SceneObject::Create("menuNhanQua"));
    // The header takes child index 0, so the box's child count starts at 1 before a prize is
    // added.
    SceneObject::Create("Header", box->Slot.Get());
    // Slot template: child 0 the picture with the name and count texts.
    SceneObject* slot = engine::CreateUiObject("SlotQua", nullptr);
    // The template is inactive, so a copy does not show unless AddSlotQua switches it on.
    slot->SetActive(false);
    SceneObject* picture = engine::CreateUiObject("img", slot);
    picture->AddComponent<engine::Image>();
    engine::CreateUiObject("name", picture)->AddComponent<engine::Text>();
    engine::CreateUiObject("count", picture)->AddComponent<engine::Text>();
    slot->AddComponent<QuaBay>()->SetEnabled(false);
    box->SlotQua = slot;

    // The box is never handed these objects, so their names and the top bar's first child are what
    // its targets depend on.
    gold = SceneObject::Create("TienVang");
    topBar = SceneObject::Create("Giaodien");
    topBarFirst = SceneObject::Create("Avatar", topBar);
  }
  ~PrizeSlots() override { std::filesystem::remove_all(root); }

  // The texts sit under the picture, not under the slot: index 0 is the name and index 1 the
  // count.
  static std::string TextAt(SceneObject* slot, int i) {
    return slot->Child(0)->Child(i)->GetComponent<engine::Text>()->text;
  }

  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("velmora-prizes-" + std::to_string(::getpid()));
  engine::testing::Harness h;
  HopQua* box = nullptr;
  SceneObject* gold = nullptr;
  SceneObject* topBar = nullptr;
  SceneObject* topBarFirst = nullptr;
};

TEST_F(PrizeSlots, ItemSlotIsNamedDrawnAndAimedAtItsCounter) {
  struct Case {
    const char* name;
    bool toGold;
  };
  // Both slots go into the same box, which is why the count after the loop is 3: the header,
  // QuaVang and QuaKimCuong.
  for (const Case c : {Case{"Vang", true}, Case{"KimCuong", false}}) {
    SceneObject* slot = box->AddSlotQua(c.name, "x5", std::string("tên ") + c.name, false, 0);
    ASSERT_NE(slot, nullptr) << c.name;
    // The object's name is built from the item name and not from the display text: "Vang" gives
    // "QuaVang".
    EXPECT_EQ(slot, box->Slot->FindChild(std::string("Qua") + c.name)) << c.name;
    EXPECT_TRUE(slot->activeSelf()) << c.name;
    EXPECT_EQ(TextAt(slot, 0), std::string("tên ") + c.name);
    EXPECT_EQ(TextAt(slot, 1), "x5");
    auto* picture = slot->Child(0)->GetComponent<engine::Image>();
    EXPECT_EQ(picture->sprite, Inventory::LoadSprite(c.name)) << c.name;
    ASSERT_TRUE(picture->sprite);
    // The picture's width has to follow its sprite. The height is not checked.
    EXPECT_EQ(slot->Child(0)->GetComponent<engine::RectTransform>()->size().x,
              picture->sprite->size().x);
    auto* flight = slot->GetComponent<QuaBay>();
    ASSERT_NE(flight, nullptr);
    EXPECT_FALSE(flight->enabled()) << "the flight waits for the claim";
    // Gold flies to its own counter, and the diamond item to the first child of the top bar.
    EXPECT_EQ(flight->vitribay.Get(), c.toGold ? gold : topBarFirst) << c.name;
  }
  EXPECT_EQ(box->Slot->ChildCount(), 3);  // the header stays first
  EXPECT_FALSE(box->SlotQua->activeSelf()) << "the template itself stays hidden";
}

TEST_F(PrizeSlots, GoldWithoutItsCounterFliesToTheTopBar) {
  // The counter still exists but is inactive, and that is enough for the target to fall back to
  // the top bar.
  gold->SetActive(false);
  SceneObject* slot = box->AddSlotQua("Vang", "100", "Vàng", false, 0);
  EXPECT_EQ(slot->GetComponent<QuaBay>()->vitribay.Get(), topBarFirst);
}

TEST_F(PrizeSlots, DragonSlotIsNamedByItsObjectAndNotDrawnAsAnItem) {
  SceneObject* slot = box->AddSlotQua("RongLua", "3 Sao", "Rồng Lửa", true, 2);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->name(), "QuaRongLua");
  EXPECT_EQ(TextAt(slot, 0), "Rồng Lửa");
  EXPECT_EQ(TextAt(slot, 1), "3 Sao");
  // No dragon package here: the default picture, never the item picture.
  auto* picture = slot->Child(0)->GetComponent<engine::Image>();
  // RongLua.png does exist in the test root, so drawing the dragon as an item would give exactly
  // this sprite. The difference shows that dragons take another path.
  EXPECT_NE(picture->sprite, Inventory::LoadSprite("RongLua"));
  EXPECT_EQ(slot->GetComponent<QuaBay>()->vitribay.Get(), topBarFirst);
}

TEST_F(PrizeSlots, MissingTemplateAddsNothing) {
  box->SlotQua = nullptr;
  EXPECT_EQ(box->AddSlotQua("Vang", "1", "Vàng", false, 0), nullptr);
  // The one child is the header: without a template no half-made slot is left behind.
  EXPECT_EQ(box->Slot->ChildCount(), 1);
}

}  // namespace
}  // namespace game
