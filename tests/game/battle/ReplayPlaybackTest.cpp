// Replay playback on the battle test stage: the driver's pace and what its
// entries do, the playback start with its delayed spawns, and a recorded
// standard battle played back from memory.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "game/battle/BienCuu.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ReplayDra.h"
#include "tests/CaseName.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// A record of fighter "u1" with `n` entries, entry i holding "x" = i and
// the members of `extra` (by index).
std::string Record(int n, const std::map<int, std::string>& extra = {}) {
  // The text is put together by hand so that repeated keys and the order of members in `extra`
  // reach the parser as written. Record(2) gives u1 the list [{"x":"0"},{"x":"1"}].
  std::string out = R"({"DataTrieuHoi":[],"DataPosition":{"u1":[)";
  for (int i = 0; i < n; ++i) {
    if (i) out += ',';
    out += R"({"x":")" + std::to_string(i) + "\"";
    if (auto it = extra.find(i); it != extra.end()) out += "," + it->second;
    out += '}';
  }
  return out + "]}}";
}

std::string SpawnEntry(const std::string& id, float time, const char* team = "TeamXanh") {
  // Numbers are quoted like the names, the form in which the recorder writes a spawn.
  return R"({"x":"0","y":"0","time":")" + engine::text::ToString(time) + R"(","Team":")" + team +
         R"(","id":")" + id + R"(","nameobject":"RongDi","sao":"3"})";
}

class Playback : public BattleTest {
 protected:
  // ReplayData's state is static and outlives the test. A hook may hold a lambda that captures a
  // test's locals by reference, as the one filling `shown` does, so it must be gone before another
  // test plays a record.
  ~Playback() override {
    ReplayData::HuyCho();
    ReplayData::hooks() = {};
    ReplayData::ResetReplayData();
  }
  // A replay unit of u1 on the blue side, recorded at battle time `at`, its
  // driver running.
  ReplayDra* Unit(const std::string& record, float at = 0) {
    EXPECT_TRUE(ReplayData::LoadRecord(record));
    auto entry = RequestJson::Parse(SpawnEntry("u1", at));
    SceneObject* u = entry ? PVEManager::TrieuHoiDraReplay(*entry) : nullptr;
    // ASSERT_* can't be used in a function that returns a value. The helper therefore notes the
    // failure and returns null, and the caller's ASSERT_TRUE(d) ends the test.
    EXPECT_NE(u, nullptr);
    if (!u) return nullptr;
    ReplayDra* d = u->GetComponent<ReplayDra>();
    // The unit is spawned directly here and not through StartReplay, so the driver is switched on
    // by hand. The tests below watch this flag turn false when the last entry has been applied.
    d->replay = true;
    return d;
  }
  // One physics step.
  void PhysicsStep() { h.Step(0.02f); }
};

TEST_F(Playback, AtSpeed3ThreeEntriesAStepThenOneAStepForTheLastThree) {
  ReplayData::speedReplay = 3;
  ReplayDra* d = Unit(Record(12));
  ASSERT_TRUE(d);
  engine::Ref<SceneObject> u = d->sceneObject();
  std::vector<float> xs;
  for (int i = 0; i < 7; ++i) {
    PhysicsStep();
    xs.push_back(u->position().x);
  }
  // As entry i holds x = i, the x after a step is the index of the last entry applied: 0-2, 3-5
  // and 6-8 go three at a time, then 9, 10 and 11 singly. The seventh step finds nothing left and
  // x stays 11.
  EXPECT_EQ(xs, (std::vector<float>{2, 5, 8, 9, 10, 11, 11}));
  EXPECT_FALSE(d->replay) << "the last entry stops the driver";
  EXPECT_EQ(d->dragonPVEController->animplay, "Win") << "the victory pose";
}

