// The flower-garden screen on its real template: the load, plot layout,
// harvests, the planting offer and planting, lanterns, the two gardens,
// going home and the map's clamp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/testing/ui/UiDriver.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "tests/CaseName.h"
#include "tests/game/events/garden_forest/GardenFixture.h"

namespace game::gardentest {
namespace {

using engine::Vec3;

// Counts direct children, leaving out those already marked for destruction, since such an object
// can still hang under its parent until the engine removes it. A null parent counts as 0.
int CountNamed(SceneObject* parent, const std::string& name) {
  int n = 0;
  for (int i = 0; parent != nullptr && i < parent->ChildCount(); ++i)
    if (parent->Child(i)->name() == name && !parent->Child(i)->isDestroying()) ++n;
  return n;
}

// Checks the one object FindChild returns and turns it into null when it is being destroyed, so a
// test can treat "removed" and "was not there" alike. The plot itself must not be null.
SceneObject* Live(SceneObject* plot, const char* name) {
  SceneObject* o = plot->FindChild(name);
  return o != nullptr && !o->isDestroying() ? o : nullptr;
}

// Compares x and y within 0.001; the z of the wanted point is ignored, which is why callers pass
// 0. The ASSERT leaves this helper alone on null, so the calling test carries on after the
// failure.
void ExpectAt(SceneObject* o, Vec3 want) {
  ASSERT_NE(o, nullptr);
  EXPECT_NEAR(o->position().x, want.x, 1e-3);
  EXPECT_NEAR(o->position().y, want.y, 1e-3);
}

TEST_F(Garden, LoadFillsTheScreenAndTakesOverTheView) {
  // This flag and the login menu below start in the state opposite to the one checked later, so
  // the checks fail unless the load really changes them.
  Friend::ins->QuaNha = true;
  game().menulogin->SetActive(true);
  // Two gardens: the first has one record, for plot 0, and the second is empty. The record's "30"
  // is exp ready to take, which is what puts the marker on plot 0 further down.
  Screen* s = Open(LoadAnswer(json::array({json::array({PlotRecord("HoaTrang", "30")}), json::array()})));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(layer->Child(0)->name(), "MenuOHoa");
  EXPECT_EQ(layer->Child(1)->name(), "giaodiennut1");
  EXPECT_EQ(s->sceneObject()->parent()->name(), "VienChinh");
  EXPECT_FALSE(Friend::ins->QuaNha);
  EXPECT_EQ(gift->parent()->name(), "giaodiennut1");
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(island->activeSelf());
  EXPECT_FALSE(game().menulogin->activeSelf());
  EXPECT_EQ(LevelText(*s), "5");
  EXPECT_EQ(ExpText(*s), "40/500");
  // The bar is filled by the same two numbers as the text: 40 / 500 = 0.08.
  EXPECT_NEAR(Fill(*s), 0.08f, 1e-5);
  EXPECT_EQ(Shovels(*s), "6");
  EXPECT_EQ(Lanterns(*s), "3");
  EXPECT_EQ(TextOf(Bar(*s, 4)), "Exp hôm nay: 40/500");
  EXPECT_EQ(s->luotfree, 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  EXPECT_FALSE(zoom->enabled());
  // The load centres the view on the maps' root in x and y while z is held at -10, so the root's
  // own z is not copied.
  const Vec3 root = s->MapsRoot()->position();
  EXPECT_NEAR(game().sceneObject()->position().x, root.x, 1e-4);
  EXPECT_NEAR(game().sceneObject()->position().y, root.y, 1e-4);
  EXPECT_NEAR(game().sceneObject()->position().z, -10, 1e-4);
  EXPECT_TRUE(Planted(*s, 0, 0));
  EXPECT_FALSE(Planted(*s, 0, 1));
  EXPECT_NE(Live(s->Plot(0, 0), "duocthuhoach"), nullptr);
  // The map's edges are the picture where the stage holds it.
  const engine::Bounds b = s->MapOf(0)->GetComponent<engine::Renderer>()->bounds();
  // An edge is the centre minus or plus half the size. The clamp tests below build on these same
  // edges.
  EXPECT_NEAR(s->map.MapMinX, b.center.x - b.size().x / 2, 1e-3);
  EXPECT_NEAR(s->map.MapMaxY, b.center.y + b.size().y / 2, 1e-3);
}

// A status of "2" with a message stands for a load that is refused. The screen must drop out of
// the menu cache and give the HUD back, yet the login menu, switched on beforehand, still ends up
// hidden.
TEST_F(Garden, AFailedLoadShowsItsMessageAndLeaves) {
  game().menulogin->SetActive(true);
  Screen* s = Open({{"status", "2"}, {"message", "Sự kiện đã kết thúc"}});
  ASSERT_NE(s, nullptr);
  h.Step();
  EXPECT_EQ(Notices(), std::vector<std::string>{"Sự kiện đã kết thúc"});
  EXPECT_FALSE(game().menulogin->activeSelf());
  EXPECT_EQ(menus().Cached(Screen::kMenu), nullptr);
  EXPECT_TRUE(hud->activeSelf());
}

// ---- plot layout ----------------------------------------------------------------

struct LayoutCase {
  const char* name;
  int garden, plot;
  const char* namehoa;
  // Ready exp as text. Above zero, such as "30", lays the star marker; "0" lays the exclamation
  // marker if namequa holds a prize and nothing if it is empty; "-1" lays nothing.
  const char* exp;
  const char* namequa;
  // The beetle and lit flags, like truexp below, reach the plot only when record is true;
  // otherwise the info goes in without a BoCanhCam part and they have no effect.
  bool record, beetle, lit;
  // Exp lost to the beetle, as text. "8" gives the label "8 Exp", while "0", "-3" and an empty
  // text give no label.
  const char* truexp;
  // What shows: the marker's picture ("" none), the exp-loss label ("" none),
  // a beetle, the lantern ("lit", "button" or "" untouched), the flower picture.
  const char* marker;
  const char* label;
  bool beetleLaid;
  const char* lantern;
  // The flower's picture after planting. "mam" is what remains when the picture is not replaced,
  // as for the unknown name HoaLa or on golden soil.
  const char* flower;
};

// Joins the shared fixture with one table row per run, so each row starts from a freshly built
// screen.
class Layout : public Garden, public ::testing::WithParamInterface<LayoutCase> {};

// Plants one plot through Trong and compares everything laid on it with the row. For example, plot
// 9 of the second garden is golden soil: with exp "30" and loss "5" it gets the whirl, the star
// and "5 Exp", but its beetle and lantern data are passed over and the picture stays "mam".
TEST_P(Layout, LaysOutOnePlot) {
  const LayoutCase& c = GetParam();
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  SceneObject* plot = s->Plot(c.garden, c.plot);
  SceneObject* water = s->WaterLayer(c.garden);
  // Taken before planting, so the check below asks for exactly one more whirl whatever the water
  // layer already held.
  const int whirls = CountNamed(water, "Xoaynuoc");
  Screen::InfoCayTrong info{c.plot, c.namehoa, c.exp, c.namequa, static_cast<std::uint8_t>(c.garden), std::nullopt};
  if (c.record) info.bocanhcam = Screen::BoCanhCam{"BoCanhCamXanh", c.beetle, "04:59", c.lit, c.truexp};
  s->Trong(info);
  h.Step();

  const Vec3 at = plot->position();
  EXPECT_TRUE(Planted(*s, c.garden, c.plot));
  EXPECT_EQ(ColorOf(plot), engine::Color::white());
  ASSERT_EQ(CountNamed(water, "Xoaynuoc"), whirls + 1);
  // A new whirl is appended to the water layer, so it is the last child. It sits slightly left of
  // and above the plot.
  ExpectAt(water->Child(water->ChildCount() - 1), {at.x - 0.1f, at.y + 0.05f, 0});
  EXPECT_EQ(SpriteName(plot->Child(0)), c.flower);

  SceneObject* marker = Live(plot, "duocthuhoach");
  // Live gives null for a row without a marker, and that null goes straight into SpriteName, which
  // therefore has to answer with an empty text.
  EXPECT_EQ(SpriteName(marker), c.marker);
  if (std::string(c.marker) == "ngoisaoexp") ExpectAt(marker, {at.x, at.y + 1.2f, 0});
  if (std::string(c.marker) == "dauchamthan") ExpectAt(marker, {at.x - 0.4f, at.y, 0});

  SceneObject* label = Live(plot, "truexp");
  // The text belongs to the label's first child, not to the label object itself.
  EXPECT_EQ(label != nullptr ? TextOf(label->Child(0)) : "", c.label);
  if (label != nullptr) ExpectAt(label, {at.x + 0.5f, at.y, 0});
  SceneObject* beetle = Live(plot, "bocanhcam");
  EXPECT_EQ(beetle != nullptr, c.beetleLaid);
  if (beetle != nullptr) {
    EXPECT_EQ(SpriteName(beetle), "BoCanhCamXanh");
    EXPECT_EQ(TextOf(beetle->Child(0)), "04:59");
    ExpectAt(beetle, {at.x, at.y + 0.7f, 0});
  }

  SceneObject* lantern = plot->FindChild("imglongden");
  const std::string want = c.lantern;
  // A plot may have no lantern object at all, which is acceptable only for rows that expect it
  // untouched. Where one exists in such a row, the checks below still require that it has neither
  // an animator nor a button.
  if (lantern == nullptr) {
    EXPECT_EQ(want, "");
    return;
  }
  EXPECT_EQ(Playing(lantern), want == "lit" ? "LongDen:Idle" : "<no animator>");
  if (want == "lit") EXPECT_EQ(SizeOf(lantern), (engine::Vec2{700, 528}));
  // A lit lantern must not be pressable again, so the button exists just for the unlit one.
  EXPECT_EQ(lantern->GetComponent<engine::Button>() != nullptr, want == "button");
  if (want == "button") {
    Press(lantern);
    // Pressing the unlit lantern sends one request that names the plot by its index, written as
    // text.
    ASSERT_EQ(SentOf("ThapLongDen").size(), 1u);
    EXPECT_EQ(SentOf("ThapLongDen")[0]["data"], (json{{"vitri", std::to_string(c.plot)}}));
  }
}

// Plots 9, 19, 29 and 39 of both gardens are golden soil on the template.
INSTANTIATE_TEST_SUITE_P(
    Table, Layout,
    ::testing::Values(
        LayoutCase{"GoldenSoilGetsWhirlMarkerAndLabelOnly", 1, 9, "HoaVang", "30", "", true, true, true, "5",
                   "ngoisaoexp", "5 Exp", false, "", "mam"},
        LayoutCase{"NothingReady", 0, 0, "HoaTrang", "-1", "PhanBon", false, false, false, "", "", "", false, "",
                   "HoaTrang"},
        LayoutCase{"PrizeReady", 0, 1, "HoaVang", "0", "PhanBon", false, false, false, "", "dauchamthan", "", false,
                   "", "HoaVang"},
        LayoutCase{"ZeroWithoutPrize", 0, 2, "HoaChum", "0", "", false, false, false, "", "", "", false, "",
                   "HoaChum"},
        LayoutCase{"ExpReadyUnknownFlowerKeepsPicture", 0, 3, "HoaLa", "12", "", false, false, false, "",
                   "ngoisaoexp", "", false, "", "mam"},
        LayoutCase{"BeetleLossAndLitLantern", 1, 0, "HoaTrang", "-1", "", true, true, true, "8", "", "8 Exp", true,
                   "lit", "HoaTrang"},
        LayoutCase{"ZeroLossUnlitLantern", 1, 1, "HoaTrang", "-1", "", true, false, false, "0", "", "", false,
                   "button", "HoaTrang"},
        LayoutCase{"NegativeLoss", 1, 2, "HoaTrang", "-1", "", true, false, true, "-3", "", "", false, "lit",
                   "HoaTrang"},
        LayoutCase{"AbsentLoss", 1, 3, "HoaTrang", "-1", "", true, true, false, "", "", "", true, "button",
                   "HoaTrang"},
        LayoutCase{"FirstGardenHasNoBeetleHandling", 0, 4, "HoaTrang", "5", "", false, false, false, "",
                   "ngoisaoexp", "", false, "", "HoaTrang"}),
    ::testsupport::CaseName{});

TEST_F(Garden, PlotsUpTo40BrightenTheirFollower) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  // Plots are laid out so that planting one brightens the next; the last index allowed to do so is
  // 40, which brightens 41, the template's last plot.
  SceneObject* soil = s->SoilLayer(0);
  // A plot 42 beyond the template's, to see that plot 41 brightens none.
  SceneObject* extra = engine::Instantiate(s->Plot(0, 41), soil);
  // The copy has to land right behind plot 41, as it could not show a wrongly brightened follower
  // from any other position.
  ASSERT_EQ(extra->GetSiblingIndex(), 42);
  const engine::Color dim = ColorOf(extra);
  // If the copy were already white, the later check that it stays unchanged would prove nothing.
  ASSERT_NE(dim, engine::Color::white());

  s->Trong({40, "HoaTrang", "-1", "", 0, std::nullopt});
  EXPECT_EQ(ColorOf(s->Plot(0, 41)), engine::Color::white());
  EXPECT_EQ(ColorOf(s->Plot(0, 41)->Child(0)), engine::Color::white());
  // Planting 41 would brighten index 42, the copy, if the limit were one higher.
  s->Trong({41, "HoaTrang", "-1", "", 0, std::nullopt});
  EXPECT_EQ(ColorOf(extra), dim);

  // A golden-soil follower: the soil brightens, its flower picture does not.
  const engine::Color flower = ColorOf(s->Plot(0, 9)->Child(0));
  // The same guard for the golden plot: its flower picture must start out other than white for
  // "unchanged" to mean something.
  ASSERT_NE(flower, engine::Color::white());
  s->Trong({8, "HoaTrang", "-1", "", 0, std::nullopt});
  EXPECT_EQ(ColorOf(s->Plot(0, 9)), engine::Color::white());
  EXPECT_EQ(ColorOf(s->Plot(0, 9)->Child(0)), flower);
}

TEST_F(Garden, PlotsBeyondTheMapAreSkipped) {
  // Three gardens where the screen has two, so the record in the third has no map to go to.
  json gardens = json::array({json::array(), json::array(), json::array({PlotRecord("HoaTrang", "5")})});
  // Records for plots 0 to 42, one more than the 42 plots of the map. Plot 41 must still be
  // planted, and the extra record must not add a plot.
  for (int i = 0; i < 43; ++i) gardens[0].push_back(PlotRecord("HoaTrang", "-1"));
  Screen* s = Open(LoadAnswer(gardens));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(Planted(*s, 0, 41));
  EXPECT_EQ(s->SoilLayer(0)->ChildCount(), 42);
}

// ---- harvests -----------------------------------------------------------------------

struct HarvestCase {
  const char* name;
  // Picks one of the two records loaded by the test: plot 0 starts with the loss label "10 Exp",
  // plot 1 with an empty loss and so no label.
  int plot;
  const char* answer;
  // The notice is the answer's thongbao for a known status. For any refusal it is the status text
  // itself, as the Refused row shows by sending "x" as thongbao.
  const char* notice;
  // Level and exp change just for the "exp" status; the other rows expect the loaded "5" and
  // "40/500".
  const char* level;
  const char* expText;
  bool marker, beetle;
  // The loss label after the answer. A caught beetle rewrites it from truexp: "7" turns "10 Exp"
  // into "7 Exp", "4" creates a label where there was none, and "0" removes it.
  const char* label;
  // Whether the lantern is still lit. An "exp" harvest puts it out, which brings back its dark
  // picture and its button.
  bool lit;
};

// One table row per run, on the shared fixture.
class Harvest : public Garden, public ::testing::WithParamInterface<HarvestCase> {};

// Taps a ripe plot of the second garden, answers the request and checks what stays on the plot.
// "exp" clears marker, beetle, label and light; "Item" takes the marker alone; "BatBo" takes the
// beetle and keeps the marker, so the flower can still be harvested; a refusal changes nothing.
TEST_P(Harvest, AppliesTheAnswerToTheTappedPlot) {
  const HarvestCase& c = GetParam();
  Screen* s = Open(LoadAnswer(json::array(
      {json::array(), json::array({SecondPlotRecord("HoaTrang", "20", true, true, "10"),
                                   SecondPlotRecord("HoaVang", "15", true, true, "")})})));
  ASSERT_NE(s, nullptr);
  // The switch comes before the tap because the request must carry garden "1". The default load
  // has level 5, which is enough to pass.
  s->QuaMap2();
  SceneObject* plot = s->Plot(1, c.plot);
  Press(plot);
  // The loading panel covers the time between the tap and the answer.
  EXPECT_TRUE(game().panelLoadDao->activeSelf());
  const json sent = AnswerOf("ThuHoach", json::parse(c.answer));
  EXPECT_EQ(sent["data"], (json{{"vitri", std::to_string(c.plot)}, {"vuonhoa", "1"}}));
  h.Step();

  EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
  EXPECT_EQ(LevelText(*s), c.level);
  EXPECT_EQ(ExpText(*s), c.expText);
  EXPECT_EQ(Live(plot, "duocthuhoach") != nullptr, c.marker);
  EXPECT_EQ(Live(plot, "bocanhcam") != nullptr, c.beetle);
  SceneObject* label = Live(plot, "truexp");
  EXPECT_EQ(label != nullptr ? TextOf(label->Child(0)) : "", c.label);
  if (label != nullptr) ExpectAt(label, {plot->position().x + 0.5f, plot->position().y, 0});
  SceneObject* lantern = plot->FindChild("imglongden");
  EXPECT_EQ(Playing(lantern), c.lit ? "LongDen:Idle" : "<no animator>");
  EXPECT_EQ(lantern->GetComponent<engine::Button>() == nullptr, c.lit);
  if (!c.lit) EXPECT_EQ(SpriteName(lantern), "LongDenToi");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Harvest,
    ::testing::Values(
        HarvestCase{"Exp", 0,
                    R"({"status":"exp","thongbao":"Thu hoạch được 10 exp","exp":"70","maxexp":"600",
                        "levelvuonhoa":"6"})",
                    "Thu hoạch được 10 exp", "6", "70/600", false, false, "", false},
        HarvestCase{"Item", 0, R"({"status":"Item","thongbao":"Nhận được 1 PhanBon"})", "Nhận được 1 PhanBon", "5",
                    "40/500", false, true, "10 Exp", true},
        HarvestCase{"BeetleLeavesItsLoss", 0, R"({"status":"BatBo","thongbao":"Bắt được bọ!","truexp":"7"})",
                    "Bắt được bọ!", "5", "40/500", true, false, "7 Exp", true},
        HarvestCase{"BeetleLossMadeWhenMissing", 1, R"({"status":"BatBo","thongbao":"Bắt được bọ!","truexp":"4"})",
                    "Bắt được bọ!", "5", "40/500", true, false, "4 Exp", true},
        HarvestCase{"BeetleWithoutLoss", 0, R"({"status":"BatBo","thongbao":"Bắt được bọ!","truexp":"0"})",
                    "Bắt được bọ!", "5", "40/500", true, false, "", true},
        HarvestCase{"Refused", 0, R"({"status":"Hoa chưa đến lúc thu hoạch","thongbao":"x"})",
                    "Hoa chưa đến lúc thu hoạch", "5", "40/500", true, true, "10 Exp", true}),
    ::testsupport::CaseName{});

