// Recorded fights played back: a late respawn, a revive, a tower blow of
// its own amount, a team-skill icon at speed 2 and a fight ending on the
// clock each play back with the fight's HP timeline, deaths, towers and
// end; a record written before the blow amount was kept still plays.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/text/Number.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ReplayDra.h"
#include "tests/CaseName.h"
#include "tests/game/battle/BattleStage.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// A walker that comes back once with full HP (the revive of the phoenix,
// the black dragon and the two-headed dragon).
class FighterHoiSinh : public FighterDiChuan {
 public:
  static void Reflect(engine::Reflector<FighterHoiSinh>& r) { ReflectBase(r); }
  bool hoisinh = true;
  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override {
    MatMauHoiSinh(maumat, cs, setonline, hoisinh);
  }
};

// A walker whose blow on a tower takes 10000 (the summoner's mushroom).
class FighterNam : public FighterDiChuan {
 public:
  static void Reflect(engine::Reflector<FighterNam>& r) { ReflectBase(r); }
  void SkillMoveOk() override { DanhDon(ThuTuChiMang::SauTru, 10000); }
};

void RegisterKinds(engine::Registry& r) {
  r.Add<FighterHoiSinh>("FighterHoiSinh");
  r.Add<FighterNam>("FighterNam");
}

constexpr float kDt = 0.02f;  // one physics step a frame

// What a fight showed, frame by frame.
struct Seen {
  std::map<std::string, std::vector<float>> fills;  // each unit's HP fill, on every change
  std::set<std::string> units, dead;                 // every unit seen; those gone since
  std::map<std::string, std::vector<float>> towers;  // each tower's HP left, on every change
  std::string end;                                   // "Thang", "Thua" or "" (no end)
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "end " << s.end << ", " << s.units.size() << " units, " << s.dead.size() << " dead";
  for (const auto& [t, hp] : s.towers) *os << ", " << t << " " << hp.size() << " changes";
}

class Watcher {
 public:
  explicit Watcher(VienChinh& vc) : vc_(vc) {
    VienChinh::hooks.KetQua = [this](KetQuaTranDau k, const std::string&) {
      if (seen.end.empty()) seen.end = k == KetQuaTranDau::Thang ? "Thang" : "Thua";
    };
  }
  void Look() {
    std::set<std::string> alive;
    for (SceneObject* root : {vc_.TeamXanh.Get(), vc_.TeamDo.Get()}) {
      for (int i = 1; i < root->ChildCount(); ++i) {
        SceneObject* u = root->Child(i);
        const DragonPVEController* f = PVEManager::FighterOf(u);
        if (!f || !f->ImgHp || u->isDestroying()) continue;
        alive.insert(u->name());
        seen.units.insert(u->name());
        Note(seen.fills[u->name()], std::round(f->ImgHp->fillAmount * 1e4f) / 1e4f);
      }
    }
    for (const std::string& u : seen.units)
      if (!alive.count(u)) seen.dead.insert(u);
    for (SceneObject* t : {vc_.TruXanh.Get(), vc_.TruDo.Get()}) {
      const auto* tru = t->GetComponent<TruVienChinh>();
      float left = 0;
      for (int b = 0; b <= tru->allmau && b < static_cast<int>(tru->Hp.size()); ++b)
        left += std::max(0.0f, tru->Hp[static_cast<std::size_t>(b)]);
      Note(seen.towers[t->name()], left);
    }
  }
  Seen seen;

 private:
  static void Note(std::vector<float>& v, float x) {
    if (v.empty() || v.back() != x) v.push_back(x);
  }
  VienChinh& vc_;
};

// One fight: who is spawned when, what else happens at a battle time.
struct FightCase {
  const char* name;
  float minutes;  // the battle clock's length
  struct Spawn {
    float at;  // seconds after the countdown
    const char* id;
    const char* kind;
    bool xanh;
    float dame, hp, reach;
  };
  std::vector<Spawn> spawns;
  float rageAt = -1;  // a rage of the blue side, seconds after the countdown
  int speed = 1;      // the playback speed
  const char* end;    // the fight's result
  bool revive = false, blow10000 = false;  // what the fight must have shown
};

struct Fought {
  Seen seen;
  std::string record;
};

void Countdown(BattleWorld& w, float minutes) {
  VienChinh& vc = *w.world->stage;
  vc.TruXanh->SetPosition({-12, 0, 0});
  vc.TruDo->SetPosition({12, 0, 0});
  vc.GetDoiHinh("Map1", CheDoDau::VienChinh);
  w.world->net.socket().Push("VienChinh", R"({"doihinh":[],"skill":[],"time":)" +
                                              engine::text::ToString(minutes) + "}");
  w.h.Step(kDt);
  w.h.StepSeconds(4.5, kDt);  // the countdown ends at 4.4 s
}

