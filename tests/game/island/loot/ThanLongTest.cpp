// The divine dragons of island 2: the ring menu, the upgrade view in the
// shared dialog, the payment and the stat tooltip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/island/ThanLong.h"
#include "tests/CaseName.h"
#include "tests/game/island/loot/LootFixture.h"

namespace game::islandtest {
namespace {

namespace panel_thanlong = island::panel_thanlong;

// Runs the dragon operations by name on a copy of island 2, with a selected object in place of a
// real press. OpenRing selects the dragon and opens its ring; OpenView asks for the upgrade view
// and feeds it an answer, which fills a panel inside the shared dialog. The payment tests then
// select that panel's button and pay. The selection is shared state: the ring, the payment and the
// tooltip take the dragon from it, so Select has to come before Run.
class ThanLong : public LootFixture {
 protected:
  void SetUp() override {
    LootFixture::SetUp();
    auto t = engine::Resources::Load<engine::Template>("GameData/Dao/BGDao2");
    ASSERT_TRUE(t);
    dao2 = engine::Instantiate(*t, all);
    // The copy gets the plain island name by hand, as an instantiated object is otherwise named
    // with a "(Clone)" suffix.
    dao2->SetName("BGDao2");
    h.Step();
    target = dao2->Find("BeTuyetThanLong/TuyetThanLong");
    ASSERT_NE(target, nullptr);
  }
  SceneObject* OpenRing(bool hungry) {
    // Child 0 of the dragon marks it as hungry. It is set before the ring opens, because the state
    // of the milk button follows from it.
    target->Child(0)->SetActive(hungry);
    Select(target);
    CrGame::Ops().Run("XemThanLong");
    return menus->Cached("VongTronThanLong");
  }
  static engine::Button* ButtonOf(SceneObject* o) { return o->GetComponent<engine::Button>(); }
  // The answer carries its numbers as strings. Only the required item count varies; the other
  // fields are fixed, which is where the tests get 500, 60% and the two levels from.
  std::string ViewAnswer(int need) {
    return R"({"status":"0","levelhientai":"3","leveltieptheo":"4","chiso1":"Máu 100","chiso2":"Máu 120",)"
           R"("giakimcuong":"500","tilethanhcong":"60","soitemyeucau":")" +
           std::to_string(need) + R"(","itemyeucau":"VayRong"})";
  }
  // Needs no ring and no selection, since the dragon is passed by name. Served checks the request,
  // answers it and runs a frame, so the panel is filled before the lookup. A missing dialog gives
  // nullptr, which callers must assert on.
  SceneObject* OpenView(int need) {
    CrGame::Ops().Run("XemNangCapThanLong", "TuyetThanLong");
    EXPECT_EQ(Served(ViewAnswer(need)),
              R"({"class":"Main","method":"XemNangCapThanLong","data":{"name":"TuyetThanLong"}})");
    SceneObject* dialog = menus->Cached("MenuNangCapItem");
    return dialog != nullptr ? dialog->FindChild("NangCapThanLong") : nullptr;
  }

  SceneObject* dao2 = nullptr;
  SceneObject* target = nullptr;
};

TEST_F(ThanLong, IslandTwoCarriesBothDragonsWithTheirTapTargets) {
  for (const char* name : {"TuyetThanLong", "HoaThanLong"}) {
    SceneObject* be = dao2->FindChild(std::string("Be") + name);
    ASSERT_NE(be, nullptr) << name;
    EXPECT_TRUE(be->activeInHierarchy());
    EXPECT_EQ(be->Child(0)->name(), name);
    EXPECT_FALSE(be->Child(0)->Child(0)->activeSelf()) << "not hungry until the server says so";
  }
}

struct RingCase {
  const char* name;
  bool hungry;
};

class Ring : public ThanLong, public ::testing::WithParamInterface<RingCase> {};

TEST_P(Ring, OpensOnTheDragonWithMilkOnlyWhenHungry) {
  SceneObject* menu = OpenRing(GetParam().hungry);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->activeSelf());
  // The ring has to sit over the dragon it was opened for; only x is compared.
  EXPECT_FLOAT_EQ(menu->Child(0)->position().x, target->position().x);
  engine::Button* milk = ButtonOf(menu->Child(0)->Child(0));
  engine::Button* upgrade = ButtonOf(menu->Child(0)->Child(1));
  EXPECT_EQ(milk->interactable, GetParam().hungry);
  // One button is pressed per case, so there is a single request for Served to find: Hungry ends
  // here with the milk request, Fed goes on to the upgrade.
  if (GetParam().hungry) {
    milk->onClick.Invoke();
    EXPECT_EQ(Served(),
              R"({"class":"Main","method":"ThanLongBuSua","data":{"name":"TuyetThanLong"}})");
    return;
  }
  upgrade->onClick.Invoke();
  EXPECT_EQ(Served(),
            R"({"class":"Main","method":"XemNangCapThanLong","data":{"name":"TuyetThanLong"}})");
}

INSTANTIATE_TEST_SUITE_P(Table, Ring,
                         ::testing::Values(RingCase{"Hungry", true}, RingCase{"Fed", false}),
                         ::testsupport::CaseName{});

struct OwnedCase {
  const char* name;
  int owned;  // -1: not in the bag
  bool payable;
  const char* text;
};