TEST_F(Playback, ALongListRespawnedLateAppliesEveryEntryOnceInOrder) {
  // The battle clock as the stage adds it up, at 11.1 s.
  for (int i = 0; i < 555; ++i) ReplayData::time += 0.02f;
  // The clock was summed from 555 steps of 0.02, and repeated float addition rounds, so it need
  // not equal the recorded 11.1f exactly. The driver must still begin at entry 0.
  ReplayDra* d = Unit(Record(6000), 11.1f);
  ASSERT_TRUE(d);
  engine::Ref<SceneObject> u = d->sceneObject();
  std::vector<int> skipped, twice;
  // Starting from -1 makes entry 0 neither a repeat nor a gap. After that an x equal to `last` is
  // an entry applied twice, and a jump from 7 to 9 notes 8 as skipped.
  float last = -1;
  for (int i = 0; i < 6000; ++i) {
    PhysicsStep();
    const float x = u->position().x;
    if (x == last) twice.push_back(static_cast<int>(x));
    if (x > last + 1) skipped.push_back(static_cast<int>(last) + 1);
    last = x;
  }
  // The streamed message is built only when the expectation fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(twice.empty()) << twice.size() << " entries applied twice, first " << twice.front();
  EXPECT_TRUE(skipped.empty()) << skipped.size() << " entries skipped, first " << skipped.front();
  EXPECT_EQ(last, 5999);
  EXPECT_FALSE(d->replay);
}

TEST_F(Playback, AtSpeed1OneEntryAStep) {
  ReplayDra* d = Unit(Record(3));
  ASSERT_TRUE(d);
  PhysicsStep();
  EXPECT_EQ(d->sceneObject()->position().x, 0);
  PhysicsStep();
  EXPECT_EQ(d->sceneObject()->position().x, 1);
  // Two of the three entries are applied and the driver still runs. The third step applies the
  // last entry and clears the flag within the same step.
  EXPECT_TRUE(d->replay);
  PhysicsStep();
  EXPECT_FALSE(d->replay);
  PhysicsStep();
  EXPECT_EQ(d->sceneObject()->position().x, 2) << "nothing after the end";
}

TEST_F(Playback, ASheepOf6SecondsLasts2AtSpeed3) {
  ReplayData::speedReplay = 3;
  ReplayDra* d = Unit(Record(10, {{0, R"("BienCuu":"6")"}}));
  ASSERT_TRUE(d);
  PhysicsStep();
  SceneObject* cuu = d->sceneObject()->FindChild("BienCuu");
  ASSERT_NE(cuu, nullptr);
  // The recorded length is divided by the playback speed, 6 / 3 = 2, so that the sheep covers the
  // same stretch of the battle.
  EXPECT_EQ(cuu->GetComponent<BienCuu>()->time, 2);
}

TEST_F(Playback, ASlowWithOnlyItsTimeHasDivisor0AndNoNaN) {
  ReplayDra* d = Unit(Record(10, {{0, R"("timelamcham":"1.5")"}}));
  ASSERT_TRUE(d);
  DragonPVEController* f = d->dragonPVEController.Get();
  // A top speed of 2 is well above the floor, so the 0.3 expected below cannot be the unslowed
  // speed.
  f->maxspeed = 2;
  PhysicsStep();
  // The entry has no "chialamcham", so the divisor reads as 0, and a plain division by it would
  // give infinity or NaN that would spread to the animator's "speedRun".
  EXPECT_TRUE(std::isfinite(f->speed));
  EXPECT_FLOAT_EQ(f->speed, 0.3f) << "the floor of a slow";
  if (f->anim) EXPECT_TRUE(std::isfinite(f->anim->GetFloat("speedRun")));
  EXPECT_FALSE(d->setFloatAnim);
  // The slow lasts 1.5 s at speed 1. The extra 0.1 s keeps the check clear of rounding at its very
  // end.
  h.StepSeconds(1.6, 0.02f);
  EXPECT_TRUE(d->setFloatAnim) << "back after the slow's time";
}