Fought Fight(const FightCase& c) {
  BattleWorld w;
  w.h.Register(RegisterKinds);
  engine::Random::InitState(11);
  Countdown(w, c.minutes);
  ReplayData::Record = true;
  ReplayData::ResetReplayData();
  VienChinh& vc = *w.world->stage;
  Watcher watch(vc);
  std::vector<bool> spawned(c.spawns.size());
  bool raged = false;
  for (double t = 0; t < 240 && watch.seen.end.empty(); t += kDt) {
    for (std::size_t i = 0; i < c.spawns.size(); ++i) {
      const FightCase::Spawn& s = c.spawns[i];
      if (spawned[i] || t < s.at) continue;
      spawned[i] = true;
      const auto rec = EventJson::Parse(BanGhiChuan(s.id, s.kind, s.dame, 0, s.reach, s.hp));
      PVEManager::TrieuHoiDra(*rec, s.xanh ? "TeamXanh" : "TeamDo");
    }
    if (c.rageAt >= 0 && !raged && t >= c.rageAt) {
      raged = true;
      vc.HieuUngSkill("SkillCuongLoan", 0, 0, false, "TeamDo");
    }
    w.h.Step(kDt);
    watch.Look();
  }
  return {watch.seen, ReplayData::RecordText()};
}

struct Played {
  Seen seen;
  bool done = false;      // DoneReplay ran
  float iconSeconds = 0;  // game seconds the rage icon was shown
  // At the end of each frame, by the physics steps run so far: the entry
  // each respawned unit plays.
  std::map<long long, std::map<std::string, int>> entries;
};

Played Play(const std::string& record, int speed, float frame = kDt) {
  BattleWorld w;
  w.h.Register(RegisterKinds);
  VienChinh& vc = *w.world->stage;
  vc.TruXanh->SetPosition({-12, 0, 0});
  vc.TruDo->SetPosition({12, 0, 0});
  EXPECT_TRUE(ReplayData::LoadRecord(record));
  Watcher watch(vc);
  ReplayData::StartReplay("", "", dataHienPlayer());
  Played p;
  for (double t = 0; t < 240 && watch.seen.end.empty(); t += frame) {
    if (ReplayData::time > 4.4f) ReplayData::speedReplay = speed;  // after the countdown
    w.h.Step(frame);
    watch.Look();
    GiaoDienPVPBase* hud = vc.GiaoDienDangMo();
    SceneObject* icon = hud ? hud->sceneObject()->Child(1)->FindChild("iconCuongLoanXanh") : nullptr;
    if (icon && icon->activeInHierarchy()) p.iconSeconds += frame;
    auto& now = p.entries[std::llround(engine::Time::fixedTime() / engine::Time::fixedDeltaTime())];
    for (SceneObject* root : {vc.TeamXanh.Get(), vc.TeamDo.Get()}) {
      for (int i = 1; i < root->ChildCount(); ++i) {
        if (const auto* d = root->Child(i)->GetComponent<ReplayDra>()) now[d->sceneObject()->name()] = d->countMove;
      }
    }
  }
  p.seen = watch.seen;
  p.done = !ReplayData::Replay;
  return p;
}

class Fidelity : public ::testing::TestWithParam<FightCase> {};

TEST_P(Fidelity, PlaysBackTheHpTimelineDeathsTowersAndEndOfTheFight) {
  const FightCase& c = GetParam();
  const Fought f = Fight(c);
  ASSERT_EQ(f.seen.end, c.end) << "the fight as recorded";
  if (c.revive) {
    EXPECT_NE(f.record.find(R"("hieuungchu":"hoisinh")"), std::string::npos) << "a revive";
  }
  if (c.blow10000) {
    EXPECT_NE(f.record.find(R"("damekilltru":"10000")"), std::string::npos) << "its amount";
  }
  const Played p = Play(f.record, c.speed);
  EXPECT_TRUE(p.done) << "the replay reached its end";
  if (c.speed == 1) {
    EXPECT_EQ(p.seen, f.seen);
  } else {
    // Faster playback skips frames: the towers, deaths, end and last fills agree.
    EXPECT_EQ(p.seen.towers, f.seen.towers);
    EXPECT_EQ(p.seen.dead, f.seen.dead);
    EXPECT_EQ(p.seen.end, f.seen.end);
    for (const auto& [u, fills] : f.seen.fills) {
      ASSERT_TRUE(p.seen.fills.count(u)) << u;
      EXPECT_EQ(p.seen.fills.at(u).back(), fills.back()) << u;
    }
  }
  if (c.rageAt >= 0) {
    EXPECT_NEAR(p.iconSeconds, 3.0f / static_cast<float>(c.speed), 0.05f)
        << "the icon's 3 s of battle time at the replay's speed";
  }
}

