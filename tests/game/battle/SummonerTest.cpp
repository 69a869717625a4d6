// The five-colour summoner and its mushrooms on the game's own templates:
// the star table, the summon timing on the manual clock, the mushroom's
// record, the armour the mushrooms lend, the statistics credit, the
// mushroom's immunities, tower hits and expiry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/RongNguSacAttack.h"
#include "game/battle/ThongKeDame.h"
#include "tests/CaseName.h"
#include "tests/game/battle/AssetBattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// ---- the star table ------------------------------------------------------------------

struct StarCase {
  // The expected row for a star count: mushroom kind, seconds between summons, its HP as a
  // percentage of the summoner's, its attack factor and its lifetime in seconds.
  const char* name;
  int sao;
  const char* namenam;
  float khoang, phanTramHp, heSoDame, song;
};
class StarTable : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarTable, GivesTheRowOfTheStars) {
  const StarCase& c = GetParam();
  const auto row = RongNguSacAttack::TheoSao(static_cast<std::uint8_t>(c.sao));
  EXPECT_STREQ(row.namenam, c.namenam);
  EXPECT_EQ(row.khoang, c.khoang);
  EXPECT_EQ(row.phanTramHp, c.phanTramHp);
  EXPECT_EQ(row.heSoDame, c.heSoDame);
  EXPECT_EQ(row.song, c.song);
}

// The values sit on the edges of the bands. The kind changes at 21 and 26 stars, while the
// lifetime and attack factor also change inside a band, as at 13 and 18. Above 30 stars the last
// row still holds, up to 255, the largest value of the parameter's type.
INSTANTIATE_TEST_SUITE_P(Table, StarTable,
                         ::testing::Values(StarCase{"Stars0", 0, "NamNguSac1", 10, 50, 1, 3},
                                           StarCase{"Stars12", 12, "NamNguSac1", 10, 50, 1, 3},
                                           StarCase{"Stars13", 13, "NamNguSac1", 10, 50, 1, 4},
                                           StarCase{"Stars18", 18, "NamNguSac1", 10, 50, 2, 5},
                                           StarCase{"Stars20", 20, "NamNguSac1", 10, 50, 2, 6},
                                           StarCase{"Stars21", 21, "NamNguSac2", 9, 75, 2, 6},
                                           StarCase{"Stars25", 25, "NamNguSac2", 9, 75, 3, 7},
                                           StarCase{"Stars26", 26, "NamNguSac3", 8, 90, 4, 7},
                                           StarCase{"Stars29", 29, "NamNguSac3", 8, 90, 5, 8},
                                           StarCase{"Stars30", 30, "NamNguSac3", 8, 90, 6, 9},
                                           StarCase{"Stars255", 255, "NamNguSac3", 8, 90, 6, 9}),
                         ::testsupport::CaseName{});

// ---- the summoner on the stage ---------------------------------------------------------

// A blue five-colour dragon "x1" (Maxhp 4000, dame 300) standing still.
class Summoner : public AssetBattle {
 protected:
  // Besides the returned pointer, the fixture keeps a Ref to the summoner, because the pointer
  // dangles once a test lets the summoner die.
  RongNguSacAttack* NguSac(int sao, float giap = 0) {
    Rec r;
    r.kind = "RongNguSac";
    r.sao = sao;
    r.hp = 4000;
    r.dame = 300;
    r.giapphantram = giap;
    r.namerong = "Rồng Ngũ Sắc";
    RongNguSacAttack* s = Spawn<RongNguSacAttack>(r);
    summoner = s;
    return s;
  }
  // Finds a blue mushroom by its unit name, which is made of the kind, the summoner's id and a
  // running number from 0, as in NamNguSac1-x1-0. Red ones stand under another root and aren't
  // found here.
  SceneObject* Nam(const std::string& name) { return vc().TeamXanh->FindChild(name); }
  // Null when the unit's fighter is of another class, so a test can assert on it before reading
  // mushroom fields.
  static NamNguSacAttack* NamOf(const SceneObject* unit) {
    return dynamic_cast<NamNguSacAttack*>(PVEManager::FighterOf(unit));
  }
  // Steps until the mushroom `name` is there; the seconds it took.
  double UntilNam(const std::string& name, double limit = 30) {
    return StepUntil([&] { return Nam(name) != nullptr; }, limit);
  }
  // Counts how often the HUD's unit strip was told to take one unit of the kind away, an entry of
  // the kind with -1.
  int Lowered(const std::string& kind) {
    return static_cast<int>(
        std::count(hud().hienRong.begin(), hud().hienRong.end(), std::make_pair(kind, -1)));
  }
  engine::Ref<RongNguSacAttack> summoner;
};