// The garden is fixed at the moment of the tap. Both gardens have a marker on plot 0, so applying
// the answer to whichever garden is open when it arrives would clear the wrong one.
TEST_F(Garden, AHarvestAnswerEditsThePlotOfTheGardenItWasTappedIn) {
  Screen* s = Open(LoadAnswer(json::array({json::array({PlotRecord("HoaTrang", "30")}),
                                           json::array({SecondPlotRecord("HoaTrang", "20", false, false, "")})})));
  ASSERT_NE(s, nullptr);
  Press(s->Plot(0, 0));
  s->QuaMap2();
  // Makes sure the switch really took place; otherwise the two gardens could not be told apart.
  ASSERT_EQ(s->current_garden, 1);
  AnswerOf("ThuHoach", {{"status", "Item"}, {"thongbao", "ok"}});
  h.Step();
  EXPECT_EQ(Live(s->Plot(0, 0), "duocthuhoach"), nullptr);
  EXPECT_NE(Live(s->Plot(1, 0), "duocthuhoach"), nullptr);
}

// ---- planting ------------------------------------------------------------------------

TEST_F(Garden, TheOfferFillsItsSlotsByKind) {
  eventstest::LoadDragons();
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  // Tapping an empty plot asks for the planting offer, whereas tapping a planted one asks for a
  // harvest.
  Press(s->Plot(0, 0));
  json sent = AnswerOf("XemGiaTrongCay", {{"status", "ok"}, {"thongtin", "Chọn hoa"}, {"duocnhan", "true"},
                                          {"qua", {{{"loaiitem", "Item"}, {"nameitem", "Vang"}, {"soluong", "1000"}},
                                                   {{"loaiitem", "ItemRong"}, {"nameitem", "RongLua"}, {"sao", "3"}}}}});
  EXPECT_EQ(sent["data"], (json{{"vitri", "0"}, {"vuonhoa", "0"}}));
  SceneObject* offer = Offer(*s);
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_EQ(TextOf(offer->Child(1)), "Chọn hoa");
  EXPECT_EQ(SpriteName(Slot(*s, 0)->Child(0)), "Vang");
  EXPECT_EQ(TextOf(Slot(*s, 0)->Child(0)->Child(0)), "1000");
  // A dragon prize shows the picture named after it with "1" appended, and its star count in place
  // of an amount.
  EXPECT_EQ(SpriteName(Slot(*s, 1)->Child(0)), "RongLua1");
  EXPECT_EQ(TextOf(Slot(*s, 1)->Child(0)->Child(0)), "3 sao");
  for (int i : {0, 1}) {
    EXPECT_TRUE(Slot(*s, i)->activeSelf());
    EXPECT_TRUE(Slot(*s, i)->Child(1)->activeSelf()) << "plant button " << i;
  }

  // One prize of an unknown kind: slot 1 hidden, slot 0 as it was; plant
  // buttons only on the exact "true".
  Press(s->Plot(0, 0));
  AnswerOf("XemGiaTrongCay", {{"status", "ok"}, {"thongtin", "Hết"}, {"duocnhan", "True"},
                              {"qua", {{{"loaiitem", "Khac"}, {"nameitem", "HoaVang"}, {"soluong", "9"}}}}});
  EXPECT_FALSE(Slot(*s, 1)->activeSelf());
  EXPECT_EQ(SpriteName(Slot(*s, 0)->Child(0)), "Vang");
  EXPECT_EQ(TextOf(Slot(*s, 0)->Child(0)->Child(0)), "1000");
  for (int i : {0, 1}) EXPECT_FALSE(Slot(*s, i)->Child(1)->activeSelf()) << "plant button " << i;

  Press(s->Plot(0, 0));
  // This answer also leaves out thongtin, and the slot must still be filled. The amount "x1" is
  // shown as it came, not read as a number.
  AnswerOf("XemGiaTrongCay", {{"status", "ok"}, {"duocnhan", "false"},
                              {"qua", {{{"loaiitem", "ItemEvent"}, {"nameitem", "HoaVang"}, {"soluong", "x1"}}}}});
  EXPECT_EQ(SpriteName(Slot(*s, 0)->Child(0)), "HoaVang");
  EXPECT_EQ(TextOf(Slot(*s, 0)->Child(0)->Child(0)), "x1");

  // Hidden by hand first, so that the check after the refusal shows that a refusal does not open
  // the offer.
  offer->SetActive(false);
  Press(s->Plot(0, 0));
  AnswerOf("XemGiaTrongCay", {{"status", "Ô đất không hợp lệ"}});
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_EQ(Notices().back(), "Ô đất không hợp lệ");
}

