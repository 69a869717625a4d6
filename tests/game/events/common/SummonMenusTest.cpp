// The golden and silver dragon summon menu and the black dragon's pieces,
// opened from an event screen on the real templates against the bag: the
// parts row as the bag holds them, the summon and its answer on the manual
// clock, and the pieces drawn once per creation.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/MenuTrieuHoiHacLong.h"
#include "game/events/common/MenuTrieuHoiRongVangBac.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "tests/CaseName.h"
#include "tests/game/events/common/EventScreenFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;
using nlohmann::json;

// In slot order: child i of the parts row shows entry i. The tests use it both as the items put in
// the bag and as the expected pictures, so reordering it breaks the comparison.
const std::vector<std::string> kGold = {"DauRongVang", "CanhRongVang", "ChanRongVang",
                                        "ThanRongVang", "DuoiRongVang"};
// The same slot order as kGold, so that tint strings read alike for both colours.
const std::vector<std::string> kSilver = {"DauRongBac", "CanhRongBac", "ChanRongBac",
                                          "ThanRongBac", "DuoiRongBac"};

// Puts a bag and a gift box into the scene and opens the menus as a player would. Parts of the
// summon menu are reached by child index under its first child, so the helpers depend on the
// template's order: row at 2, button at 3, effect at 4.
class SummonMenus : public EventScreenTest {
 protected:
  // The bag must exist before a menu opens, because the parts row is drawn from it.
  void SetUp() override {
    EventScreenTest::SetUp();
    LoadDragons();
    bag = SceneObject::Create("Bag")->AddComponent<Inventory>();
    giftBox = SceneObject::Create("btnQuaOnline", layer);
    // The tag marks the object as the gift box; the summon test later expects the dragon's target
    // to be this very object.
    giftBox->SetTag("hopqua");
    giftBox->SetPosition({3, 2, 0});  // away from the menu, so a flight takes a while
  }
  // Sets the count instead of adding to it, and creates the entry if there is none:
  // Own("DauRongVang") followed by Own("DauRongVang", 2) leaves 2, not 3. Bag keys are the item
  // name with "item" in front.
  void Own(const std::string& item, int count = 1) {
    bag->ListItemThuong["item" + item].soluong = count;
  }
  // Uses find, so asking does not insert an entry; an item without one counts as 0.
  int Held(const std::string& item) const {
    auto it = bag->ListItemThuong.find("item" + item);
    return it == bag->ListItemThuong.end() ? 0 : it->second.soluong;
  }
  // The summon menu as the event screen's shortcut opens it.
  SceneObject* Open(const std::string& namerong) {
    // The name is given before the menu shows. The step afterwards lets a frame run before the row
    // is read, and the result comes from the shell's cache, null when nothing was opened.
    screen->OpenMenuDoiManhRong(namerong);
    h.Step();
    return menus().Cached(MenuTrieuHoiRongVangBac::kMenu);
  }
  static SceneObject* Row(SceneObject* menu) { return menu->Child(0)->Child(2); }
  static engine::Button* Summon(SceneObject* menu) {
    return menu->Child(0)->Child(3)->GetComponent<engine::Button>();
  }
  static SceneObject* Effect(SceneObject* menu) { return menu->Child(0)->Child(4); }
  // The flying dragon picture on the top layer, or null.
  SceneObject* Flying() {
    // The dragon is recognised by its QuaBay component, since other objects share the layer, the
    // gift box among them.
    for (int i = 0; i < layer->ChildCount(); ++i) {
      if (layer->Child(i)->GetComponent<QuaBay>() != nullptr) return layer->Child(i);
    }
    return nullptr;
  }

  Inventory* bag = nullptr;
  SceneObject* giftBox = nullptr;
};

// ---- the parts row -------------------------------------------------------------

struct RowCase {
  // One bag and one dragon name, with the row expected for them.
  const char* name;
  const char* namerong;
  // Put into the bag with a count of 1 each.
  std::vector<std::string> owned;
  std::vector<std::string> pictures;  // expected slot pictures ("" the template's none)
  const char* tints;                  // per slot: W white, D dimmed, T the template's
  // True only in the cases where the bag holds the five parts of the named colour.
  bool clickable;
};

// The bag is filled inside the test body, before the menu opens, so the cases need no SetUp of
// their own.
class PartsRow : public SummonMenus, public ::testing::WithParamInterface<RowCase> {};

