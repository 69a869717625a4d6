#pragma once
// Attackers on the battle test stage without templates: units made in code
// under a team root (a "SkillDra" child with the fighter and its hidden
// skill objects), towers at x -10 and 10, the battle recorded so that
// popups and fired skills can be read back.
//
//   auto* a = Blue<FighterDiChuan>(2);        // blue unit "x1" at x 0, two projectiles
//   FighterDiChuan* d = Red("d1", 3);          // red unit "d1" at x 3
//   a->Target = d->sceneObject()->parent();
//   AttackEvent(a);

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/ReplayData.h"
#include "game/battle/SkillEffect.h"
#include "game/battle/TruVienChinh.h"
#include "tests/SeedWhere.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {

class AttackerTest : public BattleTest {
 protected:
  AttackerTest() {
    vc().TruXanh->SetPosition({-10, 0, 0});
    vc().TruDo->SetPosition({10, 0, 0});
    ReplayData::Record = true;
  }
  // A unit of kind K named name at x under root (dame 100, 1000 HP) with
  // `skills` hidden skill objects: SkillEffect projectiles, or bare objects
  // (which stay as the fighter leaves them) when `bare`.
  template <class K>
  K* Unit(engine::SceneObject* root, const std::string& name, float x, int skills = 0,
          bool bare = false) {
    engine::SceneObject* unit = engine::SceneObject::Create(name, root);
    unit->SetPosition({x, 0, 0});
    engine::SceneObject* dra = engine::SceneObject::Create("SkillDra", unit);
    for (int i = 0; i < skills; ++i) {
      engine::SceneObject* s = engine::SceneObject::Create("Skill" + std::to_string(i), dra);
      s->SetActive(false);
      if (!bare) s->AddComponent<SkillEffect>();
    }
    K* f = dra->AddComponent<K>();
    MoBuoc(name);
    for (int i = 0; i < skills; ++i) f->skillObj.emplace_back(dra->Child(i));
    f->team = root == vc().TeamXanh.Get() ? Team::TeamXanh : Team::TeamDo;
    f->dame = 100;
    f->hp = f->Maxhp = 1000;
    return f;
  }
  template <class K>
  K* Blue(int skills = 0, bool bare = false) {
    return Unit<K>(vc().TeamXanh.Get(), "x1", 0, skills, bare);
  }
  FighterDiChuan* Red(const std::string& name, float x) {
    return Unit<FighterDiChuan>(vc().TeamDo.Get(), name, x);
  }
  // Red units of 100000 HP at the given x, in child order ("d0", "d1", ...).
  std::vector<FighterDiChuan*> Reds(const std::vector<float>& xs) {
    std::vector<FighterDiChuan*> reds;
    for (float x : xs) {
      FighterDiChuan* d = Red("d" + std::to_string(reds.size()), x);
      d->hp = d->Maxhp = 100000;
      reds.push_back(d);
    }
    return reds;
  }
  // a aims at the red front (the stage's blue target).
  void AimAtFront(DragonPVEController* a) {
    vc().SetMucTieuTeamXanh();
    a->Target = vc().muctieuxanh;
  }
  // What a unit of Reds lost.
  static float Lost(const DragonPVEController* f) { return 100000 - f->hp; }
  TruVienChinh& RedTower() { return *vc().TruDo->GetComponent<TruVienChinh>(); }
  static int Popups(const std::string& name) {
    int n = 0;
    for (const auto& [id, e] : SuKien("hieuungchu")) n += e == name;
    return n;
  }
  // The first seed that gives `draws` (tests/SeedWhere.h).
  static std::uint32_t SeedWhere(const std::function<bool(engine::RandomGenerator&)>& draws) {
    return ::testsupport::SeedWhere(draws);
  }
  // Fires the next attack event, as the animator would.
  static void AttackEvent(DragonPVEController* f) { f->UpdateAnimAttack(); }
};

}  // namespace game::battletest
