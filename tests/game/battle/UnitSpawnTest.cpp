// Spawning a battle unit: the spawn heights, the refusals, the set-up of
// live, online and replayed units, the animation receiver with its minimap
// dot and shadow, the skill objects and the hit popups.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>

#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "game/battle/ReplayDra.h"
#include "game/battle/SkillDraController.h"
#include "tests/CaseName.h"
#include "engine/text/Number.h"
#include "tests/game/battle/ReplayRecord.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Shared field for the spawn tests. The two towers differ in height and depth as well as in x, so
// a test can tell which tower a coordinate was taken from: a y counted from 1 belongs to the blue
// tower, a z of 3 to the red one.
class UnitSpawn : public BattleTest {
 protected:
  UnitSpawn() {
    vc().TruXanh->SetPosition({-8, 1, 0});
    vc().TruDo->SetPosition({8, -2, 3});
    vc().thanhmaudo = engine::Sprites::Load("GameData/Sprite/ThanhMauDo");
    hud();
  }

  // Builds a record, parses it and spawns the unit on the given side; a refused record gives null.
  // The last argument is raw JSON pasted into the record, so it has to begin with its own comma.
  SceneObject* Spawn(std::string_view team, std::string_view id, std::string_view kind,
                     std::string_view more = "") {
    auto rec = EventJson::Parse(BanGhi(id, kind, more));
    EXPECT_TRUE(rec);
    return PVEManager::TrieuHoiDra(*rec, team);
  }
  // The fighter sits on the unit's SkillDra child, not on the unit itself. Null is passed through,
  // so a refused spawn can be handed in directly and the caller checks once.
  static FighterTest* FighterOf(SceneObject* unit) {
    SceneObject* s = unit ? unit->FindChild("SkillDra") : nullptr;
    return s ? s->GetComponent<FighterTest>() : nullptr;
  }
  SceneObject* Root(std::string_view team) {
    return team == "TeamXanh" ? vc().TeamXanh.Get() : vc().TeamDo.Get();
  }
  // Counts every captured line, whatever it says, so CaptureLog has to come right before the step
  // under test.
  int Warnings() const { return static_cast<int>(logged.size()); }
};

// ---- spawn heights ---------------------------------------------------------------

struct HeightCase {
  const char* name;
  const char* team;
  const char* stance;
  DraHeight height;
  // Offsets from the blue tower's y of 1, for red units too. A walker's -2.3 to -1 therefore means
  // a y between -1.3 and 0.
  float lo, hi;
};
// GoogleTest finds this overload by the type's namespace and prints the case name in failures;
// without it the struct would appear as raw bytes.
void PrintTo(const HeightCase& c, std::ostream* os) {
  *os << c.name;
}