// The pictures follow from the name alone: a part that is not held still shows its picture, and
// the tint tells whether the bag has it.
TEST_P(PartsRow, ShowsWhatTheBagHolds) {
  const RowCase& c = GetParam();
  for (const std::string& item : c.owned) Own(item);
  SceneObject* menu = Open(c.namerong);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->activeSelf());
  SceneObject* row = Row(menu);
  // The row takes the given name even when it is neither "vang" nor "bac".
  EXPECT_EQ(row->name(), c.namerong);
  ASSERT_EQ(row->ChildCount(), 5);
  for (int i = 0; i < 5; ++i) {
    auto* image = row->Child(i)->GetComponent<engine::Image>();
    const engine::SpritePtr sprite = image->sprite.value();
    EXPECT_EQ(sprite ? sprite->name() : "", c.pictures[static_cast<std::size_t>(i)]) << i;
    const char tint = c.tints[i];
    // Any letter other than W or D falls through to the template's tint. As fractions, D is about
    // 0.49 grey with 0.71 opacity, and T is white at about 0.50 opacity.
    const engine::Color want = tint == 'W'   ? engine::Color{1, 1, 1, 1}
                               : tint == 'D' ? engine::Color{125 / 255.0f, 125 / 255.0f,
                                                             125 / 255.0f, 181 / 255.0f}
                                             : engine::Color{1, 1, 1, 128 / 255.0f};
    // W and T have the same red, so opacity is what separates those two; D differs from both in
    // red as well.
    EXPECT_NEAR(image->color.r, want.r, 1e-4) << i;
    EXPECT_NEAR(image->color.a, want.a, 1e-4) << i;
  }
  EXPECT_EQ(Summon(menu)->interactable, c.clickable);
}

// FourGoldParts lacks "ThanRongVang", the fourth entry of kGold, hence the D at the fourth place
// of "WWWDW" and a button that cannot be clicked.
INSTANTIATE_TEST_SUITE_P(
    Table, PartsRow,
    ::testing::Values(
        RowCase{"FourGoldParts", "vang",
                {"DauRongVang", "CanhRongVang", "ChanRongVang", "DuoiRongVang"},
                kGold, "WWWDW", false},
        RowCase{"FiveGoldParts", "vang", kGold, kGold, "WWWWW", true},
        // the other colour's parts do not count
        RowCase{"SilverPartsForTheGoldDragon", "vang", kSilver, kGold, "DDDDD", false},
        RowCase{"FiveSilverParts", "bac", kSilver, kSilver, "WWWWW", true},
        // another name leaves the template's row and button
        RowCase{"AnotherName", "tim", kGold, {"", "", "", "", ""}, "TTTTT", false}),
    ::testsupport::CaseName{});

// One menu object is shown three times with the bag or the name changed in between, so its row and
// button must be worked out at each showing and not just at creation.
TEST_F(SummonMenus, TheShortcutNamesTheDragonBeforeEachShowing) {
  // The screen at sibling index 1 of its parent: the menu goes to index 2 of the top layer.
  SceneObject* holder = SceneObject::Create("Canvasmenu2");
  // Takes sibling index 0, so that the screen attached next lands at index 1.
  SceneObject::Create("a", holder);
  screen->sceneObject()->SetParent(holder, false);
  // Gives the top layer enough children that index 2 is not simply its end; a menu appended last
  // would fail the check.
  for (const char* n : {"b", "c", "d"}) SceneObject::Create(n, layer);
  // The first four parts; "DuoiRongVang" stays out until the second showing.
  for (int i = 0; i < 4; ++i) Own(kGold[static_cast<std::size_t>(i)]);

  SceneObject* menu = Open("vang");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), layer);
  EXPECT_EQ(menu->GetSiblingIndex(), 2);
  EXPECT_EQ(Row(menu)->name(), "vang");
  EXPECT_FALSE(Summon(menu)->interactable);

  // The same menu, shown again after the fifth part came: drawn again.
  Own("DuoiRongVang");
  // The same object has to come back, which shows that the change of the button below is a redraw
  // and not a new menu.
  EXPECT_EQ(Open("vang"), menu);
  EXPECT_TRUE(Summon(menu)->interactable);
  // Named "bac" before it shows: the silver parts, none held.
  Open("bac");
  EXPECT_EQ(Row(menu)->name(), "bac");
  // The five gold parts are in the bag by now and must not count for the silver dragon.
  EXPECT_FALSE(Summon(menu)->interactable);

  // Its close button destroys it in the shell's cache.
  engine::Ref<SceneObject> shown = menu;
  // The reference was taken first because it turns false when its object is destroyed, whereas the
  // raw menu pointer would be left dangling.
  Press(menu->Find("Panel/btnDong"));
  h.Step();
  EXPECT_EQ(menus().Cached(MenuTrieuHoiRongVangBac::kMenu), nullptr);
  EXPECT_FALSE(shown);
}