// A tower blow takes its recorded amount (the last value: the step's sum);
// a record without amounts takes 3000 a step as it always did.
struct BlowCase {
  const char* name;
  const char* entry;  // members of entry 1
  // HP the tower has lost after the step that plays entry 1.
  float loss;
};
class PlaybackBlow : public Playback, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(PlaybackBlow, CostsTheEnemyTowerItsAmount) {
  ReplayDra* d = Unit(Record(10, {{1, GetParam().entry}}));
  ASSERT_TRUE(d);
  auto* tower = vc().TruDo->GetComponent<TruVienChinh>();
  const float before = tower->Hp[2];
  PhysicsStep();
  // Entry 0 carries no blow, so the first step must leave the tower untouched; the loss belongs to
  // the second step alone.
  EXPECT_EQ(tower->Hp[2], before);
  PhysicsStep();
  EXPECT_EQ(tower->Hp[2], before - GetParam().loss);
}

// Repeated keys don't add up. Two blows without an amount cost 3000, not 6000, and the amounts
// 3000 and 7000 cost 7000, not 10000, since 7000 already includes the first blow.
INSTANTIATE_TEST_SUITE_P(
    Table, PlaybackBlow,
    ::testing::Values(BlowCase{"WithoutAmount", R"("killtru":"kill")", 3000},
                      BlowCase{"TwiceWithoutAmount", R"("killtru":"kill","killtru":"kill")", 3000},
                      BlowCase{"AMushroomBlow", R"("killtru":"kill","damekilltru":"10000")", 10000},
                      BlowCase{"TwoBlowsInAStep",
                               R"("killtru":"kill","damekilltru":"3000","killtru":"kill",)"
                               R"("damekilltru":"7000")",
                               7000}),
    ::testsupport::CaseName{});

// Entries as other clients may have written them: the driver reads each
// value as its text, the last of a repeated key, and skips what is no entry.
struct ReadCase {
  const char* name;
  // Raw JSON put in as u1's value, so it may be something other than an array.
  const char* list;         // fighter u1's step list
  std::vector<float> xs;    // the unit's x after each step
};

class PlaybackReads : public Playback, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(PlaybackReads, EachStepPlaysItsEntry) {
  const ReadCase& c = GetParam();
  ReplayDra* d = Unit(std::string(R"({"DataTrieuHoi":[],"DataPosition":{"u1":)") + c.list + "}}");
  ASSERT_TRUE(d);
  std::vector<float> xs;
  // One step is made for each expected x, so the length of xs must match the number of entries for
  // the driver to have stopped after the loop.
  for (std::size_t i = 0; i < c.xs.size(); ++i) {
    PhysicsStep();
    xs.push_back(d->sceneObject()->position().x);
  }
  EXPECT_EQ(xs, c.xs);
  EXPECT_FALSE(d->replay) << "the last entry stops the driver";
}

// An element that can't be read as an entry still uses up its step: a text, an array and a null
// between x = 1 and x = 3 give 1, 1, 1, 1, 3. A text that is no number sets x to 0 and doesn't
// keep the old value. An object's members play as written, "b" before "a", not sorted by key.
INSTANTIATE_TEST_SUITE_P(
    Table, PlaybackReads,
    ::testing::Values(
        ReadCase{"TheLastOfARepeatedKeyCounts", R"([{"x":"1","x":"4"}])", {4}},
        ReadCase{"APlaceholderKeepsItsStep", R"([{"x":"3"},{"0":"0"},{"x":"5"}])", {3, 3, 5}},
        ReadCase{"APlaceholderKeyAmongOthersIsRead", R"([{"0":"0","x":"6"}])", {6}},
        ReadCase{"ANumberReadsAsItsText", R"([{"x":2.5},{"x":"-1.25"}])", {2.5f, -1.25f}},
        ReadCase{"ATextThatIsNoNumberReads0", R"([{"x":"1"},{"x":"abc"}])", {1, 0}},
        ReadCase{"WhatIsNoEntryIsAStepWithoutChanges",
                 R"([{"x":"1"},"x",[1,2],null,{"x":"3"}])", {1, 1, 1, 1, 3}},
        ReadCase{"AListHeldAsAnObjectPlaysItsMembersInOrder",
                 R"({"b":{"x":"2"},"a":{"x":"1"}})", {2, 1}}),
    ::testsupport::CaseName{});

