// The armour screen of the real game scene against the local game server:
// opened through its opener, it wears and removes a piece on the server's
// armour-capable dragon and forges a piece from the bag's materials.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/care/MenuGiapRong.h"
#include "game/care/Register.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;
using Json = nlohmann::json;

// Plays the armour screen through one whole cycle on a live sign-in: choose a dragon, wear a
// piece, take it off, then forge another. The helpers read the two places where results show, the
// rows of the screen's lists and the dragon's entry in the bag, while the request log shows what
// was sent. The screen's methods take no arguments, so a control is selected first and the method
// called straight after. Every server answer arrives later, so each step waits on a visible result
// before its counts are checked.
class ArmourIntegration : public testsupport::LiveGame {
 protected:
  ArmourIntegration()
      : LiveGame({.account = "armour-player",
                  .registerTypes = [](engine::testing::Harness& h) { h.Register(care::Register); }}) {}

  // Counting starts at 1 because child 0 is the list's template. Rows being destroyed are skipped,
  // so a list rebuilt this frame does not count its old rows: a template plus two live "GiapDo-"
  // rows gives 2.
  static int Rows(SceneObject* content, const std::string& name) {
    int n = 0;
    for (int i = 1; i < content->ChildCount(); ++i) {
      n += !content->Child(i)->isDestroying() && content->Child(i)->name() == name ? 1 : 0;
    }
    return n;
  }
  static SceneObject* Row(SceneObject* content, const std::string& name) {
    for (int i = 1; i < content->ChildCount(); ++i) {
      if (!content->Child(i)->isDestroying() && content->Child(i)->name() == name) return content->Child(i);
    }
    return nullptr;
  }
  // The loop stops before the grid's last child, which is not searched as a slot. A slot's dragon
  // is its child 0, and an empty slot is passed over.
  static SceneObject* BagDragon(const std::string& id) {
    SceneObject* grid = Inventory::ins->TuiRong.Get();
    for (int i = 0; i + 1 < grid->ChildCount(); ++i) {
      SceneObject* slot = grid->Child(i);
      if (slot->ChildCount() > 0 && slot->Child(0)->name() == id) return slot->Child(0);
    }
    return nullptr;
  }
  // The fallback text differs from any kind the test waits for, so a missing entry keeps the wait
  // going and never matches.
  static std::string Kind(const std::string& id) {
    SceneObject* entry = BagDragon(id);
    return entry ? entry->GetComponent<ItemDragon>()->nameObjectDragon : "(not in the bag)";
  }
  static void Press(SceneObject* control) { engine::EventSystem::current()->SetSelectedGameObject(control); }
  std::string LastRequest() {
    const auto all = LogOf("request");
    return all.empty() ? std::string() : all.back().value("name", "");
  }
};

TEST_F(ArmourIntegration, WearRemoveAndForge) {
  SignInToTheGame();
  ASSERT_TRUE(AllMenu::ins && Inventory::ins && Inventory::ins->TuiRong);
  Inventory& bag = *Inventory::ins;
  bag.LoadSlotRong(4);
  // The bag as the server's state has it (tests/server scenario "giaprong").
  bag.AddItemRong("giap-1", "RongLuaMatXanh-Hiem", 5, 1, 0, 10, 2, 0, "", "RongLuaMatXanh", false, RequestJson(),
                  false);
  // The local dragon package has no art for this kind: the stage-2 picture
  // the bag would show stands in.
  SceneObject* entry = BagDragon("giap-1");
  ASSERT_NE(entry, nullptr);
  entry->Child(0)->GetComponent<engine::Image>()->sprite = engine::Sprites::Placeholder("RongLuaMatXanh2");
  bag.AddItem("DaThuoc", 10);
  bag.AddItem("ManhThep", 5);
  const int before = bag.GetItem("GiapDo-");
  // Brings the count to exactly 2 whatever the account already holds: with 0 in the bag it adds 2,
  // with 1 it adds 1. The later checks for 1, 2 and 3 pieces count from here.
  bag.AddItem("GiapDo-", 2 - before);

  AllMenu::ins->OpenMenuGiapRong();
  MenuGiapRong* screen = nullptr;
  // The lambda also fills in the outer pointer, so once the wait succeeds the screen is ready for
  // the steps below.
  ASSERT_TRUE(Until([&] {
    SceneObject* m = AllMenu::ins->Cached("MenuGiapRong");
    screen = m != nullptr ? m->GetComponent<MenuGiapRong>() : nullptr;
    return screen != nullptr;
  })) << "the screen";
  screen->LoadGd2();
  SceneObject* dragon = Row(screen->ListRong(), "giap-1");
  ASSERT_NE(dragon, nullptr);
  Press(dragon->Child(1));
  screen->ChonRong();
  ASSERT_TRUE(Until([&] { return LastRequest() == "GiapRong/ChonRong"; }));

  Press(Row(screen->ListGiap(), "GiapDo-")->Child(0));
  screen->ChonGiap();
  ASSERT_TRUE(Until([&] { return Kind("giap-1") == "RongLuaMatXanh+GiapDo"; })) << "the wear";
  EXPECT_EQ(bag.GetItem("GiapDo-"), 1);
  // The bag can change before the screen does, so the list gets its own wait. Two pieces less the
  // worn one leave one row.
  ASSERT_TRUE(Until([&] { return Rows(screen->ListGiap(), "GiapDo-") == 1; })) << "the screen after the effect";
  EXPECT_EQ(Rows(screen->ListRen(), "GiapDo-"), 1);
  EXPECT_EQ(LogOf("request").back()["data"], (Json{{"idrong", "giap-1"}, {"giap", "GiapDo-"}}));

  screen->ThaoGiap();
  ASSERT_TRUE(Until([&] { return Kind("giap-1") == "RongLuaMatXanh"; })) << "the removal";
  // The removed piece returns to the bag's stock, so the list goes from one row back to two.
  ASSERT_TRUE(Until([&] { return Rows(screen->ListGiap(), "GiapDo-") == 2; }));

  screen->LoadGd1();
  Press(screen->Part("giaodienRen/objRong/GiapDo-/GiapDo-"));
  screen->RenGiap();
  // The button is looked up before the recipe panel is known to be active, but its state is read
  // only after the wait below.
  SceneObject* confirm = screen->GdRenGiap->FindChild("btnxacnhan");
  ASSERT_TRUE(Until([&] { return screen->GdRenGiap->activeSelf(); })) << "the recipe";
  EXPECT_TRUE(confirm->GetComponent<engine::Selectable>()->interactable);
  confirm->GetComponent<engine::Button>()->onClick.Invoke();
  // The forged piece makes three. The materials checked next fall from the 10 and 5 added above to
  // 5 and 3, which means a recipe of 5 DaThuoc and 2 ManhThep.
  ASSERT_TRUE(Until([&] { return bag.GetItem("GiapDo-") == 3; })) << "the forge";
  EXPECT_EQ(bag.GetItem("DaThuoc"), 5);
  EXPECT_EQ(bag.GetItem("ManhThep"), 3);
  ASSERT_TRUE(Until([&] { return Rows(screen->ListRen(), "GiapDo-") == 3; }));
}

}  // namespace
}  // namespace game
