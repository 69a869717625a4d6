// The older island wanderers: their direction and fence tables with fixed
// draws, water and swimming back, food, the drop and the landing, and the
// information panel's texts.

#include <gtest/gtest.h>

#include <string>

#include "IslandFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/island/DragonController.h"
#include "game/island/Dorodichuyen.h"
#include "game/net/EventJson.h"
#include "tests/CaseName.h"

namespace game::islandtest {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Drives wandering dragons by direct calls and hand-made contacts, then compares their direction
// flags, position, facing, shadow and body type with expected values. The fixture builds an island
// with three landing points, and MakeDragon puts a started dragon at the origin with its own
// redraw pushed far away. Random choices are pinned by seeding the shared generator just before
// the call, so the draws in a test must follow the order of the draws in the code it checks.
// Contacts go straight to the trigger callback, while swimming, walking and falling need frames
// stepped through the harness.
struct Flags {
  bool left, right, up, down, walking;
};
// Compares all five fields, so a direction left over from before the draw fails a case just as a
// missing one does.
bool operator==(const Flags& a, const Flags& b) {
  return a.left == b.left && a.right == b.right && a.up == b.up && a.down == b.down &&
         a.walking == b.walking;
}
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Flags.
// A failed case then reads as text: LD prints as "L--D walking" and Stand as "---- standing".
void PrintTo(const Flags& f, std::ostream* os) {
  *os << (f.left ? "L" : "-") << (f.right ? "R" : "-") << (f.up ? "U" : "-") << (f.down ? "D" : "-")
      << (f.walking ? " walking" : " standing");
}
// Takes the base class by reference, which is why a DragonController can be passed as it is.
Flags FlagsOf(const LangThangCu& c) { return {c.left, c.right, c.up, c.down, c.dichuyen}; }

// A diagonal is simply two flags at once, and Stand clears the directions as well as the walking
// flag.
constexpr Flags L{true, false, false, false, true}, R{false, true, false, false, true},
    U{false, false, true, false, true}, D{false, false, false, true, true},
    LD{true, false, false, true, true}, RD{false, true, false, true, true},
    LU{true, false, true, false, true}, RU{false, true, true, false, true},
    Stand{false, false, false, false, false};

class WandererTest : public IslandTest {
 protected:
  // The order of creation matters: the landing points become children 0, 1 and 2 (left, bottom,
  // right), and the water cases look them up by that index. Dragons are added to the same parent
  // later, so they come after these three.
  WandererTest() {
    rongDao = SceneObject::Create("RongDao");
    for (const Vec3 p : {Vec3(-3, -2, 0), Vec3(0, -3, 0), Vec3(3, -2, 0)}) {
      SceneObject::Create("ben", rongDao)->SetPosition(p);
    }
  }

  // A dragon on the island: label (child 0), shadow 0.5 below (child 1)
  // with a collider for the landing, a kinematic body and a trigger.
  DragonController* MakeDragon(const std::string& id = "r1") {
    SceneObject* o = SceneObject::Create(id, rongDao);
    auto* label = MakeText("ten", o);
    SceneObject* shadow = SceneObject::Create("shadow", o);
    // This 0.5 is the resting height over the shadow that the drop cases measure against; changing
    // it changes their numbers too.
    shadow->SetLocalPosition({0, -0.5f, 0});
    shadow->AddComponent<engine::SpriteRenderer>();
    shadow->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.2f};
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.5f, 0.5f};
    auto* d = o->AddComponent<DragonController>();
    d->txtnamerong = label;
    h.Step();  // Start
    o->SetPosition({0, 0, 0});  // undo the first frame's step
    d->time = 0;
    // A contact replaces this with 3 or 4 seconds, so a case that touches something and then steps
    // time has to end before 3 seconds have passed, or a fresh draw could change the flags.
    d->maxtime = 1000;  // no redraw of its own during a case
    return d;
  }

  // A collider named `name` (tagged `tag`), as a contact sees it.
  static engine::Collider2D* Contact(const std::string& name, const std::string& tag = "Untagged",
                                     SceneObject* parent = nullptr) {
    // With a parent given, the collider is a child of another object, which is how the food cases
    // build a piece whose name sits on the inner object.
    SceneObject* o = SceneObject::Create(name, parent);
    o->SetTag(tag);
    o->SetPosition({50, 50, 0});  // far from everything: no real contact
    return o->AddComponent<engine::BoxCollider2D>();
  }
  // Runs the callback at once, so a case can check the result without stepping a frame. Calling
  // through the callback interface works whatever access the wanderer gives its own override.
  static void Touch(LangThangCu* c, engine::Collider2D* other) {
    static_cast<engine::PhysicsCallbacks2D*>(c)->OnTriggerEnter2D(other);
  }

  SceneObject* rongDao = nullptr;
};