// ---- summoning -----------------------------------------------------------------

TEST_F(SummonMenus, ASummonTakesOneOfEachPartAndFliesTheDragonToTheGiftBox) {
  for (const std::string& item : kGold) Own(item);
  // Replaces the 1 set by the loop, so that one is left after the summon. The silver head and the
  // "HoaHong" are there to show that unrelated items are not touched.
  Own("DauRongVang", 2);
  Own("DauRongBac");
  Own("HoaHong", 3);
  SceneObject* menu = Open("vang");
  engine::Ref<SceneObject> shown = menu;
  Press(Summon(menu)->sceneObject());
  EXPECT_FALSE(Summon(menu)->interactable) << "unclickable while the request is out";
  const std::vector<json> sent = SentOf("TrieuHoiRongEventTet");
  ASSERT_EQ(sent.size(), 1u);
  // The class is "Main", not the event's name, and the dragon goes by the short name given when
  // the menu was opened.
  EXPECT_EQ(sent[0], (json{{"class", "Main"}, {"method", "TrieuHoiRongEventTet"},
                           {"data", {{"namerong", "vang"}}}}));
  EXPECT_EQ(Held("DuoiRongVang"), 1) << "nothing leaves the bag before the answer";

  // The answer's namerong names the picture of the won dragon, unlike the request's namerong,
  // which is the colour.
  AnswerOf("TrieuHoiRongEventTet", {{"status", "0"}, {"message", ""}, {"namerong", "RongLua2"}});
  EXPECT_TRUE(Effect(menu)->activeSelf());
  EXPECT_EQ(Held("DauRongVang"), 1);
  // Starts at 1 because the head, held twice, is checked on the line before; the other parts go
  // from 1 to 0.
  for (std::size_t i = 1; i < kGold.size(); ++i) EXPECT_EQ(Held(kGold[i]), 0) << kGold[i];
  EXPECT_EQ(Held("DauRongBac"), 1);
  EXPECT_EQ(Held("HoaHong"), 3);

  // The clock runs on from the answer: at 0.45 s the effect still plays, at 0.55 s the dragon is
  // out but not moving, and at 0.70 s it flies and the menu is destroyed.
  h.StepSeconds(0.45);
  EXPECT_EQ(Flying(), nullptr) << "the effect plays for 0.5 s first";
  EXPECT_TRUE(Effect(menu)->activeSelf());
  h.StepSeconds(0.1);
  engine::Ref<SceneObject> dragon = Flying();
  ASSERT_TRUE(dragon);
  EXPECT_TRUE(dragon->activeSelf());
  EXPECT_EQ(dragon->GetComponent<engine::Image>()->sprite.value()->name(), "RongLua2");
  // The dragon is shown with its flight component switched off, so there is a short pause between
  // its appearance and its flight.
  EXPECT_FALSE(dragon->GetComponent<QuaBay>()->enabled());
  EXPECT_FALSE(Effect(menu)->activeSelf());
  EXPECT_TRUE(shown);

  h.StepSeconds(0.15);
  ASSERT_TRUE(dragon);
  EXPECT_TRUE(dragon->GetComponent<QuaBay>()->enabled());
  EXPECT_EQ(dragon->GetComponent<QuaBay>()->vitribay.Get(), giftBox);
  EXPECT_FALSE(shown) << "the menu is gone once the dragon flies";
  EXPECT_EQ(menus().Cached(MenuTrieuHoiRongVangBac::kMenu), nullptr);
}

// The two cases differ in the bag's state when the refusal arrives.
struct FailCase {
  const char* name;
  bool partGoesMeanwhile;  // a part leaves the bag while the request is out
  // Whether the summon button can be pressed again after the refusal.
  bool clickable;
};

// Starts from five held parts in either case, so the summon request can be sent.
class FailedSummon : public SummonMenus, public ::testing::WithParamInterface<FailCase> {};