TEST_F(Playback, ALoadedRecordPlaysWithoutAskingForTheFileAlsoWithNoIdOrHost) {
  ASSERT_TRUE(ReplayData::LoadRecord(R"({"DataTrieuHoi":[)" + SpawnEntry("u1", 5) +
                                     R"(],"DataPosition":{"u1":[{"x":"1"}]}})"));
  ReplayData::StartReplay("", "", dataHienPlayer());
  EXPECT_TRUE(ReplayData::Replay);
  EXPECT_EQ(vc().chedodau, CheDoDau::Replay);
  EXPECT_EQ(ReplayData::SoDangCho(), 1);
  // Other requests are allowed here; what must not appear is one for the record, which is already
  // in memory.
  for (const auto& c : net.http().Calls())
    EXPECT_EQ(c.request.url.find("DataReplay"), std::string::npos) << "no download";
  // The spawn is due at 5 s. Looking at 4.9 s and again at 5.1 s leaves 0.1 s on either side for
  // the rounding of the summed steps.
  h.StepSeconds(4.9, 0.02f);
  EXPECT_EQ(vc().TeamXanh->FindChild("u1"), nullptr) << "not before its time";
  h.StepSeconds(0.2, 0.02f);
  EXPECT_NE(vc().TeamXanh->FindChild("u1"), nullptr);
  EXPECT_EQ(ReplayData::SoDangCho(), 0);
}

TEST_F(Playback, ALeftReplaysDelayedSpawnsNeverFireInTheNextBattle) {
  ASSERT_TRUE(ReplayData::LoadRecord(R"({"DataTrieuHoi":[)" + SpawnEntry("u1", 5) +
                                     R"(],"DataPosition":{"u1":[{"x":"1"}]}})"));
  ReplayData::StartReplay("", "", dataHienPlayer());
  h.StepSeconds(1, 0.02f);
  ReplayData::QuayVe();
  EXPECT_EQ(ReplayData::NodeDataPosition.Count(), 0) << "the record is unloaded";
  // The waiting count is read one step after QuayVe, so a cancel that takes effect with that step
  // is accepted too.
  h.Step(0.02f);
  EXPECT_EQ(ReplayData::SoDangCho(), 0);
  vc().SetEnabled(true);
  vc().StartRoutine(vc().delayGame("nhacnen0"));
  // One second had passed before QuayVe, so these six go well beyond the 5 s at which the spawn
  // was due. Had it survived, u1 would be on the stage by now.
  h.StepSeconds(6, 0.02f);
  EXPECT_EQ(vc().TeamXanh->FindChild("u1"), nullptr);
}

TEST_F(Playback, TheStartOfABattleCancelsWhatAReplayHadWaiting) {
  ASSERT_TRUE(ReplayData::LoadRecord(R"({"DataTrieuHoi":[)" + SpawnEntry("u1", 5) +
                                     R"(],"DataPosition":{"u1":[{"x":"1"}]}})"));
  ReplayData::StartReplay("", "", dataHienPlayer());
  // Without a spawn waiting at this point, the zero expected after the battle's start would prove
  // nothing.
  ASSERT_EQ(ReplayData::SoDangCho(), 1);
  // QuayVe is not called in this test, so the cancel has to come from the start of the battle
  // itself.
  vc().StartRoutine(vc().delayGame("nhacnen0"));
  h.Step(0.02f);
  EXPECT_EQ(ReplayData::SoDangCho(), 0);
  h.StepSeconds(6, 0.02f);
  EXPECT_EQ(vc().TeamXanh->FindChild("u1"), nullptr);
}

TEST_F(Playback, ASpawnListOf300EntriesIsPlayedToItsEnd) {
  std::string list;
  for (int i = 0; i < 300; ++i) {
    if (i) list += ',';
    // The number after "*" is the effect's battle time and cycles through 0, 1 and 2, so the list
    // is not in time order. Entry 299 is "Skill299*2", which makes it due after 2 s and puts it
    // within the 3 s played below.
    list += R"({"HieuUngSkill":"Skill)" + std::to_string(i) + "*" + std::to_string(i % 3) + "\"}";
  }
  ASSERT_TRUE(ReplayData::LoadRecord(R"({"DataTrieuHoi":[)" + list +
                                     R"(],"DataPosition":{"u1":[{"x":"1"}]}})"));
  std::vector<std::string> shown;
  ReplayData::hooks().InstantiateHieuUngSkill = [&](const std::string& s, const std::string& team) {
    // The entries name no team, yet the hook is given "TeamDo" for every one of them.
    EXPECT_EQ(team, "TeamDo");
    shown.push_back(s);
  };
  ReplayData::StartReplay("", "", dataHienPlayer());
  h.StepSeconds(3, 0.02f);
  ASSERT_EQ(shown.size(), 300u);
  EXPECT_EQ(shown.back(), "Skill299");
}

