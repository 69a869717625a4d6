// Island dragon movement: bounds, water, fences, food, flight, drag and
// fall, tap and hold. Draws come from the harness's seeded Random.

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/CaseName.h"
#include "tests/game/island/IslandFixture.h"

namespace game::islandtest {
namespace {

using engine::SceneObject;
using engine::Vec3;
using M = MoveIslandStatus;

// ---- bounds -----------------------------------------------------------------

struct BoundsCase {
  const char* name;
  // Decides the dragon's type as well as its Fly flag, because the ceiling depends on flight: 5
  // above the island for a walker, 3 for a flyer.
  bool flying;
  Vec3 offset;    // from the island
  Vec3 expected;  // from the island
};

class BoundsTest : public IslandTest, public ::testing::WithParamInterface<BoundsCase> {};

// GioiHanDiChuyen is called directly and no frame is stepped, so neither a random draw nor a
// walking step can move the dragon between its placement and the check.
TEST_P(BoundsTest, ClampsIntoTheIsland) {
  const BoundsCase& c = GetParam();
  PalvenorController* d = nullptr;
  if (c.flying) {
    // Fly belongs to DragonFlyIsland, so the flying cases need that type. Setting the flag by hand
    // puts the dragon in flight without waiting for a draw.
    auto* f = Dragon<DragonFlyIsland>("r1", {10, 5, 0}, "RongGio");
    ASSERT_NE(f, nullptr);
    f->Fly = true;
    d = f;
  } else {
    d = Dragon("r1", {10, 5, 0});
  }
  ASSERT_NE(d, nullptr);
  const Vec3 p = rongDao->position();
  // Offsets are added to the island's position and taken off again below, so the table holds
  // wherever the island stands. An offset of x = 9, for example, has to come back as 8.
  d->sceneObject()->SetPosition(p + c.offset);
  d->GioiHanDiChuyen();
  const Vec3 got = d->sceneObject()->position() - p;
  EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
}

// The rows pin x to -8..8 and y to -4..5, with 3 as the flyer's upper limit. "flyer top" uses y =
// 4, which a walker could keep, so it passes only if the lower ceiling is applied. The last row is
// close to two edges and must come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, BoundsTest,
    ::testing::Values(BoundsCase{"right edge held", false, {9, 0, 0}, {8, 0, 0}},
                      BoundsCase{"left edge held", false, {-12, 1, 0}, {-8, 1, 0}},
                      BoundsCase{"walker top", false, {0, 5.5f, 0}, {0, 5, 0}},
                      BoundsCase{"flyer top", true, {0, 4, 0}, {0, 3, 0}},
                      BoundsCase{"bottom", false, {2, -6, 0}, {2, -4, 0}},
                      BoundsCase{"flyer bottom", true, {2, -6, 0}, {2, -4, 0}},
                      BoundsCase{"inside untouched", false, {7.5f, 4.5f, 0}, {7.5f, 4.5f, 0}}),
    ::testsupport::CaseName{});

// ---- water, landing points, fences ----------------------------------------------

class MovementTest : public IslandTest {};

// The swim has two legs: the water trigger aims the dragon at island child 0, and contact with
// vitritrai is expected to switch the target to child 1. The target stays set after the climb, so
// the last check can still tell that the second leg was taken.
TEST_F(MovementTest, LeftWaterSwimsToTheLeftPointThenTheBottomPointAndClimbsOutWalkingUp) {
  auto* d = Dragon("r1", {4, 6, 0});
  ASSERT_NE(d, nullptr);
  Trigger("nuoc", {4, 6, 0}, "duoinuoctrai");
  // Contacts are found while the world steps, so the swim flags can be read only after some
  // frames.
  h.StepFrames(3);
  EXPECT_TRUE(d->boi);
  EXPECT_EQ(d->chayvedao.Get(), rongDao->Child(0));
  EXPECT_LT(d->sceneObject()->localScale().x, 0);  // faces right
  EXPECT_TRUE(d->hieuungboi);

  Trigger("vitritrai", {3, 6, 0});
  // Long enough for the rest of the swim and the climb out; only the end state is checked, not the
  // moment of landing.
  h.StepSeconds(8);
  EXPECT_FALSE(d->boi);
  EXPECT_TRUE(d->dichuyen);
  EXPECT_FALSE(d->hieuungboi);
  EXPECT_EQ(d->chayvedao.Get(), rongDao->Child(1));
}

TEST_F(MovementTest, DraggedDragonDoesNotSwimAndSwimmingDragonIgnoresDrag) {
  auto* d = Dragon("r1", {4, 6, 0});
  engine::PointerEventData e;
  d->StartDrag(e);
  // Switched on by hand so that the water can touch the dragon during the drag. The false boi
  // below then comes from the drag state and not from a collider that is off.
  d->GetComponent<engine::BoxCollider2D>()->SetEnabled(true);
  Trigger("nuoc", {4, 6, 0}, "duoinuocduoi");
  h.StepFrames(3);
  EXPECT_FALSE(d->boi);

  d->StopDrag(e);
  // Cleared explicitly so that a true value at the end could only come from the second StartDrag.
  d->drag = false;
  d->boi = true;
  d->StartDrag(e);
  EXPECT_FALSE(d->drag);
}

struct FenceCase {
  // Serves both as the case label and as the name of the trigger object, which is what tells one
  // fence from another. Changing it changes what is tested.
  const char* name;
  // The complete set of directions the fence may give. It is compared for equality, so a direction
  // that never appears fails just like one that should not.
  std::set<M> entries;
};

class FenceTest : public IslandTest, public ::testing::WithParamInterface<FenceCase> {};

TEST_P(FenceTest, FenceTurnsTheDragonToOneOfItsEntries) {
  auto* d = Dragon("r1", {10, 5, 0});
  ASSERT_NE(d, nullptr);
  auto* fence = Trigger(GetParam().name, {10, 5, 0});
  std::set<M> seen;
  // Each contact draws one entry, so many rounds are needed to see them all. With four equally
  // likely entries, the chance of missing one in 40 rounds is about 4 * 0.75^40, or 0.00004, and
  // the seeded draws make the outcome repeatable.
  for (int i = 0; i < 40; ++i) {
    // Put back each round, since the dragon walks away in the direction it was given and would
    // otherwise miss the fence.
    d->sceneObject()->SetPosition({10, 5, 0});
    // Switching the fence on and off around the steps gives each round a new contact instead of
    // one long one.
    fence->SetEnabled(true);
    h.Step(0.025f);
    // Read before the next step, while the status is still the one left by the contact.
    seen.insert(d->moveIslandStatus);
    fence->SetEnabled(false);
    h.Step(0.025f);
  }
  EXPECT_EQ(seen, GetParam().entries);
}

// The sets are not mirror images: hangraotrentrai has four entries and hangraotrenphai two. Each
// row therefore has to be kept by itself and cannot be derived from the opposite fence.
INSTANTIATE_TEST_SUITE_P(
    Fences, FenceTest,
    ::testing::Values(FenceCase{"hangraotrenphai", {M::Left, M::UpLeft}},
                      FenceCase{"hangraotren", {M::Down, M::DownLeft, M::DownRight}},
                      FenceCase{"hangraotrentrai", {M::Down, M::DownLeft, M::DownRight, M::Left}},
                      FenceCase{"hangraoduoitrai", {M::Right, M::DownRight, M::UpRight}},
                      FenceCase{"hangraoduoiphai", {M::Up, M::UpLeft, M::Left}},
                      FenceCase{"hangraoduoi", {M::Up, M::UpLeft, M::UpRight}}),
    ::testsupport::CaseName{});

// ---- food -------------------------------------------------------------------------

struct FoodCase {
  const char* name;
  Vec3 offset;
  // True requires that a single scan moves the dragon and shortens the distance; false requires
  // that its position does not change at all.
  bool pulls;
};

class FoodTest : public IslandTest, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(FoodTest, HungryDragonWalksToFoodInReachOnly) {
  auto* d = Dragon("r1", {10, 5, 0});
  ASSERT_NE(d, nullptr);
  SceneObject* food = SceneObject::Create("ThucAn", island);
  SceneObject* piece = SceneObject::Create("thucan", food);
  piece->SetPosition(Vec3{10, 5, 0} + GetParam().offset);
  // ScanFood takes no argument: it gets the food through this static, which holds the container
  // while the piece to reach is its child.
  PalvenorManager::DungThucAn = food;
  d->SetDoi(true);
  // Idle, and no frame is stepped, so whatever movement is measured comes from ScanFood alone.
  d->moveIslandStatus = M::Idle;
  d->sceneObject()->SetPosition({10, 5, 0});
  const Vec3 before = d->sceneObject()->position();
  d->ScanFood();
  const float moved = (d->sceneObject()->position() - before).magnitude();
  if (GetParam().pulls) {
    EXPECT_GT(moved, 0);
    EXPECT_LT((d->sceneObject()->position() - piece->position()).magnitude(),
              GetParam().offset.magnitude());
  } else {
    EXPECT_EQ(moved, 0);
  }
}

// Reach is judged on each axis and not by distance: (-6, 6) is about 8.49 away and still pulls,
// while 6.5 along x alone does not. The limit includes 6 and lies below 6.5.
INSTANTIATE_TEST_SUITE_P(Reach, FoodTest,
                         ::testing::Values(FoodCase{"six right pulls", {6, 0, 0}, true},
                                           FoodCase{"six diagonal pulls", {-6, 6, 0}, true},
                                           FoodCase{"six and a half ignored", {6.5f, 0, 0}, false},
                                           FoodCase{"y too far ignored", {1, -6.5f, 0}, false}),
                         ::testsupport::CaseName{});

TEST_F(MovementTest, EatingSendsTheRequestAndClearsHungerEvenBeforeTheAnswer) {
  auto* d = Dragon("r1", {10, 5, 0});
  std::string sent;
  // The replacement only records the two fields and gives no answer, so the cleared hunger and the
  // hidden mark must come from the eating itself.
  auto faked = CrGame::Ops().Replace("RongAn", [&](const PushEvent& e) {
    sent = e.data["idrong"].ToString() + "/" + e.data["namethucan"].ToString();
  });
  SceneObject* mark = d->sceneObject()->Find("CanvasDraIsland/BieuCamRong");
  // Shown first, so that finding it inactive later proves that eating hid it.
  mark->SetActive(true);
  d->SetDoi(true);
  SceneObject* piece = SceneObject::Create("thucan");
  // The request names the food by the trigger object, CaHoi, while the object gone at the end is
  // the piece, thucan.
  Trigger("CaHoi", {10, 5, 0}, "", piece);
  h.StepFrames(3);
  // Searched for instead of compared whole, so the check does not depend on how ToString writes a
  // text value.
  EXPECT_NE(sent.find("r1"), std::string::npos);
  EXPECT_NE(sent.find("CaHoi"), std::string::npos);
  EXPECT_FALSE(d->doi());
  EXPECT_FALSE(mark->activeSelf());
  // One more step gives the removal of the piece time to take effect before the lookup.
  h.Step();
  EXPECT_EQ(SceneObject::FindActive("thucan"), nullptr);
}

// ---- flight -----------------------------------------------------------------------

TEST_F(MovementTest, NoTakeOffRightAfterALandingButLaterAgain) {
  auto* d = Dragon<DragonFlyIsland>("r1", {10, 5, 0}, "RongGio");
  ASSERT_NE(d, nullptr);
  bool tookOff = false;
  for (int i = 0; i < 30; ++i) {
    // Set by hand so that DoneFLy has a flight to end in each round, whatever the last free draw
    // chose.
    d->Fly = true;
    d->DoneFLy();
    ASSERT_TRUE(d->moiFly);
    ASSERT_FALSE(d->Fly);  // DoneFLy's own draw walks
    // The first draw after a landing must walk, and it uses up moiFly in doing so.
    d->RanRun();
    EXPECT_FALSE(d->Fly) << "draw " << i;
    EXPECT_FALSE(d->moiFly);
    // With moiFly cleared this draw is free to take off. It may also choose to walk, so the
    // results are gathered over 30 rounds and one take-off is enough.
    d->RanRun();
    tookOff |= d->Fly;
  }
  EXPECT_TRUE(tookOff);
}

TEST_F(MovementTest, HighFlyerNeverEndsItsFlightByTheEndDraw) {
  auto* d = Dragon<DragonFlyIsland>("r1", {10, 5, 0}, "RongGio");
  // 2.8 above the starting height, just under the flyer's ceiling of 3.
  d->sceneObject()->SetPosition({10, 5 + 2.8f, 0});
  d->moiFly = true;  // keep the draws on the flight branch
  d->Fly = true;
  for (int i = 0; i < 50; ++i) {
    // Reset in each round so that TimeFly shows whether this one draw touched the flight's clock;
    // a value still at 0 means that it did not.
    d->TimeFly = 0;
    d->MaxTimeFly = 4;
    // RanRun clears the flag, so it has to be set again before each draw.
    d->moiFly = true;
    d->RanRun();
    EXPECT_EQ(d->TimeFly, 0);
    // So near the ceiling only level or downward directions are accepted: Up, UpLeft, UpRight and
    // Idle would all fail.
    EXPECT_TRUE(d->moveIslandStatus == M::Left || d->moveIslandStatus == M::Right ||
                d->moveIslandStatus == M::DownLeft || d->moveIslandStatus == M::DownRight ||
                d->moveIslandStatus == M::Down);
  }
}

TEST_F(MovementTest, FlightEndsOnTheGroundWithShadowColliderAndLayersBack) {
  auto* d = Dragon<DragonFlyIsland>("r1", {10, 1.5f, 0}, "RongGio");  // near the bottom bound
  ASSERT_NE(d, nullptr);
  // Take-off is a matter of chance, so draws are repeated until one succeeds, with a cap that lets
  // the assertion below fail instead of looping forever.
  for (int i = 0; i < 100 && !d->Fly; ++i) d->RanRun();
  ASSERT_TRUE(d->Fly);
  // In flight the shadow hangs under the island and not under the dragon, so it is not carried
  // along with the body.
  EXPECT_EQ(d->bongrong->parent(), island);
  h.StepSeconds(20);
  // A flight may be under way at this moment, possibly a second one, so only one more than 10 past
  // its MaxTimeFly counts as stuck.
  EXPECT_FALSE(d->Fly && d->TimeFly > d->MaxTimeFly + 10);
  // Whatever the draws, every flight has ended once more within 20 s.
  for (int i = 0; i < 600 && d->Fly; ++i) h.Step();
  EXPECT_FALSE(d->Fly);
  // Landing gives the shadow back to the dragon's first child, where it follows the body again.
  EXPECT_EQ(d->bongrong->parent(), d->sceneObject()->Child(0));
  EXPECT_EQ(d->GetComponent<engine::SortingGroup>()->sortingLayerName, "Rong");
}

// ---- drag and fall ----------------------------------------------------------------

TEST_F(MovementTest, DropHighAboveTheShadowFallsInFixedStepsAndLands) {
  auto* d = Dragon("r1", {10, 5, 0});
  ASSERT_NE(d, nullptr);
  engine::PointerEventData e;
  d->StartDrag(e);
  EXPECT_EQ(d->GetComponent<engine::SortingGroup>()->sortingLayerName, "RongBay");
  EXPECT_EQ(d->bongrong->parent(), island);
  // Lifts only the dragon. The shadow was moved to the island by StartDrag and stays below, and
  // the gap between them is what makes the release a fall.
  d->sceneObject()->SetPosition({10, 8, 0});
  d->StopDrag(e);
  EXPECT_TRUE(d->roi);
  // The body is Dynamic only for the fall, so that physics can pull it down, and has to be
  // Kinematic again after landing.
  EXPECT_EQ(d->rigid->bodyType(), engine::RigidbodyType2D::Dynamic);
  // Bounded, so a dragon that never lands fails the next check instead of hanging the test.
  for (int i = 0; i < 240 && d->roi; ++i) h.Step();
  EXPECT_FALSE(d->roi);
  EXPECT_EQ(d->rigid->bodyType(), engine::RigidbodyType2D::Kinematic);
  EXPECT_EQ(d->bongrong->parent(), d->sceneObject()->Child(0));
  // The landing height is defined by the shadow: the dragon rests vitribongY above it.
  EXPECT_NEAR(d->sceneObject()->position().y - d->bongrong->position().y, d->vitribongY, 1e-4f);
  EXPECT_TRUE(d->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(d->GetComponent<engine::SortingGroup>()->sortingLayerName, "Rong");
  // Well below the drop height of 8 and close to the 5 it was picked up from, so the fall really
  // covered the distance.
  EXPECT_LT(d->sceneObject()->position().y, 5.6f);
}

TEST_F(MovementTest, ReleaseWithoutAFallPutsTheDragonBackOnTheGround) {
  auto* d = Dragon("r1", {10, 5, 0});
  engine::PointerEventData e;
  d->StartDrag(e);
  // Moved sideways only, so there is no height to fall through. No frame is stepped after
  // StopDrag, which means it must restore everything itself.
  d->sceneObject()->SetPosition({11, 5, 0});
  d->StopDrag(e);
  EXPECT_FALSE(d->roi);
  EXPECT_TRUE(d->dichuyen);
  EXPECT_TRUE(d->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(d->GetComponent<engine::SortingGroup>()->sortingLayerName, "Rong");
  EXPECT_EQ(d->bongrong->parent(), d->sceneObject()->Child(0));
  EXPECT_EQ(d->bongrong->Child(0)->GetComponent<engine::Renderer>()->sortingLayerName, "Default");
}

// ---- tap and hold -------------------------------------------------------------------

class TapHoldTest : public IslandTest {
 protected:
  // The fixture base is built and the member defaults are applied before this body runs, so the
  // nullptr initialiser of dragon does not overwrite the assignment.
  TapHoldTest() { dragon = Dragon("r1", {10, 5, 0}); }
  // The digestion-time request is recorded instead of sent.
  Operations::Replacement fakedTieuHoa = CrGame::Ops().Replace("XemTimeTieuHoa", [this](std::string_view id) {
    // Copied into a string, because the view need not outlive the call.
    asked.emplace_back(id);
    if (answers && dragon) dragon->openinfo = false;  // the answer shows the panel
  });
  static SceneObject* RingMenu() {
    auto it = AllMenu::ins->menu.find("MenuVongtronXemRong");
    // A menu can be in the map while hidden, so being found is not enough: it counts as open only
    // when active in the hierarchy.
    SceneObject* m = it == AllMenu::ins->menu.end() ? nullptr : it->second.Get();
    return m && m->activeInHierarchy() ? m : nullptr;
  }
  static bool RingMenuOpen() { return RingMenu() != nullptr; }

  std::vector<std::string> asked;
  // False leaves openinfo as it was, which is how a failed request looks to the release that
  // follows.
  bool answers = true;
  DragonMoveIsland* dragon = nullptr;
};

TEST_F(TapHoldTest, TapOpensTheRingMenuAtTheDragon) {
  dragon->Click(true);
  h.StepSeconds(0.2);
  dragon->Click(false);
  EXPECT_TRUE(asked.empty());
  ASSERT_TRUE(RingMenuOpen());
  EXPECT_EQ(RingMenu()->Child(0)->position(), dragon->sceneObject()->position());
  // 0.2 s and 0.3 s add up to 0.5 s since the press, beyond the 0.35 s at which the hold tests see
  // a request. An empty list therefore shows that the release cancelled the hold.
  h.StepSeconds(0.3);
  EXPECT_TRUE(asked.empty());  // released before the hold
}

TEST_F(TapHoldTest, HoldAsksForDigestionTimeAndItsReleaseOpensNoMenu) {
  dragon->Click(true);
  h.StepSeconds(0.35);
  // Compares the whole list, so a second request during the same hold would fail too.
  EXPECT_EQ(asked, std::vector<std::string>{"r1"});
  dragon->Click(false);
  EXPECT_FALSE(RingMenuOpen());
}

TEST_F(TapHoldTest, FailedDigestionRequestLeavesTheRingMenuToTheRelease) {
  answers = false;
  dragon->Click(true);
  h.StepSeconds(0.35);
  // The hold has already asked, but openinfo was not cleared, so this release still acts like the
  // end of a tap.
  dragon->Click(false);
  EXPECT_TRUE(RingMenuOpen());
}

TEST_F(TapHoldTest, VisitingAFriendTapOpensNothingHoldStillAsks) {
  ThamBan::hooks().QuaNha = [] { return true; };
  dragon->Click(true);
  h.StepSeconds(0.1);
  dragon->Click(false);
  // Brings the time since the first press to 0.4 s, so a hold left running would have asked by
  // now.
  h.StepSeconds(0.3);
  EXPECT_FALSE(RingMenuOpen());
  EXPECT_TRUE(asked.empty());
  dragon->Click(true);
  h.StepSeconds(0.35);
  // Exactly one: the second press asked and the first, released early, did not.
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(TapHoldTest, ReleaseEndingADragOpensNoMenu) {
  engine::PointerEventData e;
  dragon->Click(true);
  dragon->StartDrag(e);
  // The full hold time passes with the drag active, so the drag alone must keep the request from
  // being sent.
  h.StepSeconds(0.35);
  EXPECT_TRUE(asked.empty());
  // The release comes before StopDrag, while the drag is still on, and that state is what keeps
  // the menu closed.
  dragon->Click(false);
  dragon->StopDrag(e);
  EXPECT_FALSE(RingMenuOpen());
}

}  // namespace
}  // namespace game::islandtest