// After a refusal the button is set from what the bag holds at that moment. Just switching it back
// on would pass the first case and fail the second.
TEST_P(FailedSummon, ShowsTheMessageAndKeepsTheBag) {
  for (const std::string& item : kGold) Own(item);
  SceneObject* menu = Open("vang");
  Press(Summon(menu)->sceneObject());
  // Takes the part's count from 1 to 0 between the request and its answer.
  if (GetParam().partGoesMeanwhile) bag->AddItem("ThanRongVang", -1);
  AnswerOf("TrieuHoiRongEventTet", {{"status", "2"}, {"message", "Chưa đủ mảnh rồng"}});

  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa đủ mảnh rồng"});
  EXPECT_FALSE(Effect(menu)->activeSelf());
  for (const std::string& item : kGold) {
    // The refusal itself takes nothing: a part is at 0 only if the line above removed it.
    EXPECT_EQ(Held(item), GetParam().partGoesMeanwhile && item == "ThanRongVang" ? 0 : 1) << item;
  }
  EXPECT_EQ(Summon(menu)->interactable, GetParam().clickable);
  // Twice the 0.5 s after which a successful summon shows its dragon, so a wrongly started one
  // would be seen by now.
  h.StepSeconds(1);
  EXPECT_EQ(Flying(), nullptr);
  EXPECT_EQ(menus().Cached(MenuTrieuHoiRongVangBac::kMenu), menu);
}

INSTANTIATE_TEST_SUITE_P(Table, FailedSummon,
                         ::testing::Values(FailCase{"AllFiveStillHeld", false, true},
                                           FailCase{"APartLeftMeanwhile", true, false}),
                         ::testsupport::CaseName{});

// ---- the black dragon's pieces -------------------------------------------------

TEST_F(SummonMenus, BlackDragonPiecesAreDrawnOncePerCreation) {
  // With "ThanHacLong" these fill slots 0 and 3 of the five, the ones expected to glow below.
  Own("DauHacLong");
  Own("ThanHacLong");
  auto open = [this] {
    SceneObject* menu = menus().GetCreateMenu(MenuTrieuHoiHacLong::kMenu, layer, true, 1);
    // EXPECT and not ASSERT, because a lambda that returns a value cannot contain GoogleTest's
    // fatal assertions.
    EXPECT_NE(menu, nullptr);
    h.Step();
    return menu;
  };
  // Describes each piece as its picture's name, with " glows" added when the frame at the same
  // index has an animator controller. The two lists are paired by index and so must have the same
  // order and length.
  auto lit = [](SceneObject* menu) {
    std::vector<std::string> out;
    SceneObject* frames = menu->Find("Panel/allO");
    SceneObject* pieces = menu->Find("Panel/AllManh");
    for (int i = 0; i < pieces->ChildCount(); ++i) {
      const engine::SpritePtr picture =
          pieces->Child(i)->GetComponent<engine::Image>()->sprite.value();
      const bool glows = frames->Child(i)->GetComponent<engine::Animator>()->hasController();
      out.push_back(picture->name() + (glows ? " glows" : ""));
    }
    return out;
  };

  SceneObject* menu = open();
  const std::vector<std::string> first = {"DauHacLong glows", "ManhHacLongAn", "ManhHacLongAn",
                                          "ThanHacLong glows", "ManhHacLongAn"};
  EXPECT_EQ(lit(menu), first);
  // Index 1 is the slot of "CanhHacLong", not held at this point.
  EXPECT_EQ(menu->Find("Panel/allO")->Child(1)->GetComponent<engine::Image>()->sprite.value()->name(),
            "KhungManhXam")
      << "a missing piece keeps the template's frame";

  // Shown again: not redrawn. Closed and opened again: drawn afresh.
  Own("CanhHacLong");
  // Hiding keeps the menu in the cache, so open() shows the same object again, and the piece
  // gained just before must not appear.
  menu->SetActive(false);
  EXPECT_EQ(lit(open()), first);
  Press(menu->Find("Panel/btnDong"));
  h.Step();
  // Asserted because the last check means something only if the next open() has to create a new
  // menu.
  ASSERT_EQ(menus().Cached(MenuTrieuHoiHacLong::kMenu), nullptr);
  EXPECT_EQ(lit(open()), (std::vector<std::string>{"DauHacLong glows", "CanhHacLong glows",
                                                   "ManhHacLongAn", "ThanHacLong glows",
                                                   "ManhHacLongAn"}));
}

}  // namespace
}  // namespace game::eventstest
