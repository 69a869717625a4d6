// The bag: how AddItem routes names, the slots and pages of its tabs, the
// star sort, and the slot purchase through the request road.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "tests/game/shell/BagWindow.h"
#include "engine/data/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/island/PalvenorController.h"
#include "game/island/PalvenorManager.h"
#include "game/island/ThuyenThucAn.h"
#include "game/shell/BanRong.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/ItemExp.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/game/net/RoadFixture.h"

namespace game::shelltest {
namespace {

using engine::SceneObject;

// Builds the main camera with the game and the bag, a food panel, the bag window and the food
// boat, so a test needs little more than a slot count and calls on the bag. Destroyed entries stay
// in their grids until the end of the frame; the counting helpers leave them out, so checks can be
// made before a step.
class BagTest : public ShellTest {
 protected:
  BagTest() {
    camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    game = camera->AddComponent<CrGame>();
    bag = camera->AddComponent<Inventory>();
    // Level 37 decides the range of an exp bottle added without one: 30-40.
    game->txtLevel = MakeText("txtLevel", camera, "37");
    // The food panel: its child 5 / 0 / 0 is the digestion-bottle row; the
    // food bag sits three levels below the panel.
    SceneObject* panel = SceneObject::Create("PanelThucAn");
    for (int i = 0; i < 6; ++i) SceneObject::Create("c" + std::to_string(i), panel);
    SceneObject* row = SceneObject::Create("row", SceneObject::Create("r", panel->Child(5)));
    bottle = SceneObject::Create("BinhTieuHoa1h", row);
    bottle->SetActive(false);
    // Made after the six children, so it becomes child 6 and the bottle row stays under child 5.
    SceneObject* holder = SceneObject::Create("b", SceneObject::Create("a", panel));
    game->tuithucAn = SceneObject::Create("tuithucAn", holder);
    food = SceneObject::Create("ThucAnCo", game->tuithucAn.Get());
    food->SetActive(false);
    window = MakeBagWindow(*bag, SceneObject::Create("Canvasmenu"));
    // The food boat with its food picture on, as during a flight.
    auto* boat = camera->AddComponent<ThuyenThucAn>();
    boatPicture = SceneObject::Create("ImageThucAn")->AddComponent<engine::Image>();
    boat->ImageThucAn = boatPicture;
    game->thuyen = boat;
    h.Step();
  }

  SceneObject* Items() const { return bag->Otuithuong.Get(); }
  SceneObject* Dragons() const { return bag->TuiRong.Get(); }
  // Live entries of a grid's slots.
  int PlacedItems() const {
    int n = 0;
    // The last child of the grid is the buy-slot button, so the loop stops one short of it.
    for (int i = 0; i + 1 < Items()->ChildCount(); ++i) {
      for (int j = 0; j < Items()->Child(i)->ChildCount(); ++j) {
        n += Items()->Child(i)->Child(j)->isDestroying() ? 0 : 1;
      }
    }
    return n;
  }
  // Used for the armour and gem lists, where a child that is not being destroyed counts as a row.
  // Taking one of two rows away gives 1 at once, even though the removed row is still a child
  // until the frame ends.
  static int LiveChildren(const SceneObject* o) {
    int n = 0;
    for (int i = 0; i < o->ChildCount(); ++i) n += o->Child(i)->isDestroying() ? 0 : 1;
    return n;
  }
  std::vector<int> ShownChildren(const SceneObject* content) const {
    std::vector<int> shown;
    for (int i = 0; i < content->ChildCount(); ++i) {
      if (content->Child(i)->activeSelf()) shown.push_back(i);
    }
    return shown;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
  }
  // Star texts of the dragon slots in order ("" for an empty slot).
  std::vector<std::string> StarsBySlot() const {
    std::vector<std::string> stars;
    for (int i = 0; i + 1 < Dragons()->ChildCount(); ++i) {
      SceneObject* slot = Dragons()->Child(i);
      // A slot without a child gives an empty text, so the result has one element per slot and
      // gaps stay visible.
      auto* w = slot->ChildCount() ? slot->Child(0)->GetComponent<ItemDragon>() : nullptr;
      stars.push_back(w ? w->txtSao->text : "");
    }
    return stars;
  }
  void AddDragon(int slot, const std::string& id, int sao) {
    // One real gem name and two that the entry must skip. The ASSERT leaves just this helper when
    // it fails, not the calling test.
    auto gems = EventJson::Parse(R"([{"name":"ngocdo-3"},{"name":"lock"},{"name":""}])");
    ASSERT_TRUE(gems.ok());
    bag->AddItemRongByindex(slot, id, "RongLua-Hiem", static_cast<std::uint8_t>(sao), 1, 0, 10, 1,
                            0, "", "RongLua", false, *gems, false);
  }

