// The voyage screen on its real template: opened by the game shell, its
// grid of highlighted neighbour islands, the boat's path and move, the
// counters, setting sail and coming back to the harbour; the harbour's
// incubator, food-bag shop, merchant, houses, speakers and the way home.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/Register.h"
#include "game/events/y2024/MenuRaKhoi.h"
#include "game/events/y2024/Register.h"
#include "game/battle/VienChinh.h"
#include "game/island/ZoomCamera.h"
#include "game/events/y2024/Quan3ConSoc.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/QuaBay.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/LogCapture.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/events/y2024/EventRoad.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;
using nlohmann::json;
using Cell = MenuRaKhoi::Cell;

// Absolute tolerance for the float comparisons of positions, scales and anchors. It absorbs
// rounding from tweens and parent transforms, yet stays far below the smallest offset the tests
// must tell apart, such as the 0.2 between a cell and its island picture in the path table.
constexpr float kEps = 1e-3f;

// A null object or one without a Text component yields a marker string rather than a crash, so a
// wrong lookup shows up as a readable mismatch. Only the last link is covered: a null in the
// middle of a Find()->Child() chain is dereferenced before this function is reached.
std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// Precondition: o is not null and carries a RectTransform, since neither is checked here. The
// value is relative to the object's anchors, which is what the per-kind offset tables of
// MenuRaKhoi are compared with.
engine::Vec2 Anchored(SceneObject* o) { return o->GetComponent<engine::RectTransform>()->anchoredPosition(); }

// Compares the axes one by one with non-fatal checks, so a single wrong position reports x, y and
// z together. The label matters because the failure line points into this helper and not to the
// caller.
void ExpectAt(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// Builds an accepted "GetDataRaKhoi" answer: boat on (2, 4), treasure on (0, 8), no ambush, 5 food
// bags, 3 coins, and (-1, -1) for no previous cell. The merge with over is shallow, so a top-level
// key is replaced whole: a case that passes XucTu must give both xuathien and vitriDangDen, or the
// one left out is missing from the answer.
json Load(json over = json::object()) {
  json a = {{"status", "0"},         {"message", ""},
            {"TuiLuongThuc", 5},     {"DongXuCo", 3},
            {"vitriThuyen", {2, 4}}, {"vitriKhoBau", {0, 8}},
            {"XucTu", {{"xuathien", false}, {"vitriDangDen", {2, 4}}}},
            {"vitriThuyenTruocDo", {-1, -1}}, {"BanDoKhoBau", 1}};
  a.update(over);
  return a;
}

// Builds the part of the game scene that the voyage borrows or changes: the main camera with its
// zoom, the island interface holding the gift button, one island, and the battle stage. Open()
// then brings up the screen and sets the screen pointer that the other helpers dereference, so
// they may be used only after a successful Open().
class RaKhoi : public y2024test::EventRoad {
 protected:
  // The base class is set up first because game() and the harness h are used straight afterwards.
  // The closing h.Step() gives the new objects one frame before a test opens the screen.
  void SetUp() override {
    y2024test::EventRoad::SetUp();
    SceneObject* main = game().sceneObject();
    cam = main->AddComponent<engine::Camera>();
    cam->SetAspect(16.0f / 9.0f);
    zoom = main->AddComponent<ZoomCamera>();
    hud = SceneObject::Create("Giaodien");
    gift = SceneObject::Create("btnQuaOnline", SceneObject::Create("ChucNang", hud));
    game().giaodien = hud;
    SceneObject* islands = SceneObject::Create("AllDao");
    island = SceneObject::Create("BGDao0", islands);
    // An island away from the origin makes the camera checks meaningful: centring on it must give
    // (12, 5, -10), which a camera left at its default place would not match.
    island->SetPosition({12, 5, 0});
    game().AllDao = islands;
    game().DangODao = 0;
    stage = SceneObject::Create("VienChinh");
    // The map is hung under the object with this tag while the boat is at sea. The stage stands
    // far from the origin, so a change of parent that kept the map's world position would alter
    // its local position and fail the layout check in SetSail.
    stage->SetTag("vienchinh");
    stage->SetPosition({60, 0, 90});
    h.Step();
  }

  // Runs the whole opening: the shell call, the wait, the request and its answer. The 0.5 s wait
  // is needed because the request leaves only after the loading screen has been up for 0.4 s. It
  // returns null when no screen was cached, so callers assert on the result before touching
  // screen. It can be called again to load the cached screen a second time.
  MenuRaKhoi* Open(const json& answer = Load()) {
    game().OpenMenuRaKhoi();
    h.StepSeconds(0.5);
    AnswerOf("GetDataRaKhoi", answer);
    SceneObject* menu = menus().Cached("MenuRaKhoi");
    EXPECT_NE(menu, nullptr);
    screen = menu != nullptr ? menu->GetComponent<MenuRaKhoi>() : nullptr;
    return screen;
  }
  SceneObject* CellAt(int r, int c) { return screen->CellAt(r, c); }
  // Looks the picture up by name prefix because its index moves: a highlighted cell has the effect
  // as child 0 and the picture as child 1. Returns null when no child matches, which the callers
  // here do not expect.
  static SceneObject* IslandOf(SceneObject* cell) {
    for (int i = 0; i < cell->ChildCount(); ++i)
      if (cell->Child(i)->name().starts_with("Dao")) return cell->Child(i);
    return nullptr;
  }
  // The highlighted cells, in the order they were highlighted.
  std::vector<Cell> Highlighted() {
    std::vector<Cell> out;
    for (const auto& e : screen->allEffDao) {
      // The effect hangs directly under its cell, and the grid is rows holding cells, so the
      // cell's sibling index is the column and its parent's sibling index is the row. A cell
      // highlighted twice would appear twice in the result, which the exact vector comparisons
      // would catch.
      SceneObject* cell = e.Get()->parent();
      out.push_back({cell->parent()->GetSiblingIndex(), cell->GetSiblingIndex()});
    }
    return out;
  }
  // Counts islands that have a Button across the grid, rows 0 to 4 and columns 0 to 8. Two buttons
  // on one island still count as one, which is why the reload test also presses an island and
  // counts the requests sent.
  int Buttons() {
    int n = 0;
    for (int r = 0; r < MenuRaKhoi::kRows; ++r)
      for (int c = 0; c < MenuRaKhoi::kCols; ++c) n += IslandOf(CellAt(r, c))->GetComponent<engine::Button>() ? 1 : 0;
    return n;
  }
  // Presses the island of cell (r, c) and answers "ChonDao" with over.
  void Sail(int r, int c, json over = json::object()) {
    // The press produces the request and AnswerOf then delivers the reply, returning what was
    // sent. The default answer takes the counters from 5 food bags and 3 coins to 4 and 5. Callers
    // use over for an ambush (xuctu) or a new treasure cell (vitriKhoBau). The row and column
    // travel as strings, so (2, 5) must be sent as "2" and "5".
    Press(IslandOf(CellAt(r, c)));
    json a = {{"status", "0"}, {"message", ""}, {"xuctu", false}, {"TuiLuongThuc", 4}, {"DongXuCo", 5}};
    a.update(over);
    const json sent = AnswerOf("ChonDao", a);
    EXPECT_EQ(sent["class"], "EventHalloween2024");
    EXPECT_EQ(sent["data"], (json{{"hang", std::to_string(r)}, {"cot", std::to_string(c)}}));
  }
  SceneObject* Boat() { return screen->Thuyen.Get(); }
  // The boat is mirrored through the x scale of its first child: negative faces right, positive
  // faces left. Only the sign is meaningful to the tests.
  float BoatFacing() { return Boat()->Child(0)->localScale().x; }
  // Counts active flying copies aimed at the gift button, directly under either the map or the
  // stage. Both roots are searched so the count does not depend on which of them holds the copy;
  // the check on the target keeps other flying objects out.
  int GiftCopies() {
    int n = 0;
    for (SceneObject* root : {screen->MapRaKhoi.Get(), stage})
      for (int i = 0; i < root->ChildCount(); ++i) {
        auto* fly = root->Child(i)->GetComponent<QuaBay>();
        n += fly != nullptr && root->Child(i)->activeSelf() && fly->vitribay.Get() == gift ? 1 : 0;
      }
    return n;
  }

  engine::Camera* cam = nullptr;
  ZoomCamera* zoom = nullptr;
  SceneObject* hud = nullptr;
  // The button's parent follows the voyage: the screen in the harbour, the button bar at sea, and
  // the island interface again after leaving. Tests compare parents to see who holds it.
  SceneObject* gift = nullptr;
  SceneObject* island = nullptr;
  SceneObject* stage = nullptr;
  // Null until Open() succeeds and set again by each call. The menu object owns the component, so
  // the pointer must not be used once the screen has been destroyed.
  MenuRaKhoi* screen = nullptr;
};

// Follows the opening in order: camera to the island and loading screen up, request after the
// delay, then the screen built from the answer. The shell is called directly instead of through
// Open() because the states between these steps are what is checked.
TEST_F(RaKhoi, TheShellOpensTheVoyageAfterTheLoadingScreen) {
  CrGame& shell = game();
  shell.OpenMenuRaKhoi();
  ExpectAt(shell.sceneObject()->position(), {12, 5, -10}, "camera on the island first");
  EXPECT_TRUE(shell.menulogin->activeSelf());
  // The two waits bracket the 0.4 s delay: at 0.3 s nothing may have been sent, and at 0.5 s
  // exactly one request must have gone out.
  h.StepSeconds(0.3);
  EXPECT_TRUE(SentOf("GetDataRaKhoi").empty()) << "asked once the loading screen has been up 0.4 s";
  h.StepSeconds(0.2);
  ASSERT_EQ(SentOf("GetDataRaKhoi").size(), 1u);
  EXPECT_EQ(SentOf("GetDataRaKhoi")[0], (json{{"class", "EventHalloween2024"}, {"method", "GetDataRaKhoi"}}));
  // An odd zoom is set just before the answer, so that finding size 5 afterwards proves the load
  // resets the camera and does not merely leave it as it was.
  cam->orthographicSize = 3.7f;
  AnswerOf("GetDataRaKhoi", Load());
  SceneObject* menu = menus().Cached("MenuRaKhoi");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(shell.menulogin->activeSelf());
  screen = menu->GetComponent<MenuRaKhoi>();
  EXPECT_EQ(MenuRaKhoi::ins.Get(), screen);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
  EXPECT_FALSE(zoom->enabled());
  EXPECT_EQ(gift->parent(), menu) << "the gift button is borrowed";
  EXPECT_EQ(screen->ViTriDao.Get(), CellAt(2, 4));
  ExpectAt(Boat()->position(), CellAt(2, 4)->position(), "boat on its cell");
  // The food count is shown twice, once in the harbour panel and once on the bar used at sea, and
  // one answer has to fill both. The coin count is checked on the bar only.
  EXPECT_EQ(TextOf(menu->Find("Panel/Item")->Child(0)->Child(1)), "5") << "harbour food";
  EXPECT_EQ(TextOf(screen->giaodiennut1->Find("Item/txtTuiLuongThuc")), "5");
  EXPECT_EQ(TextOf(screen->giaodiennut1->Find("Item/txtDongXu")), "3");
  EXPECT_EQ(screen->btnAptrung->parent(), layer);
  EXPECT_EQ(screen->txtTimeApTrung->sceneObject()->GetSiblingIndex(), 0);
  EXPECT_EQ(screen->btnAptrung->GetSiblingIndex(), 1) << "each went to index 0, the countdown last";
  EXPECT_EQ(screen->ChuyenCanh->parent(), layer);

  // The battle field's way back after an octopus battle is this opener.
  ASSERT_TRUE(VienChinh::hooks.OpenMenuRaKhoi);
  // Calling the hook must start the same delayed load, so after another 0.5 s the number of
  // "GetDataRaKhoi" requests goes from 1 to 2.
  VienChinh::hooks.OpenMenuRaKhoi();
  h.StepSeconds(0.5);
  EXPECT_EQ(SentOf("GetDataRaKhoi").size(), 2u);
}

// The second Open() meets a screen whose highlights and buttons already exist. The load has to
// clear them before adding its own, otherwise the list would hold eight entries and one press
// would send two requests.
TEST_F(RaKhoi, LoadingTheCachedScreenAgainKeepsOneButtonPerIsland) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(Open(), nullptr);
  // One more frame lets removals begun by the second load finish before the components are
  // counted.
  h.Step();
  EXPECT_EQ(Highlighted(), (std::vector<Cell>{{2, 5}, {2, 3}, {3, 4}, {1, 4}}));
  EXPECT_EQ(Buttons(), 4);
  Press(IslandOf(CellAt(2, 5)));
  EXPECT_EQ(SentOf("ChonDao").size(), 1u) << "one request per press";
}