// The answer arrives after the player has gone back to the first garden, yet the plant must appear
// in the second, where the button was pressed.
TEST_F(Garden, PlantingLaysThePlotInTheGardenOfThePress) {
  Screen* s = Open(LoadAnswer(json::array({json::array(), json::array({SecondPlotRecord("HoaTrang", "-1", false,
                                                                                         true, "")})})));
  ASSERT_NE(s, nullptr);
  s->QuaMap2();
  // The offer is shown directly, skipping the price request, since the plant button needs nothing
  // more here than its slot.
  Offer(*s)->SetActive(true);
  Press(Slot(*s, 1)->Child(1));
  EXPECT_TRUE(game().panelLoadDao->activeSelf());
  // From the second garden this goes back to the first and keeps the screen open, so the pending
  // answer still has a screen to act on.
  s->VeNha();
  ASSERT_EQ(s->current_garden, 0);
  const json sent = AnswerOf("TrongCay", {{"status", "ok"}, {"vitri", "1"}, {"namehoa", "HoaVang"},
                                          {"soxeng", "5"}, {"namebo", ""}, {"bocanhcam", false},
                                          {"txttime", ""}, {"longden", false}});
  // quachon is the pressed slot and vuonhoa the garden at the press; the plot to plant comes back
  // in the answer's vitri.
  EXPECT_EQ(sent["data"], (json{{"quachon", "1"}, {"vuonhoa", "1"}}));
  EXPECT_TRUE(Planted(*s, 1, 1));
  EXPECT_FALSE(Planted(*s, 0, 1));
  EXPECT_EQ(SpriteName(s->Plot(1, 1)->Child(0)), "HoaVang");
  EXPECT_EQ(Live(s->Plot(1, 1), "duocthuhoach"), nullptr) << "a new plant has nothing ready";
  // The answer says longden false, so the new plot's lantern is unlit and can be pressed.
  EXPECT_NE(Lantern(*s, 1)->GetComponent<engine::Button>(), nullptr);
  EXPECT_EQ(Shovels(*s), "5");
  EXPECT_FALSE(Offer(*s)->activeSelf());

  // A plot the map does not have: nothing laid, the offer still hidden.
  Offer(*s)->SetActive(true);
  // Plot indices end at 41, so 42 is the first one outside the map.
  Press(Slot(*s, 0)->Child(1));
  AnswerOf("TrongCay", {{"status", "ok"}, {"vitri", "42"}, {"namehoa", "HoaVang"}, {"soxeng", "4"}});
  EXPECT_EQ(s->SoilLayer(0)->ChildCount(), 42);
  EXPECT_FALSE(Offer(*s)->activeSelf());
}