// ---- the direction draw

struct DirectionCase {
  // Handed through CaseName to name the generated test, so it must be unique in its table and fit
  // googletest's rules for names.
  const char* name;
  int r;
  Flags want;
};

// WithParamInterface adds the parameter without a second test base class; TestWithParam would
// bring in ::testing::Test twice, as the fixture already derives from it.
class Directions : public WandererTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(Directions, DrawOfOneToSixteenPicksItsRow) {
  const DirectionCase& c = GetParam();
  DragonController* d = MakeDragon();
  // Walking starts as the opposite of the wanted value and the four directions start set, so a row
  // has to write every flag. For r1 the dragon goes from "LRUD standing" to "L--- walking".
  d->dichuyen = !c.want.walking;
  d->left = d->right = d->up = d->down = true;
  // Seeded after MakeDragon, because a draw made during its first frame would shift the sequence.
  // The upper bound is exclusive, so Range(1, 17) gives 1 to 16.
  engine::Random::InitState(SeedWhere([&](auto& g) { return g.Range(1, 17) == c.r; }));
  d->Randichuyen();
  EXPECT_EQ(FlagsOf(*d), c.want);
}

// Rows 9 to 14 repeat rows 1 to 6, so the draw is not even: the four straight directions and the
// two downward diagonals have 2 chances in 16 each, the upward diagonals 1 each, and standing 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Directions,
    ::testing::Values(DirectionCase{"r1Left", 1, L}, DirectionCase{"r2Right", 2, R},
                      DirectionCase{"r3Up", 3, U}, DirectionCase{"r4Down", 4, D},
                      DirectionCase{"r5DownLeft", 5, LD}, DirectionCase{"r6DownRight", 6, RD},
                      DirectionCase{"r7UpLeft", 7, LU}, DirectionCase{"r8UpRight", 8, RU},
                      DirectionCase{"r9Left", 9, L}, DirectionCase{"r10Right", 10, R},
                      DirectionCase{"r11Up", 11, U}, DirectionCase{"r12Down", 12, D},
                      DirectionCase{"r13DownLeft", 13, LD}, DirectionCase{"r14DownRight", 14, RD},
                      DirectionCase{"r15Stands", 15, Stand}, DirectionCase{"r16Stands", 16, Stand}),
    ::testsupport::CaseName{});

// Facing up without walking is a mix that no row of the direction table produces. Any draw would
// therefore show, and the case needs no seed.
TEST_F(WandererTest, SwimmingKeepsItsDirection) {
  DragonController* d = MakeDragon();
  d->boi = true;
  d->dichuyen = false;
  d->left = d->right = d->down = false;
  d->up = true;
  d->Randichuyen();
  EXPECT_EQ(FlagsOf(*d), (Flags{false, false, true, false, false}));
}

TEST_F(WandererTest, WalkingStepsAlongTheFlagsAndFacesTheWay) {
  DragonController* d = MakeDragon();
  // At 0.5 units a second a frame of 0.1 s moves 0.05 on each axis. A normalised diagonal would
  // move about 0.035 on each, which the tolerance rejects.
  d->speed = 0.5f;
  d->left = d->down = true;
  d->right = d->up = false;
  d->dichuyen = true;
  const Vec3 start = d->sceneObject()->position();
  h.Step(0.1f);
  const Vec3 p = d->sceneObject()->position();
  EXPECT_NEAR(p.x, start.x - 0.05f, 1e-5f);
  EXPECT_NEAR(p.y, start.y - 0.05f, 1e-5f) << "diagonals run at full speed on both axes";
  EXPECT_FLOAT_EQ(d->sceneObject()->localScale().x, 1) << "left faces scaledra";
  EXPECT_FLOAT_EQ(d->txtnamerong->sceneObject()->localScale().x, 1);

  // The label is a child of the dragon, so its own -1 cancels the parent's -1 and the text is not
  // mirrored on screen.
  d->left = false;
  d->right = true;
  h.Step(0.1f);
  EXPECT_FLOAT_EQ(d->sceneObject()->localScale().x, -1);
  EXPECT_FLOAT_EQ(d->txtnamerong->sceneObject()->localScale().x, -1) << "the label stays readable";
}