// At 20 stars the table gives an interval of 10 s, and the first mushroom comes 1 s later than
// that. It has 50 % of 4000 = 2000 HP and 2 x 300 = 600 attack. Both it and the summoner end up
// with 10 + 30 = 40 armour.
TEST_F(Summoner, ATwentyStarSummonerSummonsItsFirstMushroom11SecondsAfterCreation) {
  RongNguSacAttack* s = NguSac(20, 10);
  EXPECT_NEAR(UntilNam("NamNguSac1-x1-0"), 11, 0.05);
  SceneObject* m = Nam("NamNguSac1-x1-0");
  NamNguSacAttack* f = NamOf(m);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->hp, 2000);
  EXPECT_EQ(f->Maxhp, 2000);
  EXPECT_EQ(f->dame, 600);
  EXPECT_EQ(f->giapphantram, 40) << "the summoner's + 30";
  EXPECT_EQ(s->giapphantram, 40);
  EXPECT_EQ(f->maxspeed, 2.5f);
  EXPECT_EQ(f->tamdanhxa, 5);
  EXPECT_EQ(f->saorong, 20);
  EXPECT_EQ(f->NguSacAttack.Get(), s);
  const engine::Vec3 p = s->sceneObject()->position();  // the fighter's own object
  EXPECT_NEAR(m->position().x, p.x + 1.5f, 1e-4) << "ahead of a blue summoner";
  EXPECT_LE(std::abs(m->position().y - p.y), 0.5f);
  EXPECT_NEAR(m->position().z, p.y, 1e-4) << "depth: the summoner's height";
  EXPECT_EQ(s->maxtimesong, 6);
  EXPECT_EQ(s->solantrieuhoi, 1);

  // The plain pointer m can't be used to watch for the end; the Ref turns empty when the unit is
  // destroyed.
  engine::Ref<SceneObject> first(m);
  EXPECT_NEAR(StepUntil([&] { return !first; }, 10), 6, 0.05) << "lives 6 s";
  EXPECT_EQ(Lowered("NamNguSac1"), 1);
  EXPECT_EQ(s->giapphantram, 10) << "its armour given back";
  // The first came at 11 s and ended at 17 s, so a summon at 21 s is 4 s away. The interval runs
  // from summon to summon, not from the end of the last mushroom.
  EXPECT_NEAR(UntilNam("NamNguSac1-x1-1"), 4, 0.05) << "the next, 10 s after the first";
  EXPECT_NEAR(UntilNam("NamNguSac1-x1-2"), 10, 0.05);
}

TEST_F(Summoner, ARedSummonerPlacesItsMushroomTowardsTheBlueSide) {
  Rec r;
  r.id = "d1";
  r.kind = "RongNguSac";
  r.sao = 20;
  r.hp = 4000;
  r.dame = 300;
  RongNguSacAttack* s = Spawn<RongNguSacAttack>(r, "TeamDo");
  // Looks under the red root, since the fixture's own look-up searches the blue one, and searches
  // again on each call because the unit doesn't exist at first.
  const auto nam = [&] { return vc().TeamDo->FindChild("NamNguSac1-d1-0"); };
  EXPECT_NEAR(StepUntil([&] { return nam() != nullptr; }, 15), 11, 0.05);
  ASSERT_NE(nam(), nullptr);
  // The same 1.5 as for a blue summoner, with the sign turned.
  EXPECT_NEAR(nam()->position().x, s->sceneObject()->position().x - 1.5f, 1e-4);
  EXPECT_EQ(NamOf(nam())->team, Team::TeamDo);
  EXPECT_EQ(std::count(hud().hienRong.begin(), hud().hienRong.end(),
                       std::make_pair(std::string("NamNguSac1"), 1)),
            1)
      << "a red mushroom is counted in like any red unit";
}