  SceneObject* camera = nullptr;
  CrGame* game = nullptr;
  Inventory* bag = nullptr;
  SceneObject* window = nullptr;
  SceneObject* food = nullptr;
  SceneObject* bottle = nullptr;
  engine::Image* boatPicture = nullptr;
};

// ---- AddItem routing -------------------------------------------------------

struct RouteCase {
  const char* name;
  int itemSlots;
  std::vector<std::pair<std::string, int>> calls;
  std::map<std::string, int> counts;  // the whole of ListItemThuong
  int placed;                         // item entries in the grid
  int armourRows, gemRows;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << c.name;
}

class AddItemRouting : public BagTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(AddItemRouting, KeepsCountsAndEntries) {
  const RouteCase& c = GetParam();
  bag->LoadSlotTuiThuong(c.itemSlots);
  for (const auto& [name, n] : c.calls) bag->AddItem(name, n);
  // Compared as a whole map, so a key that should not be there fails the row too.
  std::map<std::string, int> counts;
  for (const auto& [key, held] : bag->ListItemThuong) counts[key] = held.soluong;
  EXPECT_EQ(counts, c.counts);
  // substr(4) cuts the "item" prefix: the key itemHoaHong is asked for as HoaHong.
  for (const auto& [key, n] : c.counts) EXPECT_EQ(bag->GetItem(key.substr(4)), n) << key;
  EXPECT_EQ(PlacedItems(), c.placed);
  EXPECT_EQ(LiveChildren(bag->contentGiap.Get()), c.armourRows);
  EXPECT_EQ(LiveChildren(bag->contentNgoc.Get()), c.gemRows);
  h.Step();  // destroyed entries go at the end of the frame
  // Checked after the step, so an entry destroyed by mistake would show up as an empty reference.
  for (const auto& [key, held] : bag->ListItemThuong) {
    ASSERT_TRUE(held.entry) << key << " is shown";
    EXPECT_EQ(held.entry->name(), key);
    EXPECT_EQ(held.entry->Child(0)->GetComponent<engine::Text>()->text,
              std::to_string(held.soluong));
  }
}

// Armour keeps both a count and rows: two adds of one make a count of 2, a single grid entry and
// two rows. Gems do not enter the item counts; 2 and then 1 of the same gem stay one row. In the
// full grid the second item finds the single slot taken, so a slot is added and both are shown.
INSTANTIATE_TEST_SUITE_P(
    Table, AddItemRouting,
    testing::Values(
        RouteCase{"ArmourIsARowAndACount", 4, {{"GiapDo-", 1}, {"GiapDo-", 1}},
                  {{"itemGiapDo-", 2}}, 1, 2, 0},
        RouteCase{"ArmourRemovedOneRow", 4, {{"GiapDo-", 1}, {"GiapDo-", 1}, {"GiapDo-", -1}},
                  {{"itemGiapDo-", 1}}, 1, 1, 0},
        RouteCase{"GemsOnlyInTheGemTab", 4, {{"ngocdo-3", 2}, {"ngocdo-3", 1}}, {}, 0, 0, 1},
        RouteCase{"CurrenciesChangeNothing", 4,
                  {{"Vang", 100}, {"KimCuong", 5}, {"DanhVong", 3}, {"Exp", 50}}, {}, 0, 0, 0},
        RouteCase{"ExpBottleOfTheLevelRange", 4, {{"BinhExpLevel", 2}, {"BinhExpLevel", 2}},
                  {{"itemBinhExpLevel-30-40", 4}}, 1, 0, 0},
        RouteCase{"ExpBottleWithItsRange", 4, {{"BinhExpLevel-10-20", 1}},
                  {{"itemBinhExpLevel-10-20", 1}}, 1, 0, 0},
        RouteCase{"CountReachingZeroRemovesTheKey", 4, {{"HoaHong", 2}, {"HoaHong", -2}}, {}, 0, 0,
                  0},
        RouteCase{"RemovingWhatIsNotHeldChangesNothing", 4, {{"HoaHong", -1}}, {}, 0, 0, 0},
        RouteCase{"FullGridGrowsAndKeepsTheCount", 1, {{"HoaHong", 1}, {"ThucAnCo", 3}},
                  {{"itemHoaHong", 1}, {"itemThucAnCo", 3}}, 2, 0, 0},
        RouteCase{"ZeroAddsNothing", 4, {{"HoaHong", 0}}, {}, 0, 0, 0}));

TEST_F(BagTest, ItemWithoutATemplateKeepsItsCountUnshown) {
  CaptureLog();
  bag->LoadSlotTuiThuong(2);
  bag->AddItem("KhongCoMau", 3);
  EXPECT_EQ(bag->GetItem("KhongCoMau"), 3);
  EXPECT_EQ(PlacedItems(), 0);
  // Two slots and the buy button. The count is kept without an entry, so GetItem still answers 3.
  EXPECT_EQ(Items()->ChildCount(), 3) << "a free slot is there: no slot added";
  EXPECT_TRUE(Logged("GameData/Item/KhongCoMau"));
}

TEST_F(BagTest, ExpBottleShowsItsRangeAndName) {
  bag->LoadSlotTuiThuong(4);
  bag->AddItem("BinhExpLevel", 2);
  // The item is stored under its full name with the range, not under the name passed in; at()
  // throws if that key is missing.
  SceneObject* entry = bag->ListItemThuong.at("itemBinhExpLevel-30-40").entry.Get();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->FindChild("txttag")->GetComponent<engine::Text>()->text, "30\n-\n40");
  EXPECT_EQ(entry->GetComponent<ItemExp>()->Value, "BinhExpLevel-30-40");
  EXPECT_EQ(entry->GetComponent<ItemExp>()->Event, "SuDungBinhExp") << "from the template";
  EXPECT_EQ(entry->localScale(), engine::Vec3(0.5f, 0.5f, 1));
}

TEST_F(BagTest, FoodShowsItsButtonAndHidesItWhenEaten) {
  bag->LoadSlotTuiThuong(4);
  bag->AddItem("ThucAnCo", 2);
  EXPECT_TRUE(food->activeSelf());
  // One of two is left, so the button and the boat's picture stay; the next call takes the last
  // one.
  bag->AddItem("ThucAnCo", -1);
  EXPECT_TRUE(food->activeSelf());
  EXPECT_TRUE(boatPicture->enabled());
  bag->AddItem("ThucAnCo", -1);
  EXPECT_FALSE(food->activeSelf());
  EXPECT_FALSE(boatPicture->enabled()) << "the last food takes the picture off the boat";
  EXPECT_EQ(bag->GetItem("ThucAnCo"), 0);
}

TEST_F(BagTest, DigestionBottleShowsItsButton) {
  bag->LoadSlotTuiThuong(4);
  bag->AddItem("BinhTieuHoa1h", 1);
  EXPECT_TRUE(bottle->activeSelf());
}

TEST_F(BagTest, DigestionBottleOnAShorterFoodPanelIsCountedWithAWarning) {
  // A food bag whose panel has fewer than six children: the bottle row is
  // missing, the count is still kept.
  SceneObject* shortPanel = SceneObject::Create("PanelNgan");
  SceneObject* holder = SceneObject::Create("b", SceneObject::Create("a", shortPanel));
  // The panel here has the one child a, so there is no child 5 to look for the bottle row in.
  game->tuithucAn = SceneObject::Create("tuithucAn", holder);
  bag->LoadSlotTuiThuong(4);
  CaptureLog();
  EXPECT_NO_THROW(bag->AddItem("BinhTieuHoa1h", 2));
  EXPECT_EQ(bag->GetItem("BinhTieuHoa1h"), 2);
  EXPECT_TRUE(Logged("no digestion-bottle button"));
}

TEST_F(BagTest, AHeldItemWithoutSlotIsShownOnceASlotIsBought) {
  bag->LoadSlotTuiThuong(1);
  bag->AddItem("HoaHong", 1);
  bag->AddItem("ThucAnCo", 1);  // grows the grid by one and takes it
  // Frees slot 0 once the step has removed the entry. HoaHong then takes that slot, and the armour
  // finds both slots full and adds a third, which makes three entries.
  bag->RemoveItem("HoaHong", 1);
  h.Step();
  bag->AddItem("HoaHong", 2);
  bag->AddItem("GiapDo-", 1);  // the grid grows again
  EXPECT_EQ(PlacedItems(), 3);
  EXPECT_EQ(bag->GetItem("HoaHong"), 2);
}

// ---- slots and pages -------------------------------------------------------

struct PagesCase {
  int slots, pages;
};

void PrintTo(const PagesCase& c, std::ostream* os) {
  *os << c.slots << "_slots";
}

class DragonPages : public BagTest, public testing::WithParamInterface<PagesCase> {};

TEST_P(DragonPages, CountTheBuySlotButton) {
  bag->LoadSlotRong(GetParam().slots);
  EXPECT_EQ(bag->MaxTrangRong, GetParam().pages);
  EXPECT_EQ(Dragons()->ChildCount(), GetParam().slots + 1);
  EXPECT_EQ(Dragons()->Child(0)->name(), "ORong0");
  EXPECT_EQ(Dragons()->Child(Dragons()->ChildCount() - 1)->name(), "btnAddSlot");
  EXPECT_EQ(Dragons()->Child(0)->localScale(), engine::Vec3(1.04f, 1.02f, 1));
}

// The button takes a place of its own on pages of twelve. 11 slots and the button fill one page,
// 12 slots make 13 children and two pages, 29 make 30 and three.
INSTANTIATE_TEST_SUITE_P(Table, DragonPages,
                         testing::Values(PagesCase{11, 1}, PagesCase{12, 2}, PagesCase{29, 3}));

TEST_F(BagTest, LastPageThenPreviousOfThirtyChildren) {
  bag->LoadSlotTuiThuong(29);
  ASSERT_EQ(Items()->ChildCount(), 30);
  EXPECT_EQ(bag->txtTrang->text, "1/3");
  // Sangtrang and SangCuoiTrang take no tab name, so the item tab is opened first.
  bag->Sangtui("tuido");
  EXPECT_EQ(bag->txtTenTui->text, "Túi chứa vật phẩm");
  EXPECT_FALSE(bag->btnsangtrai->activeSelf());

  // Thirty children would leave six for page 3. The last page is filled up from the one before
  // instead and shows the last twelve, 18 to 29, so 18 to 23 appear on pages 2 and 3.
  bag->SangCuoiTrang(true);
  EXPECT_EQ(ShownChildren(Items()), Range(18, 29));
  EXPECT_EQ(bag->txtTrang->text, "3/3");
  EXPECT_FALSE(bag->btnsangphai->activeSelf());
  EXPECT_TRUE(bag->btnsangtraicuoi->activeSelf());

  // Goes back to the start of page 2 at child 12, not twelve children back from 18, which would be
  // 6.
  bag->Sangtrang(false);
  EXPECT_EQ(ShownChildren(Items()), Range(12, 23));
  EXPECT_EQ(bag->txtTrang->text, "2/3");
  EXPECT_TRUE(bag->btnsangphai->activeSelf());

  // false means the first page here, as it means the previous page for Sangtrang.
  bag->SangCuoiTrang(false);
  EXPECT_EQ(ShownChildren(Items()), Range(0, 11));
  bag->Sangtrang(false);  // already on page 1
  EXPECT_EQ(bag->trangtuithuong, 1);
  EXPECT_EQ(ShownChildren(Items()), Range(0, 11));
  bag->Sangtrang(true);
  EXPECT_EQ(ShownChildren(Items()), Range(12, 23));
}

TEST_F(BagTest, TabsSwitchPanelsAndTitles) {
  bag->Sangtui("tuirong");
  EXPECT_TRUE(bag->tuirong->activeSelf());
  EXPECT_FALSE(bag->tuido->activeSelf());
  EXPECT_EQ(bag->txtTenTui->text, "Túi chứa rồng");
  EXPECT_EQ(bag->Tuidangmo.Get(), Dragons());
  bag->Sangtui("khac");
  EXPECT_TRUE(bag->tuirong->activeSelf()) << "an unknown tab changes nothing";
}

// The window's buttons reach the bag on the main camera from the template.
TEST_F(BagTest, WindowButtonsCallTheBagOnTheMainCamera) {
  window->SetActive(true);
  bag->LoadSlotTuiThuong(29);
  auto click = [&](const char* path) {
    engine::SceneObject* b = window->Find(path);
    ASSERT_NE(b, nullptr) << path;
    b->GetComponent<engine::Button>()->onClick.Invoke();
  };
  click("Tabs/btnTuiRong");
  EXPECT_TRUE(bag->tuirong->activeSelf());
  // The dragon tab was open, so this brings back the item grid, whose 30 children give the three
  // pages read below.
  click("Tabs/btnTuiDo");
  EXPECT_TRUE(bag->tuido->activeSelf());
  click("Panel/btnsangphaicuoi");
  EXPECT_EQ(bag->txtTrang->text, "3/3");
  click("Panel/btnsangtrai");
  EXPECT_EQ(bag->txtTrang->text, "2/3");
}

// ---- dragons ---------------------------------------------------------------

TEST_F(BagTest, StarSortAlternatesAscendingAndDescending) {
  bag->LoadSlotRong(6);
  // Slots 1, 3 and 5 stay empty and the stars are out of order, so the sort has to close the gaps
  // as well as order the dragons.
  AddDragon(0, "d3", 3);
  AddDragon(2, "d1", 1);
  AddDragon(4, "d2", 2);
  using V = std::vector<std::string>;
  bag->SapXepTuiRongTheoSao();
  EXPECT_EQ(StarsBySlot(), (V{"1", "2", "3", "", "", ""}));
  // The direction flips from call to call and starts ascending. No step runs between the calls, so
  // the new order must be in place at once.
  bag->SapXepTuiRongTheoSao();
  EXPECT_EQ(StarsBySlot(), (V{"3", "2", "1", "", "", ""}));
  bag->SapXepTuiRongTheoSao();
  EXPECT_EQ(StarsBySlot(), (V{"1", "2", "3", "", "", ""}));
}

TEST_F(BagTest, DragonEntryShowsRarityGemsAndStars) {
  // Slot 0 is left free for the add without an index further down.
  bag->LoadSlotRong(2);
  AddDragon(1, "id-7", 4);
  SceneObject* entry = Dragons()->Child(1)->Child(0);
  EXPECT_EQ(entry->name(), "id-7");
  EXPECT_EQ(entry->Child(0)->Child(0)->GetComponent<engine::Text>()->text, "Hiếm");
  EXPECT_EQ(entry->GetComponent<ItemDragon>()->nameObjectDragon, "RongLua");
  EXPECT_FALSE(entry->GetComponent<ItemDragon>()->enabled()) << "enabled only while pressed";
  SceneObject* gems = entry->FindChild("allngoc");
  EXPECT_TRUE(gems->Child(0)->activeSelf());
  EXPECT_FALSE(gems->Child(1)->activeSelf()) << "\"lock\" and empty names are skipped";
  EXPECT_FALSE(entry->FindChild("hoangkim")->activeSelf());

  // A free-slot add takes slot 0; a full grid ignores the dragon.
  RequestJson none = RequestJson::Array();
  bag->AddItemRong("id-8", "RongDat-", 1, 1, 0, 1, 1, 0, "", "RongDat", true, none, true);
  EXPECT_EQ(Dragons()->Child(0)->Child(0)->name(), "id-8");
  EXPECT_TRUE(Dragons()->Child(0)->Child(0)->FindChild("lock")->activeSelf());
  EXPECT_TRUE(Dragons()->Child(0)->Child(0)->FindChild("hoangkim")->activeSelf());
  // Both slots are taken. Unlike the item grid, the dragon grid does not grow: it keeps two slots
  // and the button, with one dragon in each slot.
  bag->AddItemRong("id-9", "RongDat-", 1, 1, 0, 1, 1, 0, "", "RongDat", false, none, false);
  EXPECT_EQ(Dragons()->ChildCount(), 3);
  EXPECT_EQ(Dragons()->Child(0)->ChildCount() + Dragons()->Child(1)->ChildCount(), 2);
}

TEST_F(BagTest, PackingMovesDragonsToTheFirstSlots) {
  bag->LoadSlotRong(5);
  AddDragon(1, "a", 5);
  AddDragon(3, "b", 2);
  // Packing keeps the slot order and ignores stars: a has 5 and b has 2, yet sorting them
  // ascending would put b first. Here a moves from slot 1 to 0 and b from 3 to 1.
  bag->SapXepTuiRong();
  EXPECT_EQ(Dragons()->Child(0)->Child(0)->name(), "a");
  EXPECT_EQ(Dragons()->Child(1)->Child(0)->name(), "b");
  EXPECT_EQ(Dragons()->Child(3)->ChildCount(), 0);
}

// ---- the slot purchase through the request road ----------------------------

using BagRoadTest = BagRoadFixture;

TEST_F(BagRoadTest, SlotPriceThenConfirmEmitsTheBagName) {
  bag->LoadSlotRong(20);
  // Asks for the price of the slot after the 20 loaded ones, so cap is 21.
  bag->OpenMenuAddSlot("tuirong");
  auto id = OpenRequest();
  EXPECT_EQ(Read(id, 0),
            R"({"class":"Main","method":"xemGiaAddSlot","data":{"cap":"21","tui":"tuirong"}})");
  Answer(id, 0, R"({"status":"0","message":"Mua thêm 1 ô với 20 kim cương?"})");
  h.Step();
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent()->name(), "CanvasTrenCung");
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text, "Mua thêm 1 ô với 20 kim cương?");

  net.socket().SetOpen(true);
  // The confirmation only emits the bag's name. The grid still has 20 slots and the button, 21
  // children, until addMaxSlot runs.
  confirm->btnChon->onClick.Invoke();
  h.Step();
  const auto emits = net.socket().EmitsOf("AddSlot");
  ASSERT_EQ(emits.size(), 1u);
  EXPECT_EQ(emits[0].data, "\"tuirong\"");
  EXPECT_EQ(bag->TuiRong->ChildCount(), 21) << "the slot comes with the server's push";

  // The server's confirmation adds it.
  bag->addMaxSlot("tuirong");
  EXPECT_EQ(bag->TuiRong->ChildCount(), 22);
  // The new slot goes in before the button, at index 20, and is named by that index.
  EXPECT_EQ(bag->TuiRong->Child(20)->name(), "ORong20");
  EXPECT_EQ(bag->MaxTrangRong, 22 / 12 + 1);
}