TEST_F(Garden, ARefusedPlantingShowsItsStatusForTwoAndAHalfSeconds) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  Offer(*s)->SetActive(true);
  Press(Slot(*s, 0)->Child(1));
  AnswerOf("TrongCay", {{"status", "Không đủ xẻng"}});
  // A refusal also closes the offer, and neither the plot nor the shovel count may change.
  EXPECT_FALSE(Offer(*s)->activeSelf());
  EXPECT_FALSE(Planted(*s, 0, 0));
  EXPECT_EQ(Shovels(*s), "6");
  // 2.2 seconds is inside the notice's 2.5 and 2.2 + 0.6 = 2.8 is past it, which leaves some room
  // for frame steps on both sides.
  h.StepSeconds(2.2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ xẻng"});
  h.StepSeconds(0.6);
  EXPECT_TRUE(Notices().empty());
}

// ---- lanterns -----------------------------------------------------------------------------

TEST_F(Garden, LightingALantern) {
  Screen* s = Open(LoadAnswer(json::array({json::array(), json::array({SecondPlotRecord("HoaTrang", "-1", false,
                                                                                         false, "")})})));
  ASSERT_NE(s, nullptr);
  s->QuaMap2();
  SceneObject* lantern = Lantern(*s, 0);
  // First a refusal, which must leave the button in place so that the same lantern can be tried
  // again.
  Press(lantern);
  AnswerOf("ThapLongDen", {{"status", "Không đủ lồng đèn"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ lồng đèn"});
  EXPECT_NE(lantern->GetComponent<engine::Button>(), nullptr);
  Press(lantern);
  // Status "0" is success for this request. The count shown is the answer's longden, not the old 3
  // lowered on the client.
  AnswerOf("ThapLongDen", {{"status", "0"}, {"longden", "2"}});
  h.Step();
  // A lantern lit just now plays its click animation, while one that was loaded as lit goes
  // straight to Idle.
  EXPECT_EQ(Playing(lantern), "LongDen:animclick");
  EXPECT_EQ(SizeOf(lantern), (engine::Vec2{700, 528}));
  EXPECT_EQ(lantern->GetComponent<engine::Button>(), nullptr);
  EXPECT_EQ(Lanterns(*s), "2");
}

// ---- gardens, going home and the map ---------------------------------------------------------

TEST_F(Garden, TheSecondGardenOpensFromLevelFive) {
  // The values on both sides of the limit: 4 is refused with a notice and 5 opens the garden.
  for (const char* level : {"4", "5"}) {
    SCOPED_TRACE(level);
    Screen* s = Open(LoadAnswer(json::array({json::array(), json::array()}), level));
    ASSERT_NE(s, nullptr);
    const Vec3 before = game().sceneObject()->position();
    s->QuaMap2();
    const bool open = std::string(level) == "5";
    EXPECT_EQ(s->current_garden, open ? 1 : 0);
    EXPECT_EQ(s->MapOf(0)->activeSelf(), !open);
    EXPECT_EQ(s->MapOf(1)->activeSelf(), open);
    EXPECT_EQ(Notices(), open ? std::vector<std::string>{}
                              : std::vector<std::string>{"Vườn hoa cần đạt cấp độ 5 để qua vườn hoa tiếp theo!"});
    EXPECT_NEAR(game().sceneObject()->position().x, before.x, 1e-4) << "the camera stays";
    // Going home leaves the screen only from the first garden, so the index is put back by hand;
    // at level 5 VeNha would otherwise just switch maps and the screen would stay open.
    s->current_garden = 0;
    s->VeNha();
    // Gives the refusal notice of the level 4 pass time to go, because the level 5 pass expects no
    // notices at all.
    h.StepSeconds(3);
  }
}

TEST_F(Garden, HomeFromTheSecondGardenOnlySwitchesBack) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  s->QuaMap2();
  // Moves the view off centre first, so the last check proves that switching back centres it
  // again.
  game().sceneObject()->SetPosition({1, 2, -10});
  s->VeNha();
  h.Step();
  EXPECT_EQ(s->current_garden, 0);
  EXPECT_TRUE(s->MapOf(0)->activeSelf());
  EXPECT_FALSE(s->MapOf(1)->activeSelf());
  EXPECT_NE(menus().Cached(Screen::kMenu), nullptr);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_NEAR(game().sceneObject()->position().x, s->MapsRoot()->position().x, 1e-4);
}

TEST_F(Garden, HomeFromTheFirstGardenLeavesTheScreen) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  // Refs turn false once their object is destroyed, so they can still be tested after the screen
  // is gone, unlike plain pointers.
  engine::Ref<SceneObject> bar = s->giaodiennut1;
  engine::Ref<SceneObject> board = s->MenuOHoa;
  s->VeNha();
  h.Step();
  EXPECT_EQ(menus().Cached(Screen::kMenu), nullptr);
  EXPECT_FALSE(bar) << "the button layer went back under the screen and with it";
  EXPECT_FALSE(board);
  EXPECT_TRUE(island->activeSelf());
  EXPECT_NEAR(game().sceneObject()->position().x, island->position().x, 1e-4);
  EXPECT_TRUE(hud->activeSelf());
  // The load moved the gift under the button layer. It has to be back under the HUD before that
  // layer is destroyed, or it would go with it.
  EXPECT_EQ(gift->parent()->name(), hud->name());
  ASSERT_TRUE(AudioManager::SoundBg && AudioManager::SoundBg->clip());
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnen0");
  EXPECT_TRUE(zoom->enabled()) << "pinch zoom is back on the island";
}

TEST_F(Garden, AMapNarrowerThanTheViewClampsToOneSide) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  // orthographicSize is half the view's height, so w below is half its width, about 17.8. That is
  // more than half the map, so the two limits cross over.
  camera->orthographicSize = 10;  // 35.6 units wide, the map 24
  const float w = 10 * camera->aspect();
  const float minX = s->map.MapMinX, maxX = s->map.MapMaxX;
  ASSERT_LT(maxX - w, minX + w);
  EXPECT_NEAR(s->Clampcamera({minX + w - 1, 0, -10}).x, minX + w, 1e-3);
  // The lower limit is tested first and wins only when x is strictly below it. With a map from -12
  // to 12 the limits are 5.8 and -5.8: x = 4.8 gives 5.8, but x = 5.8 fails the first test,
  // exceeds the second limit and gives -5.8.
  for (float x : {minX + w, minX + w + 5, maxX + 50}) EXPECT_NEAR(s->Clampcamera({x, 0, -10}).x, maxX - w, 1e-3);
  // Clamping leaves z alone, which keeps the camera at its distance from the map.
  EXPECT_FLOAT_EQ(s->Clampcamera({0, 0, -7}).z, -7);
}