using S = FightCase::Spawn;
INSTANTIATE_TEST_SUITE_P(
    Table, Fidelity,
    ::testing::Values(
        // Two slow fighters meet long after a late respawn and fight it out.
        FightCase{"ALateRespawn",
                  1,
                  {{0, "x0", "RongDiChuan", true, 40, 4000, 1},
                   {11.1f, "d0", "RongDiChuan", false, 30, 4000, 1}},
                  -1,
                  1,
                  "Thua"},
        FightCase{"ARevive",
                  1,
                  {{0, "x0", "RongHoiSinh", true, 50, 600, 1},
                   {0, "d0", "RongDiChuan", false, 120, 3000, 1}},
                  -1,
                  1,
                  "Thua",
                  true},
        FightCase{"AMushroomBlowOnATower",
                  1,
                  {{0, "x0", "RongNam", true, 50, 1000, 1}},
                  -1,
                  1,
                  "Thang",
                  false,
                  true},
        FightCase{"ATeamSkillIconAtSpeed2",
                  0.5f,
                  {{0, "x0", "RongDiChuan", true, 40, 3000, 1},
                   {0, "d0", "RongDiChuan", false, 40, 3000, 1}},
                  10,
                  2,
                  "Thua"},
        FightCase{"AFightEndingOnTheClock",
                  0.25f,
                  {{0, "x0", "RongDiChuan", true, 20, 5000, 1},
                   {0, "d0", "RongDiChuan", false, 20, 5000, 1}},
                  -1,
                  1,
                  "Thua"}),
    ::testsupport::CaseName{});

// A record written before the blow amount was kept: "killtru" alone
// takes 3000, as such records always played.
TEST(FidelityOldRecord, ABlowWithoutItsAmountTakes3000) {
  FightCase c{"", 1, {{0, "x0", "RongNam", true, 50, 1000, 1}}, -1, 1, "Thang"};
  const Fought f = Fight(c);
  // Every amount cut out of the record.
  const std::string amount = R"(,"damekilltru":"10000")";
  std::string old = f.record;
  for (std::size_t at; (at = old.find(amount)) != std::string::npos;) old.erase(at, amount.size());
  ASSERT_EQ(old.find("damekilltru"), std::string::npos);
  const Played p = Play(old, 1);
  const std::vector<float>& red = p.seen.towers.at("trudo");
  ASSERT_GE(red.size(), 2u);
  EXPECT_EQ(red[0] - red[1], 3000) << "the first blow";
  EXPECT_EQ(p.seen.dead, f.seen.dead);
}

// Respawns in consecutive physics steps, one of them the first step of a
// frame at 25 frames a second: played back at 25 and at 144 frames a
// second, every unit comes in the same step and plays the same entry in
// every step, with the same HP timeline, deaths, towers and end (those of
// the fight itself).
TEST(FidelityFrameRate, RespawnsLandInTheSameStepAt25And144FramesASecond) {
  FightCase c{"",
              1,
              {{0, "x0", "RongDiChuan", true, 40, 4000, 1},
               {11.1f, "d0", "RongDiChuan", false, 30, 4000, 1},
               {11.12f, "d1", "RongDiChuan", false, 30, 4000, 1},
               {11.14f, "d2", "RongDiChuan", false, 30, 4000, 1}},
              -1,
              1,
              ""};
  const Fought f = Fight(c);
  ASSERT_FALSE(f.seen.end.empty()) << "the fight as recorded ends";
  const Played at25 = Play(f.record, 1, 1 / 25.0f);
  const Played at144 = Play(f.record, 1, 1 / 144.0f);
  EXPECT_EQ(at144.seen, at25.seen);
  // Two blows a step apart can share a record entry (a hit landing after
  // the unit's step entry), so the fills are compared between the rates;
  // the fight's deaths, towers and end hold against the live one.
  EXPECT_EQ(at25.seen.dead, f.seen.dead);
  EXPECT_EQ(at25.seen.towers, f.seen.towers);
  EXPECT_EQ(at25.seen.end, f.seen.end);
  int compared = 0;
  for (const auto& [step, units] : at25.entries) {
    if (units.empty()) continue;
    SCOPED_TRACE(step);
    ASSERT_TRUE(at144.entries.count(step));
    EXPECT_EQ(at144.entries.at(step), units);
    ++compared;
  }
  EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace game::battletest