// Any status other than "0" used here is a refusal. The loading screen must still be taken down,
// or the player would be stuck behind it, and the server's own message is what gets shown.
TEST_F(RaKhoi, ARefusedLoadOpensNothing) {
  game().OpenMenuRaKhoi();
  h.StepSeconds(0.5);
  AnswerOf("GetDataRaKhoi", {{"status", "1"}, {"message", "Sự kiện đã kết thúc"}});
  EXPECT_EQ(menus().Cached("MenuRaKhoi"), nullptr);
  EXPECT_FALSE(game().menulogin->activeSelf());
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Sự kiện đã kết thúc"}));
}

struct NeighbourCase {
  // The name becomes the test's suffix through CaseName, so it must be unique within the table.
  const char* name;
  Cell at;
  // The order is part of the expectation: column + 1, column - 1, row + 1, row - 1, leaving out
  // cells beyond the grid. From (0, 0) only (0, 1) and (1, 0) remain, in that order.
  std::vector<Cell> neighbours;
};

class Neighbours : public RaKhoi, public ::testing::WithParamInterface<NeighbourCase> {};

// Checks the static neighbour list first and then the same list through a real load, so a failure
// tells whether the calculation or the highlighting is wrong. Afterwards it clears the highlights
// and checks that the cells return to their plain state.
TEST_P(Neighbours, AreHighlightedInOrderWithAnIslandButton) {
  const NeighbourCase& c = GetParam();
  EXPECT_EQ(MenuRaKhoi::Neighbours(c.at[0], c.at[1]), c.neighbours);
  ASSERT_NE(Open(Load({{"vitriThuyen", {c.at[0], c.at[1]}}})), nullptr);
  EXPECT_EQ(Highlighted(), c.neighbours);
  EXPECT_EQ(Buttons(), static_cast<int>(c.neighbours.size()));
  for (const Cell& n : c.neighbours) {
    SceneObject* cell = CellAt(n[0], n[1]);
    SceneObject* effect = cell->Child(0);
    EXPECT_EQ(effect->name(), "EffectDao(Clone)");
    EXPECT_TRUE(effect->activeSelf());
    const std::string& picture = cell->Child(1)->name();
    // The last character of the picture's name is its kind, counted from 1, while the offset table
    // counts from 0: a name ending in 3 gives k = 3 and entry 2. This reading works for
    // single-digit kinds only.
    const int k = picture.back() - '0';
    const engine::Vec2 want = MenuRaKhoi::allPosEffectDao[static_cast<std::size_t>(k - 1)];
    EXPECT_NEAR(Anchored(effect).x, want.x, kEps) << picture;
    EXPECT_NEAR(Anchored(effect).y, want.y, kEps) << picture;
    // The picture must receive pointer hits while it is a destination. Clearing turns this off
    // again, so islands out of reach do not catch clicks.
    EXPECT_TRUE(cell->Child(1)->GetComponent<engine::Image>()->raycastTarget);
  }
  // The first neighbour's island asks for that cell.
  Press(IslandOf(CellAt(c.neighbours[0][0], c.neighbours[0][1])));
  // Proves that the button carries its own cell and not the last one of the loop that made it. In
  // the TopLeft case the first neighbour is (0, 1), so hang is "0" and cot is "1".
  ASSERT_EQ(SentOf("ChonDao").size(), 1u);
  EXPECT_EQ(SentOf("ChonDao")[0]["data"], (json{{"hang", std::to_string(c.neighbours[0][0])},
                                                 {"cot", std::to_string(c.neighbours[0][1])}}));

  // The list of effects is emptied by the call itself, but the objects and buttons are counted
  // only after a frame, once their removal has taken effect.
  screen->ClearAllEff();
  h.Step();
  EXPECT_TRUE(screen->allEffDao.empty());
  EXPECT_EQ(Buttons(), 0);
  for (const Cell& n : c.neighbours) {
    SceneObject* cell = CellAt(n[0], n[1]);
    // With the effect gone the cell's remaining children move down one index, so child 0 is no
    // longer the highlight.
    EXPECT_NE(cell->Child(0)->name(), "EffectDao(Clone)");
    EXPECT_FALSE(IslandOf(cell)->GetComponent<engine::Image>()->raycastTarget);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grid, Neighbours,
    ::testing::Values(NeighbourCase{"TopLeft", {0, 0}, {{0, 1}, {1, 0}}},
                      NeighbourCase{"BottomRight", {4, 8}, {{4, 7}, {3, 8}}},
                      NeighbourCase{"Inner", {2, 4}, {{2, 5}, {2, 3}, {3, 4}, {1, 4}}}),
    ::testsupport::CaseName{});

// The cross and the highlight use separate offset tables indexed by the same kind. The previous
// cell (0, 1) lies away from the boat's neighbours, so the cross is checked on a cell without a
// highlight.
TEST_F(RaKhoi, TheCrossAndAHighlightFollowTheIslandKind) {
  ASSERT_NE(Open(Load({{"vitriThuyenTruocDo", {0, 1}}})), nullptr);
  SceneObject* cell = CellAt(0, 1);
  const int k = IslandOf(cell)->name().back() - '0';
  const engine::Vec2 want = MenuRaKhoi::allPosDauX[static_cast<std::size_t>(k - 1)];
  SceneObject* cross = screen->DauX.Get();
  EXPECT_EQ(cross->parent(), cell);
  EXPECT_TRUE(cross->activeSelf());
  EXPECT_NEAR(Anchored(cross).x, want.x, kEps);
  EXPECT_NEAR(Anchored(cross).y, want.y, kEps);

  // A picture that names no kind: logged, highlight and cross at the cell's origin.
  ::testsupport::LogCapture log;
  // The new name still starts with "Dao", so the picture is found, but its last character is no
  // digit: 'n' - '0' is 110 - 48 = 62, far outside the offset tables. The kind therefore has to be
  // checked before it is used as an index.
  IslandOf(CellAt(0, 0))->SetName("DaoBien");
  // Cell (0, 0) is no neighbour of the boat on (2, 4), so it has no highlight yet and child 0
  // afterwards is the one added by this call. The cross is moved here from (0, 1), whose offset it
  // must not keep.
  screen->AddBtnDao(0, 0);
  screen->LoadVitriThuyenTruocDo(0, 0);
  EXPECT_NEAR(Anchored(CellAt(0, 0)->Child(0)).x, 0, kEps);
  EXPECT_NEAR(Anchored(CellAt(0, 0)->Child(0)).y, 0, kEps);
  EXPECT_NEAR(Anchored(cross).x, 0, kEps);
  EXPECT_NEAR(Anchored(cross).y, 0, kEps);
  EXPECT_FALSE(log.lines.empty());
}

// One malformed position in an otherwise good answer, with what must still be on the screen
// afterwards. boatPlaced tells whether the screen's current cell was set at all.
struct BadCellCase {
  const char* name;
  json over;
  std::vector<Cell> highlighted;
  bool cross, octopus, boatPlaced;
};

class BadCell : public RaKhoi, public ::testing::WithParamInterface<BadCellCase> {};

// A bad cell costs only the step that needs it: the load goes on and the screen still opens. The
// coin counter serves as the witness that later or unrelated parts of the answer were applied.
TEST_P(BadCell, IsLoggedAndItsStepSkipped) {
  const BadCellCase& c = GetParam();
  ::testsupport::LogCapture log;
  ASSERT_NE(Open(Load(c.over)), nullptr);
  EXPECT_EQ(Highlighted(), c.highlighted);
  EXPECT_EQ(screen->DauX->activeSelf(), c.cross);
  EXPECT_EQ(screen->XucTuDangHien(), c.octopus);
  EXPECT_EQ(static_cast<bool>(screen->ViTriDao), c.boatPlaced);
  EXPECT_EQ(TextOf(screen->giaodiennut1->Find("Item/txtDongXu")), "3") << "the rest applies";
  EXPECT_FALSE(log.lines.empty());
}

// Rows run from 0 to 4 and columns from 0 to 8, so row 5, column 9 and row -1 are just outside,
// and "2,4" is a string where a pair is needed. Without a boat cell there is nothing to highlight.
// A bad previous cell loses only the cross. A bad ambush target loses the octopus and the
// highlights, but the boat is still placed.
INSTANTIATE_TEST_SUITE_P(
    Answers, BadCell,
    ::testing::Values(
        BadCellCase{"BoatRowOutside", {{"vitriThuyen", {5, 0}}}, {}, false, false, false},
        BadCellCase{"BoatNotAPair", {{"vitriThuyen", "2,4"}}, {}, false, false, false},
        BadCellCase{"PreviousColumnOutside", {{"vitriThuyenTruocDo", {0, 9}}},
                    {{2, 5}, {2, 3}, {3, 4}, {1, 4}}, false, false, true},
        BadCellCase{"AmbushTargetOutside",
                    {{"XucTu", {{"xuathien", true}, {"vitriDangDen", {-1, 3}}}}}, {}, false, false, true}),
    ::testsupport::CaseName{});

// Inputs and result of one route. t is the position of the target cell, daoX the x of the island
// picture in it; the two differ because the boat ends at the picture's x but at the cell's y.
// bochay marks a flight from the octopus.
struct PathCase {
  const char* name;
  Cell to;
  Vec3 t;
  float daoX;
  bool xuctu, bochay;
  std::vector<Vec3> want;
};

// Needs no scene or screen, because the waypoints come from a static function of its arguments.
class Path : public ::testing::TestWithParam<PathCase> {};

TEST_P(Path, GivesTheWaypoints) {
  const PathCase& c = GetParam();
  // Within a row the route is one leg. To another row the boat first steps aside, 3 to the right
  // or 2 to the left when the target column is lower, then goes vertically, then across to the
  // island. An ambush drops that last leg, or stops a same-row move at x 0.3 or 1.1. A flight
  // ignores the detour and goes straight to the island.
  const std::vector<Vec3> got = MenuRaKhoi::Waypoints({2, 4}, {0, 0, 0}, c.to, c.t, c.daoX, c.xuctu, c.bochay);
  // Fatal on purpose: the loop below indexes the expected list by the size of the actual one.
  ASSERT_EQ(got.size(), c.want.size());
  for (std::size_t i = 0; i < got.size(); ++i) ExpectAt(got[i], c.want[i], "waypoint " + std::to_string(i));
}

// The boat's cell (2, 4) is at the origin; its neighbours 2.4 away, their
// island pictures 0.2 to the right of them.
INSTANTIATE_TEST_SUITE_P(
    Moves, Path,
    ::testing::Values(
        PathCase{"LowerColumn", {2, 3}, {-2.4f, 0, 0}, -2.2f, false, false, {{-2.2f, 0, 0}}},
        PathCase{"LowerColumnOctopus", {2, 3}, {-2.4f, 0, 0}, -2.2f, true, false, {{0.3f, 0, 0}}},
        PathCase{"HigherColumn", {2, 5}, {2.4f, 0, 0}, 2.6f, false, false, {{2.6f, 0, 0}}},
        PathCase{"HigherColumnOctopus", {2, 5}, {2.4f, 0, 0}, 2.6f, true, false, {{1.1f, 0, 0}}},
        PathCase{"OtherRow", {1, 4}, {0, 2.4f, 0}, 0.2f, false, false, {{3, 0, 0}, {3, 2.4f, 0}, {0.2f, 2.4f, 0}}},
        PathCase{"OtherRowOctopus", {1, 4}, {0, 2.4f, 0}, 0.2f, true, false, {{3, 0, 0}, {3, 2.4f, 0}}},
        PathCase{"OtherRowLowerColumn", {1, 3}, {-2.4f, 2.4f, 0}, -2.2f, false, false,
                 {{-2, 0, 0}, {-2, 2.4f, 0}, {-2.2f, 2.4f, 0}}},
        PathCase{"FlightOtherRow", {3, 4}, {0, -2.4f, 0}, 0.2f, false, true, {{0.2f, -2.4f, 0}}},
        PathCase{"FlightSameRow", {2, 5}, {2.4f, 0, 0}, 2.6f, false, true, {{2.6f, 0, 0}}}),
    ::testsupport::CaseName{});

// Follows one plain move from press to arrival. The counters change with the answer, while the
// boat is still under way; position, highlights and the flying gift are checked once it has
// arrived.
TEST_F(RaKhoi, AMoveSailsTheBoatAndMovesHighlightsCrossAndGift) {
  ASSERT_NE(Open(), nullptr);
  SceneObject* target = CellAt(2, 5);
  Sail(2, 5);
  // This flag is the lock on the islands: it is set while the boat moves and island clicks are
  // ignored as long as it holds.
  EXPECT_TRUE(screen->thuyendi);
  EXPECT_LT(BoatFacing(), 0) << "faces a waypoint to its right";
  EXPECT_FALSE(screen->Thuyen->Child(1)->activeSelf()) << "bubble hidden";
  // Clicks while the boat moves are dropped.
  Press(IslandOf(CellAt(2, 3)));
  EXPECT_EQ(SentOf("ChonDao").size(), 1u);
  EXPECT_EQ(TextOf(screen->giaodiennut1->Find("Item/txtDongXu")), "5");
  EXPECT_EQ(TextOf(screen->giaodiennut1->Find("Item/txtTuiLuongThuc")), "4");

  // 7 units a second: not there after 0.2 s, there (exactly) well before 0.6 s.
  h.StepSeconds(0.2);
  EXPECT_TRUE(screen->thuyendi);
  h.StepSeconds(0.4);
  EXPECT_FALSE(screen->thuyendi);
  // The boat lines up with the picture horizontally but takes y and z from the cell, matching the
  // last waypoint of the path table.
  ExpectAt(Boat()->position(), {IslandOf(target)->position().x, target->position().y, target->position().z},
           "boat on the island");
  EXPECT_EQ(screen->ViTriDao.Get(), target);
  // The grid coordinates and the cell object are stored separately, so both are checked to have
  // moved on together; the next move starts from them.
  EXPECT_EQ(screen->vitriThuyen, (Cell{2, 5}));
  EXPECT_EQ(Highlighted(), (std::vector<Cell>{{2, 6}, {2, 4}, {3, 5}, {1, 5}}));
  EXPECT_EQ(Buttons(), 4);
  EXPECT_EQ(screen->DauX->parent(), CellAt(2, 4)) << "cross on the old cell";
  EXPECT_EQ(GiftCopies(), 1);
}

// The target is in another row, so the full route would have three legs. With an ambush it ends
// after the second one, beside the target and not on it.
TEST_F(RaKhoi, AnAmbushStopsTheBoatAfterTheVerticalLegAndBlocksClicks) {
  ASSERT_NE(Open(), nullptr);
  Sail(1, 4, {{"xuctu", true}});
  EXPECT_LT(BoatFacing(), 0) << "steps aside to the right first";
  // At 7 units a second, 1.5 s cover 10.5 units, enough for the 3 units aside and the vertical
  // leg.
  h.StepSeconds(1.5);
  EXPECT_FALSE(screen->thuyendi);
  const Vec3 from = CellAt(2, 4)->position(), to = CellAt(1, 4)->position();
  ExpectAt(Boat()->position(), {from.x + 3, to.y, to.z}, "stops after the vertical leg");
  // The vertical leg does not change x, so it is not a move to the right and the boat turns back
  // to its left-facing scale.
  EXPECT_GT(BoatFacing(), 0) << "the vertical leg faces back";
  ASSERT_TRUE(screen->XucTuDangHien());
  ExpectAt(screen->XucTuXuatHien->position(), {from.x + 3, to.y - 0.5f, to.z}, "octopus 0.5 below");
  Press(IslandOf(CellAt(1, 5)));
  EXPECT_EQ(SentOf("ChonDao").size(), 1u) << "island clicks ignored while the octopus shows";
}

// The refusal arrives before anything has been changed, so there is nothing to undo: the boat, the
// four highlights and the movement flag are as they were, and only the server's message appears.
TEST_F(RaKhoi, ARefusedMoveShowsTheMessageAndMovesNothing) {
  ASSERT_NE(Open(), nullptr);
  const Vec3 at = Boat()->position();
  Press(IslandOf(CellAt(2, 5)));
  AnswerOf("ChonDao", {{"status", "2"}, {"message", "Không đủ túi lương thực"}});
  h.StepSeconds(0.5);
  EXPECT_FALSE(screen->thuyendi);
  ExpectAt(Boat()->position(), at, "boat stays");
  EXPECT_EQ(Highlighted().size(), 4u);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Không đủ túi lương thực"}));
}

struct CounterCase {
  const char* name;
  // The text shown before the update, as a string because the difference is worked out from the
  // displayed text.
  const char* was;
  int now;
  const char* floats;  // "" for none
};

class Counter : public RaKhoi, public ::testing::WithParamInterface<CounterCase> {};

// Overwriting the text makes the source of the difference visible. The load gave 3 coins; in the
// Down case the text is set to "5" and the new count is 3, so the result must be "-2", whereas a
// comparison with the loaded count would give no change.
TEST_P(Counter, FloatsTheDifferenceForThreeSeconds) {
  const CounterCase& c = GetParam();
  ASSERT_NE(Open(), nullptr);
  SceneObject* counter = screen->giaodiennut1->Find("Item/txtDongXu");
  counter->GetComponent<engine::Text>()->text = c.was;
  const int before = screen->giaodiennut1->ChildCount();
  screen->LoadDongXu(c.now);
  EXPECT_EQ(TextOf(counter), std::to_string(c.now));
  SceneObject* bar = screen->giaodiennut1.Get();
  // An unchanged count must create no floating copy at all, so the number of children stays the
  // same and the rest of the test does not apply.
  if (std::string(c.floats).empty()) {
    EXPECT_EQ(bar->ChildCount(), before);
    return;
  }
  ASSERT_EQ(bar->ChildCount(), before + 1);
  // A Ref turns false when its object is destroyed, which a plain pointer could not show. The
  // waits of 2.9 s and another 0.2 s then bracket the 3 s lifetime.
  engine::Ref<SceneObject> copy = bar->Child(before);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(TextOf(copy->Child(0)), c.floats);
  const Vec3 at = counter->position();
  ExpectAt(copy->position(), {at.x, at.y + 0.3f, at.z}, "0.3 above the counter");
  h.StepSeconds(2.9);
  EXPECT_TRUE(copy);
  h.StepSeconds(0.2);
  EXPECT_FALSE(copy);
}

INSTANTIATE_TEST_SUITE_P(Changes, Counter,
                         ::testing::Values(CounterCase{"Down", "5", 3, "-2"}, CounterCase{"Up", "3", 5, "+2"},
                                           CounterCase{"Same", "4", 4, ""}),
                         ::testsupport::CaseName{});

// Shortcuts to the harbour panel, its sail button and the curtain. They look the objects up at
// each call, so they stay right after the voyage has moved things between parents.
class SetSail : public RaKhoi {
 protected:
  SceneObject* Harbour() { return screen->sceneObject()->FindChild("Panel"); }
  engine::Button* SailButton() { return Harbour()->FindChild("btnRaKhoi")->GetComponent<engine::Button>(); }
  engine::Animator* Curtain() { return screen->ChuyenCanh->GetComponent<engine::Animator>(); }
};

// Traces the whole round trip by its timers, counted from the press: curtain at 0.4 s, switch to
// the map at 2.2 s, curtain gone 1.3 s after that. The switch happens under the curtain, so
// everything that changes parent or visibility must be finished in that one moment.
TEST_F(SetSail, CoversTheViewThenShowsTheMapAndBackAgain) {
  ASSERT_NE(Open(), nullptr);
  SceneObject* mapRoot = screen->MapRaKhoi.Get();
  const Vec3 mapAt = mapRoot->localPosition();
  // Camera position, zoom size and zoom component are all set to values the voyage should not
  // keep. The curtain has to appear around this new camera position, and the later checks show
  // that size 5 and the disabled zoom are set again on sailing.
  game().sceneObject()->SetPosition({30, 20, -10});
  cam->orthographicSize = 4;
  zoom->SetEnabled(true);
  Press(Harbour()->FindChild("btnRaKhoi"));
  // The button stays locked until the map is shown, which keeps a second press from starting the
  // same sequence twice.
  EXPECT_FALSE(SailButton()->interactable);
  EXPECT_TRUE(screen->animThuyenTo->GetCurrentStateInfo().IsName("Sailing"));
  h.StepSeconds(0.35);
  EXPECT_FALSE(screen->ChuyenCanh->activeSelf());
  h.StepSeconds(0.1);
  ASSERT_TRUE(screen->ChuyenCanh->activeSelf()) << "curtain after 0.4 s";
  EXPECT_NEAR(screen->ChuyenCanh->position().x, 30, kEps);
  EXPECT_NEAR(screen->ChuyenCanh->position().y, 20, kEps);
  EXPECT_NEAR(screen->ChuyenCanh->localPosition().z, 0, kEps);
  EXPECT_TRUE(Curtain()->GetCurrentStateInfo().IsName("chuyencanh"));
  // 0.35 + 0.1 + 1.7 gives 2.15 s, just short of the switch at 0.4 + 1.8 = 2.2 s; the next 0.1 s
  // passes it.
  h.StepSeconds(1.7);
  EXPECT_FALSE(mapRoot->activeSelf()) << "the map waits 1.8 s more";
  // The edges are worked out only when the map is shown, so before that there is nothing to clamp
  // the camera to.
  EXPECT_FALSE(screen->map.HasEdges());
  h.StepSeconds(0.1);
  ASSERT_TRUE(mapRoot->activeSelf());

  // The edges come from the picture's rendered bounds: its sprite's size in
  // units, scaled.
  SceneObject* picture = mapRoot->Child(0);
  const auto& sprite = picture->GetComponent<engine::SpriteRenderer>()->sprite;
  ASSERT_TRUE(sprite);
  const Vec3 pc = picture->position();
  // The sprite's pixel size divided by its pixels per unit gives units, which the scale then
  // stretches. For example, 2000 pixels at 100 per unit and scale 1.5 are 30 units, putting the
  // edges 15 to either side of the centre.
  const Vec3 ps{picture->localScale().x * sprite->rect().w / sprite->pixelsPerUnit(),
                picture->localScale().y * sprite->rect().h / sprite->pixelsPerUnit(), 0};
  EXPECT_NEAR(screen->map.MapMinX, pc.x - ps.x / 2, kEps);
  EXPECT_NEAR(screen->map.MapMaxX, pc.x + ps.x / 2, kEps);
  EXPECT_NEAR(screen->map.mapMiny, pc.y - ps.y / 2, kEps);
  EXPECT_NEAR(screen->map.MapMaxY, pc.y + ps.y / 2, kEps);
  SceneObject* bar = screen->giaodiennut1.Get();
  EXPECT_EQ(bar->parent(), layer);
  EXPECT_EQ(bar->GetSiblingIndex(), 0);
  auto* rect = bar->GetComponent<engine::RectTransform>();
  // Anchors from (0, 0) to (1, 1) with zero offsets make the bar fill its new parent exactly.
  // Changing parent alone would keep the old numbers, so they have to be set anew, and the scale
  // with them.
  EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0, 0}));
  EXPECT_EQ(rect->anchorMax(), (engine::Vec2{1, 1}));
  EXPECT_EQ(rect->offsetMin(), (engine::Vec2{0, 0}));
  EXPECT_EQ(rect->offsetMax(), (engine::Vec2{0, 0}));
  ExpectAt(bar->localScale(), {1, 1, 1}, "bar scale");
  EXPECT_EQ(mapRoot->parent(), stage);
  ExpectAt(mapRoot->localPosition(), mapAt, "the map keeps its layout");
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
  EXPECT_FALSE(zoom->enabled());
  EXPECT_FALSE(island->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(Harbour()->activeSelf());
  EXPECT_EQ(gift->parent(), bar);
  EXPECT_TRUE(SailButton()->interactable);
  // The incubator button and the countdown sit on the top layer in the harbour. They go back under
  // the panel here so that hiding the panel hides them too.
  EXPECT_EQ(screen->btnAptrung->parent(), Harbour());
  EXPECT_EQ(screen->txtTimeApTrung->sceneObject()->parent(), Harbour());
  EXPECT_TRUE(Curtain()->GetBool("ok"));
  // The camera on the boat, inside the map.
  const Vec3 boat = Boat()->position();
  // The boat may be near an edge of the map, so the expected camera is its position after clamping
  // and not the raw one. This relies on the edges checked above having been set first.
  const Vec3 want = screen->Clampcamera({boat.x, boat.y, -10});
  ExpectAt(game().sceneObject()->position(), want, "camera on the boat");
  EXPECT_FALSE(screen->Thuyen->Child(1)->activeSelf()) << "no hint without the octopus";
  h.StepSeconds(1.3);
  EXPECT_FALSE(screen->ChuyenCanh->activeSelf());
  // The curtain object is used again for later scene changes, so its flag has to be back at false
  // once it is hidden.
  EXPECT_FALSE(Curtain()->GetBool("ok"));

  // Back to the harbour.
  Press(bar->FindChild("btnVeNhaRaKhoi"));
  // The bar returns under the map, so hiding the map is enough to hide it. The gift button must
  // leave the bar for the screen at the same time, or it would vanish along with it.
  EXPECT_EQ(bar->parent(), mapRoot);
  ExpectAt(game().sceneObject()->position(), {12, 5, -10}, "camera on the island");
  EXPECT_EQ(gift->parent(), screen->sceneObject());
  EXPECT_FALSE(mapRoot->activeSelf());
  EXPECT_TRUE(Harbour()->activeSelf());
  EXPECT_TRUE(screen->animThuyenTo->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_EQ(screen->btnAptrung->parent(), layer);
  EXPECT_EQ(screen->btnAptrung->GetSiblingIndex(), 1) << "each went to index 0, the countdown last";
  EXPECT_EQ(screen->txtTimeApTrung->sceneObject()->GetSiblingIndex(), 0);
}

// An ambush that is still open when the screen loads is rebuilt without a move: the boat is put
// where a move from (2, 4) to (1, 4) would have stopped, 3 units aside on the target's row. The
// highlights belong to the target cell, (1, 4), and the cross to the cell the boat came from.
TEST_F(SetSail, AnAmbushAtLoadPlacesBoatAndOctopusAndHintsOnTheMap) {
  ASSERT_NE(Open(Load({{"XucTu", {{"xuathien", true}, {"vitriDangDen", {1, 4}}}}})), nullptr);
  const Vec3 from = CellAt(2, 4)->position(), to = CellAt(1, 4)->position();
  ExpectAt(Boat()->position(), {from.x + 3, to.y, to.z}, "boat at the ambush point");
  ExpectAt(screen->XucTuXuatHien->position(), {from.x + 3, to.y - 0.5f, to.z}, "octopus 0.5 below");
  EXPECT_EQ(screen->DauX->parent(), CellAt(2, 4)) << "cross on the boat's cell";
  EXPECT_EQ(Highlighted(), (std::vector<Cell>{{1, 5}, {1, 3}, {2, 4}, {0, 4}}));
  Press(screen->sceneObject()->Find("Panel/btnRaKhoi"));
  // The map appears 2.2 s after the press, so this wait ends shortly after the hint has started to
  // grow; the extra 0.4 s further down lets it finish.
  h.StepSeconds(2.3);
  SceneObject* bubble = screen->Thuyen->Child(1);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_EQ(TextOf(bubble->Child(0)), "<size=35> Ối! thuyền chúng ta đang bị Bạch Tuộc Ma tấn công</size>");
  EXPECT_TRUE(bubble->Child(1)->GetComponent<engine::Animator>()->GetCurrentStateInfo().IsName("Sad"));
  h.StepSeconds(0.4);
  ExpectAt(bubble->localScale(), {0.9f, 0.9f, 0}, "the bubble grows in 0.35 s");
}

// ---- hints and the treasure ----------------------------------------------------

struct HintText {
  const char* text;
  const char* face;
};
// Hint codes 1..5: closer, farther, next to the treasure, on it, ambushed.
const HintText kHint[] = {
    {"Gần kho báu hơn rồi!!", "Smile"},
    {"Xa kho báu hơn rồi!!", "Sad"},
    {"<size=40>Rất gần\r\nkho báu rồi!\r\nYeah!!!</size>", "Grin"},
    {"<size=35>Tìm được kho báu rồi, Quay \r\nvề cảng thôi!</size>", "Laugh"},
    {"<size=35> Ối! thuyền chúng ta đang bị Bạch Tuộc Ma tấn công</size>", "Sad"},
};

class Hints : public RaKhoi {
 protected:
  // Codes count from 1 and the table from 0, hence code - 1; 0 or 6 would read outside it. Call
  // this at least 0.35 s after the hint is shown, because the final scale is part of the check.
  void ExpectHint(int code, const std::string& what) {
    SceneObject* bubble = screen->Thuyen->Child(1);
    EXPECT_TRUE(bubble->activeSelf()) << what;
    EXPECT_EQ(TextOf(bubble->Child(0)), kHint[code - 1].text) << what;
    EXPECT_TRUE(bubble->Child(1)->GetComponent<engine::Animator>()->GetCurrentStateInfo().IsName(kHint[code - 1].face))
        << what << ": face " << kHint[code - 1].face;
    ExpectAt(bubble->localScale(), {0.9f, 0.9f, 0}, what + ": the bubble has grown");
  }
};

// One move with the treasure cell in force when it starts. khoBauAfter is the treasure cell
// expected once the move is over: the one from the answer if it carries a new cell, otherwise the
// old one.
struct MoveHintCase {
  Cell khoBau, from, to;
  bool xuctu;
  int hint;
  json over;  // more of the move's answer
  Cell khoBauAfter;
};

class MoveHint : public Hints, public ::testing::WithParamInterface<MoveHintCase> {};

// The hint is judged from the move's start and end against the old treasure cell, even if the
// answer already names a new one. Moving from (0, 7) to (0, 8) with a new treasure at (3, 1) must
// therefore still report that the treasure was found.
TEST_P(MoveHint, ReadsTheMoveAgainstTheTreasure) {
  const MoveHintCase& c = GetParam();
  ASSERT_NE(Open(Load({{"vitriThuyen", {c.from[0], c.from[1]}}, {"vitriKhoBau", {c.khoBau[0], c.khoBau[1]}}})),
            nullptr);
  json over = c.over;
  // An empty entry in the table is a null json. Assigning a key turns it into an object, which the
  // update() call in Sail requires.
  over["xuctu"] = c.xuctu;
  Sail(c.to[0], c.to[1], over);
  // The longest path (a row change) ends within 1.6 s; the bubble grows in 0.35 s.
  h.StepSeconds(1.6);
  ExpectHint(c.hint, "hint after the move");
  EXPECT_EQ(screen->vitriKhoBau, c.khoBauAfter);
  // Only a real find shows the chest. Reaching the treasure cell with an ambush gives hint 5 and
  // leaves the chest hidden, since the boat has not landed.
  EXPECT_EQ(screen->giaodiennut1->FindChild("RuongKhoBau")->activeSelf(), c.hint == 4) << "the reset starts";
}

// The rules are ranked: an ambush wins over everything, then being on the treasure, then being
// next to it, and only then the direction. With the treasure at (0, 8), moving from (2, 8) to (1,
// 8) is also a step closer but must give 3, while (2, 6) to (2, 7) gives 1. The cases have no
// names, so they are numbered by position and inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveHint,
    ::testing::Values(
        // Treasure at (0, 8): right and up head for its borders.
        MoveHintCase{{0, 8}, {2, 6}, {2, 7}, false, 1, {}, {0, 8}},
        MoveHintCase{{0, 8}, {2, 4}, {1, 4}, false, 1, {}, {0, 8}},
        MoveHintCase{{0, 8}, {2, 8}, {1, 8}, false, 3, {}, {0, 8}},
        MoveHintCase{{0, 8}, {1, 6}, {0, 6}, false, 1, {}, {0, 8}},
        MoveHintCase{{0, 8}, {1, 7}, {0, 7}, false, 3, {}, {0, 8}},
        MoveHintCase{{0, 8}, {0, 7}, {0, 8}, false, 4, {{"vitriKhoBau", {3, 1}}}, {3, 1}},
        MoveHintCase{{0, 8}, {1, 8}, {0, 8}, false, 4, {}, {0, 8}},
        MoveHintCase{{0, 8}, {2, 6}, {2, 5}, false, 2, {}, {0, 8}},
        MoveHintCase{{0, 8}, {1, 8}, {2, 8}, false, 2, {}, {0, 8}},
        MoveHintCase{{0, 8}, {0, 6}, {0, 7}, false, 3, {}, {0, 8}},
        // Treasure at (1, 3): no border of it is near, never closer.
        MoveHintCase{{1, 3}, {2, 4}, {2, 3}, false, 3, {}, {1, 3}},
        MoveHintCase{{1, 3}, {0, 4}, {0, 3}, false, 3, {}, {1, 3}},
        MoveHintCase{{1, 3}, {2, 4}, {2, 5}, false, 2, {}, {1, 3}},
        MoveHintCase{{1, 3}, {0, 1}, {0, 0}, false, 2, {}, {1, 3}},
        MoveHintCase{{1, 3}, {3, 3}, {4, 3}, false, 2, {}, {1, 3}},
        MoveHintCase{{1, 3}, {1, 2}, {1, 3}, false, 4, {{"vitriKhoBau", {4, 0}}}, {4, 0}},
        // One row above the treasure in its column, though the move heads down to its row.
        MoveHintCase{{4, 2}, {2, 2}, {3, 2}, false, 3, {}, {4, 2}},
        // An ambush shows 5 wherever the boat is.
        MoveHintCase{{0, 8}, {2, 6}, {2, 7}, true, 5, {}, {0, 8}},
        MoveHintCase{{0, 8}, {0, 7}, {0, 8}, true, 5, {}, {0, 8}},
        MoveHintCase{{1, 3}, {2, 4}, {2, 5}, true, 5, {}, {1, 3}}));