// ---- fences

struct FenceCase {
  const char* name;
  const char* fence;
  // The number of rows this fence draws among. It sets the range of the draw, so all rows of one
  // fence must carry the same number.
  int choices;
  int r;
  Flags want;  // `walking` as for a walking dragon
};

class Fences : public WandererTest, public ::testing::WithParamInterface<FenceCase> {};

TEST_P(Fences, ContactDrawsAmongItsRow) {
  const FenceCase& c = GetParam();
  DragonController* d = MakeDragon();
  d->left = d->right = d->up = d->down = true;
  // The search has to repeat the contact's draws in the same order. The first result is thrown
  // away, since it is the length and not the row; leaving it out would match the wrong draw and
  // pick another row.
  engine::Random::InitState(SeedWhere([&](auto& g) {
    g.Range(3, 5);  // every contact first redraws the direction's length
    return g.Range(1, c.choices + 1) == c.r;
  }));
  Touch(d, Contact(c.fence));
  EXPECT_EQ(FlagsOf(*d), c.want);
  EXPECT_EQ(d->time, 0);
  // The seed is chosen for the second draw alone, so the first may be either value of Range(3, 5),
  // which is 3 or 4.
  EXPECT_TRUE(d->maxtime == 3 || d->maxtime == 4) << d->maxtime;
}

// Every possible draw of the six fences has a row: four for "hangraotrentrai" and three for each
// of the other five, 19 in all.
INSTANTIATE_TEST_SUITE_P(
    Table, Fences,
    ::testing::Values(FenceCase{"TrenPhai1", "hangraotrenphai", 3, 1, L},
                      FenceCase{"TrenPhai2", "hangraotrenphai", 3, 2, LD},
                      FenceCase{"TrenPhai3", "hangraotrenphai", 3, 3, LU},
                      FenceCase{"Tren1", "hangraotren", 3, 1, D},
                      FenceCase{"Tren2", "hangraotren", 3, 2, LD},
                      FenceCase{"Tren3", "hangraotren", 3, 3, RD},
                      FenceCase{"TrenTrai1", "hangraotrentrai", 4, 1, D},
                      FenceCase{"TrenTrai2", "hangraotrentrai", 4, 2, LD},
                      FenceCase{"TrenTrai3", "hangraotrentrai", 4, 3, RD},
                      FenceCase{"TrenTrai4", "hangraotrentrai", 4, 4, L},
                      FenceCase{"DuoiTrai1", "hangraoduoitrai", 3, 1, R},
                      FenceCase{"DuoiTrai2", "hangraoduoitrai", 3, 2, RD},
                      FenceCase{"DuoiTrai3", "hangraoduoitrai", 3, 3, RU},
                      FenceCase{"DuoiPhai1", "hangraoduoiphai", 3, 1, U},
                      FenceCase{"DuoiPhai2", "hangraoduoiphai", 3, 2, LU},
                      FenceCase{"DuoiPhai3", "hangraoduoiphai", 3, 3, L},
                      FenceCase{"Duoi1", "hangraoduoi", 3, 1, U},
                      FenceCase{"Duoi2", "hangraoduoi", 3, 2, LU},
                      FenceCase{"Duoi3", "hangraoduoi", 3, 3, RU}),
    ::testsupport::CaseName{});

// A fence gives a standing dragon a new direction but does not start it walking, so the five
// frames must leave it in place although flags are set. The bottom fence is the exception and sets
// it walking.
TEST_F(WandererTest, AStandingDragonKeepsStandingAtAFenceButTheBottomOne) {
  DragonController* d = MakeDragon();
  d->dichuyen = false;
  Touch(d, Contact("hangraotren"));
  EXPECT_FALSE(d->dichuyen);
  EXPECT_TRUE(d->down || d->left || d->right) << "the flags still change";
  const Vec3 at = d->sceneObject()->position();
  h.StepFrames(5);
  EXPECT_EQ(d->sceneObject()->position(), at);

  Touch(d, Contact("hangraoduoi"));
  EXPECT_TRUE(d->dichuyen);
}