TEST_F(Garden, DraggingMovesTheCameraInsideTheCurrentGarden) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  engine::testing::UiDriver ui(h);
  ui.EnsureEventSystem();
  const Vec3 start = game().sceneObject()->position();
  // Dragging has to be switched on before the pointer goes down; the second half of the test shows
  // that the same gesture does nothing after Drag(false).
  s->Drag(true);
  ui.Press({500, 250});
  ui.Move({-4000, 250});  // far to the left: the view stops at the map's right edge
  const float w = camera->orthographicSize * camera->aspect();
  EXPECT_NEAR(game().sceneObject()->position().x, s->map.MapMaxX - w, 1e-3);
  // The pointer kept its height, so the view must not drift in y.
  EXPECT_NEAR(game().sceneObject()->position().y, start.y, 1e-3);
  EXPECT_NEAR(game().sceneObject()->position().z, -10, 1e-4);
  ui.Release({-4000, 250});
  s->Drag(false);
  // Taken after the release, so the second gesture is compared with where the first one left the
  // view.
  const Vec3 held = game().sceneObject()->position();
  ui.Press({500, 250});
  ui.Move({900, 250});
  EXPECT_NEAR(game().sceneObject()->position().x, held.x, 1e-4) << "no drag once released";
}

TEST_F(Garden, TheSecondGardenRevealsItsPlotsOneByOne) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  s->Test();
  h.Step();
  EXPECT_FALSE(s->Plot(1, 0)->activeSelf());
  // The last water child is checked along with the first plot, since the whole garden is hidden at
  // the start and not just the plots about to appear.
  EXPECT_FALSE(s->WaterLayer(1)->Child(41)->activeSelf());
  // The first plot appears between 3.9 and 4.1 seconds, together with its water, and the next one
  // within the following half second. The checks on plots 1 and 2 make sure that each step reveals
  // a single plot.
  h.StepSeconds(3.9);
  EXPECT_FALSE(s->Plot(1, 0)->activeSelf());
  h.StepSeconds(0.2);
  EXPECT_TRUE(s->Plot(1, 0)->activeSelf());
  EXPECT_TRUE(s->WaterLayer(1)->Child(0)->activeSelf());
  EXPECT_FALSE(s->Plot(1, 1)->activeSelf());
  h.StepSeconds(0.5);
  EXPECT_TRUE(s->Plot(1, 1)->activeSelf());
  EXPECT_FALSE(s->Plot(1, 2)->activeSelf());
}