// before is the cell of the cross and boat the current cell; together they stand for the last move
// made before the screen was opened.
struct LoadHintCase {
  Cell khoBau, before, boat;
  int hint;
};

class LoadHint : public Hints, public ::testing::WithParamInterface<LoadHintCase> {};

// On loading there is no move to judge, so the step from the previous cell to the present one is
// read as if it had just been made. The 0.4 s wait covers the growth of the bubble.
TEST_P(LoadHint, ReadsTheCrossAgainstTheTreasure) {
  const LoadHintCase& c = GetParam();
  ASSERT_NE(Open(Load({{"vitriThuyen", {c.boat[0], c.boat[1]}},
                       {"vitriThuyenTruocDo", {c.before[0], c.before[1]}},
                       {"vitriKhoBau", {c.khoBau[0], c.khoBau[1]}}})),
            nullptr);
  h.StepSeconds(0.4);
  ExpectHint(c.hint, "hint at load");
}

// Two of the expected results show the difference between treasure places: a step one column to
// the right is closer for (0, 8), from (2, 5) to (2, 6), but farther for (1, 3).
INSTANTIATE_TEST_SUITE_P(Table, LoadHint,
                         ::testing::Values(LoadHintCase{{0, 8}, {2, 8}, {1, 8}, 3},  // next to it, though moving closer
                                           LoadHintCase{{0, 8}, {2, 5}, {2, 6}, 1},
                                           LoadHintCase{{0, 8}, {2, 6}, {1, 6}, 1},
                                           LoadHintCase{{0, 8}, {2, 6}, {2, 5}, 2},
                                           LoadHintCase{{1, 3}, {2, 5}, {2, 6}, 2},
                                           LoadHintCase{{1, 3}, {2, 4}, {2, 3}, 3}));