// ---- water and swimming

struct WaterCase {
  const char* name;
  const char* tag;
  // Index among the landing points the fixture created: 0 left, 1 bottom, 2 right.
  int landing;
  // 1 faces left and -1 faces right, as in the walking case.
  float facing;  // local x scale after the contact
};

class Water : public WandererTest, public ::testing::WithParamInterface<WaterCase> {};

// The wanted facing does not follow from where the landing point lies: seen from the origin point
// 0 is at x -3, yet the left shore expects -1, which faces right.
TEST_P(Water, ShoreTriggerSendsItSwimmingToItsLandingPoint) {
  const WaterCase& c = GetParam();
  DragonController* d = MakeDragon();
  Touch(d, Contact("nuoc", c.tag));
  EXPECT_TRUE(d->boi);
  EXPECT_EQ(d->chayvedao.Get(), rongDao->Child(c.landing));
  EXPECT_FLOAT_EQ(d->sceneObject()->localScale().x, c.facing);
  EXPECT_FALSE(d->SpBong->enabled()) << "the shadow hides while swimming";
}

INSTANTIATE_TEST_SUITE_P(Table, Water,
                         ::testing::Values(WaterCase{"LeftFacesRight", "duoinuoctrai", 0, -1},
                                           WaterCase{"Bottom", "duoinuocduoi", 1, 1},
                                           WaterCase{"RightFacesLeft", "duoinuocphai", 2, 1}),
                         ::testsupport::CaseName{});

TEST_F(WandererTest, SwimsToTheBottomLandingPointAndWalksUpTheShore) {
  DragonController* d = MakeDragon();
  // Starting with walking off means the later check for walking can only pass if the landing
  // itself switched it on.
  d->dichuyen = false;
  Touch(d, Contact("nuoc", "duoinuocduoi"));
  h.StepSeconds(0.5, 0.1f);
  EXPECT_TRUE(d->boi);
  EXPECT_FALSE(d->dichuyen);
  EXPECT_NEAR(d->sceneObject()->position().y, -2 * 0.5f, 1e-4f) << "2 units a second";
  // The bottom point is 3 units below the origin, reached after 1.5 s at this speed. The two steps
  // add up to 1.7 s, which leaves a little room after the landing.
  h.StepSeconds(1.2, 0.1f);  // 3 units in all; the contact's direction lasts 3 s or more
  EXPECT_FALSE(d->boi);
  EXPECT_TRUE(d->dichuyen);
  EXPECT_TRUE(d->up);
  EXPECT_TRUE(d->SpBong->enabled());
}

// The same contact starts a swim in the water table, so the drag is what makes the difference
// here.
TEST_F(WandererTest, ADraggedDragonDoesNotSwim) {
  DragonController* d = MakeDragon();
  d->Drag();
  Touch(d, Contact("nuoc", "duoinuoctrai"));
  EXPECT_FALSE(d->boi);
}

// No frame is stepped, so the contacts alone do the work: the first aims at point 0, the second
// moves the aim to point 1, and the third ends the swim although the dragon has not moved.
TEST_F(WandererTest, SwimSpotsRedirectAndEndTheSwim) {
  DragonController* d = MakeDragon();
  Touch(d, Contact("nuoc", "duoinuoctrai"));
  Touch(d, Contact("vitritrai"));
  EXPECT_EQ(d->chayvedao.Get(), rongDao->Child(1));
  Touch(d, Contact("vitriduoi"));
  EXPECT_FALSE(d->boi);
  EXPECT_TRUE(d->dichuyen && d->up);
  EXPECT_TRUE(d->SpBong->enabled());
}

// ---- food

class Food : public WandererTest {
 protected:
  // The food store exists before MakeDragon runs the dragon's first frame. Walking is switched off
  // so that any movement in these cases comes from the pull of food.
  Food() {
    kho = SceneObject::Create("DungThucAn");
    dragon = MakeDragon();
    dragon->dichuyen = false;
    dragon->doi = true;
  }
  // These pieces have no collider: they can attract the dragon but not be touched, which keeps the
  // walk apart from the eating.
  void AddFood(Vec3 at) { SceneObject::Create("thucan", kho)->SetPosition(at); }
  SceneObject* kho = nullptr;
  DragonController* dragon = nullptr;
};

