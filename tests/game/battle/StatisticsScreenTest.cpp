// The battle statistics screen "MenuThongKeTranDau" on the real template,
// opened through the HUD's statistics button on the game scene: the kind
// rows of each side, their sums, the detail view with its bars, and the
// screen's lifetime.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/battle/MenuThongKeTranDau.h"
#include "game/island/ThamBan.h"
#include "tests/CaseName.h"
#include "tests/game/battle/HudFixture.h"

namespace game::hudtest {
namespace {

using engine::SceneObject;

// One fighter's counters: dame, netranh, chimang, hoiphuc, chongchiu.
struct Counters {
  float dame = 0, netranh = 0, chimang = 0, hoiphuc = 0, chongchiu = 0;
};

// Puts a recording picture loader in front of the screen under test. The rows are built from
// ThongKeDame::Data, so a test fills that store with Fighter first and calls Open afterwards.
class Statistics : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    // The hook is shared by the whole program, so its old value is kept for TearDown. The
    // replacement captures this fixture and would dangle if it stayed in place after the test.
    saved = ThamBan::hooks().LoadImage;
    ThamBan::hooks().LoadImage = [this](const std::string& folder, const std::string& file,
                                        engine::Ref<engine::Image> img) {
      // The request is noted even when there is no image to fill, so the list shows what was asked
      // for and not what was drawn.
      pictures.push_back(folder + "/" + file);
      if (img) img->sprite = engine::Sprites::Load("GameData/Sprite/" + file);
    };
  }
  void TearDown() override {
    ThamBan::hooks().LoadImage = saved;
    HudFixture::TearDown();
  }

  // Writes one fighter's record into the store the screen reads, with numbers as text. Writing the
  // same side, kind and id again replaces the whole record instead of adding to it.
  static void Fighter(const std::string& side, const std::string& kind, const std::string& id,
                      const Counters& c, const std::string& name = "") {
    auto text = [](float v) { return engine::text::ToString(v); };
    ThongKeDame::Data[side][kind][id] = {{"dame", text(c.dame)},       {"netranh", text(c.netranh)},
                                         {"chimang", text(c.chimang)}, {"hoiphuc", text(c.hoiphuc)},
                                         {"chongchiu", text(c.chongchiu)}, {"tenhienthi", name}};
  }
  // Opens the screen the way the HUD's button does.
  MenuThongKeTranDau* Open() {
    hud->ThongKe();
    SceneObject* menu = menus().Cached("MenuThongKeTranDau");
    // Null when the button left no menu in the cache, so that a test can stop with an assertion
    // before it uses the screen.
    return menu ? menu->GetComponent<MenuThongKeTranDau>() : nullptr;
  }
  static SceneObject* Grid(MenuThongKeTranDau& s, const std::string& side) {
    return s.sceneObject()->Find("Doi/ScrollView" + side + "/Viewport/Content");
  }
  // Lists the row names in child order. A missing list gives an empty vector, which a test can't
  // tell from an empty grid.
  static std::vector<std::string> Rows(SceneObject* list) {
    std::vector<std::string> out;
    for (int i = 0; list && i < list->ChildCount(); ++i) {
      // A destroyed row stays a child until the frame is stepped, so rows already marked are left
      // out of the list.
      if (!list->Child(i)->isDestroying()) out.push_back(list->Child(i)->name());
    }
    return out;
  }
  static std::string TextOf(SceneObject* row, std::string_view child) {
    return row->FindChild(child)->GetComponent<engine::Text>()->text.value();
  }
  static float Fill(SceneObject* row, std::string_view child) {
    return row->FindChild(child)->GetComponent<engine::Image>()->fillAmount;
  }
  // Presses the detail button of kind row `row`.
  void Details(SceneObject* row) {
    SceneObject* button = row->FindChild("btnXemThem");
    // The click event carries no argument, so the button is made the selected object first, as a
    // real press would do; that is how a handler can tell which row was pressed.
    events()->SetSelectedGameObject(button);
    button->GetComponent<engine::Button>()->onClick.Invoke();
  }

  std::vector<std::string> pictures;
  decltype(ThamBan::hooks().LoadImage) saved;
};