// The default answer gives (-1, -1) as the previous cell. Without a start there is no direction to
// report, so the bubble stays hidden even after the time it would need to grow.
TEST_F(Hints, NoPreviousCellAtLoadShowsNoHint) {
  ASSERT_NE(Open(), nullptr);
  h.StepSeconds(0.4);
  EXPECT_FALSE(screen->Thuyen->Child(1)->activeSelf());
}

// Traces the reset after a find, counted from the moment the chest appears: gift at 2 s, chest
// replaced by the curtain at 4.6 s, boat moved at 6.4 s, curtain gone at 7.7 s. Each pair of waits
// stops just before and just after one of these moments.
TEST_F(Hints, TheTreasureSendsTheBoatBackToTheHarbourCellUnderTheCurtain) {
  // Starting right beside the treasure on (0, 8) makes the find a single move within the row.
  ASSERT_NE(Open(Load({{"vitriThuyen", {0, 7}}})), nullptr);
  Press(screen->sceneObject()->Find("Panel/btnRaKhoi"));
  // Opening the map takes 0.4 + 1.8 + 1.3 = 3.5 s, so at 3.6 s the first curtain is gone and the
  // one seen later must belong to the reset.
  h.StepSeconds(3.6);
  ASSERT_FALSE(screen->ChuyenCanh->activeSelf()) << "at sea";
  SceneObject* chest = screen->giaodiennut1->FindChild("RuongKhoBau");
  ASSERT_FALSE(chest->activeSelf());
  Sail(0, 8, {{"vitriKhoBau", {3, 1}}});
  // Advances frame by frame so that the clock for the following checks starts in the very frame
  // the chest appears. The limit of 600 steps ends the loop if it never does, and the assertion
  // after it reports that.
  for (int i = 0; i < 600 && !chest->activeSelf(); ++i) h.Step();
  ASSERT_TRUE(chest->activeSelf()) << "the chest shows when the boat is on the treasure";
  EXPECT_TRUE(screen->thuyendi) << "islands locked during the reset";
  EXPECT_EQ(screen->DauX->parent(), CellAt(0, 7));
  EXPECT_TRUE(screen->DauX->activeSelf());
  // Copies of the gift beside the chest, flying to the borrowed gift button.
  auto giftsAtChest = [&] {
    int n = 0;
    for (int i = 0; i < chest->parent()->ChildCount(); ++i) {
      SceneObject* o = chest->parent()->Child(i);
      auto* fly = o->GetComponent<QuaBay>();
      // A child counts only if it has the flying component and is aimed at the gift button; the
      // chest and the other parts of the bar fall out.
      n += fly != nullptr && fly->vitribay.Get() == gift;
    }
    return n;
  };
  h.StepSeconds(1.95);
  EXPECT_EQ(giftsAtChest(), 0);
  h.StepSeconds(0.1);
  EXPECT_EQ(giftsAtChest(), 1) << "a gift leaves the chest after 2 s";
  h.StepSeconds(2.5);
  EXPECT_TRUE(chest->activeSelf());
  EXPECT_FALSE(screen->ChuyenCanh->activeSelf());
  h.StepSeconds(0.1);
  EXPECT_FALSE(chest->activeSelf()) << "2.6 s more";
  EXPECT_TRUE(screen->ChuyenCanh->activeSelf());
  EXPECT_TRUE(screen->ChuyenCanh->GetComponent<engine::Animator>()->GetCurrentStateInfo().IsName("chuyencanh"));
  h.StepSeconds(1.7);
  EXPECT_TRUE(screen->DauX->activeSelf());
  // The old cell still counts while the curtain closes. Moving the boat earlier would show the
  // jump to the player.
  EXPECT_EQ(screen->vitriThuyen, (Cell{0, 8}));
  h.StepSeconds(0.1);
  EXPECT_FALSE(screen->DauX->activeSelf()) << "1.8 s more";
  EXPECT_EQ(screen->vitriThuyen, (Cell{2, 4}));
  EXPECT_EQ(screen->ViTriDao.Get(), CellAt(2, 4));
  ExpectAt(Boat()->position(), CellAt(2, 4)->position(), "boat on the harbour cell");
  EXPECT_EQ(Highlighted(), (std::vector<Cell>{{2, 5}, {2, 3}, {3, 4}, {1, 4}}));
  EXPECT_EQ(Buttons(), 4);
  EXPECT_FALSE(screen->Thuyen->Child(1)->activeSelf());
  ExpectAt(screen->Thuyen->Child(1)->localScale(), {0, 0, 0}, "bubble shrunk");
  const Vec3 camAt = cam->sceneObject()->position();
  ExpectAt(camAt, screen->Clampcamera({Boat()->position().x, Boat()->position().y, camAt.z}), "camera on the boat");
  EXPECT_FALSE(screen->thuyendi);
  // The new treasure cell came with the answer to the move and has to survive the reset, since the
  // next hints are measured against it.
  EXPECT_EQ(screen->vitriKhoBau, (Cell{3, 1}));
  h.StepSeconds(1.2);
  EXPECT_TRUE(screen->ChuyenCanh->activeSelf());
  h.StepSeconds(0.1);
  EXPECT_FALSE(screen->ChuyenCanh->activeSelf()) << "curtain gone 1.3 s later";
}