TEST_F(Summoner, NoMushroomComesWhileEverySlotIsTakenAndOneComesAsSoonAsOneFrees) {
  RongNguSacAttack* s = NguSac(30);  // interval 8, lifetime 9
  // With one slot, the mushroom of 9 s blocks the summon due at 17 s, because it lives until 18 s.
  // The next one follows in the frames after the slot frees, about 9.04 s after the first and not
  // a whole new interval later.
  s->NamNguSac.resize(1);
  EXPECT_NEAR(UntilNam("NamNguSac3-x1-0"), 9, 0.05);
  engine::Ref<SceneObject> first(Nam("NamNguSac3-x1-0"));
  EXPECT_NEAR(UntilNam("NamNguSac3-x1-1"), 9.04, 0.05) << "not at 8 s: the slot is taken";
  EXPECT_FALSE(first);
}

// The mushrooms come at 9 s and 17 s and the first lives until 18 s, so for one second both lend
// armour. The summoner goes from 0 to 30 to 60, and the second mushroom takes the raised value as
// its own.
TEST_F(Summoner, EachLiveMushroomLendsItsSummoner30PointsOfArmour) {
  RongNguSacAttack* s = NguSac(30);  // interval 8, lifetime 9: two live at once
  UntilNam("NamNguSac3-x1-0");
  EXPECT_EQ(s->giapphantram, 30);
  UntilNam("NamNguSac3-x1-1");
  EXPECT_EQ(s->giapphantram, 60);
  NamNguSacAttack* second = NamOf(Nam("NamNguSac3-x1-1"));
  EXPECT_EQ(second->giapphantram, 60);
  // A blow this large kills through the 60 armour. This death must give back its own 30 points and
  // leave those of the first mushroom.
  second->MatMau(1e9f, nullptr, false);
  h.Step(engine::Time::fixedDeltaTime());
  EXPECT_EQ(Nam("NamNguSac3-x1-1"), nullptr);
  EXPECT_EQ(s->giapphantram, 30);
  EXPECT_EQ(Lowered("NamNguSac3"), 0) << "only an expiry lowers the strip";
}

// The expiry depends on a living summoner. Without it the mushroom outlasts its 6 s, can still be
// killed, and its death must not touch the summoner that is gone.
TEST_F(Summoner, MushroomsOfADeadSummonerStayAndTheirEndChangesNothing) {
  RongNguSacAttack* s = NguSac(20);
  UntilNam("NamNguSac1-x1-0");
  engine::Ref<SceneObject> m(Nam("NamNguSac1-x1-0"));
  s->Died(false);
  h.Step(engine::Time::fixedDeltaTime());
  ASSERT_FALSE(summoner);
  // Twice the lifetime of 6 s, so an expiry that was merely late would show up too.
  StepFor(12);
  ASSERT_TRUE(m) << "no expiry without its summoner";
  EXPECT_EQ(Lowered("NamNguSac1"), 0);
  NamOf(m.Get())->MatMau(1e9f, nullptr, false);
  h.Step(engine::Time::fixedDeltaTime());
  EXPECT_FALSE(m);
  // The order matters: the summoner died first, and the mushroom is listed once, for the blow
  // above.
  EXPECT_EQ(hud().chet, (std::vector<std::string>{"x1", "NamNguSac1-x1-0"}));
}

TEST_F(Summoner, AMushroomKilledByDamageFreesItsSlotAndTheNextLivesItsFullTime) {
  NguSac(20);
  UntilNam("NamNguSac1-x1-0");
  StepFor(2);
  NamOf(Nam("NamNguSac1-x1-0"))->MatMau(1e9f, nullptr, false);
  // Killed 2 s after it appeared, it leaves 8 s of the 10 s interval. An early death frees the
  // slot but doesn't bring the next summon forward.
  EXPECT_NEAR(UntilNam("NamNguSac1-x1-1"), 8, 0.05);
  engine::Ref<SceneObject> next(Nam("NamNguSac1-x1-1"));
  EXPECT_EQ(summoner->NamNguSac[0].Get(), next.Get()) << "in the freed slot";
  // Measured from its own appearance, so what is left of the killed mushroom's time must not
  // shorten it.
  EXPECT_NEAR(StepUntil([&] { return !next; }, 10), 6, 0.05);
}