class VecHeightTable : public UnitSpawn, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(VecHeightTable, EveryDrawStaysInItsBandBesideItsTower) {
  const HeightCase& c = GetParam();
  const bool xanh = std::string_view(c.team) == "TeamXanh";
  // The lookups use at, so a missing side, stance or height class throws and fails the row instead
  // of adding an empty function to call.
  const auto& fn = PVEManager::VecHeight().at(c.team).at(c.stance).at(c.height);
  float minY = 1e9f, maxY = -1e9f;
  for (int i = 0; i < 60; ++i) {
    const Vec3 p = fn();
    EXPECT_FLOAT_EQ(p.x, xanh ? -6.0f : 6.2f);
    EXPECT_EQ(p.z, xanh ? 0 : 3) << "the side's own tower depth";
    EXPECT_GE(p.y, 1 + c.lo - 1e-5f) << "above the blue tower on both sides";
    EXPECT_LE(p.y, 1 + c.hi + 1e-5f);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Sixty draws must spread over more than half the band, which a height fixed once per table
  // would fail with a spread of 0. For a walker's band of 1.3 the spread has to pass 0.65.
  EXPECT_GT(maxY - minY, (c.hi - c.lo) * 0.5f) << "each call draws anew";
}

// Both sides share their bands except for RongLua, where blue flies 0.3 to 1 above the tower and
// red 1.3 to 1.5. That is why each class has a row for each side.
INSTANTIATE_TEST_SUITE_P(
    Table, VecHeightTable,
    ::testing::Values(
        HeightCase{"BlueWalker", "TeamXanh", "Idlle", DraHeight::DEFAULT, -2.3f, -1},
        HeightCase{"RedWalker", "TeamDo", "Idlle", DraHeight::DEFAULT, -2.3f, -1},
        HeightCase{"BlueFlierDefault", "TeamXanh", "Flying", DraHeight::DEFAULT, 0, 0.5f},
        HeightCase{"RedFlierDefault", "TeamDo", "Flying", DraHeight::DEFAULT, 0, 0.5f},
        HeightCase{"BlueHacLong", "TeamXanh", "Flying", DraHeight::HacLong, 2.6f, 2.9f},
        HeightCase{"RedHacLong", "TeamDo", "Flying", DraHeight::HacLong, 2.6f, 2.9f},
        HeightCase{"BlueLmxPh2Dau", "TeamXanh", "Flying", DraHeight::LMX_PH_2DAU, -0.3f, 1.2f},
        HeightCase{"RedLmxPh2Dau", "TeamDo", "Flying", DraHeight::LMX_PH_2DAU, -0.3f, 1.2f},
        HeightCase{"BlueRongLua", "TeamXanh", "Flying", DraHeight::RongLua, 0.3f, 1},
        HeightCase{"RedRongLua", "TeamDo", "Flying", DraHeight::RongLua, 1.3f, 1.5f},
        HeightCase{"BluePH", "TeamXanh", "Flying", DraHeight::PH, -0.3f, 1.2f},
        HeightCase{"RedPH", "TeamDo", "Flying", DraHeight::PH, -0.3f, 1.2f},
        HeightCase{"Blue2Dau", "TeamXanh", "Flying", DraHeight::_2DAU, -0.5f, 0.8f},
        HeightCase{"Red2Dau", "TeamDo", "Flying", DraHeight::_2DAU, -0.5f, 0.8f},
        HeightCase{"BlueMaThach", "TeamXanh", "Flying", DraHeight::MaThach, -0.8f, 0},
        HeightCase{"RedMaThach", "TeamDo", "Flying", DraHeight::MaThach, -0.8f, 0}),
    ::testsupport::CaseName{});

// Together with the rows above this pins the whole table: one class for walkers and seven for
// fliers on each side. A class added to the table fails here until the counts are raised, and it
// then deserves its two rows as well.
TEST_F(UnitSpawn, TheTableHasOnlyDefaultForWalkers) {
  for (const char* team : {"TeamXanh", "TeamDo"}) {
    EXPECT_EQ(PVEManager::VecHeight().at(team).at("Idlle").size(), 1u) << team;
    EXPECT_EQ(PVEManager::VecHeight().at(team).at("Flying").size(), 7u) << team;
  }
}

// Two units spawned in the same frame get the same x, so the height drawn for each is what keeps
// them apart.
TEST_F(UnitSpawn, TwoSpawnsOfOneKindAtOnceShareXButNotHeight) {
  SceneObject* a = Spawn("TeamDo", "a", "RongBay");
  SceneObject* b = Spawn("TeamDo", "b", "RongBay");
  ASSERT_TRUE(a && b);
  EXPECT_FLOAT_EQ(a->position().x, 6.2f);
  EXPECT_EQ(a->position().x, b->position().x);
  EXPECT_NE(a->position().y, b->position().y);
  EXPECT_GE(a->position().y, 1 + 1.3f - 1e-5f)
      << "a red RongLua flier is 1.3 to 1.5 above the blue tower";
  EXPECT_LE(a->position().y, 1 + 1.5f + 1e-5f);
}

TEST_F(UnitSpawn, AGivenPositionIsKept) {
  auto rec = EventJson::Parse(BanGhi("p", "RongDi"));
  // This entry takes the position from its caller and bypasses the height table; even z stays at
  // 2, although the blue tower's depth is 0.
  SceneObject* u = PVEManager::GTrieuHoiDra(*rec, "TeamXanh", {1.5f, -0.5f, 2});
  ASSERT_TRUE(u);
  EXPECT_EQ(u->position().x, 1.5f);
  EXPECT_EQ(u->position().y, -0.5f);
  EXPECT_EQ(u->position().z, 2);
}

// ---- what a spawn tells the HUD, the statistics and the recorder ------------------

TEST_F(UnitSpawn, ACompleteRedSpawnIsCountedEnteredAndRecorded) {
  // Statistics and recording are separate switches, and both have to be on before the spawn, since
  // that is when the entries are written. The time of 4.5 comes back as text in the recorded
  // entry.
  ThongKeDame::Set = true;
  ReplayData::Record = true;
  ReplayData::time = 4.5f;
  SceneObject* u = Spawn("TeamDo", "r7", "RongDi", R"(,"namerong":"Hoa")");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->name(), "r7");
  EXPECT_EQ(u->parent(), vc().TeamDo.Get());
  EXPECT_EQ(u->GetSiblingIndex(), vc().TeamDo->ChildCount() - 1);
  // The HUD is told a kind and a change in its number, here one more RongDi.
  EXPECT_EQ(hud().hienRong, (std::vector<std::pair<std::string, int>>{{"RongDi", 1}}));
  const auto& entry = ThongKeDame::Data["TeamDo"]["RongDi"]["r7"];
  // A new entry starts with its five counters as the text "0"; the sixth field, tenhienthi, takes
  // the record's namerong.
  EXPECT_EQ(entry, (ThongKeDame::ThongKeRong{{"dame", "0"},
                                             {"netranh", "0"},
                                             {"chimang", "0"},
                                             {"hoiphuc", "0"},
                                             {"chongchiu", "0"},
                                             {"tenhienthi", "Hoa"}}));
  RequestJson spawns = battletest::DocBanGhi()["DataTrieuHoi"];
  ASSERT_EQ(spawns.Count(), 1);
  RequestJson rec = spawns[0];
  // The order of the keys is checked along with their names. The values are all read back as text,
  // even the star count and the coordinates.
  EXPECT_EQ(rec.Keys(),
            (std::vector<std::string>{"x", "y", "time", "Team", "id", "nameobject", "sao"}));
  EXPECT_EQ(rec["id"].AsString(), "r7");
  EXPECT_EQ(rec["Team"].AsString(), "TeamDo");
  EXPECT_EQ(rec["nameobject"].AsString(), "RongDi");
  EXPECT_EQ(rec["sao"].AsString(), "3");
  // The expected text is made from the unit's real x with the engine's own number formatting, so
  // the comparison can be exact.
  EXPECT_EQ(rec["x"].AsString(), engine::text::ToString(u->position().x));
  EXPECT_EQ(rec["time"].AsString(), "4.5");
}