// ---- the octopus -----------------------------------------------------------------

class Octopus : public Hints {
 protected:
  // Looks the dialog up anew at each call because refusing the first question brings up another
  // one. Null means that no dialog is open.
  SceneObject* Dialog() { return menus().Cached("MenuXacNhan"); }
  std::string Question() { return Dialog()->GetComponent<ThongBaoChon>()->txtThongBao->text; }
  std::string OkCaption() { return TextOf(Dialog()->GetComponent<ThongBaoChon>()->btnChon->sceneObject()->Child(0)); }
  SceneObject* Cancel() { return Dialog()->FindChild("btnHuy"); }
  // An ambush on the way from (2, 4) to (1, 4), treasure at (0, 8).
  void Ambush() {
    // Leaves the boat stopped beside (1, 4) with the octopus showing and exactly one "ChonDao"
    // request sent, a number the tests build on.
    ASSERT_NE(Open(), nullptr);
    Sail(1, 4, {{"xuctu", true}});
    h.StepSeconds(1.5);
    ASSERT_TRUE(screen->XucTuDangHien());
  }
};

// Refusing the fight leads to the offer to flee, and refusing that closes the dialogs without any
// request. The player can then ask again, but the map stays locked until the octopus is dealt
// with.
TEST_F(Octopus, RefusingBothDialogsLeavesTheOctopusBlockingTheMap) {
  Ambush();
  screen->BtnDanhXucTu();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Question(), "Bạn có muốn chiến đấu với Bạch Tuộc Ma để nhận thêm quà và tiếp tục chặng đường hay không?");
  EXPECT_EQ(OkCaption(), "Chiến đấu");
  EXPECT_EQ(TextOf(Cancel()->Child(0)), "<size=45>Bỏ Chạy</size>");
  Press(Cancel());
  // The second dialog reuses the name of the first, so a frame passes before the lookup to let the
  // first one close and the next one appear.
  h.Step();
  ASSERT_NE(Dialog(), nullptr) << "the flight dialog";
  EXPECT_EQ(Question(), "Bạn có muốn sử dụng thêm 1 Túi lương thực để đi đường vòng tránh quái vật hay không?");
  EXPECT_EQ(OkCaption(), "Đồng ý");
  EXPECT_EQ(TextOf(Cancel()->Child(0)), "<size=45>Từ chối</size>");
  Press(Cancel());
  h.Step();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(SentOf("BoChay").empty());
  EXPECT_TRUE(screen->XucTuDangHien());
  Press(IslandOf(CellAt(1, 5)));
  Press(IslandOf(CellAt(0, 4)));
  // The single request is the ambushed move itself; the two presses above have added none.
  EXPECT_EQ(SentOf("ChonDao").size(), 1u) << "island clicks ignored";
}

