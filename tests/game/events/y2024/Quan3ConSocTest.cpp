// The three-squirrel shop on its real template: the opening tab, tab
// switches and the selection, a purchase, the goods' pictures and the
// squirrel's chat.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/Register.h"
#include "game/events/y2024/MenuEventHalloween2024.h"
#include "game/events/y2024/Quan3ConSoc.h"
#include "game/events/y2024/Register.h"
#include "game/shell/QuaBay.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/events/y2024/ScreenParts.h"
#include "tests/game/events/y2024/EventRoad.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::SceneObject;
using y2024test::TextOf;
using nlohmann::json;

// Both arrays and the outer level of the goods are indexed by tab, so tab 0 asks for XuMaQuai with
// 30 on hand and tab 1 for XuBiNgo with 12. Within a tab the order of goods is the order of rows:
// BuaTrang is row 0 of tab 1. Numbers travel as strings.
const json kOpening = {
    {"status", "0"},
    {"ItemYeuCau", {"XuMaQuai", "XuBiNgo"}},
    {"soItemYeuCau", {"30", "12"}},
    {"allItemQuan3ConSoc",
     {{{{"loaiitem", "item"}, {"nameitem", "Vang"}, {"giaxuco", "5"}},
       {{"loaiitem", "itemrong"}, {"nameitem", "RongLua"}, {"giaxuco", "20"}}},
      {{{"loaiitem", "itemevent"}, {"nameitem", "BuaTrang"}, {"giaxuco", "3"}},
       {{"loaiitem", "item"}, {"nameitem", "ThucAnCo"}, {"giaxuco", "2"}}}}}};

class ThreeSquirrels : public y2024test::EventRoad {
 protected:
  void SetUp() override {
    y2024test::EventRoad::SetUp();
    eventstest::LoadDragons();
    // The purchase test expects the flying copy to target this very object, so it has to exist,
    // with its tag, before anything is bought.
    box = SceneObject::Create("btnQuaOnline");
    box->SetTag("hopqua");
    // A fixed seed makes the random choices repeat from run to run.
    engine::Random::InitState(82);
    h.Step();
  }

  // Tab 1 goes through the Halloween menu's own button handler, any other tab through the static
  // opener. The shop is looked up in the menu cache only after the answer is delivered, and the
  // result is nullptr if no shop is cached.
  Quan3ConSoc* Open(int tab, const json& answer = kOpening) {
    if (tab == 1) {
      // from the Halloween screen's button
      SceneObject* menu = menus().GetCreateMenu("MenuEventHalloween2024", nullptr, true, 1);
      menu->GetComponent<MenuEventHalloween2024>()->OpenQuan3ConSoc();
    } else {
      Quan3ConSoc::OpenMenuQuan3ConSoc(static_cast<std::uint8_t>(tab));
    }
    // AnswerOf delivers the reply and returns the request it answered, so this one line also
    // checks what was sent.
    EXPECT_EQ(AnswerOf("OpenMenu3ConSoc", answer), (json{{"class", "EventHalloween2024"}, {"method", "OpenMenu3ConSoc"}}));
    SceneObject* menu = menus().Cached("Quan3ConSoc");
    return menu != nullptr ? menu->GetComponent<Quan3ConSoc>() : nullptr;
  }
  // Row j of tab a (after the row template).
  SceneObject* Row(Quan3ConSoc& s, int a, int j) { return s.allListItem->Child(a)->Child(0)->Child(0)->Child(j + 1); }
  // One label serves both tabs, so it reads the coins of whichever tab is open.
  std::string Count(Quan3ConSoc& s) { return TextOf(s.quan3ConSoc->FindChild("txtDongXuCo")); }
  void Tab(Quan3ConSoc& s, int v) {
    // OpenTabb takes no argument: the pressed button reaches it as the event system's selected
    // object, which must therefore be set first. ChonItem is driven the same way.
    events->SetSelectedGameObject(s.allBtn->Child(v));
    s.OpenTabb();
  }
  // Row j of tab a must already be built. Its child 0 is the clickable picture, named after the
  // good, and txt is the description the server returns for it.
  void Choose(Quan3ConSoc& s, int a, int j, const std::string& txt) {
    events->SetSelectedGameObject(Row(s, a, j)->Child(0));
    s.ChonItem();
    AnswerOf("XemInfoItem", {{"status", "0"}, {"txt", txt}});
  }

  SceneObject* box = nullptr;
};

struct TabCase {
  const char* name;
  int tab;
  const char* count;
};

class OpeningTab : public ThreeSquirrels, public ::testing::WithParamInterface<TabCase> {};