TEST_F(BagRoadTest, ARefusedPriceOpensNoDialog) {
  // No item slots are loaded in this test, so the first slot is asked for: cap 1.
  bag->OpenMenuAddSlot("tuithuong");
  auto id = OpenRequest();
  EXPECT_EQ(Read(id, 0),
            R"({"class":"Main","method":"xemGiaAddSlot","data":{"cap":"1","tui":"tuithuong"}})");
  Answer(id, 0, R"({"status":"1","message":"Không đủ kim cương"})");
  h.Step();
  EXPECT_EQ(AllMenu::ins->Cached("MenuXacNhan"), nullptr);
}

TEST_F(BagRoadTest, DragonPriceFillsTheSellDialog) {
  auto* picture = SceneObject::Create("img")->AddComponent<engine::Image>();
  bag->XemRongBan("RongLua", "3", "id-5", picture);
  auto id = OpenRequest();
  EXPECT_EQ(Read(id, 0),
            R"({"class":"Main","method":"xemGiaBanRong","data":{"sao":"3","name":"RongLua"}})");
  // Name and price come in one text, split at the dash into the two labels below. The id is not in
  // the answer; it has to be carried over from the XemRongBan call.
  Answer(id, 0, R"({"status":"0","data":"Rồng Lửa-12000"})");
  h.Step();
  SceneObject* dialog = AllMenu::ins->Cached("MenuBanRong");
  ASSERT_NE(dialog, nullptr);
  auto* sale = dialog->GetComponent<BanRong>();
  EXPECT_EQ(sale->TxtTenRong->text, "Rồng Lửa");
  EXPECT_EQ(sale->txtGiaBan->text, "12000");
  EXPECT_EQ(sale->idrongban, "id-5");

  net.socket().SetOpen(true);
  // Called directly instead of through the dialog's button; the id goes out as a JSON string.
  bag->BanRong("id-5");
  ASSERT_EQ(net.socket().EmitsOf("BanRong").size(), 1u);
  EXPECT_EQ(net.socket().EmitsOf("BanRong")[0].data, "\"id-5\"");
}

