// The rebirth and phoenix screens of the real game scene against the local
// game server: a moon dragon's transformation from its preview to the bag,
// and ten silver dragons turned into a phoenix.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/care/GiaoDienChuyenHoaRong.h"
#include "game/care/MenuTrungSinhRong.h"
#include "game/care/Register.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "tests/game/care/HinhRong.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;
using Json = nlohmann::json;

// Checks two ways of changing dragons on a live sign-in: one moon dragon reborn at the cost of an
// item and a star, and ten silver dragons spent together on a phoenix. Both tests begin from the
// same bag, which mirrors the server's dragons by id, so that the ids sent from the screen mean
// the same on both sides. Dragons are chosen by selecting a row's button and then calling the
// screen's method. The results are read from the bag and the request log once a wait has seen the
// change.
class DragonChangeIntegration : public testsupport::LiveGame {
 protected:
  DragonChangeIntegration()
      : LiveGame({.account = "rebirth-player", .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(care::Register);
                  }}) {}

  // Signed in, with the server's starting dragons in the bag and their pictures.
  void SignInWithDragons() {
    SignInToTheGame();
    ASSERT_TRUE(AllMenu::ins && Inventory::ins && Inventory::ins->TuiRong);
    // The pictures are loaded before any dragon is added, so they are there when the bag entries
    // and the screens need them.
    ASSERT_TRUE(caretest::NapGoiRong({"RongNguyetLong2", "RongHuyetNguyetLong1", "RongBac2", "RongBac1",
                                      "RongPhuongHoangBang1", "RongPhuongHoangLua1"}));
    Inventory& bag = *Inventory::ins;
    // Fourteen slots leave room for the eleven dragons added below, one moon and ten silver.
    bag.LoadSlotRong(14);
    bag.AddItemRong("ts-nguyetlong", "RongNguyetLong-Hiem", 23, 1, 0, 10, 2, 0, "", "RongNguyetLong",
                    false, EventJson::Array(), false);
    // Gives ids "ph-bac0" to "ph-bac9" with stars 16 to 25, so no two silver dragons have the same
    // stars.
    for (int i = 0; i < 10; ++i) {
      bag.AddItemRong("ph-bac" + std::to_string(i), "RongBac-", static_cast<std::uint8_t>(16 + i), 1, 0,
                      10, 2, 0, "", "RongBac", false, EventJson::Array(), false);
    }
  }
  static void Press(SceneObject* control) {
    ASSERT_NE(control, nullptr);
    ASSERT_NE(engine::EventSystem::current(), nullptr);
    engine::EventSystem::current()->SetSelectedGameObject(control);
  }
  // Null means that no searched slot has this id as its first child, which is how the tests see
  // that a dragon is spent. The grid's last child is not searched.
  static ItemDragon* BagDragon(const std::string& id) {
    SceneObject* grid = Inventory::ins->TuiRong.Get();
    for (int i = 0; i + 1 < grid->ChildCount(); ++i) {
      SceneObject* slot = grid->Child(i);
      if (slot->ChildCount() > 0 && slot->Child(0)->name() == id) return slot->Child(0)->GetComponent<ItemDragon>();
    }
    return nullptr;
  }
};

TEST_F(DragonChangeIntegration, MoonDragonBecomesTheBloodMoonBaby) {
  SignInWithDragons();
  Inventory::ins->AddItem("TrangTron", 2);
  SceneObject* menu = AllMenu::ins->OpenMenu("menuNangSaoRong");
  ASSERT_NE(menu, nullptr);
  // Held as a Ref because the change destroys the screen: the Ref then tests false, which the wait
  // below relies on, where a raw pointer would dangle.
  engine::Ref<MenuTrungSinhRong> screen = menu->GetComponent<MenuTrungSinhRong>();
  screen->OpenChuyenHoaRongNguyetLong();
  SceneObject* row = menu->Find("DanhSachRong/ScrollView/Viewport/Content/ts-nguyetlong");
  ASSERT_NE(row, nullptr) << "the 23-star moon dragon is listed";
  Press(row->FindChild("btnChon"));
  screen->ChonRongNangSao();
  auto* confirm = menu->Find("Panel/btnTrungSinh")->GetComponent<engine::Button>();
  // The confirm button becomes usable only once the preview has come, so this wait must pass
  // before the preview's text is read.
  ASSERT_TRUE(Until([&] { return confirm->interactable.value(); })) << "the preview";
  // The preview already shows the price in stars: 23 now, 22 after the change.
  EXPECT_EQ(menu->Find("Panel/txtsaosau")->GetComponent<engine::Text>()->text.value(), "22 sao");
  EXPECT_EQ(LogOf("request").back()["data"],
            (Json{{"idrong", "ts-nguyetlong"}, {"load", "ChuyenHoa"}, {"namerong", "RongNguyetLong"}, {"saorong", "23"}}));

  screen->TrungSinh();
  ASSERT_TRUE(Until([&] { return !screen; })) << "the change closes the screen";
  EXPECT_EQ(LogOf("request").back()["name"], "TrungSinh/ChuyenHoa");
  EXPECT_EQ(Inventory::ins->GetItem("TrangTron"), 1);
  // The dragon is looked up again by the same id, since the change keeps its id and alters its
  // stars.
  ItemDragon* d = BagDragon("ts-nguyetlong");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->nameObjectDragon, "RongNguyetLong") << "the item keeps its kind; its picture changes";
  EXPECT_EQ(d->txtSao->text.value(), "22");
}

TEST_F(DragonChangeIntegration, TenSilverDragonsBecomeAPhoenix) {
  SignInWithDragons();
  SceneObject* menu = AllMenu::ins->OpenCreateMenu("GiaoDienChuyenHoaRong", nullptr, true);
  ASSERT_NE(menu, nullptr);
  auto* screen = menu->GetComponent<GiaoDienChuyenHoaRong>();
  ASSERT_TRUE(Until([&] { return screen->sprites.size() == 2; })) << "the screen's first frame";
  // Ten rows and one further child that is not a dragon row make eleven.
  ASSERT_EQ(screen->contentRong->ChildCount(), 11) << "ten silver rows";
  for (int i = 0; i < 10; ++i) {
    // Each press replaces the selection before it, so ChonRong has to run inside the loop, once
    // for each row.
    Press(screen->contentRong->FindChild("ph-bac" + std::to_string(i))->FindChild("btnChon"));
    screen->ChonRong();
  }
  std::string allrong;
  // Builds the expected list in the order of the presses, with "!" after every id including the
  // last: "ph-bac0!ph-bac1!" and so on to "ph-bac9!". Choosing in another order would change the
  // string.
  for (int i = 0; i < 10; ++i) allrong += "ph-bac" + std::to_string(i) + "!";
  screen->ChuyenHoaRong();
  ASSERT_TRUE(Until([&] { return BagDragon("ph-bac0") == nullptr; })) << "the dragons are spent";
  EXPECT_EQ(LogOf("request").back()["data"], (Json{{"allrong", allrong}, {"rongchon", "RongBac2"}}));
  // Checked without a wait, so all ten must leave the bag together with the first.
  for (int i = 1; i < 10; ++i) EXPECT_EQ(BagDragon("ph-bac" + std::to_string(i)), nullptr) << i;
  // The moon dragon was not chosen and must survive, which shows that only the listed ids are
  // removed.
  EXPECT_NE(BagDragon("ts-nguyetlong"), nullptr);
}

}  // namespace
}  // namespace game
