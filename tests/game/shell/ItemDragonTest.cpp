// The bag dragon widget on the real bag window: a drop near the cancel zone
// only puts the picture back, a drop elsewhere releases the dragon onto the
// island, with the swap panel shown a drop on a cell asks to swap, and
// while visiting a friend a press offers the dragon as a gift. The sell
// arrow asks the price of the dragon it is let go on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "game/shell/BtnBanRong.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/ItemExp.h"
#include "engine/ui/Text.h"
#include "game/shell/ThongBaoChon.h"
#include "game/shell/TuiDo.h"
#include "tests/CaseName.h"
#include "tests/game/shell/BagWindow.h"

namespace game::shelltest {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Puts one dragon, "b1", in the first slot of a real bag window and records what the widget
// releases. The hooks are static and outlive a test, so they are reset on both sides of it.
class ItemDragonTest : public BagRoadFixture {
 protected:
  void SetUp() override {
    BagRoadFixture::SetUp();
    ItemDragon::hooks = {};
    // Captures this fixture. The id arrives as a view and is copied, since a view need not stay
    // valid after the call.
    ItemDragon::hooks.DropDragon = [this](std::string_view id, Vec3 at) {
      released.push_back(std::string(id));
      dropAt = at;
    };
    // The slots come before the dragon: its entry is then found in the first one, as "ORong0/b1",
    // named by its id.
    bag->LoadSlotRong(12);
    bag->Sangtui("tuirong");
    bag->AddItemRong("b1", "RongLua-Hiem", 2, 1, 0, 10, 1, 0, "Lửa", "RongLua", false,
                     EventJson::Array(), false);
    h.Step();
    entry = bag->TuiRong->Find("ORong0/b1");
    ASSERT_NE(entry, nullptr);
    widget = entry->GetComponent<ItemDragon>();
    ASSERT_NE(widget, nullptr);
    ASSERT_FALSE(widget->enabled()) << "the entry starts with its widget off";
    net.socket().SetOpen(true);
  }
  // The hooks hold `this`, so they are cleared before the fixture goes away.
  void TearDown() override {
    ItemDragon::hooks = {};
    BagRoadFixture::TearDown();
  }

  // Press, drag the picture to `at` and let go there.
  void DropAt(Vec3 at) {
    // The order matters. Starting the drag lifts the picture to another parent, so it is placed
    // only after that, and ending the drag reads where it then lies.
    widget->Nhan(true);
    widget->Drag(true);
    widget->item->SetPosition(at);
    widget->Drag(false);
    widget->Nhan(false);
  }
  Vec3 Zone() const { return bag->HuyThaoTac->position(); }
  SceneObject* window() const { return bag->menuTuiDo.Get(); }

  SceneObject* entry = nullptr;
  ItemDragon* widget = nullptr;
  std::vector<std::string> released;
  Vec3 dropAt{};
};

// A drop given by its distance from the centre of the cancel zone on each axis.
struct DropCase {
  const char* name;
  float dx, dy;
  bool cancelled;
};

class CancelZone : public ItemDragonTest, public ::testing::WithParamInterface<DropCase> {};

// Either way the picture returns to its entry and the zone is hidden again; only the release to
// the island differs.
TEST_P(CancelZone, NearTheZoneOnBothAxesCancels) {
  const Vec3 z = Zone();
  DropAt({z.x + GetParam().dx, z.y + GetParam().dy, 0});
  EXPECT_EQ(released.empty(), GetParam().cancelled);
  if (!GetParam().cancelled) {
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], "b1");
    EXPECT_FLOAT_EQ(dropAt.x, z.x + GetParam().dx);
  }
  EXPECT_EQ(widget->item->parent(), entry) << "the picture is back on its entry";
  EXPECT_FLOAT_EQ(widget->item->position().x, entry->parent()->position().x);
  EXPECT_FALSE(bag->HuyThaoTac->activeSelf());
}

// A distance of exactly 0.5 still cancels, and 0.6 on one axis is enough to release. The last row
// uses negative offsets: -0.6 releases, so the distance counts without its sign, and being near on
// x alone does not cancel.
INSTANTIATE_TEST_SUITE_P(Table, CancelZone,
                         ::testing::Values(DropCase{"x0_4_y0_5", 0.4f, 0.5f, true},
                                           DropCase{"x0_5_y0_5", 0.5f, 0.5f, true},
                                           DropCase{"x0_6_y0_5", 0.6f, 0.5f, false},
                                           DropCase{"x0_4_y0_6", -0.4f, -0.6f, false}),
                         ::testsupport::CaseName{});

// The counts cover the whole test, so 2 after the second press means that dragging and letting go
// sent nothing more.
TEST_F(ItemDragonTest, PressAtHomeTellsTheServerAndDraggingLiftsThePicture) {
  widget->Nhan(true);
  h.Step();
  EXPECT_EQ(net.socket().EmitsOf("ChonRongTha").size(), 1u);
  widget->Drag(true);
  EXPECT_TRUE(bag->HuyThaoTac->activeSelf());
  EXPECT_EQ(widget->item->parent(), AllMenu::ins->sceneObject())
      << "out of the bag window while dragged";
  widget->Drag(false);
  widget->Nhan(false);
  widget->Nhan(true);
  h.Step();
  EXPECT_EQ(net.socket().EmitsOf("ChonRongTha").size(), 2u) << "once per press";
}