// The checks on rows of both tabs run in either case, which shows that one answer fills the hidden
// tab as well as the open one.
TEST_P(OpeningTab, OpensOnItsTabWithEveryTabsGoods) {
  Quan3ConSoc* shop = Open(GetParam().tab);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->sceneObject()->parent(), layer);
  EXPECT_EQ(shop->tabhientai, GetParam().tab);
  EXPECT_TRUE(shop->allListItem->Child(GetParam().tab)->activeSelf());
  // With two tabs, 1 - tab is the other one: 1 for tab 0 and 0 for tab 1.
  EXPECT_FALSE(shop->allListItem->Child(1 - GetParam().tab)->activeSelf());
  EXPECT_EQ(Count(*shop), GetParam().count);
  EXPECT_EQ(shop->allBtn->Child(GetParam().tab)->GetComponent<engine::Image>()->sprite,
            shop->spriteDangChon[static_cast<std::size_t>(GetParam().tab)]);
  EXPECT_EQ(Row(*shop, 1, 0)->Child(0)->name(), "BuaTrang");
  // Child 3 of a row is its price text; RongLua costs 20 in the opening answer.
  EXPECT_EQ(TextOf(Row(*shop, 0, 1)->Child(3)), "20");
  EXPECT_EQ(shop->allListItem->Child(1)->Child(0)->Child(0)->ChildCount(), 3) << "template + 2 goods";
}

INSTANTIATE_TEST_SUITE_P(Table, OpeningTab,
                         ::testing::Values(TabCase{"FromTheHarbour", 0, "30"}, TabCase{"FromTheHalloweenScreen", 1, "12"}),
                         ::testsupport::CaseName{});

// The good of type itemrong keeps its plain name on the object, which later requests use, while
// the sprite takes the name with a 2 appended. The plain item in row 0 stays at full scale as the
// control.
TEST_F(ThreeSquirrels, ADragonGoodShowsItsSecondPictureAt70Percent) {
  Quan3ConSoc* shop = Open(0);
  SceneObject* dragon = Row(*shop, 0, 1)->Child(0);
  EXPECT_EQ(dragon->name(), "RongLua");
  EXPECT_EQ(dragon->GetComponent<engine::Image>()->sprite->name(), "RongLua2");
  EXPECT_NEAR(dragon->localScale().x, 0.7f, 1e-5);
  EXPECT_NEAR(dragon->localScale().y, 0.7f, 1e-5);
  EXPECT_NEAR(Row(*shop, 0, 0)->Child(0)->localScale().x, 1.0f, 1e-5);
}

TEST_F(ThreeSquirrels, ATabSwitchDropsTheSelectionAndABadTabIsIgnored) {
  Quan3ConSoc* shop = Open(1);
  Choose(*shop, 1, 0, "Bùa Trắng");
  EXPECT_EQ(shop->nameItemChon, "BuaTrang");
  EXPECT_EQ(shop->txtInfoItem->text, "Bùa Trắng");
  EXPECT_TRUE(shop->khung->activeSelf());
  // The frame is moved under the chosen row, so its parent tells which good is selected.
  EXPECT_EQ(shop->khung->parent(), Row(*shop, 1, 0));
  Tab(*shop, 0);
  EXPECT_EQ(Count(*shop), "30");
  EXPECT_EQ(shop->nameItemChon, "");
  EXPECT_EQ(shop->txtInfoItem->text, "");
  EXPECT_FALSE(shop->khung->activeSelf());
  shop->MuaItem();
  EXPECT_TRUE(SentOf("XemXacNhan").empty()) << "nothing selected, nothing sent";

  // Tab 5 is past the two that exist; the current tab and its visible list must both stay as they
  // were.
  shop->OpenTab(5);
  EXPECT_EQ(shop->tabhientai, 0);
  EXPECT_TRUE(shop->allListItem->Child(0)->activeSelf());
}