TEST_F(Statistics, AKindRowShowsItsCountAndTheSumsOfItsFighters) {
  Fighter("TeamXanh", "RongLua", "b1", {.dame = 5000, .hoiphuc = 10, .chongchiu = 300});
  Fighter("TeamXanh", "RongLua", "b2", {.dame = 5000, .hoiphuc = 20.5f, .chongchiu = 700});
  Fighter("TeamXanh", "RongLua", "b3", {.dame = 2500, .hoiphuc = 969.2f, .chongchiu = 1000});
  MenuThongKeTranDau* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->sceneObject()->activeSelf());
  // The slash belongs to the row's own name, kind and side together; it isn't a path of two
  // objects.
  SceneObject* row = Grid(*screen, "TeamXanh")->FindChild("RongLua/TeamXanh");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->activeSelf());
  EXPECT_EQ(TextOf(row, "txtsoluong"), "x3");
  EXPECT_EQ(TextOf(row, "txtdame"), "Sát thương: 12.5K");
  EXPECT_EQ(TextOf(row, "txthoiphuc"), "Hồi phục: 999");
  EXPECT_EQ(TextOf(row, "txtchongchiu"), "Chống chịu: 2K");
  // One load for three fighters: the picture belongs to the kind row, and its name is the kind
  // followed by 2.
  EXPECT_EQ(pictures, std::vector<std::string>{"avtthongke/RongLua2"});
}

// RongLua is stored before RongBang but listed after it, so rows follow the order of the kind
// names and not of arrival. Two blue kinds give a constraint of 3 and the single red kind gives 2.
TEST_F(Statistics, RowsAreNamedKindAndSideAndEachGridHoldsOneMoreItemPerLineThanKinds) {
  Fighter("TeamXanh", "RongLua", "b1", {});
  Fighter("TeamXanh", "RongBang", "b2", {});
  Fighter("TeamDo", "Quai\"Da\"", "d1", {});
  MenuThongKeTranDau* screen = Open();
  ASSERT_NE(screen, nullptr);
  SceneObject* xanh = Grid(*screen, "TeamXanh");
  SceneObject* doo = Grid(*screen, "TeamDo");
  EXPECT_EQ(Rows(xanh), (std::vector<std::string>{"RongBang/TeamXanh", "RongLua/TeamXanh"}));
  EXPECT_EQ(Rows(doo), std::vector<std::string>{"Quai\"Da\"/TeamDo"});
  EXPECT_EQ(xanh->GetComponent<engine::GridLayoutGroup>()->constraintCount.value(), 3);
  EXPECT_EQ(doo->GetComponent<engine::GridLayoutGroup>()->constraintCount.value(), 2);
  // The red side is filled after the blue one, so the last picture asked for is that of the red
  // kind. Its row keeps the quotes in its name.
  EXPECT_EQ(pictures.back(), "avtthongke/QuaiDa2") << "quotes leave the picture's name";
}

// The blue side is read first and its missing data ends the listing, so the red fighter gets no
// row although it is in the store. The screen itself stays open.
TEST_F(Statistics, WithoutBlueDataNoSideIsListed) {
  Fighter("TeamDo", "Quai", "d1", {.dame = 10});
  SceneObject* menu = menus().GetCreateMenu("MenuThongKeTranDau", game().trencung.Get(), false, 1);
  auto* screen = menu->GetComponent<MenuThongKeTranDau>();
  // Called by hand here, on a menu fetched directly from the menu store and not through the HUD's
  // button.
  screen->ParseData();
  EXPECT_TRUE(Rows(Grid(*screen, "TeamXanh")).empty());
  EXPECT_TRUE(Rows(Grid(*screen, "TeamDo")).empty()) << "the list ends at the first side without data";
  EXPECT_TRUE(menu->activeSelf());
}

struct TextCase {
  const char* name;
  float value;
  const char* text;
};

class GetText : public ::testing::TestWithParam<TextCase> {};