// ---- a recorded standard battle played back -------------------------------------

struct Fall {
  // Empty until a tower falls. The loops in RecordBattle and PlayBack end on it, so it must be set
  // to some text even if the tower's name can't be had.
  std::string tower;
  float time = -1;  // battle clock at the fall
};

// Battle clock and tower at the first tower fall on the stage of w.
void WatchTowers(BattleWorld& w, Fall& fall) {
  VienChinh& vc = *w.world->stage;
  for (auto* t : {vc.TruXanh.Get(), vc.TruDo.Get()}) {
    engine::Ref<SceneObject> ref(t);
    // This takes the place of the mode's own action, which is why PlayBack has to call Thang or
    // Thua itself. `fall` is captured by reference and must stay alive as long as a tower can
    // fall.
    t->GetComponent<TruVienChinh>()->actionwin = [&fall, ref] {
      // The first fall decides the battle; a later one must not overwrite its name and time.
      if (!fall.tower.empty()) return;
      fall.tower = ref ? ref->name() : "?";
      fall.time = ReplayData::time;
    };
  }
}

struct Recorded {
  std::string text;
  Fall fall;
  std::map<std::string, float> fills;  // survivors' HP fill
};

Recorded RecordBattle(unsigned seed) {
  BattleWorld w;
  StandardBattle battle(w.h, *w.world);
  battle.Open(seed);
  ReplayData::Record = true;
  // The record is emptied before Spawn, so that the spawn entries of this battle are in it.
  ReplayData::ResetReplayData();
  battle.Spawn(10);
  Recorded r;
  WatchTowers(w, r.fall);
  // The work is done in the condition: each turn advances the battle, until Step returns false or
  // a tower has fallen.
  while (battle.Step(180) && r.fall.tower.empty()) {
  }
  // The result must be in the record before its text is taken. When TruDo falls the result is
  // "Thang"; every other outcome, a battle without a fall included, gives "Thua".
  ReplayData::UpdateReplayData(nullptr, r.fall.tower == "TruDo" ? "Thang" : "Thua");
  r.text = ReplayData::RecordText();
  // Dividing by 1000 brings the HP to the scale of ImgHp->fillAmount, which PlayBack collects for
  // the comparison.
  for (const auto& [name, hp] : battle.Result().survivors) r.fills[name] = hp / 1000;
  return r;
}

struct Played {
  Fall fall;
  std::map<std::string, float> fills;
  std::map<std::string, std::vector<std::string>> order;  // respawned units by team, in order
  bool ended = false;               // DoneReplay ran
};