// Goes through the flight twice, refused and then accepted. The refusal closes the dialogs, so the
// second attempt has to start again from the octopus.
TEST_F(Octopus, FleeingSailsStraightOntoTheBlockedCellForAFoodBag) {
  Ambush();
  // Kept for comparison: arriving by flight must leave the highlights as the ambushed move left
  // them.
  const std::vector<Cell> highlights = Highlighted();
  screen->BtnDanhXucTu();
  Press(Cancel());
  h.Step();
  Press(Dialog()->GetComponent<ThongBaoChon>()->btnChon->sceneObject());
  // A refused flight changes nothing but the notice.
  AnswerOf("BoChay", {{"status", "2"}, {"message", "Không đủ túi lương thực"}});
  EXPECT_EQ(Notices().back(), "Không đủ túi lương thực");
  EXPECT_TRUE(screen->XucTuDangHien());

  screen->BtnDanhXucTu();
  Press(Cancel());
  h.Step();
  Press(Dialog()->GetComponent<ThongBaoChon>()->btnChon->sceneObject());
  const json sent = AnswerOf("BoChay", {{"status", "0"}, {"message", ""}, {"vitriThuyen", {1, 4}}, {"TuiLuongThuc", 2}});
  EXPECT_EQ(sent["class"], "EventHalloween2024");
  // The flight request names no cell. The destination comes back in the answer as vitriThuyen,
  // here the blocked cell (1, 4).
  EXPECT_FALSE(sent.contains("data"));
  // The octopus disappears with the answer, before the boat sets off, while the movement flag
  // takes over the locking of the islands.
  EXPECT_FALSE(screen->XucTuDangHien());
  EXPECT_TRUE(screen->thuyendi);
  h.StepSeconds(1.5);
  EXPECT_FALSE(screen->thuyendi);
  SceneObject* target = CellAt(1, 4);
  ExpectAt(Boat()->position(), {IslandOf(target)->position().x, target->position().y, target->position().z},
           "boat on the island");
  EXPECT_EQ(Highlighted(), highlights) << "no new highlights";
  EXPECT_EQ(screen->DauX->parent(), CellAt(2, 4)) << "cross kept";
  EXPECT_EQ(TextOf(screen->giaodiennut1->Find("Item/txtTuiLuongThuc")), "2");
  // The move is read from the cross's cell: up, towards the top-row treasure.
  ExpectHint(1, "hint after the flight");
}

// ---- the harbour ---------------------------------------------------------------

class Harbour : public RaKhoi {
 protected:
  // The base set-up comes first because it creates hud, which the arena is given below. The fixed
  // random seed makes the speakers' choices and pauses the same in every run.
  void SetUp() override {
    RaKhoi::SetUp();
    engine::Random::InitState(86);
    SceneObject* arenaObject = SceneObject::Create("LoiDai");
    // The arena stays inactive because the tests need only its GiaoDien field: leaving the voyage
    // puts the gift button back under that object.
    arenaObject->SetActive(false);
    auto* arena = arenaObject->AddComponent<LoiDai>();
    arena->GiaoDien = hud;
    NetworkManager::ins->loidai = arena;
    eventstest::EnsureMusicPlayer();
  }
  SceneObject* Panel() { return screen->sceneObject()->FindChild("Panel"); }
  SceneObject* Incubator() { return Panel()->FindChild("LongApRongRua"); }
  std::string IncubatorState() {
    return Incubator()->GetComponent<engine::Animator>()->GetCurrentStateInfo().name;
  }
  std::string Countdown() { return screen->txtTimeApTrung->text; }
  // The bubble is the parent of the text, so it is what gets shown, hidden and scaled. Index 0 is
  // the squirrel owner, 1 the merchant and 2 the doctor.
  SceneObject* Bubble(int i) { return screen->txt[static_cast<std::size_t>(i)]->sceneObject()->parent(); }
};

// Follows an egg from the first request to the dragon in the gift button. While a countdown is
// running the screen answers presses itself; without one it asks the server, which may still
// refuse.
TEST_F(Harbour, TheIncubatorCountsADayDownAndGivesTheDragonToTheGiftButton) {
  ASSERT_NE(Open(), nullptr);
  // A rebuilt screen knows no countdown: the server decides at once.
  Press(Incubator()->FindChild("btn"));
  AnswerOf("NhanRongRua", {{"status", "2"}, {"message", "Chưa có trứng nào đang ấp"}});
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Chưa có trứng nào đang ấp"}));
  EXPECT_TRUE(Incubator()->FindChild("btn")->activeSelf());

  Press(screen->btnAptrung.Get());
  EXPECT_EQ(AnswerOf("ApTrung", {{"status", "0"}, {"message", ""}}),
            (json{{"class", "EventHalloween2024"}, {"method", "ApTrung"}}));
  // The day starts at 86400 s and the first frame takes a little off before the text is written,
  // so with fractions dropped the first value seen is 23:59:59 and never 24:00:00.
  h.Step();
  EXPECT_EQ(Countdown(), "23:59:59") << "written after the first decrease";
  EXPECT_FALSE(screen->btnAptrung->activeSelf());
  EXPECT_TRUE(screen->txtTimeApTrung->sceneObject()->activeSelf());
  EXPECT_EQ(IncubatorState(), "ApTrung");

  h.StepSeconds(3);
  Press(Incubator()->FindChild("btn"));
  // The one request is the refused one from the start of the test; the press during the countdown
  // produced only the quick notice.
  EXPECT_EQ(SentOf("NhanRongRua").size(), 1u) << "nothing sent while the egg is incubating";
  EXPECT_EQ(::testsupport::QuickNoticesWith("Trứng đang ấp, vui lòng chờ..."), 1);

  // Sets the remaining time directly to skip the day. The end takes two frames: the first reaches
  // zero and shows it with dem still set, the second clears the text, the flag and the time and
  // puts the incubator back in its resting state.
  screen->timeSec = 0.01f;  // the last moments of the day
  h.Step();
  EXPECT_EQ(Countdown(), "00:00:00");
  EXPECT_TRUE(screen->dem);
  h.Step();
  EXPECT_EQ(Countdown(), "");
  EXPECT_FALSE(screen->dem);
  EXPECT_EQ(screen->timeSec, 0);
  EXPECT_EQ(IncubatorState(), "LongApRongRua");

  // Held in a Ref because the flight ends with the object's destruction, which is checked below.
  engine::Ref<SceneObject> dragon = Panel()->FindChild("imgRongRua");
  ASSERT_TRUE(dragon);
  Press(Incubator()->FindChild("btn"));
  AnswerOf("NhanRongRua", {{"status", "0"}, {"message", ""}});
  EXPECT_FALSE(Incubator()->FindChild("btn")->activeSelf());
  EXPECT_EQ(dragon->parent(), layer);
  EXPECT_TRUE(dragon->activeSelf());
  // The waits add up to 0.75, 0.85 and 1.05 s, on both sides of the dragon's end at 0.8 s and the
  // incubator's at 1 s. The incubator must outlast the dragon.
  h.StepSeconds(0.75);
  ASSERT_TRUE(dragon);
  EXPECT_TRUE(Incubator()->activeSelf());
  h.StepSeconds(0.1);
  EXPECT_FALSE(dragon) << "destroyed after its 0.8 s flight";
  EXPECT_TRUE(Incubator()->activeSelf());
  h.StepSeconds(0.2);
  EXPECT_FALSE(Incubator()->activeSelf()) << "hidden 1 s after the answer";
}