TEST_F(ThreeSquirrels, APurchaseFliesTheGoodAndKeepsItsTabsNewCountAndPrice) {
  Quan3ConSoc* shop = Open(1);
  Choose(*shop, 1, 0, "Bùa Trắng");
  shop->MuaItem();
  // The first request only asks for the confirmation text. The purchase itself is sent when the
  // dialog's button is pressed, with the same good and tab, the tab again as a string.
  EXPECT_EQ(AnswerOf("XemXacNhan", {{"status", "0"}, {"txt", "Mua Bùa Trắng với giá 3 Xu bí ngô?"}})["data"],
            (json{{"nameitem", "BuaTrang"}, {"tabchon", "1"}}));
  SceneObject* dialog = menus().Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text, "Mua Bùa Trắng với giá 3 Xu bí ngô?");
  confirm->btnChon->onClick.Invoke();
  // soitem is the new coin count and gianew the new price: the label goes from 12 to 9 and
  // BuaTrang's price from 3 to 4, while the neighbouring row keeps its 2.
  const json sent = AnswerOf("MuaItem", {{"status", "0"}, {"txt", "Đã mua"}, {"soitem", "9"}, {"gianew", "4"}});
  EXPECT_EQ(sent["data"], (json{{"nameitem", "BuaTrang"}, {"tabchon", "1"}}));
  EXPECT_EQ(Count(*shop), "9");
  EXPECT_EQ(shop->txtInfoItem->text, "Đã mua");
  EXPECT_EQ(TextOf(Row(*shop, 1, 0)->Child(3)), "4");
  EXPECT_EQ(TextOf(Row(*shop, 1, 1)->Child(3)), "2");
  // The copy on the top layer flies to the gift box.
  SceneObject* copy = layer->FindChild("BuaTrang(Clone)");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetComponent<QuaBay>(), nullptr);
  EXPECT_EQ(copy->GetComponent<QuaBay>()->vitribay.Get(), box);

  // Leaving and coming back shows that the 9 was stored for tab 1; a label-only update would bring
  // back the opening 12.
  Tab(*shop, 0);
  EXPECT_EQ(Count(*shop), "30");
  Tab(*shop, 1);
  EXPECT_EQ(Count(*shop), "9");

  // A refused purchase keeps the counts.
  Choose(*shop, 1, 1, "Thức ăn");
  shop->MuaItem();
  // The refusal comes at the confirmation step, so its message appears as a notice and no MuaItem
  // answer is needed.
  AnswerOf("XemXacNhan", {{"status", "2"}, {"message", "Không đủ Xu bí ngô"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ Xu bí ngô"});
  EXPECT_EQ(Count(*shop), "9");
}

TEST_F(ThreeSquirrels, OpeningTheShopAgainWhileOpenRebuildsItsRowsOnce) {
  Quan3ConSoc* shop = Open(1);
  Choose(*shop, 1, 0, "Bùa Trắng");
  ASSERT_EQ(Open(0), shop) << "the cached shop";
  h.Step();
  // Two old goods left beside the two new ones and the template would make 5.
  EXPECT_EQ(shop->allListItem->Child(1)->Child(0)->Child(0)->ChildCount(), 3) << "template + 2 goods, not 5";
  // The frame was a child of a selected row, so the rebuild has to take it out before the old rows
  // are destroyed, or this Ref would be empty.
  ASSERT_TRUE(shop->khung) << "the selection frame outlives the old rows";
  EXPECT_FALSE(shop->khung->activeSelf());
  Tab(*shop, 1);
  Choose(*shop, 1, 1, "Thức ăn");
  EXPECT_EQ(shop->khung->parent(), Row(*shop, 1, 1));
}

TEST_F(ThreeSquirrels, ThePurchaseOfATabLeftBeforeTheAnswerKeepsTheShownCount) {
  Quan3ConSoc* shop = Open(1);
  Choose(*shop, 1, 0, "Bùa Trắng");
  shop->MuaItem();
  AnswerOf("XemXacNhan", {{"status", "0"}, {"txt", "Mua?"}});
  menus().Cached("MenuXacNhan")->GetComponent<ThongBaoChon>()->btnChon->onClick.Invoke();
  // The tab changes between the request and its answer, so the new count must be stored under the
  // tab that bought, not the one now open.
  Tab(*shop, 0);
  AnswerOf("MuaItem", {{"status", "0"}, {"txt", "Đã mua"}, {"soitem", "9"}, {"gianew", "4"}});
  EXPECT_EQ(Count(*shop), "30") << "tab 0's coins on show";
  Tab(*shop, 1);
  EXPECT_EQ(Count(*shop), "9");
}

TEST_F(ThreeSquirrels, TheSquirrelSpeaksHalfASecondAfterOpeningUntilTheShopCloses) {
  Quan3ConSoc* shop = Open(1);
  // Known lines replace the shop's own before the first one is spoken; the choice is random, so
  // any of the four is accepted below.
  shop->Quan3ConSocChat = {"a", "b", "c", "d"};
  SceneObject* bubble = shop->txt->sceneObject()->parent();
  h.StepSeconds(0.4);
  EXPECT_FALSE(bubble->activeSelf());
  h.StepSeconds(0.5);
  EXPECT_TRUE(bubble->activeSelf());
  const std::vector<std::string> lines = {"a", "b", "c", "d"};
  EXPECT_NE(std::find(lines.begin(), lines.end(), shop->txt->text), lines.end()) << shop->txt->text;
  EXPECT_NEAR(bubble->localScale().x, 0.7f, 1e-3);

  // A Ref turns false once its object is destroyed, whereas the raw shop pointer must not be used
  // after ExitMenu.
  engine::Ref<SceneObject> closed = shop->sceneObject();
  shop->ExitMenu();
  h.Step();
  EXPECT_FALSE(closed);
  EXPECT_EQ(menus().Cached("Quan3ConSoc"), nullptr);

  // Reopened: a new shop with a new cycle.
  Quan3ConSoc* again = Open(0);
  ASSERT_NE(again, nullptr);
  // Four equal lines make the spoken text certain whichever is picked.
  again->Quan3ConSocChat = {"e", "e", "e", "e"};
  SceneObject* newBubble = again->txt->sceneObject()->parent();
  h.StepSeconds(0.4);
  EXPECT_FALSE(newBubble->activeSelf());
  // 0.4 s plus 0.2 s brackets the half second, counted from this opening.
  h.StepSeconds(0.2);
  EXPECT_TRUE(newBubble->activeSelf());
  EXPECT_EQ(again->txt->text, "e");
}

}  // namespace
}  // namespace game