Played PlayBack(const std::string& text, int speed) {
  BattleWorld w;
  VienChinh& vc = *w.world->stage;
  vc.TruXanh->SetPosition({-12, 0, 0});
  vc.TruDo->SetPosition({12, 0, 0});
  EXPECT_TRUE(ReplayData::LoadRecord(text));
  Played p;
  WatchTowers(w, p.fall);
  ReplayData::StartReplay("", "", dataHienPlayer());
  const float dt = 1.0f / 90;
  std::vector<engine::Ref<SceneObject>> seen;
  // Called after each frame, it adds a unit the first time it is seen. Units are told apart by
  // object, not by child index, because an index can shift when another unit leaves. Children
  // without a ReplayDra are passed over.
  auto note = [&](SceneObject* root) {
    for (int i = 1; i < root->ChildCount(); ++i) {
      SceneObject* u = root->Child(i);
      bool known = false;
      for (const auto& s : seen) known = known || s.Get() == u;
      if (!known && u->GetComponent<ReplayDra>()) {
        seen.emplace_back(u);
        p.order[root->name()].push_back(u->name());
      }
    }
  };
  bool started = false;
  // The limit of 200 s ends a playback in which no tower falls. The fall's name then stays empty
  // and the comparison with the recorded one fails.
  for (double t = 0; t < 200; t += dt) {
    w.h.Step(dt);
    if (!started && ReplayData::time > 4.4f) {
      ReplayData::speedReplay = speed;  // the speed button, after the countdown
      started = true;
    }
    note(vc.TeamXanh.Get());
    note(vc.TeamDo.Get());
    if (!p.fall.tower.empty()) break;
  }
  // The drivers play out what is left of their entries.
  w.h.StepSeconds(1, dt);
  for (auto* root : {vc.TeamXanh.Get(), vc.TeamDo.Get()}) {
    for (int i = 1; i < root->ChildCount(); ++i) {
      SceneObject* u = root->Child(i);
      // A unit being destroyed can still be listed under its team, but it is no survivor and would
      // spoil the count in ExpectSameFills.
      if (u->isDestroying()) continue;
      if (const DragonPVEController* f = PVEManager::FighterOf(u); f && f->ImgHp)
        p.fills[u->name()] = f->ImgHp->fillAmount;
    }
  }
  // The stage reports the result of the fall, as the mode's tower action does.
  if (p.fall.tower == "TruDo") {
    vc.Thang();
  } else {
    vc.Thua("");
  }
  p.ended = !ReplayData::Replay;
  return p;
}

// The recorded spawns by team, in record order.
std::map<std::string, std::vector<std::string>> SpawnOrder(const std::string& text) {
  // The spawn list also holds icons and team-skill effects. These have no id and are left out, so
  // the result can be compared directly with Played::order.
  std::map<std::string, std::vector<std::string>> out;
  auto j = RequestJson::Parse(text);
  for (const RequestJson& e : (*j)["DataTrieuHoi"].Children())
    if (e.Has("id")) out[e["Team"].AsString()].push_back(e["id"].AsString());
  return out;
}

void ExpectSameFills(const std::map<std::string, float>& played,
                     const std::map<std::string, float>& recorded) {
  // With equal sizes, finding every recorded name among the played ones also rules out a survivor
  // that the record doesn't have.
  ASSERT_EQ(played.size(), recorded.size());
  for (const auto& [name, fill] : recorded) {
    auto it = played.find(name);
    ASSERT_NE(it, played.end()) << name << " is alive in the record";
    EXPECT_NEAR(it->second, fill, 1e-4) << name;
  }
}

TEST(ReplayOfABattle, RecordsTwiceAlikeAndPlaysBackTheSameFightAtEverySpeed) {
  const Recorded a = RecordBattle(7);
  // The same seed must give the same fight down to the last byte; a difference here means that
  // something outside the seed influences the battle or its record.
  const Recorded b = RecordBattle(7);
  // Two battles without a fall would have equal, empty tower names, and the comparisons below
  // would pass without showing anything.
  ASSERT_FALSE(a.fall.tower.empty()) << "the battle ended with a tower's fall";
  EXPECT_EQ(a.text, b.text) << "byte-identical";
  EXPECT_NE(a.text.find(R"("thangthua":")"), std::string::npos);

  const Played p1 = PlayBack(a.text, 1);
  EXPECT_EQ(p1.order, SpawnOrder(a.text));
  EXPECT_EQ(p1.fall.tower, a.fall.tower);
  EXPECT_NEAR(p1.fall.time, a.fall.time, 0.1);
  EXPECT_TRUE(p1.ended) << "through DoneReplay";
  ExpectSameFills(p1.fills, a.fills);
  // At the higher speeds the order of spawns and the time of the fall are not compared, just which
  // tower fell and what HP the survivors kept.
  for (int speed : {2, 3}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    const Played p = PlayBack(a.text, speed);
    EXPECT_EQ(p.fall.tower, a.fall.tower);
    ExpectSameFills(p.fills, a.fills);
  }
}

}  // namespace
}  // namespace game::battletest