// Each spawn lacks something different. The blue unit has a name, so it enters the statistics but
// is not counted on the HUD; the red one comes at medium quality and without a name, so it gets
// neither.
TEST_F(UnitSpawn, BlueOrLowQualityOrUnnamedSpawnsAreNotCountedOrEntered) {
  ThongKeDame::Set = true;
  ASSERT_TRUE(Spawn("TeamXanh", "b1", "RongDi", R"(,"namerong":"X")"));
  Setting::cauhinh = CauHinh::CauHinhTrungBinh;
  ASSERT_TRUE(Spawn("TeamDo", "r1", "RongDi"));
  EXPECT_TRUE(hud().hienRong.empty());
  // Asking with count on the last level matters: indexing by the unit's id would create the very
  // entry whose absence is being checked.
  EXPECT_EQ(ThongKeDame::Data["TeamXanh"]["RongDi"].count("b1"), 1u);
  EXPECT_EQ(ThongKeDame::Data["TeamDo"]["RongDi"].count("r1"), 0u) << "no \"namerong\"";
  EXPECT_EQ(battletest::DocBanGhi()["DataTrieuHoi"].Count(), 0) << "not recording";
}

struct RefusalCase {
  const char* name;
  // The complete record as JSON text, because some rows need records that are broken in ways the
  // Spawn helper cannot produce.
  std::string record;
  const char* kind;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class SpawnRefusal : public UnitSpawn, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SpawnRefusal, IsRefusedWholeWithOneWarning) {
  const RefusalCase& c = GetParam();
  // Statistics and recording are switched on so that the empty results below mean something: a
  // spawn that was refused halfway would leave a trace in one of them.
  ThongKeDame::Set = true;
  ReplayData::Record = true;
  const int before = vc().TeamDo->ChildCount();
  const int skills = vc().ObjSkill->ChildCount();
  CaptureLog();
  auto rec = EventJson::Parse(c.record);
  ASSERT_TRUE(rec);
  EXPECT_EQ(PVEManager::TrieuHoiDra(*rec, "TeamDo"), nullptr);
  EXPECT_EQ(vc().TeamDo->ChildCount(), before)
      << "nothing is left in the field, not even this frame";
  EXPECT_EQ(SceneObject::FindActive("bad"), nullptr);
  EXPECT_TRUE(hud().hienRong.empty());
  EXPECT_TRUE(ThongKeDame::Data.empty());
  EXPECT_EQ(battletest::DocBanGhi()["DataTrieuHoi"].Count(), 0);
  // The resource store reports a missing template on its own line.
  std::vector<std::string> ours;
  // Only lines with the quoted id are the spawner's own, so the resource store's line about a
  // missing template does not upset the count of one.
  for (const auto& l : logged) {
    if (l.find("\"bad\"") != std::string::npos) ours.push_back(l);
  }
  ASSERT_EQ(ours.size(), 1u) << ::testing::PrintToString(logged);
  EXPECT_NE(ours[0].find(c.kind), std::string::npos) << ours[0];
  // The counts are compared once more after a frame, when pending destruction has been carried
  // out. Skill objects can live under ObjSkill instead of under their unit, so that layer needs
  // its own check.
  h.Step();
  EXPECT_EQ(vc().TeamDo->ChildCount(), before);
  EXPECT_EQ(vc().ObjSkill->ChildCount(), skills) << "no skill object of the refused fighter stays";
}

// The rows stop the spawn for different reasons: a walker whose height class has no entry in the
// table, a kind without a template, a kind name that climbs out of its folder, a chiso holding
// nothing but hp, and a star count of 300.
INSTANTIATE_TEST_SUITE_P(
    Table, SpawnRefusal,
    ::testing::Values(
        RefusalCase{"WalkerWithAFlyingHeightClass",
                    BanGhi("bad", "RongDiCao", R"(,"namerong":"X")"), "RongDiCao"},
        RefusalCase{"NoBattleTemplate", BanGhi("bad", "RongKhongCo", R"(,"namerong":"X")"),
                    "RongKhongCo"},
        RefusalCase{"KindNameLeavingTheAssets", BanGhi("bad", "../Menu/GiaoDienPVP", ""),
                    "../Menu/GiaoDienPVP"},
        RefusalCase{"StatKeyMissing",
                    R"({"id":"bad","nameobject":"RongDi","sao":3,"namerong":"X","chiso":{"hp":10},)"
                    R"("chisoget":{"tocchay":2,"tamdanhxa":1}})",
                    "RongDi"},
        RefusalCase{"StarsOutOfRange", R"({"id":"bad","nameobject":"RongDi","sao":300})",
                    "RongDi"}),
    ::testsupport::CaseName{});

TEST_F(UnitSpawn, ARefusedUnitIsFreedAtTheEndOfTheFrame) {
  CaptureLog();
  auto rec = EventJson::Parse(R"({"id":"bad","nameobject":"RongDi","sao":3,"chiso":{}})");
  const int live = vc().TeamDo->ChildCount();
  EXPECT_EQ(PVEManager::TrieuHoiDra(*rec, "TeamDo"), nullptr);
  // A Ref turns false when its object is destroyed, which lets the test see the moment of freeing
  // without touching a dead pointer.
  engine::Ref<SceneObject> seen;
  // The refused unit has already left its team, so it has to be looked for among the scene's root
  // objects. It is inactive there, which is why a search for active objects does not find it.
  for (SceneObject* o : engine::SceneManager::GetActiveScene().GetRootObjects()) {
    if (o->name() == "bad") seen = o;
  }
  ASSERT_TRUE(seen) << "taken out of its team root, freed with the frame";
  EXPECT_FALSE(seen->activeInHierarchy());
  h.Step();
  EXPECT_FALSE(seen);
  EXPECT_EQ(vc().TeamDo->ChildCount(), live);
}

// ---- set-up ---------------------------------------------------------------------