TEST_F(BagRoadTest, RenameSendsTheTypedNameAndRelabelsTheDragon) {
  SceneObject* dragon = SceneObject::Create("rong-9");
  auto* label = SceneObject::Create("txtNameRong", dragon)->AddComponent<engine::Text>();
  dragon->AddComponent<DragonMoveIsland>()->SetTxtNameRong(label);
  // DoiTenRong takes no arguments: idrong is the name of the object in TfrongInfo, dao comes from
  // DangODao, and the new name is the text in the open panel's field.
  game().TfrongInfo = dragon;
  game().DangODao = 2;
  SceneObject* menu = AllMenu::ins->OpenMenu("PanelDoiTenRong");
  ASSERT_NE(menu, nullptr);
  auto* field = menu->Child(0)->Child(0)->Child(3)->GetComponent<engine::InputField>();
  ASSERT_NE(field, nullptr);

  bag->DoiTenRong();
  EXPECT_FALSE(http().FindOpen("RequestSend23").has_value()) << "an empty name sends nothing";

  // The quotes check that typed text is escaped on the wire.
  field->SetText("Bé \"Lửa\"");
  bag->DoiTenRong();
  auto id = OpenRequest();
  EXPECT_EQ(Read(id, 0), R"({"class":"Palvenor","method":"DoiTenRong","data":{"idrong":"rong-9","dao":"2","namenew":"Bé \"Lửa\""}})");
  // The answer's name differs from the typed one, so the label shows which of the two is used.
  // hoangkim and sao are strings here and a boolean and a number in the second rename; both forms
  // must be read alike.
  Answer(id, 0, R"({"status":"0","namenew":"Bé","hoangkim":"false","sao":"4"})");
  h.Step();
  EXPECT_EQ(label->text, PalvenorManager::ParseName("Bé", false, "4"));
  h.Step();
  EXPECT_EQ(AllMenu::ins->Cached("PanelDoiTenRong"), nullptr);

  // A golden dragon's new name carries its mark.
  game().TfrongInfo = dragon;
  AllMenu::ins->OpenMenu("PanelDoiTenRong")->Child(0)->Child(0)->Child(3)->GetComponent<engine::InputField>()->SetText("Vàng");
  bag->DoiTenRong();
  id = OpenRequest();
  Answer(id, 0, R"({"status":"0","namenew":"Vàng","hoangkim":true,"sao":7})");
  h.Step();
  EXPECT_EQ(label->text, PalvenorManager::ParseName("Vàng", true, "7"));
}

}  // namespace
}  // namespace game::shelltest