TEST_F(Harbour, TheDragonFliesOntoTheGiftButton) {
  ASSERT_NE(Open(), nullptr);
  // Moves the target away from its default place, so arriving there cannot be a coincidence.
  gift->SetPosition({4, -2, 0});
  SceneObject* dragon = Panel()->FindChild("imgRongRua");
  Press(Incubator()->FindChild("btn"));
  AnswerOf("NhanRongRua", {{"status", "0"}, {"message", ""}});
  // As late as possible while the dragon still exists: it is destroyed at 0.8 s, after which the
  // plain pointer would be invalid.
  h.StepSeconds(0.79);
  ExpectAt(dragon->position(), {4, -2, 0}, "at the gift button at the end of its flight");
}

TEST_F(Harbour, TheCountdownShowsHoursMinutesAndSecondsInTwoDigits) {
  ASSERT_NE(Open(), nullptr);
  // Fractions are cut off and not rounded: 59.99 s must show 59 seconds, not a full minute. 3661.7
  // s is one hour, one minute and 1.7 s, which checks the leading zero in all three places.
  const std::vector<std::pair<float, std::string>> cases = {
      {86399.9f, "23:59:59"}, {36000, "10:00:00"}, {3661.7f, "01:01:01"}, {59.99f, "00:00:59"}, {0, "00:00:00"}};
  for (const auto& [sec, want] : cases) {
    screen->timeSec = sec;
    screen->DisplayTime();
    EXPECT_EQ(Countdown(), want) << sec;
  }
}

// Covers one purchase from price request to counter. The quantity and item name are sent as
// strings, and changing the quantity asks for the price again.
TEST_F(Harbour, FoodBagsAreBoughtThroughTheBuyPopUp) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(MenuRaKhoi::txtTv("TuiLuongThuc"), "Túi lương thực");
  // An item without a listed name gives an empty string instead of the key itself.
  EXPECT_EQ(MenuRaKhoi::txtTv("BuaTrang"), "");
  SceneObject* counter = Panel()->Find("Item/TuiLuongThuc/txtTuiLuongThuc");
  Press(Panel()->Find("Item/TuiLuongThuc/btnMua"));
  engine::Ref<SceneObject> popup = screen->muaitem.menumuaitem;
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->parent(), layer);
  EXPECT_EQ(TextOf(popup->Child(0)->Child(1)), "Túi lương thực");
  const json price = AnswerOf("XemGiaMua", {{"status", "0"}, {"message", ""}, {"gia", "2 kim cương"}});
  EXPECT_EQ(price, (json{{"class", "EventHalloween2024"},
                         {"method", "XemGiaMua"},
                         {"data", {{"soluong", "1"}, {"nameitem", "TuiLuongThuc"}}}}));
  EXPECT_EQ(TextOf(popup->Child(0)->FindChild("txtGia")), "2 kim cương");

  // The stepper has no upper limit; a typed quantity stops at 500.
  screen->muaitem.soluongMuaQueThu = 500;
  Press(popup->Child(0)->FindChild("btn")->Child(1));
  EXPECT_EQ(SentOf("XemGiaMua").back()["data"]["soluong"], "501");
  Press(popup->Child(0)->FindChild("btnXacNhan"));
  EXPECT_EQ(SentOf("MuaXeng").back()["data"], (json{{"soluong", "501"}, {"nameitem", "TuiLuongThuc"}}));
  AnswerOf("MuaXeng", {{"status", "2"}, {"message", "Không đủ kim cương"}});
  EXPECT_TRUE(popup) << "a refused purchase keeps the pop-up";
  // Stands for the end of typing in the quantity field: 600 is cut to 500 and the price is asked
  // for that amount.
  screen->onEndEdit("600");
  EXPECT_EQ(SentOf("XemGiaMua").back()["data"]["soluong"], "500");

  Press(popup->Child(0)->FindChild("btnXacNhan"));
  // soitem is the new total and not the amount bought, so the counter shows 511 although 500 bags
  // were ordered.
  AnswerOf("MuaXeng", {{"status", "0"}, {"message", ""}, {"soitem", 511}});
  h.Step();
  EXPECT_FALSE(popup);
  EXPECT_EQ(::testsupport::QuickNoticesWith("Mua thành công!"), 1);
  EXPECT_EQ(TextOf(counter), "511") << "the counter remembered at opening";
}