TEST_F(UnitSpawn, ARedLiveUnitReachesTheRecordsDistanceOrOneMore) {
  // Both values have to turn up in 24 spawns: the record's reach of 1, and 2 for one more. If the
  // two are equally likely, missing one of them is a chance of about one in eight million.
  std::set<float> reaches;
  for (int i = 0; i < 24; ++i) {
    FighterTest* f = FighterOf(Spawn("TeamDo", "r" + std::to_string(i), "RongDi"));
    ASSERT_TRUE(f);
    reaches.insert(f->tamdanhxa);
    EXPECT_EQ(f->team, Team::TeamDo);
    EXPECT_EQ(f->ImgHp->sprite, vc().thanhmaudo) << "the red bar";
  }
  EXPECT_EQ(reaches, (std::set<float>{1, 2}));
}

TEST_F(UnitSpawn, ABlueLiveUnitKeepsItsReachFacesRightAndMirrorsItsSkillsOnce) {
  SceneObject* u = Spawn("TeamXanh", "b1", "RongDi");
  FighterTest* f = FighterOf(u);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->tamdanhxa, 1);
  EXPECT_EQ(f->team, Team::TeamXanh);
  EXPECT_EQ(f->Maxhp, 1000) << "the record's stats";
  EXPECT_NE(f->ImgHp->sprite, vc().thanhmaudo);
  // A negative x scale is the mirror image that turns a blue unit to the right.
  EXPECT_LT(u->localScale().x, 0);
  ASSERT_EQ(f->skillObj.size(), 2u);
  // The sign shows that the mirroring ran exactly once, since a second pass would bring 0.8 back
  // to plus. The red unit's 0.8 in the last check is the size without mirroring.
  EXPECT_FLOAT_EQ(f->skillObj[0]->localScale().x, -0.8f);
  EXPECT_FLOAT_EQ(f->skillObj[1]->localScale().x, -1.0f);
  EXPECT_FLOAT_EQ(FighterOf(Spawn("TeamDo", "r1", "RongDi"))->skillObj[0]->localScale().x, 0.8f)
      << "red skill objects are left alone";
}

TEST_F(UnitSpawn, TheUnitGrowsFromItsBodysScale) {
  SceneObject* u = Spawn("TeamDo", "r1", "RongDi");
  ASSERT_TRUE(u);
  // The body goes from 0.5 to 0.535. The SkillDra child carries the factor twice, 0.5 * 1.07 *
  // 1.07, or about 0.572. Depth stays 1 on both.
  EXPECT_FLOAT_EQ(u->Child(0)->localScale().x, 0.5f * 1.07f);
  EXPECT_FLOAT_EQ(u->Child(0)->localScale().y, 0.5f * 1.07f);
  EXPECT_FLOAT_EQ(u->Child(0)->localScale().z, 1);
  EXPECT_EQ(u->Child(1)->name(), "SkillDra");
  EXPECT_FLOAT_EQ(u->Child(1)->localScale().x, 0.5f * 1.07f * 1.07f);
  EXPECT_FLOAT_EQ(u->Child(1)->localScale().z, 1);
}

TEST_F(UnitSpawn, TheFighterSitsAtTheBodyAndTheTemplateAndPhysicsGo) {
  SceneObject* u = Spawn("TeamDo", "r1", "RongDi");
  ASSERT_TRUE(u);
  EXPECT_FLOAT_EQ(u->FindChild("SkillDra")->position().y, u->Child(0)->position().y);
  EXPECT_NE(u->Child(0)->position().y, u->position().y) << "the body sits above the unit's origin";
  EXPECT_EQ(FighterOf(u)->idrong, "r1") << "the fighter was made under the named unit";
  // Destruction takes effect with the frame, so the three components are held in Refs and looked
  // at after a step. Only the receiver is needed for the rest of the unit's life.
  engine::Ref<DraInstantiate> d(u->GetComponent<DraInstantiate>());
  engine::Ref<engine::Rigidbody2D> body(u->GetComponent<engine::Rigidbody2D>());
  engine::Ref<engine::BoxCollider2D> box(u->GetComponent<engine::BoxCollider2D>());
  h.Step();
  EXPECT_FALSE(d);
  EXPECT_FALSE(body);
  EXPECT_FALSE(box);
  EXPECT_TRUE(u->GetComponent<DraUpdateAnimator>()) << "the receiver stays";
}