TEST_F(ItemDragonTest, WithTheSwapPanelShownADropAsksToSwapOrDoesNothing) {
  // The panel is reached by its place in the window and the cells by theirs in the panel, so
  // reordering these children changes what the test drops on.
  SceneObject* panel = bag->menuTuiDo->Child(2);
  panel->SetActive(true);
  const Vec3 far = panel->Child(8)->position() + Vec3{50, 50, 0};
  DropAt(far);
  EXPECT_TRUE(released.empty()) << "near no cell: nothing";
  EXPECT_EQ(AllMenu::ins->Cached("MenuXacNhan"), nullptr);

  // An offset of 0.2 and -0.3 is near enough to count as the fourth cell, whose child index is 3.
  DropAt(panel->Child(3)->position() + Vec3{0.2f, -0.3f, 0});
  EXPECT_TRUE(released.empty());
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text, "Bạn muốn hoán đổi 2 con rồng này ?");
  // Presses the confirm button through its event, without going through the pointer.
  confirm->btnChon->onClick.Invoke();
  h.Step();
  const auto emits = net.socket().EmitsOf("DoiRong");
  ASSERT_EQ(emits.size(), 1u);
  // The payload is a JSON string, hence the quotes inside: the cell's child index, a dash and the
  // dragon's id.
  EXPECT_EQ(emits[0].data, "\"3-b1\"");
}

TEST_F(ItemDragonTest, VisitingAFriendDragDoesNothingAndAPressOffersAGiftOfOne) {
  std::vector<std::string> asked;
  int most = 0;
  // While this returns true, the widget takes the visiting path: the press offers a gift and the
  // drag is ignored.
  ItemDragon::hooks.QuaNha = [] { return true; };
  ItemDragon::hooks.SetMaxSoluong = [&most](int n) { most = n; };
  ItemDragon::hooks.XemTangQua = [&asked](std::string_view name, std::string_view id) {
    asked.push_back(std::string(name) + "|" + std::string(id));
  };
  // 5 units off on both axes is well outside the cancel zone, so at home this same drop would
  // release the dragon.
  DropAt(Zone() + Vec3{5, 5, 0});
  EXPECT_TRUE(released.empty());
  EXPECT_EQ(widget->item->parent(), entry);
  // A single entry: the press offers the dragon once and letting go adds nothing. The kind "rong"
  // is put before the name with a star.
  EXPECT_EQ(asked, std::vector<std::string>{"rong*RongLua|b1"});
  EXPECT_EQ(most, 1);
  h.Step();
  EXPECT_TRUE(net.socket().EmitsOf("ChonRongTha").empty());
}

// The count is read from the text beside the picture. A text that is no number, or 0, makes no
// offer, just as when not visiting.
TEST_F(ItemDragonTest, AnItemButtonOffersTheItemUpToItsBagCountOnlyWhileVisiting) {
  const ItemDragonHooks saved = ItemDragon::hooks;
  bool visiting = false;
  std::vector<std::string> asked;
  ItemDragon::hooks.QuaNha = [&visiting] { return visiting; };
  // Writes to the same list as the offer, so the comparison also fixes the order: the maximum is
  // set before the offer is shown. An item's offer has an empty id, so nothing follows the bar.
  ItemDragon::hooks.SetMaxSoluong = [&asked](int n) { asked.push_back("max " + std::to_string(n)); };
  ItemDragon::hooks.XemTangQua = [&asked](std::string_view name, std::string_view id) {
    asked.push_back(std::string(name) + "|" + std::string(id));
  };
  SceneObject* picture = SceneObject::Create("itemHoaHong");
  auto* count = SceneObject::Create("txtSoluong", picture)->AddComponent<engine::Text>();
  auto* item = picture->AddComponent<Item>();
  item->NameItem = "HoaHong";
  struct Case {
    bool visiting;
    const char* count;
    std::vector<std::string> asked;
  } cases[] = {
      {false, "7", {}},
      {true, "7", {"max 7", "item*HoaHong|"}},
      {true, "abc", {}},
      {true, "0", {}},
  };
  for (const Case& c : cases) {
    visiting = c.visiting;
    count->text = c.count;
    asked.clear();
    item->xemItem();
    EXPECT_EQ(asked, c.asked) << c.visiting << " " << c.count;
  }
  // The hooks hold references to locals of this test, so they are replaced before those go out of
  // scope.
  ItemDragon::hooks = saved;
}