// Fractions are cut and not rounded: 999.7 gives 999 and 1234567 gives 1.23M. The short form
// starts at exactly 1000, which is written 1K.
TEST_P(GetText, WritesTheValueRoundedDownInTheShortMoneyForm) {
  EXPECT_EQ(MenuThongKeTranDau::GetText("Sát thương", GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, GetText,
                         ::testing::Values(TextCase{"Thousands", 12500, "Sát thương: 12.5K"},
                                           TextCase{"JustBelowAThousand", 999.7f, "Sát thương: 999"},
                                           TextCase{"AThousandIsShort", 1000, "Sát thương: 1K"},
                                           TextCase{"Zero", 0, "Sát thương: 0"},
                                           TextCase{"Millions", 1234567, "Sát thương: 1.23M"}),
                         ::testsupport::CaseName{});

// ---- the detail view ---------------------------------------------------------------

struct DetailCase {
  const char* name;
  float chimang[3];  // critical values of b1, b2, b3
  // The expected share of each fighter in the highest critical value of the three, from 0 to 1.
  float chimangFill[3];
};

class DetailView : public Statistics, public ::testing::WithParamInterface<DetailCase> {};

// Each key has its own scale. Healing of 50, 200 and 100 is divided by 200 and gives 0.25, 1 and
// 0.5, whatever the damage values are. A key that is 0 for all three has no best value to divide
// by, and its bars must be 0.
TEST_P(DetailView, EachBarIsScaledToTheBestOfItsOwnKey) {
  const DetailCase& c = GetParam();
  Fighter("TeamXanh", "RongLua", "b1", {.dame = 100, .chimang = c.chimang[0], .hoiphuc = 50}, "Lửa 1");
  Fighter("TeamXanh", "RongLua", "b2", {.dame = 400, .chimang = c.chimang[1], .hoiphuc = 200}, "Lửa 2");
  Fighter("TeamXanh", "RongLua", "b3", {.dame = 200, .chimang = c.chimang[2], .hoiphuc = 100}, "Lửa 3");
  MenuThongKeTranDau* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The kind row is kept because the detail items are compared with its picture further down.
  SceneObject* row = Grid(*screen, "TeamXanh")->FindChild("RongLua/TeamXanh");
  Details(row);
  SceneObject* view = screen->sceneObject()->FindChild("XemThem");
  EXPECT_TRUE(view->activeSelf());
  SceneObject* list = screen->contentXemThem.Get();
  ASSERT_EQ(Rows(list).size(), 3u);
  const float hoiphuc[3] = {0.25f, 1, 0.5f};
  for (int i = 0; i < 3; ++i) {
    SceneObject* item = list->Child(i);
    SCOPED_TRACE(i);
    EXPECT_TRUE(item->activeSelf());
    // Items come in the order of the ids b1, b2, b3 and show the display name, not the id.
    EXPECT_EQ(TextOf(item, "txtnamerong"), "Lửa " + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(Fill(item, "fillhoiphuc"), hoiphuc[i]) << "the most healing fills its bar";
    EXPECT_FLOAT_EQ(Fill(item, "fillchimang"), c.chimangFill[i]);
    EXPECT_FLOAT_EQ(Fill(item, "fillnetranh"), 0) << "a key at 0 over the kind";
    EXPECT_EQ(item->FindChild("imgavt")->GetComponent<engine::Image>()->sprite.value(),
              row->FindChild("imgavt")->GetComponent<engine::Image>()->sprite.value());
  }
  EXPECT_EQ(TextOf(list->Child(1), "txtdame"), "Sát thương: 400");
  EXPECT_EQ(TextOf(list->Child(1), "txthoiphuc"), "Hồi phục: 200");
  EXPECT_EQ(TextOf(list->Child(1), "txtchimang"),
            MenuThongKeTranDau::GetText("Chí mạng", c.chimang[1]));
}

// The first case has a best value of 0, where a plain division would give no usable fill. In the
// second, 900, 90 and 0 over 900 give 1, 0.1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DetailView,
    ::testing::Values(DetailCase{"NoCriticalHits", {0, 0, 0}, {0, 0, 0}},
                      DetailCase{"CriticalHitsOfOthers", {900, 90, 0}, {1, 0.1f, 0}}),
    ::testsupport::CaseName{});

TEST_F(Statistics, ClosingTheDetailViewDestroysItsRowsAndHidesIt) {
  Fighter("TeamXanh", "RongLua", "b1", {.dame = 1});
  Fighter("TeamXanh", "RongLua", "b2", {.dame = 2});
  MenuThongKeTranDau* screen = Open();
  Details(Grid(*screen, "TeamXanh")->FindChild("RongLua/TeamXanh"));
  SceneObject* list = screen->contentXemThem.Get();
  ASSERT_EQ(list->ChildCount(), 2);
  // Held as Refs, which turn empty when their object is destroyed; raw pointers couldn't show that
  // the rows are really gone and not merely detached.
  engine::Ref<SceneObject> first = list->Child(0), second = list->Child(1);
  screen->ExitXemThem();
  EXPECT_FALSE(screen->sceneObject()->FindChild("XemThem")->activeSelf());
  // The view is hidden at once, but the destruction of its rows is complete only after a step.
  h.Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(list->ChildCount(), 0);
}

TEST_F(Statistics, ExitDestroysTheScreenAndTheNextOpeningBuildsItFromTheStore) {
  Fighter("TeamXanh", "RongLua", "b1", {.dame = 1});
  engine::Ref<SceneObject> old = Open()->sceneObject();
  old->FindChild("btnDong")->GetComponent<engine::Button>()->onClick.Invoke();
  // The cache must forget the screen at once, before the object itself goes in the next step;
  // otherwise an opening in the same frame could pick up the dying screen.
  EXPECT_EQ(menus().Cached("MenuThongKeTranDau"), nullptr);
  h.Step();
  EXPECT_FALSE(old);
  // Added while the screen is closed, so its row in the second opening shows that the list is read
  // anew.
  Fighter("TeamXanh", "RongBang", "b2", {.dame = 2});
  MenuThongKeTranDau* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Rows(Grid(*again, "TeamXanh")),
            (std::vector<std::string>{"RongBang/TeamXanh", "RongLua/TeamXanh"}));
}

}  // namespace
}  // namespace game::hudtest