// 80 + 30 = 110 armour would turn a blow by percentage into nothing, yet the mushroom has to go
// after its 6 s.
TEST_F(Summoner, AnExpiryRemovesTheMushroomOnceEvenWhenItsArmourCancelsTheBlow) {
  RongNguSacAttack* s = NguSac(20, 80);
  UntilNam("NamNguSac1-x1-0");
  engine::Ref<SceneObject> m(Nam("NamNguSac1-x1-0"));
  EXPECT_EQ(NamOf(m.Get())->giapphantram, 110);
  EXPECT_EQ(s->giapphantram, 110);
  EXPECT_NEAR(StepUntil([&] { return !m; }, 10), 6, 0.05);
  // Another second, so that a second removal of the same mushroom would show in the counts below.
  StepFor(1);
  EXPECT_EQ(Lowered("NamNguSac1"), 1);
  EXPECT_EQ(s->giapphantram, 80);
  EXPECT_EQ(hud().chet, std::vector<std::string>{"NamNguSac1-x1-0"}) << "through the death routine";
}

TEST_F(Summoner, AMushroomCountsForItsSummonerInTheStatisticsAndHasNoRowOfItsOwn) {
  // Switched on before the fight so that the blows are credited. The mushroom carries its
  // summoner's id and kind, and that is what brings its damage into the row of x1.
  ThongKeDame::Set = true;
  NguSac(20);
  UntilNam("NamNguSac1-x1-0");
  StepFor(0.6);  // the spawn animation ends
  NamNguSacAttack* f = NamOf(Nam("NamNguSac1-x1-0"));
  EXPECT_EQ(f->idrong, "x1");
  EXPECT_EQ(f->nameobj, "RongNguSac");
  FighterDiChuan* d = Red("d1", 3);
  // A target is the unit, the parent of the fighter's object, and not the fighter itself.
  f->Target = d->sceneObject()->parent();
  f->SkillMoveOk();
  EXPECT_EQ(d->hp, 400);
  f->Target = vc().TruDo;
  f->SkillMoveOk();
  ASSERT_EQ(SuKien("killtru").size(), 1u);
  EXPECT_EQ(SuKien("killtru")[0].first, "x1");
  EXPECT_EQ(SuKien("damekilltru"), (SuKienGhi{{"x1", "10000"}})) << "the mushroom's blow";

  const auto& side = ThongKeDame::Data["TeamXanh"];
  ASSERT_EQ(side.size(), 1u) << "no kind of its own";
  ASSERT_TRUE(side.contains("RongNguSac"));
  const auto& kind = side.at("RongNguSac");
  ASSERT_EQ(kind.size(), 1u) << "no row of its own";
  const auto& row = kind.at("x1");
  const auto dame =
      std::find_if(row.begin(), row.end(), [](const auto& e) { return e.first == "dame"; });
  ASSERT_NE(dame, row.end());
  // The 600 of the blow on the dragon alone: the 10000 dealt to the tower goes into the tower
  // event and not into this sum.
  EXPECT_EQ(dame->second, "600");
}

// ---- the mushroom ------------------------------------------------------------------------

class Mushroom : public Summoner {
 protected:
  // Starts each test with a mushroom that has finished its spawn animation and can strike. The
  // check is an EXPECT because the fatal ASSERT forms return from the function and can't be used
  // in a constructor.
  Mushroom() {
    NguSac(20);
    UntilNam("NamNguSac1-x1-0");
    StepFor(0.6);
    nam = NamOf(Nam("NamNguSac1-x1-0"));
    EXPECT_NE(nam, nullptr);
  }
  NamNguSacAttack* nam = nullptr;
};

TEST_F(Mushroom, ATowerHitCosts10000AndRollsNoCritical) {
  // Raised so that the tower outlives the blow and the exact cost can be read: 30000 - 10000 =
  // 20000.
  RedTower().Hp[2] = RedTower().MaxHp[2] = 30000;
  // A certain critical, so its absence on the tower can't be luck. The same value gives 5 x 600 =
  // 3000 on the dragon afterwards.
  nam->chimang = 100;
  nam->Target = vc().TruDo;
  nam->SkillMoveOk();
  EXPECT_EQ(RedTower().Hp[2], 20000);
  EXPECT_EQ(Popups("chimang"), 0);
  FighterDiChuan* d = Red("d1", 3);
  d->hp = d->Maxhp = 10000;
  nam->Target = d->sceneObject()->parent();
  nam->SkillMoveOk();
  EXPECT_EQ(d->hp, 7000) << "5 x 600 on a unit";
  EXPECT_EQ(Popups("chimang"), 1);
}