TEST_F(Food, AHungryDragonWalksToFoodInReachOnlyWhenMoreThanTwoLie) {
  AddFood({2, 0, 0});
  AddFood({30, 0, 0});
  h.Step(0.1f);
  EXPECT_EQ(dragon->sceneObject()->position(), Vec3(0, 0, 0)) << "two pieces: no pull";

  // The third piece lies about 42 units away and serves only to raise the count. The dragon then
  // heads for the piece at x 2 at 1.2 units a second, 0.12 in this frame.
  AddFood({30, 30, 0});
  h.Step(0.1f);
  EXPECT_NEAR(dragon->sceneObject()->position().x, 1.2f * 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(dragon->sceneObject()->localScale().x, -1) << "faces the food on its right";
}

// Three pieces satisfy the count, so distance alone holds the dragon at first. Then a piece is put
// 1 unit away and the hunger is switched off, so being full is what holds it.
TEST_F(Food, FoodOutOfReachOrAFullDragonStaysPut) {
  for (int i = 0; i < 3; ++i) AddFood({5, 0, 0});
  h.Step(0.1f);
  EXPECT_EQ(dragon->sceneObject()->position(), Vec3(0, 0, 0)) << "5 units away";
  dragon->doi = false;
  AddFood({1, 0, 0});
  h.Step(0.1f);
  EXPECT_EQ(dragon->sceneObject()->position(), Vec3(0, 0, 0));
}

TEST_F(Food, TouchingFoodSendsTheEatingRequestAndEatsIt) {
  std::string sent;
  // The replacement keeps the request as text, so the case can compare the whole message,
  // including the order of its keys.
  auto faked = CrGame::Ops().Replace("RongAn", [&](const PushEvent& e) { sent = e.data.ToString(); });
  SceneObject* mark = SceneObject::Create("doi", dragon->sceneObject());
  dragon->thongbaodoi = mark;
  // The collider is the inner object and gives the food its name in the request, while the outer
  // object is what has to disappear.
  SceneObject* piece = SceneObject::Create("thucan");
  engine::Collider2D* bit = Contact("ThitBo", "Untagged", piece);
  // A Ref reads as false once its object is destroyed, so the check after the frame does not touch
  // a dead pointer.
  engine::Ref<SceneObject> pieceRef = piece;

  Touch(dragon, bit);
  EXPECT_EQ(sent, R"({"idrong":"r1","namethucan":"ThitBo"})");
  EXPECT_FALSE(dragon->doi);
  EXPECT_FALSE(mark->activeSelf());
  h.Step();
  EXPECT_FALSE(pieceRef) << "the piece is eaten";

  // Cleared so that an empty string proves no second request. The dragon is full from the first
  // bite, and the piece is new because the first is gone.
  sent.clear();
  SceneObject* other = SceneObject::Create("thucan");
  Touch(dragon, Contact("ThitBo", "Untagged", other));
  EXPECT_EQ(sent, "") << "a full dragon leaves food alone";
}

// ---- drag, drop and landing

TEST_F(WandererTest, ADropAtShadowHeightDoesNotFallAndTakesItsShadowBack) {
  DragonController* d = MakeDragon();
  SceneObject* shadow = d->bongrong.Get();
  EXPECT_EQ(shadow->name(), "bongr1");
  // Dragging detaches the shadow, which stays at y -0.5 while the dragon moves. The height of the
  // drop is measured against it.
  d->Drag();
  EXPECT_NE(shadow->parent(), d->sceneObject());
  // The dragon is 0.05 above its resting height of 0.5, inside the 0.1 margin, so the drop ends at
  // once with a kinematic body and the shadow moves to y -0.45.
  d->sceneObject()->SetPosition({2, 0.05f, 0});  // 0.55 above the shadow: within 0.1
  d->EndDrag();
  EXPECT_FALSE(d->roi);
  EXPECT_EQ(d->rigid->bodyType(), engine::RigidbodyType2D::Kinematic);
  EXPECT_EQ(shadow->parent(), d->sceneObject());
  EXPECT_NEAR(shadow->position().x, 2, 1e-5f);
  EXPECT_NEAR(shadow->position().y, 0.05f - 0.5f, 1e-5f);
}

TEST_F(WandererTest, AHighDropFallsAndLandsOnItsShadow) {
  DragonController* d = MakeDragon();
  SceneObject* shadow = d->bongrong.Get();
  d->Drag();
  d->sceneObject()->SetPosition({1, 2.5f, 0});  // 3 above the shadow
  d->EndDrag();
  EXPECT_TRUE(d->roi);
  // The body has to become dynamic for gravity to pull it down; the landing turns it kinematic
  // again.
  EXPECT_EQ(d->rigid->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_NEAR(shadow->position().x, 1, 1e-5f);

  h.StepSeconds(2);
  EXPECT_FALSE(d->roi);
  EXPECT_EQ(d->rigid->bodyType(), engine::RigidbodyType2D::Kinematic);
  EXPECT_EQ(shadow->parent(), d->sceneObject());
  // Compares the gap and not the absolute height, since the resting distance to the shadow is what
  // the landing must restore.
  EXPECT_NEAR(d->sceneObject()->position().y - shadow->position().y, 0.5f, 1e-4f);
}

// ---- the information panel's texts

struct TimeCase {
  const char* name;
  float seconds;
  const char* want;
};
// Plain TestWithParam is enough, as the formatter is a static function and needs no island.
class DigestionTime : public ::testing::TestWithParam<TimeCase> {};
TEST_P(DigestionTime, ReadsHoursMinutesSeconds) {
  EXPECT_EQ(DragonController::FormatTieuHoa(GetParam().seconds), GetParam().want);
}
// A unit carries over only when it is above 60. So 3600 s gives 59 minutes and leaves 60 seconds,
// while 3661 s gives 61 minutes and 1 second, and those 61 minutes become 1 hour and 1 minute.
INSTANTIATE_TEST_SUITE_P(Table, DigestionTime,
                         ::testing::Values(TimeCase{"Zero", 0, "0:0:0"},
                                           TimeCase{"FractionsDropped", 59.9f, "0:0:59"},
                                           TimeCase{"SixtySecondsStaySeconds", 60, "0:0:60"},
                                           TimeCase{"MinuteAndSecond", 61, "0:1:1"},
                                           TimeCase{"SixtyMinutesStayMinutes", 3600, "0:59:60"},
                                           TimeCase{"HourMinuteSecond", 3661, "1:1:1"},
                                           TimeCase{"NegativeReadsZero", -5, "0:0:0"}),
                         ::testsupport::CaseName{});

// A first argument of 0 gives the baby title even with 2 as the second. With 1 as the second, 2
// gives the higher title and 3 gives an empty string, which a caller must take as "leave the text
// alone".
TEST(DanhHieu, TitleByLevelAndEvolution) {
  EXPECT_EQ(DragonController::DanhHieu(0, 2), "-Baby-");
  EXPECT_EQ(DragonController::DanhHieu(1, 0), "-Chiến Binh-");
  EXPECT_EQ(DragonController::DanhHieu(2, 2), "-Chiến Binh-");
  EXPECT_EQ(DragonController::DanhHieu(3, 2), "-Chiến Binh-");
  EXPECT_EQ(DragonController::DanhHieu(2, 1), "-Siêu Chiến Binh-");
  EXPECT_EQ(DragonController::DanhHieu(3, 1), "") << "keeps the panel's text";
}

// ---- Dorodichuyen

TEST_F(WandererTest, DorodichuyenDrawsDirectionSpeedAndLengthOnItsFirstFrame) {
  // A second generator with the same seed foretells the values, so its draws must match the
  // component in kind and order: direction, whole-number length from 2 to 4, then a fractional
  // speed. A new draw in between would shift the rest.
  engine::Random::InitState(99);
  engine::RandomGenerator g(99);
  g.Range(1, 17);  // Start's direction
  const float maxtime = static_cast<float>(g.Range(2, 5));
  const float speed = g.Range(0.3f, 0.6f);

  SceneObject* o = SceneObject::Create("doro", rongDao);
  SceneObject::Create("bong", o)->SetLocalPosition({0, -0.4f, 0});
  auto* w = o->AddComponent<Dorodichuyen>();
  h.Step();
  EXPECT_FLOAT_EQ(w->maxtime, maxtime);
  EXPECT_FLOAT_EQ(w->speed, speed);
  // The stored offset points from the shadow up to the object, so a shadow at -0.4 gives +0.4.
  EXPECT_NEAR(w->vitribong.y, 0.4f, 1e-5f);
  EXPECT_EQ(w->bongrong.Get(), o->Child(0));
}

}  // namespace
}  // namespace game::islandtest