TEST_F(ItemDragonTest, SellArrowAsksThePriceOfTheDragonUnderItOnThePageOnShowOnly) {
  auto* sell = window()->Find("Panel/btnBanRong")->GetComponent<BtnBanRong>();
  ASSERT_NE(sell, nullptr);
  const Vec3 slot = entry->parent()->position();
  // The arrow is shown only during the drag. It is moved between the two calls, because ending the
  // drag looks for a dragon at its position.
  auto dropArrow = [&](Vec3 at) {
    sell->Drag(true);
    EXPECT_TRUE(sell->muiten->activeSelf());
    sell->muiten->SetPosition(at);
    sell->Drag(false);
    EXPECT_FALSE(sell->muiten->activeSelf());
  };
  // This drop is closer to the dragon than the later one that succeeds, so only the page number
  // can explain the miss.
  bag->trangtuirong = 2;
  dropArrow(slot + Vec3{1.0f, -1.0f, 0});
  EXPECT_FALSE(http().FindOpen("RequestSend23")) << "a dragon of another page is not found";

  bag->trangtuirong = 1;
  // 1.4 off on both axes still finds the dragon. The request carries the 2 and "RongLua" given to
  // `AddItemRong`, both as strings.
  dropArrow(slot + Vec3{1.4f, -1.4f, 0});
  auto id = http().FindOpen("RequestSend23");
  ASSERT_TRUE(id);
  EXPECT_EQ(Read(*id, 0),
            R"({"class":"Main","method":"xemGiaBanRong","data":{"sao":"2","name":"RongLua"}})");
}

}  // namespace
}  // namespace game::shelltest

// ---- the draggable bag token ------------------------------------------------

namespace game::shelltest {
namespace {

// A token in a bag slot, the object "ImageOdo" that holds it during a drag, and a hidden template
// to copy. The slot at (-8, -4) lies far from the drops tested, so the token's position alone
// tells whether it went home.
class TuiDoTest : public ShellTest {
 protected:
  TuiDoTest() {
    slot = SceneObject::Create("Otui (0)");
    slot->SetPosition({-8, -4, 0});
    SceneObject::Create("ImageOdo");
    mau = SceneObject::Create("RongAo");
    mau->SetActive(false);
    token = SceneObject::Create("token", slot);
    tui = token->AddComponent<TuiDo>();
    tui->dragonao = mau;
    h.Step();
  }
  SceneObject* slot = nullptr;
  SceneObject* mau = nullptr;
  SceneObject* token = nullptr;
  TuiDo* tui = nullptr;
};

struct ReleaseCase {
  const char* name;
  float x, y;
  bool stays;
};

class TokenRelease : public TuiDoTest, public ::testing::WithParamInterface<ReleaseCase> {};

// The token is moved after `Drag()`, which changes its parent. `EndDrag()` then either leaves it
// where it was dropped or returns it to its slot, position included.
TEST_P(TokenRelease, StaysInsideTheDropBoxElseGoesBackToTheBag) {
  tui->Drag();
  EXPECT_EQ(token->parent()->name(), "ImageOdo");
  token->SetPosition({GetParam().x, GetParam().y, 0});
  tui->EndDrag();
  EXPECT_EQ(token->parent() == slot, !GetParam().stays);
  if (GetParam().stays) {
    EXPECT_FLOAT_EQ(token->position().x, GetParam().x);
  } else {
    EXPECT_FLOAT_EQ(token->position().x, slot->position().x);
  }
}

// The right edge lies between 5.0, which stays, and 5.05, which does not. The y rows show only
// that 2.3 is outside and -1.8 inside, without pinning those edges.
INSTANTIATE_TEST_SUITE_P(Table, TokenRelease,
                         ::testing::Values(ReleaseCase{"x5_0", 5.0f, 0, true},
                                           ReleaseCase{"x5_05", 5.05f, 0, false},
                                           ReleaseCase{"y2_3", 0, 2.3f, false},
                                           ReleaseCase{"y_1_8", 0, -1.8f, true}),
                         ::testsupport::CaseName{});

// A step of 0.05 s covers 8 x 0.05 = 0.4 of the gap of 4, so x is 1.6. A step of 0.5 s would cover
// 4 times the gap; the share is capped at 1, so the token stops exactly on the target.
TEST_F(TuiDoTest, DraggedTokenCoversItsShareOfTheGapEachFrame) {
  token->SetParent(nullptr, true);
  token->SetPosition({0, 0, 0});
  tui->Drag();
  // Set after `Drag()`, so that starting the drag cannot replace it.
  tui->target = {4, 0, 0};
  h.Step(0.05f);
  EXPECT_NEAR(token->position().x, 4 * 8 * 0.05f, 1e-4) << "8 x 0.05 of the gap";
  h.Step(0.5f);
  EXPECT_FLOAT_EQ(token->position().x, 4) << "never past the target";
}

// The copy is placed at `target`, not where the token is. The template is inactive and the search
// covers active objects only, so finding the copy shows that it was switched on.
TEST_F(TuiDoTest, ReleaseLeavesOneCopyAtTheTarget) {
  tui->Drag();
  tui->target = {1, 2, 0};
  tui->EndDrag();
  SceneObject* copy = SceneObject::FindActive(mau->name() + "(Clone)");
  ASSERT_NE(copy, nullptr) << "a shown copy";
  EXPECT_NE(copy, mau);
  EXPECT_FLOAT_EQ(copy->position().x, 1);
  EXPECT_FLOAT_EQ(copy->position().y, 2);
}

}  // namespace
}  // namespace game::shelltest