// The trade menu belongs to the screen and is lifted to the top layer while open. Success and
// cancel both have to put it back and hide it; a refusal leaves it open for another choice.
TEST_F(Harbour, TheMerchantTradesTheTreasureMap) {
  ASSERT_NE(Open(), nullptr);
  SceneObject* trade = screen->menumuakhobauRauDen.Get();
  ASSERT_NE(trade, nullptr);
  // The line and the position are saved before anything happens, because the later checks compare
  // against these untouched values.
  const std::string line = screen->ThuongNhanChat[0];
  const Vec3 at = trade->position();
  Press(Panel()->FindChild("ThuongNhan"));
  EXPECT_EQ(AnswerOf("XemMuaKhoBau", {{"status", "0"}, {"message", ""}}),
            (json{{"class", "EventHalloween2024"}, {"method", "XemMuaKhoBau"}}));
  EXPECT_EQ(trade->parent(), layer);
  EXPECT_TRUE(trade->activeSelf());
  ExpectAt(trade->position(), at, "keeps its place on the top layer");

  SceneObject* prize = trade->Find("Panel/QuaBuaVang");
  Press(prize);
  // The name sent is that of the pressed object without its leading "Qua": QuaBuaVang asks for
  // BuaVang.
  EXPECT_EQ(AnswerOf("MuaKhoBau", {{"status", "2"}, {"message", "Hết quà"}})["data"], (json{{"nameitem", "BuaVang"}}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Hết quà"}));
  EXPECT_EQ(trade->parent(), layer) << "a refused trade keeps the menu";
  Press(prize);
  AnswerOf("MuaKhoBau", {{"status", "0"}, {"message", ""}, {"BanDoKhoBau", 1}});
  EXPECT_EQ(screen->ThuongNhanChat[0], line) << "a map left keeps the line";
  EXPECT_EQ(trade->parent(), screen->sceneObject());
  EXPECT_FALSE(trade->activeSelf());

  Press(Panel()->FindChild("ThuongNhan"));
  AnswerOf("XemMuaKhoBau", {{"status", "0"}, {"message", ""}});
  Press(prize);
  // The answer reports how many maps are left. At 0 the merchant's first line is replaced, whereas
  // the 1 left by the trade before kept it.
  AnswerOf("MuaKhoBau", {{"status", "0"}, {"message", ""}, {"BanDoKhoBau", 0}});
  EXPECT_EQ(screen->ThuongNhanChat[0], MenuRaKhoi::kKhongCoBanDo);
  EXPECT_FALSE(trade->activeSelf());

  // Cancelling puts the menu back under the screen, hidden.
  Press(Panel()->FindChild("ThuongNhan"));
  AnswerOf("XemMuaKhoBau", {{"status", "0"}, {"message", ""}});
  Press(trade->Find("Panel/btnHuy"));
  EXPECT_EQ(trade->parent(), screen->sceneObject());
  EXPECT_FALSE(trade->activeSelf());
  ExpectAt(trade->position(), at, "back where it was");
}

// Replacing the line is one-way: neither a later accepted request nor an answer with 2 maps
// restores it during the visit.
TEST_F(Harbour, NoMapSwapsTheMerchantsLineForTheRestOfTheVisit) {
  ASSERT_NE(Open(), nullptr);
  Press(Panel()->FindChild("ThuongNhan"));
  // The message is a dummy that must not appear. For this refusal the screen shows its own fixed
  // notice, which the next check confirms.
  AnswerOf("XemMuaKhoBau", {{"status", "2"}, {"message", "ignored"}});
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Bạn không có Bản đồ Kho báu!"}));
  EXPECT_FALSE(screen->menumuakhobauRauDen->activeSelf());
  EXPECT_EQ(screen->ThuongNhanChat[0], MenuRaKhoi::kKhongCoBanDo);
  // A map bought later does not bring the first line back.
  Press(Panel()->FindChild("ThuongNhan"));
  AnswerOf("XemMuaKhoBau", {{"status", "0"}, {"message", ""}});
  Press(screen->menumuakhobauRauDen->Find("Panel/QuaXuMaQuai"));
  AnswerOf("MuaKhoBau", {{"status", "0"}, {"message", ""}, {"BanDoKhoBau", 2}});
  // A speaker's cycle takes at most 10 s, so within 12 s the merchant has started a new turn and
  // the text shown was chosen after the swap.
  h.StepSeconds(12);
  EXPECT_EQ(TextOf(screen->txt[1]->sceneObject()), MenuRaKhoi::kKhongCoBanDo) << "what the merchant says";

  Open(Load({{"BanDoKhoBau", 0}}));
  EXPECT_EQ(screen->ThuongNhanChat[0], MenuRaKhoi::kKhongCoBanDo) << "a load without maps";
}

// The lit and dark pictures alternate every 0.5 s. The waits of 0.45, 0.55 and 1.05 s land before
// the first change, after it and after the second. Pressing and releasing one house ends its
// blinking without touching the other.
TEST_F(Harbour, HousesBlinkUntilReleasedAndScaleWithThePress) {
  ASSERT_NE(Open(), nullptr);
  engine::Image* squirrels = screen->nhaSocChu.Get();
  engine::Image* doctor = screen->NhaBacSi.Get();
  ASSERT_TRUE(squirrels && doctor && screen->nhaSocChuSang && screen->NhaSocChuToi);
  // The blinking counts from the screen's creation, which came with the load answer.
  EXPECT_EQ(squirrels->sprite, screen->nhaSocChuSang);
  h.StepSeconds(0.45);
  EXPECT_EQ(squirrels->sprite, screen->nhaSocChuSang);
  h.StepSeconds(0.1);
  EXPECT_EQ(squirrels->sprite, screen->NhaSocChuToi);
  EXPECT_EQ(doctor->sprite, screen->NhaBacSiToi);
  h.StepSeconds(0.5);
  EXPECT_EQ(squirrels->sprite, screen->nhaSocChuSang);

  screen->BtnNhaSocChu(true);
  // 0.2 s is enough for the scaling to end, both for the press to 0.73 and for the release to 0.8.
  h.StepSeconds(0.2);
  ExpectAt(squirrels->sceneObject()->localScale(), {0.73f, 0.73f, 1}, "pressed");
  screen->BtnNhaSocChu(false);
  h.StepSeconds(0.1);
  EXPECT_EQ(squirrels->sprite, screen->nhaSocChuSang);
  h.StepSeconds(0.1);
  ExpectAt(squirrels->sceneObject()->localScale(), {0.8f, 0.8f, 1}, "released");
  // Remembered so that the blinking of the other house can be seen: 1.5 s hold three changes, an
  // odd number, so its picture must differ at the end.
  engine::SpritePtr doctorWas = doctor->sprite;
  h.StepSeconds(1.5);
  EXPECT_EQ(squirrels->sprite, screen->nhaSocChuSang) << "a released house stops blinking";
  EXPECT_NE(doctor->sprite, doctorWas) << "the other house blinks on";
}

// Sends real pointer events through the interface, which proves that the house's press and release
// are wired to the behaviour the test above calls directly.
TEST_F(Harbour, APointerOnAHouseRunsItsPressAndRelease) {
  engine::testing::UiDriver driver{h};
  ASSERT_NE(Open(), nullptr);
  SceneObject* house = screen->nhaSocChu->sceneObject();
  // Put into a known state first, so that finding it true while the pointer is held can only come
  // from the press.
  screen->chonNhaSoc = false;
  driver.Press(engine::testing::UiDriver::PointOf(house));
  h.StepSeconds(0.25);
  EXPECT_TRUE(screen->chonNhaSoc);
  ExpectAt(house->localScale(), {0.73f, 0.73f, 1}, "held");
  driver.Release(engine::testing::UiDriver::PointOf(house));
  h.StepSeconds(0.25);
  EXPECT_FALSE(screen->chonNhaSoc);
  ExpectAt(house->localScale(), {0.8f, 0.8f, 1}, "let go");
}

// Measures how long one speaker's bubble stays on and off over a minute. The exact lengths are
// random, so the test accepts 5 or 6 s shown and 3 or 4 s hidden rather than a fixed sequence.
TEST_F(Harbour, SpeakersTalkInCyclesOfFiveOrSixShownAndThreeOrFourHidden) {
  ASSERT_NE(Open(), nullptr);
  screen->BacSiChat = {""};  // a speaker with an empty line shows no bubble
  ASSERT_EQ(screen->list.size(), 3u);
  h.StepSeconds(0.45);
  EXPECT_FALSE(Bubble(0)->activeSelf());
  h.StepSeconds(0.1);
  ASSERT_TRUE(Bubble(0)->activeSelf()) << "0.5 s after the load";
  EXPECT_EQ(TextOf(screen->txt[0]->sceneObject()), "Có rất nhiều đồ hiếm trong quán BA CON SÓC!");
  h.StepSeconds(0.35);
  ExpectAt(Bubble(0)->localScale(), {0.7f, 0.7f, 1}, "grown");

  // The squirrel owner's single line comes back every 8 to 10 s.
  std::vector<double> shown, hidden;
  // Starts as true because the bubble is already showing when the watch begins.
  bool was = true;
  double since = 0, t = 0;
  // The sampling step limits the precision: both ends of a period can be off by up to one step,
  // together 0.1 s, which is why the comparisons below allow 0.11.
  constexpr double kDt = 0.05;
  while (t < 60) {
    h.StepSeconds(kDt);
    t += kDt;
    // Only a change ends a period. The state before it decides which list receives the length, and
    // the clock restarts from there.
    if (Bubble(0)->activeSelf() == was) continue;
    (was ? shown : hidden).push_back(t - since);
    was = !was;
    since = t;
    EXPECT_FALSE(Bubble(2)->activeSelf()) << "the empty line stays unsaid";
  }
  // A full cycle lasts at most 10 s, so 60 s are long enough for at least five shown periods,
  // including the first, incomplete one.
  ASSERT_GE(shown.size(), 5u);
  shown.erase(shown.begin());  // began before the watch
  for (double d : shown) EXPECT_TRUE(std::abs(d - 5) < 0.11 || std::abs(d - 6) < 0.11) << d;
  for (double d : hidden) EXPECT_TRUE(std::abs(d - 3) < 0.11 || std::abs(d - 4) < 0.11) << d;

  // The cycles end with the screen: a bubble kept outside it stays as it is.
  engine::Ref<SceneObject> bubble = Bubble(0);
  // Destroying the screen would take the bubble with it, so it is moved out first. If the cycle
  // went on running, the 20 s after that would hold at least two full cycles and change its state.
  bubble->SetParent(layer, true);
  const bool on = bubble->activeSelf();
  engine::Destroy(screen->sceneObject());
  h.StepSeconds(20);
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->activeSelf(), on);
}

// Samples the bubble every 0.1 s and records the line once per appearance. Both lines must come up
// over the run; the fixed seed from the set-up keeps the outcome the same each time.
TEST_F(Harbour, TheDoctorPicksEitherOfHisLines) {
  ASSERT_NE(Open(), nullptr);
  std::vector<std::string> said;
  // Each turn is over within 10 s; 12 turns in 125 s.
  bool was = false;
  for (int step = 0; step < 1250; ++step) {
    h.StepSeconds(0.1);
    const bool on = Bubble(2)->activeSelf();
    // Reacts only to the change from hidden to shown, otherwise one turn of several seconds would
    // be recorded dozens of times.
    if (on && !was) said.push_back(TextOf(screen->txt[2]->sceneObject()));
    was = on;
  }
  ASSERT_GE(said.size(), 12u);
  for (const std::string& line : said) EXPECT_TRUE(line == screen->BacSiChat[0] || line == screen->BacSiChat[1]) << line;
  EXPECT_NE(std::count(said.begin(), said.end(), screen->BacSiChat[0]), 0);
  EXPECT_NE(std::count(said.begin(), said.end(), screen->BacSiChat[1]), 0);
}

// The two houses open differently: the shop waits for a server answer with its prices and stock,
// while the star upgrade is there right after the press.
TEST_F(Harbour, TheHousesOpenTheShopAndTheStarUpgrade) {
  ASSERT_NE(Open(), nullptr);
  Press(Panel()->FindChild("NhaSocChu"));
  // The two empty lists stand for the shop's two tabs. Even without goods the first tab must be
  // the one showing.
  AnswerOf("OpenMenu3ConSoc", {{"status", "0"},
                               {"ItemYeuCau", {"XuMaQuai", "XuBiNgo"}},
                               {"soItemYeuCau", {"30", "12"}},
                               {"allItemQuan3ConSoc", json::array({json::array(), json::array()})}});
  SceneObject* shop = menus().Cached("Quan3ConSoc");
  ASSERT_NE(shop, nullptr);
  Quan3ConSoc* squirrels = shop->GetComponent<Quan3ConSoc>();
  EXPECT_TRUE(squirrels->allListItem->Child(0)->activeSelf()) << "tab 0";
  EXPECT_FALSE(squirrels->allListItem->Child(1)->activeSelf());

  SceneObject::Create("LopA", layer);
  Press(Panel()->FindChild("NhaBacSi"));
  SceneObject* stars = menus().Cached("menuNangSaoRong");
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->parent(), layer);
  EXPECT_EQ(stars->GetSiblingIndex(), 1);
  EXPECT_TRUE(stars->activeSelf());
}

struct LeaveCase {
  const char* name;
  bool atSea;      // leave from the map face (else from the harbour)
  bool mapGone;    // a fight destroyed the map already
};

class Leaving : public Harbour, public ::testing::WithParamInterface<LeaveCase> {};

// Parts of the screen that were moved to other parents do not go away with it, so leaving has to
// destroy them one by one and give back what was borrowed. The same result is expected from either
// face of the voyage and after a fight.
TEST_P(Leaving, DestroysWhatTheVoyageMovedOutAndRestoresTheIsland) {
  const LeaveCase& c = GetParam();
  ASSERT_NE(Open(), nullptr);
  if (c.atSea) {
    Press(Panel()->FindChild("btnRaKhoi"));
    h.StepSeconds(3.6);
    ASSERT_FALSE(island->activeSelf());
    ASSERT_FALSE(hud->activeSelf());
  }
  zoom->SetEnabled(false);
  // Refs are taken before leaving so that destruction can be observed. Where these objects hang
  // depends on the face: at sea, for instance, the button bar is on the top layer, in the harbour
  // it is under the map.
  std::vector<engine::Ref<SceneObject>> outside = {screen->giaodiennut1, screen->MapRaKhoi, screen->ChuyenCanh,
                                                   screen->btnAptrung, screen->txtTimeApTrung->sceneObject()};
  // Each face has its own button for going home. At sea it sits on the bar outside the map, so it
  // can still be pressed after the map has been destroyed in the afterAFight case.
  SceneObject* home = c.atSea ? screen->giaodiennut1->FindChild("btnVeNha") : Panel()->FindChild("btnVeNha");
  if (c.mapGone) {
    engine::Destroy(screen->MapRaKhoi.Get());
    h.Step();
  }
  ::testsupport::LogCapture log;
  Press(home);
  h.Step();
  for (std::size_t i = 0; i < outside.size(); ++i) EXPECT_FALSE(outside[i]) << "outside object " << i;
  // Leaving must not complain about a map that is already gone. The message after << is evaluated
  // only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_EQ(gift->parent(), hud) << "the gift button back under LoiDai.GiaoDien";
  EXPECT_TRUE(island->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  ExpectAt(game().sceneObject()->position(), {12, 5, -10}, "camera on the island");
  EXPECT_TRUE(zoom->enabled());
  ASSERT_TRUE(AudioManager::SoundBg && AudioManager::SoundBg->clip());
  // The island's background music must be playing again, which shows that leaving also hands the
  // sound back.
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnen0");
  // Both ways to reach the screen have to be cleared, the menu cache and the static pointer, so
  // that the next opening builds a new one.
  EXPECT_EQ(menus().Cached("MenuRaKhoi"), nullptr);
  EXPECT_FALSE(MenuRaKhoi::ins);
}

INSTANTIATE_TEST_SUITE_P(Faces, Leaving,
                         ::testing::Values(LeaveCase{"harbour", false, false}, LeaveCase{"map", true, false},
                                           LeaveCase{"afterAFight", true, true}),
                         ::testsupport::CaseName{});

}  // namespace
}  // namespace game