TEST_F(Garden, LocalPlantingOnlyOnTheNextPlot) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  // ChonMam takes its plot from the event system's selected object, so selecting it here replaces
  // the tap.
  events->SetSelectedGameObject(s->Plot(0, 1));
  s->ChonMam();
  EXPECT_FALSE(Planted(*s, 0, 1));
  // soO is the index of the next plot that may be planted. It is 0, so plot 1 is turned down and
  // the index stays; planting plot 0 then raises it to 1.
  EXPECT_EQ(s->soO, 0);
  events->SetSelectedGameObject(s->Plot(0, 0));
  s->ChonMam();
  EXPECT_TRUE(Planted(*s, 0, 0));
  EXPECT_EQ(SpriteName(s->Plot(0, 0)->Child(0)), "HoaTrang");
  EXPECT_EQ(Playing(s->Plot(0, 0)->Child(0)), "HoaTrang:Idle");
  EXPECT_EQ(s->soO, 1);
}

TEST_F(Garden, TheCheckInUpdateSetsTheShovels) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  // The new count replaces the loaded 6 outright; it is not added to it.
  s->DiemDanhOk(RequestJson::Parse(R"({"soxeng":"11"})").value());
  EXPECT_EQ(Shovels(*s), "11");
}

}  // namespace
}  // namespace game::gardentest