class UpgradeView : public ThanLong, public ::testing::WithParamInterface<OwnedCase> {};

TEST_P(UpgradeView, FillsTheDivinePanelAndAllowsPaymentWithEnoughItems) {
  const OwnedCase& c = GetParam();
  // Writes the count straight into the bag's map. For -1 the key stays absent, so the view has to
  // show a missing item as 0 owned.
  if (c.owned >= 0) bag->ListItemThuong["itemVayRong"].soluong = c.owned;
  OpenRing(false);
  SceneObject* panel = OpenView(5);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(panel->parent()->FindChild("NangCapCongTrinh")->activeSelf())
      << "the building's price panel goes";
  SceneObject* button = panel->Child(panel_thanlong::kButton);
  // The payment takes the dragon from the name of the selected button, so this name decides which
  // dragon is upgraded.
  EXPECT_EQ(button->name(), "TuyetThanLong");
  EXPECT_EQ(TextAt(button, button->Child(1)->name()), "500");
  EXPECT_EQ(TextAt(panel, panel->Child(panel_thanlong::kRequired)->name()), "5");
  EXPECT_EQ(TextAt(panel, panel->Child(panel_thanlong::kOwned)->name()), c.text);
  SceneObject* rate = panel->Child(panel_thanlong::kRate);
  EXPECT_EQ(TextAt(rate, rate->Child(0)->name()), "60%");
  EXPECT_EQ(panel->Child(panel_thanlong::kItem)->name(), "VayRong");
  // Having exactly the required number is enough: with 5 required, 5 owned allows payment, while 4
  // or none does not.
  EXPECT_EQ(ButtonOf(button)->interactable, c.payable);
  SceneObject* dialog = panel->parent();
  EXPECT_EQ(TextAt(dialog, "txtlevel0"), "3");
  // The text names count from 0 and the answer's keys from 1, so txtChiSo1 shows chiso2, the value
  // of the next level.
  EXPECT_EQ(TextAt(dialog, "txtChiSo1"), "Máu 120");
  h.Step();
  EXPECT_EQ(menus->Cached("VongTronThanLong"), nullptr) << "the ring goes";
}

INSTANTIATE_TEST_SUITE_P(Table, UpgradeView,
                         ::testing::Values(OwnedCase{"ExactlyEnough", 5, true, "(Đang có: 5)"},
                                           OwnedCase{"OneShort", 4, false, "(Đang có: 4)"},
                                           OwnedCase{"NoneInTheBag", -1, false, "(Đang có: 0)"}),
                         ::testsupport::CaseName{});

// Both sides ask for the same address, ending in cap/0, so the calls are counted rather than
// looked up: a single shared request would give 1 and fail.
TEST_F(ThanLong, TheUpgradeViewAsksForTheDragonsPictureForBothSides) {
  OpenRing(false);
  ASSERT_NE(OpenView(5), nullptr);
  h.Step();
  int asked = 0;
  for (const auto& call : http().Calls()) {
    asked += call.request.url.ends_with("/image/name/TuyetThanLong/cap/0") ? 1 : 0;
  }
  EXPECT_EQ(asked, 2);
}

TEST_F(ThanLong, APaymentTheServerAcceptsClosesTheDialog) {
  SceneObject* panel = OpenView(1);
  ASSERT_NE(panel, nullptr);
  // Stands for the player's press on the pay button, whose name goes into the request.
  Select(panel->Child(panel_thanlong::kButton));
  // Switched on by hand so that the accepted answer has something to switch off; otherwise the
  // last check could pass without the panel having been touched.
  game().panelLoadDao->SetActive(true);
  CrGame::Ops().Run("NangCapThanLong");
  EXPECT_EQ(Served(R"({"status":"ok"})"),
            R"({"class":"Main","method":"NangCapThanLong","data":{"name":"TuyetThanLong"}})");
  h.Step();
  EXPECT_EQ(menus->Cached("MenuNangCapItem"), nullptr);
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
}

TEST_F(ThanLong, ARefusedPaymentShowsTheStatusAndKeepsTheDialog) {
  SceneObject* panel = OpenView(1);
  ASSERT_NE(panel, nullptr);
  Select(panel->Child(panel_thanlong::kButton));
  CrGame::Ops().Run("NangCapThanLong");
  // The refusal text travels in the status field itself and is shown unchanged. The request is not
  // compared here, as the accepted payment already checks it.
  Served(R"({"status":"Không đủ kim cương"})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ kim cương"});
  EXPECT_NE(menus->Cached("MenuNangCapItem"), nullptr);
}

TEST_F(ThanLong, TheStatTooltipAsksOnPressAndNotOnRelease) {
  Select(target);
  // The argument is 0 for release and 1 for press. The selection is the same for both calls, so
  // only the argument can make the difference.
  CrGame::Ops().Run("XemthongtinThanLong", 0);
  EXPECT_FALSE(Asked());
  CrGame::Ops().Run("XemthongtinThanLong", 1);
  EXPECT_EQ(Served(R"({"thongtin":"Tấn công 50"})"),
            R"({"class":"Main","method":"XemChiSoThanLong","data":{"name":"TuyetThanLong"}})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Tấn công 50"});
}

}  // namespace
}  // namespace game::islandtest