// This kind has no skill template of its own. The count tells the fallback apart: it brings one
// skill object where RongDi has two.
TEST_F(UnitSpawn, AMissingSkillTemplateFallsBackToTheDefaultOne) {
  FighterTest* f = FighterOf(Spawn("TeamXanh", "b1", "RongKhongSkill"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->skillObj.size(), 1u) << "the fallback's single skill object";
}

struct ShadowCase {
  const char* name;
  const char* kind;
  // Distance from the unit's y down to its shadow; it depends on the kind's height class.
  float below;
};
void PrintTo(const ShadowCase& c, std::ostream* os) {
  *os << c.name;
}

class FlyingShadow : public UnitSpawn, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(FlyingShadow, SitsBelowTheUnit) {
  SceneObject* u = Spawn("TeamXanh", "f1", GetParam().kind);
  ASSERT_TRUE(u);
  // World positions are compared, so the result holds whatever scale the body has been given. The
  // shadow's depth is 0.
  SceneObject* bong = u->Child(0)->FindChild("bong");
  EXPECT_FLOAT_EQ(bong->position().x, u->position().x);
  EXPECT_FLOAT_EQ(bong->position().y, u->position().y - GetParam().below);
  EXPECT_EQ(bong->position().z, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FlyingShadow,
                         ::testing::Values(ShadowCase{"MaThach", "RongBayMaThach", 1.5f},
                                           ShadowCase{"RongLua", "RongBay", 2.5f}),
                         ::testsupport::CaseName{});

TEST_F(UnitSpawn, AWalkerInTheSeaFightSwimsInARipple) {
  // The mode has to be set before the spawn, because the ripple is made while the unit is being
  // set up.
  vc().chedodau = CheDoDau::XucTu;
  SceneObject* u = Spawn("TeamXanh", "b1", "RongDi");
  ASSERT_TRUE(u);
  SceneObject* bong = u->Child(0)->FindChild("bong");
  SceneObject* shadow = bong->FindChild("Shadow");
  // The suffix shows that this is an instantiated copy. It sits beside the shadow under the same
  // parent, 0.2 higher, and the shadow is switched off rather than removed.
  SceneObject* boi = bong->FindChild("HieuUngBoi(Clone)");
  ASSERT_TRUE(boi);
  EXPECT_FALSE(shadow->activeSelf());
  EXPECT_TRUE(boi->activeSelf());
  EXPECT_FLOAT_EQ(boi->position().x, shadow->position().x);
  EXPECT_FLOAT_EQ(boi->position().y, shadow->position().y + 0.2f);
}

TEST_F(UnitSpawn, AWalkerOutsideTheSeaFightKeepsItsShadow) {
  SceneObject* u = Spawn("TeamXanh", "b1", "RongDi");
  SceneObject* bong = u->Child(0)->FindChild("bong");
  EXPECT_TRUE(bong->FindChild("Shadow")->activeSelf());
  // A single child means that no ripple was made at all, not merely that one is hidden.
  EXPECT_EQ(bong->ChildCount(), 1);
  EXPECT_FLOAT_EQ(bong->localPosition().y, -0.6f) << "only fliers move their shadow";
}

// Puts the fight online and stands in for the registry. The hook answers false for an id it
// already holds and leaves the first fighter in place, which is what try_emplace reports in its
// second value.
class OnlineSpawn : public UnitSpawn {
 protected:
  OnlineSpawn() {
    vc().chedodau = CheDoDau::Online;
    // The hook captures this fixture while PVEManager::hooks is shared by all tests, so it must
    // not be called after the fixture is gone.
    PVEManager::hooks.DangKyDicdra = [this](const std::string& id, DragonPVEController* f) {
      return registry.try_emplace(id, f).second;
    };
  }
  std::map<std::string, engine::Ref<DragonPVEController>> registry;
};

TEST_F(OnlineSpawn, ARedUnitKeepsTheRecordsReachAndIsRegisteredById) {
  // Offline a red unit may get one more than the record's reach. Twelve spawns that all stay at 1
  // make it unlikely that the extra step is still drawn online.
  for (int i = 0; i < 12; ++i) {
    const std::string id = "o" + std::to_string(i);
    FighterTest* f = FighterOf(Spawn("TeamDo", id, "RongDi"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tamdanhxa, 1);
    EXPECT_EQ(f->team, Team::TeamDo);
    EXPECT_EQ(f->ImgHp->sprite, vc().thanhmaudo);
    // An id that was not registered would give an empty Ref here and fail the comparison.
    EXPECT_EQ(registry[id].Get(), f);
  }
}

TEST_F(OnlineSpawn, ARepeatedIdFightsUnregisteredWithOneWarning) {
  FighterTest* first = FighterOf(Spawn("TeamXanh", "x", "RongDi"));
  // Capturing starts after the first spawn, so the single warning belongs to the second. The two
  // units are on different sides, which shows that ids are shared between the teams.
  CaptureLog();
  FighterTest* second = FighterOf(Spawn("TeamDo", "x", "RongDi"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(registry["x"].Get(), first);
  EXPECT_EQ(second->team, Team::TeamDo) << "its set-up still completes";
  EXPECT_TRUE(second->enabled());
  ASSERT_EQ(Warnings(), 1);
  EXPECT_NE(logged[0].find("\"x\""), std::string::npos);
}

// ---- replayed units ---------------------------------------------------------------

struct ReplayCase {
  const char* name;
  CauHinh quality;
  // Whether the HUD hears of the unit, both when it spawns and when it later passes the strip.
  bool counted;
};
void PrintTo(const ReplayCase& c, std::ostream* os) {
  *os << c.name;
}

class ReplaySpawn : public UnitSpawn, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplaySpawn, ARedReplayedUnitIsRedWithItsFighterOff) {
  Setting::cauhinh = GetParam().quality;
  // The replay clock has to be set before the spawn: the driver takes the clock's 10 less the
  // record's 4 and keeps the 6.
  ReplayData::time = 10;
  auto rec = RequestJson::Parse(
      R"({"x":"3.5","y":"-1","time":"4","Team":"TeamDo","id":"rp","nameobject":"RongDi","sao":"3"})");
  SceneObject* u = PVEManager::TrieuHoiDraReplay(*rec);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->parent(), vc().TeamDo.Get());
  EXPECT_EQ(u->position().x, 3.5f);
  // A replayed unit gets a fixed depth of 90, not the red tower's 3.
  EXPECT_EQ(u->position().z, 90);
  FighterTest* f = FighterOf(u);
  EXPECT_EQ(f->team, Team::TeamDo);
  EXPECT_EQ(f->ImgHp->sprite, vc().thanhmaudo);
  // The fighter exists and knows its team, but it is switched off and the receiver is not bound to
  // it. The ReplayDra component holds it instead and moves the unit.
  EXPECT_FALSE(f->enabled());
  EXPECT_EQ(f->Maxhp, 2000) << "stats keep their defaults";
  auto* driver = u->GetComponent<ReplayDra>();
  ASSERT_TRUE(driver);
  EXPECT_EQ(driver->dragonPVEController.Get(), f);
  EXPECT_EQ(driver->FrameTrieuHoi, 6);
  EXPECT_FALSE(u->GetComponent<DraUpdateAnimator>()->DragonPVEControllerr);
  using Counts = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(hud().hienRong, (GetParam().counted ? Counts{{"RongDi", 1}} : Counts{}));
  // The strip is put at 0 and the unit at 0.4, close enough to be counted down within a tenth of a
  // second. A unit that was not counted in must not be counted out either, or the HUD's number
  // would drop below zero.
  hud().HienRongObj->SetPosition({0, 0, 0});
  u->SetPosition({0.4f, 0, 90});
  h.StepSeconds(0.1);
  EXPECT_EQ(hud().hienRong, GetParam().counted ? (Counts{{"RongDi", 1}, {"RongDi", -1}}) : Counts{})
      << "counted down once it passes the strip";
  EXPECT_TRUE(ThongKeDame::Data.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ReplaySpawn,
                         ::testing::Values(ReplayCase{"High", CauHinh::CauHinhCao, true},
                                           ReplayCase{"Medium", CauHinh::CauHinhTrungBinh, false},
                                           ReplayCase{"Low", CauHinh::CauHinhThap, false}),
                         ::testsupport::CaseName{});

// ---- the animation receiver ----------------------------------------------------------

TEST_F(UnitSpawn, TheReceiverSetsTheSpawnAndGlowShaders) {
  // The shaders are defined before the spawn so that the receiver can find them by name while it
  // is set up.
  engine::Shader::Define("Shader Graphs/Spawn");
  engine::Shader::Define("Shader Graphs/Glow");
  SceneObject* u = Spawn("TeamXanh", "b1", "RongDi");
  auto shader = [&](const char* part) {
    return u->Child(0)
        ->FindChild(part)
        ->GetComponent<engine::Renderer>()
        ->material()
        ->shader()
        ->name();
  };
  EXPECT_EQ(shader("Icon"), "Shader Graphs/Spawn");
  // The space at the end belongs to the child's name; without it FindChild would not find the
  // part.
  EXPECT_EQ(shader("vong tron "), "Shader Graphs/Glow");
}

TEST_F(UnitSpawn, AnimationEventsReachTheBoundFighter) {
  SceneObject* u = Spawn("TeamXanh", "b1", "RongDi");
  FighterTest* f = FighterOf(u);
  Fire(u, "SpawmComplete");
  Fire(u, "UpdateAnimAttack");
  Fire(u, "UpdateAnimIdle");
  // ABSAwake comes from the spawn itself. The other three answer the three events in order, so the
  // spawn end is what starts the fighter.
  EXPECT_EQ(f->calls, (std::vector<std::string>{"ABSAwake", "AbsStart:1", "Attack", "Idle"}));
}

struct DotCase {
  const char* name;
  const char* team;
  CauHinh quality;
  bool dot;
  // Expected colour, compared when a dot is due; rows without a dot leave it empty.
  engine::Color color;
};
void PrintTo(const DotCase& c, std::ostream* os) {
  *os << c.name;
}

class MinimapDot : public UnitSpawn, public ::testing::WithParamInterface<DotCase> {};

TEST_P(MinimapDot, ComesAtSpawnEndOnlyAtTheHighestQuality) {
  const DotCase& c = GetParam();
  Setting::cauhinh = c.quality;
  SceneObject* u = Spawn(c.team, "u1", "RongDi");
  auto* receiver = u->GetComponent<DraUpdateAnimator>();
  EXPECT_FALSE(receiver->chamdo) << "not before the spawn ends";
  Fire(u, "SpawmComplete");
  ASSERT_EQ(static_cast<bool>(receiver->chamdo), c.dot);
  // Below the highest quality the test ends here, since there is no dot whose colour could be
  // read.
  if (!c.dot) return;
  EXPECT_TRUE(receiver->chamdo->activeSelf());
  const engine::Color got = receiver->chamdo->GetComponent<engine::Graphic>()->color;
  EXPECT_FLOAT_EQ(got.r, c.color.r);
  EXPECT_FLOAT_EQ(got.g, c.color.g);
  EXPECT_FLOAT_EQ(got.b, c.color.b);
}

// Blue dots are recoloured to 57/255, 1, 0, while red ones keep the template's red. Medium and low
// quality make no dot.
INSTANTIATE_TEST_SUITE_P(
    Table, MinimapDot,
    ::testing::Values(
        DotCase{"BlueHigh", "TeamXanh", CauHinh::CauHinhCao, true, {57 / 255.0f, 1, 0, 1}},
        DotCase{"RedHighKeepsTheTemplateColour", "TeamDo", CauHinh::CauHinhCao, true, {1, 0, 0, 1}},
        DotCase{"BlueMedium", "TeamXanh", CauHinh::CauHinhTrungBinh, false, {}},
        DotCase{"BlueLow", "TeamXanh", CauHinh::CauHinhThap, false, {}}),
    ::testsupport::CaseName{});

TEST_F(UnitSpawn, TheBlackDragonsReceiverPassesItsRageEventToItsFighter) {
  SceneObject* u = Spawn("TeamDo", "h1", "RongHacLong");
  FighterTest* f = FighterOf(u);
  h.Step();  // the start step binds the black-dragon fighter
  auto* receiver = u->GetComponent<HacLongUpdateAnimator>();
  ASSERT_TRUE(receiver);
  EXPECT_EQ(receiver->hacLongAttack.Get(), f);
  Fire(u, "UpdateAnimCuongNo");
  Fire(u, "UpdateAnimAttack");
  // The rage event arrives through the receiver's own hacLongAttack, and the ordinary attack event
  // still gets through. No AbsStart appears, because the spawn end was not fired.
  EXPECT_EQ(f->calls, (std::vector<std::string>{"ABSAwake", "CuongNo", "Attack"}));
}

TEST_F(UnitSpawn, AReplayedUnitsSpawnEndReachesItsDriverAndMakesADot) {
  auto rec = RequestJson::Parse(
      R"({"x":"0","y":"0","time":"0","Team":"TeamXanh","id":"rp","nameobject":"RongDi","sao":"1"})");
  SceneObject* u = PVEManager::TrieuHoiDraReplay(*rec);
  ASSERT_TRUE(u);
  Fire(u, "SpawmComplete");
  // With the fighter unbound, the spawn end goes to the driver and sets its replay flag. The dot
  // is still made, so it does not depend on a bound fighter.
  EXPECT_TRUE(u->GetComponent<ReplayDra>()->replay);
  EXPECT_TRUE(FighterOf(u)->actionUpdate.empty()) << "the switched-off fighter gets no walk step";
  EXPECT_TRUE(u->GetComponent<DraUpdateAnimator>()->chamdo);
}

TEST_F(UnitSpawn, AUnitWithNeitherFighterNorDriverIgnoresItsSpawnEnd) {
  SceneObject* u = Spawn("TeamXanh", "b1", "RongDi");
  auto* receiver = u->GetComponent<DraUpdateAnimator>();
  // Unbinding the fighter of a live unit leaves the receiver with neither a fighter nor a driver.
  // The event must then pass without a dot and without giving the fighter a walk step.
  receiver->DragonPVEControllerr = nullptr;
  Fire(u, "SpawmComplete");
  EXPECT_FALSE(receiver->chamdo);
  EXPECT_TRUE(FighterOf(u)->actionUpdate.empty());
}

TEST_F(UnitSpawn, ShadowAndDotGoWithTheUnitEvenWhenTheShadowWasMovedOut) {
  SceneObject* u = Spawn("TeamXanh", "b1", "RongBay");
  Fire(u, "SpawmComplete");
  h.Step();  // the receiver's start step takes the shadow
  auto* receiver = u->GetComponent<DraUpdateAnimator>();
  // Both are copied out of the receiver now, because the receiver is destroyed along with its
  // unit.
  engine::Ref<SceneObject> bong = receiver->bongrong;
  engine::Ref<SceneObject> dot = receiver->chamdo;
  ASSERT_TRUE(bong && dot);
  // After the move the shadow is no longer a child of the unit and would survive its destruction,
  // so the receiver has to destroy it explicitly.
  bong->SetParent(stageObj, true);  // as the sheep spell does
  engine::Destroy(u);
  h.StepFrames(2);
  EXPECT_FALSE(bong);
  EXPECT_FALSE(dot);
}

// ---- skill objects ----------------------------------------------------------------

TEST_F(UnitSpawn, SkillObjectsMoveUnderTheSkillLayerAtTheirFirstActivation) {
  // In this template object 1 is active from the start and object 0 is not. One spawn therefore
  // shows both states: the first has already moved to the skill layer, the second waits under its
  // fighter.
  SceneObject* u = Spawn("TeamXanh", "b1", "RongDi");
  FighterTest* f = FighterOf(u);
  SceneObject* shown = f->skillObj[1].Get();
  SceneObject* hidden = f->skillObj[0].Get();
  EXPECT_EQ(shown->parent(), vc().ObjSkill.Get());
  EXPECT_FLOAT_EQ(shown->position().x, u->position().x + 0.5f)
      << "its world position at creation is kept while the unit is grown and mirrored";
  EXPECT_EQ(shown->GetComponent<SkillDraController>()->controller.Get(), f);
  // Moving a child away during activation shifts the siblings behind it, and a plain walk by index
  // could skip the next one. Sau stands in that place and has to be awake.
  SceneObject* sau = f->sceneObject()->FindChild("Sau");
  ASSERT_TRUE(sau);
  EXPECT_TRUE(sau->activeInHierarchy()) << "the sibling after a moved object still wakes";
  EXPECT_EQ(hidden->parent(), f->sceneObject());
  // The move and the binding to the fighter happen inside this call, so no frame has to pass
  // before they can be checked.
  hidden->SetActive(true);
  EXPECT_EQ(hidden->parent(), vc().ObjSkill.Get());
  EXPECT_EQ(hidden->GetComponent<SkillDraController>()->controller.Get(), f);
}

TEST_F(UnitSpawn, ASkillObjectOutlivesItsFighterUntilItIsHidden) {
  SceneObject* u = Spawn("TeamXanh", "b1", "RongDi");
  FighterTest* f = FighterOf(u);
  // Object 1 already lies under the skill layer and outlives the unit's hierarchy, while object 0
  // is still the fighter's child.
  engine::Ref<SceneObject> flying = f->skillObj[1];
  engine::Ref<SceneObject> idle = f->skillObj[0];
  engine::Destroy(u);
  h.Step();
  EXPECT_FALSE(idle) << "the fighter's clean-up takes the idle one";
  ASSERT_TRUE(flying) << "a flying one lands first";
  // Hiding is the signal that the object has landed. As its fighter is gone by then, it is
  // destroyed with the frame instead of waiting for another use.
  flying->SetActive(false);
  h.Step();
  EXPECT_FALSE(flying);
}

TEST_F(UnitSpawn, AHiddenSkillObjectOfALiveFighterStays) {
  FighterTest* f = FighterOf(Spawn("TeamXanh", "b1", "RongDi"));
  engine::Ref<SceneObject> flying = f->skillObj[1];
  // The counterpart of the test above: while the fighter lives, a hidden skill object has to stay,
  // since the next attack shows it again.
  flying->SetActive(false);
  h.Step();
  EXPECT_TRUE(flying);
}

// ---- popups -------------------------------------------------------------------------

struct PopupCase {
  const char* name;
  const char* team;
  const char* asked;
  const char* shown;  // the popup's name; null when none is shown
  CauHinh quality;
};
void PrintTo(const PopupCase& c, std::ostream* os) {
  *os << c.name;
}

class Popup : public UnitSpawn, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(Popup, IsTakenFromThePoolOverTheFighterAndGivenBack) {
  const PopupCase& c = GetParam();
  Setting::cauhinh = c.quality;
  ReplayData::Record = true;
  FighterTest* f = FighterOf(Spawn(c.team, "u1", "RongDi"));
  // The number of children before the call is also the index of the popup that will be added.
  const int pooled = vc().PoolEffect->ChildCount();
  battletest::MoBuoc("u1");
  PVEManager::InstantiateHieuUngChu(c.asked, f->sceneObject(), 2, false);
  // The event is recorded at every quality, even when nothing is shown. For rows without a popup
  // the expected name is fixed as "chimang", which suits the two blue rows below; such a row
  // asking for another popup would need this line changed.
  EXPECT_EQ(battletest::SuKien("hieuungchu"), (battletest::SuKienGhi{{"u1", c.shown ? c.shown : "chimang"}}));
  if (!c.shown) {
    EXPECT_EQ(vc().PoolEffect->ChildCount(), pooled) << "no popup below the highest quality";
    return;
  }
  ASSERT_EQ(vc().PoolEffect->ChildCount(), pooled + 1);
  engine::Ref<SceneObject> fx = vc().PoolEffect->Child(pooled);
  EXPECT_EQ(fx->name(), std::string(c.shown) + "(Clone)");
  EXPECT_TRUE(fx->activeSelf());
  const Vec3 at = f->sceneObject()->position();
  EXPECT_FLOAT_EQ(fx->position().x, at.x);
  EXPECT_FLOAT_EQ(fx->position().y, at.y + 0.5f);
  EXPECT_EQ(fx->position().z, 100);
  // The popup was asked for with a time of 2 seconds: it is still shown after 1.9 and hidden after
  // 2.1.
  h.StepSeconds(1.9);
  EXPECT_TRUE(fx->activeSelf());
  h.StepSeconds(0.2);
  ASSERT_TRUE(fx) << "given back, not destroyed";
  EXPECT_FALSE(fx->activeSelf());
  // The same request again has to wake the idle copy: the pool stays at one more than at the
  // start, and the Ref taken earlier points to the active popup.
  PVEManager::InstantiateHieuUngChu(c.asked, f->sceneObject(), 2, false);
  EXPECT_EQ(vc().PoolEffect->ChildCount(), pooled + 1) << "the idle copy is reused";
  EXPECT_TRUE(fx->activeSelf());
}

// A critical hit on a red unit is renamed to chimangdich; the same hit on a blue one and a dodge
// on a red one keep the name that was asked for.
INSTANTIATE_TEST_SUITE_P(Table, Popup,
                         ::testing::Values(PopupCase{"RedCriticalBecomesEnemyCritical", "TeamDo",
                                                     "chimang", "chimangdich", CauHinh::CauHinhCao},
                                           PopupCase{"BlueCriticalStays", "TeamXanh", "chimang",
                                                     "chimang", CauHinh::CauHinhCao},
                                           PopupCase{"RedDodge", "TeamDo", "netranh", "netranh",
                                                     CauHinh::CauHinhCao},
                                           PopupCase{"MediumQualityShowsNone", "TeamXanh",
                                                     "chimang", nullptr, CauHinh::CauHinhTrungBinh},
                                           PopupCase{"LowQualityShowsNone", "TeamXanh", "chimang",
                                                     nullptr, CauHinh::CauHinhThap}),
                         ::testsupport::CaseName{});

TEST_F(UnitSpawn, OnlineAPopupIsOnlyEchoed) {
  FighterTest* f = FighterOf(Spawn("TeamDo", "u9", "RongDi"));
  // The mode changes after the spawn, so the unit itself is set up as an offline one and only the
  // popup calls run online.
  vc().chedodau = CheDoDau::Online;
  std::vector<std::pair<std::string, bool>> echoes;
  // The hook writes into a local vector by reference, so it must not be called after this test has
  // ended.
  PVEManager::hooks.AddUpdateData = [&](const EventJson& json, bool set) {
    echoes.emplace_back(json.ToString(), set);
  };
  const int pooled = vc().PoolEffect->ChildCount();
  PVEManager::InstantiateHieuUngChu("chimang", f->sceneObject(), 2, false);
  // The renaming for red units comes before the echo: the message already says chimangdich. It
  // carries the unit's id rather than the name of the SkillDra object that was passed in.
  EXPECT_EQ(echoes, (std::vector<std::pair<std::string, bool>>{
                        {R"({"id":"u9","hieuungchu":"chimangdich"})", false}}));
  EXPECT_EQ(vc().PoolEffect->ChildCount(), pooled);
  // With the last argument true the call shows the popup and sends nothing, so the number of
  // echoes stays at one.
  PVEManager::InstantiateHieuUngChu("chimang", f->sceneObject(), 2, true);
  EXPECT_EQ(echoes.size(), 1u) << "the applying call shows it";
  EXPECT_EQ(vc().PoolEffect->ChildCount(), pooled + 1);
}

TEST_F(UnitSpawn, AnUnknownPopupIsLoggedAndShowsNothing) {
  FighterTest* f = FighterOf(Spawn("TeamDo", "u1", "RongDi"));
  // An unknown name must not stop the fight: the call logs the name and returns with the pool
  // unchanged.
  CaptureLog();
  const int pooled = vc().PoolEffect->ChildCount();
  PVEManager::InstantiateHieuUngChu("khongco", f->sceneObject(), 2, false);
  EXPECT_EQ(vc().PoolEffect->ChildCount(), pooled);
  EXPECT_TRUE(Logged("khongco"));
}

}  // namespace
}  // namespace game::battletest