// Calls the effects one after the other on one mushroom and then checks what each would have
// changed: place, speed, attack, range, the sheep object and the recorded events. The slow is
// tried both with a named effect and with a chain of values.
TEST_F(Mushroom, StunKnockBackSlowAndSheepChangeNothing) {
  SceneObject* unit = nam->sceneObject()->parent();
  const engine::Vec3 at = unit->position();
  nam->Choang(3, false);
  nam->DayLuiABS();
  nam->LamChamABS(dataLamCham(5, "banglamcham", 2));
  nam->LamChamABS(dataLamCham(5, "", 2, "1+0.5+0.5"));
  nam->BienCuuABS(4);
  EXPECT_EQ(unit->position().x, at.x);
  EXPECT_EQ(nam->speed, 2.5f);
  EXPECT_EQ(nam->maxspeed, 2.5f);
  EXPECT_EQ(nam->dame, 600);
  EXPECT_EQ(nam->tamdanhxa, 5);
  EXPECT_TRUE(nam->daylui);
  EXPECT_EQ(unit->FindChild("BienCuu"), nullptr);
  EXPECT_TRUE(SuKien("hieuunglamcham").empty());
  EXPECT_TRUE(SuKien("BienCuu").empty());
}

TEST_F(Summoner, TheFiveColourAndMushroomTemplatesCarryTheirFightersAndAnimations) {
  RongNguSacAttack* s = NguSac(20);
  EXPECT_EQ(s->NamNguSac.size(), 2u);
  auto* anim = s->sceneObject()->parent()->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  // The states are looked up by name, so the spelling has to match the templates letter by letter,
  // Idlle included.
  for (const char* state : {"Spawn", "Walking", "Idlle", "Attack", "Win"})
    EXPECT_TRUE(anim->HasState(state)) << state;
  for (const char* kind : {"NamNguSac1", "NamNguSac2", "NamNguSac3"}) {
    Rec r;
    r.kind = kind;
    // Follows the naming of summoned mushrooms, with x1 as the living summoner. The number 9 keeps
    // it apart from those summoned by x1 itself, which count from 0.
    r.id = std::string(kind) + "-x1-9";
    NamNguSacAttack* f = Spawn<NamNguSacAttack>(r);
    ASSERT_NE(f, nullptr) << kind;
    EXPECT_FALSE(f->skillObj.empty()) << kind;
    auto* a = f->sceneObject()->parent()->GetComponent<engine::Animator>();
    ASSERT_NE(a, nullptr) << kind;
    for (const char* state : {"Spawn", "Walking", "Idlle", "Attack"})
      EXPECT_TRUE(a->HasState(state)) << kind << " " << state;
  }
}

// ---- online -------------------------------------------------------------------------------

TEST_F(Summoner, OnlineEchoesOfAMushroomNameItsUnit) {
  std::vector<std::string> echoes;
  PVEManager::hooks.AddUpdateData = [&](const EventJson& e, bool) {
    echoes.push_back(e.ToString());
  };
  // Set before the summoner is created, so the whole life of the mushroom passes in online mode.
  vc().chedodau = CheDoDau::Online;
  NguSac(20);
  UntilNam("NamNguSac1-x1-0");
  StepFor(0.6);
  NamNguSacAttack* f = NamOf(Nam("NamNguSac1-x1-0"));
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->idrong, "x1");
  f->MatMau(100, nullptr, false);
  // Exactly one echo: neither the summoning nor the spawn animation has sent anything through this
  // hook.
  ASSERT_EQ(echoes.size(), 1u);
  EXPECT_EQ(echoes[0], R"({"id":"NamNguSac1-x1-0","hp":"1930"})") << "armour 30 takes 30 of 100";
  // 0.6 s of the 6 s are already gone, so this passes the end. The first echo must be the blow and
  // the next the death, both under the mushroom's own id although its statistics run under x1.
  StepFor(6);  // the expiry: a lethal blow and the death, both echoed
  ASSERT_GE(echoes.size(), 3u);
  EXPECT_NE(echoes[1].find(R"("id":"NamNguSac1-x1-0")"), std::string::npos) << echoes[1];
  EXPECT_EQ(echoes[2], R"({"id":"NamNguSac1-x1-0","rongdie":""})");
}

}  // namespace
}  // namespace game::battletest
