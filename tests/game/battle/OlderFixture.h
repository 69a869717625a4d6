#pragma once
// The older battle units on the battle test stage: units of the fixture
// template fixtures/GameData/Older/DonVi (a ChiSo with its bar "ThanhMau"
// (HP fill "Mau", armour fill "Giap"), the visuals "Bang" and
// "caylamcham", a shadow "bongrong", an impact "Nokhicham", one hidden copy
// of every older skill object (the gold-silver slash as "ChemVangBac", the
// phoenix's flame as "AllSkill/SkillRongPhuongHoang"), and hidden contact
// triggers "quaichem", "daylui", "VangBacChem", "chammatmau",
// "SKillRongBang" and "AllSkill/Lua/Roi/skillRongPhuongHoangdown"), made
// under a team root with an attacker added before their first activation.
// The towers stand at x -12 (blue) and 12 (red); the battle screen is open.

#include <string>
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/older/BossH.h"
#include "game/battle/older/ChiSo.h"
#include "game/battle/older/OlderAttackers.h"
#include "game/battle/older/OlderSkills.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::battletest {

class OlderTest : public BattleTest {
 protected:
  static constexpr float kDt = 0.02f;

  OlderTest() {
    hud();
    vc().TruXanh->SetPosition({-12, 0, 0});
    vc().TruDo->SetPosition({12, 0, 0});
  }

  engine::SceneObject* Xanh() { return vc().TeamXanh.Get(); }
  engine::SceneObject* Do() { return vc().TeamDo.Get(); }

  // A unit named `name` at `at` under `team`, with attacker A (void: none)
  // added while it is still hidden; its ChiSo.
  // `before` gets the attacker first, as its template would set it.
  template <class A = void>
  ChiSo* DonVi(engine::SceneObject* team, const std::string& name, engine::Vec3 at = {},
               void (*before)(engine::SceneObject* unit, A* attacker) = nullptr) {
    auto t = engine::Resources::Load<engine::Template>("GameData/Older/DonVi");
    EXPECT_TRUE(t);
    engine::SceneObject* holder = engine::SceneObject::Create("holder");
    holder->SetActive(false);
    engine::SceneObject* unit = engine::Instantiate(*t, holder);
    unit->SetName(name);
    unit->SetPosition(at);
    if constexpr (!std::is_void_v<A>) {
      A* a = unit->AddComponent<A>();
      if (before) before(unit, a);
    }
    unit->SetParent(team, true);
    engine::Destroy(holder);
    return unit->GetComponent<ChiSo>();
  }
  static engine::SceneObject* Of(ChiSo* cs) { return cs->sceneObject(); }
  static engine::SceneObject* Child(ChiSo* cs, const std::string& path) {
    return cs->sceneObject()->Find(path);
  }
  static bool BarShown(ChiSo* cs) { return cs->ThanhMau && cs->ThanhMau->activeSelf(); }
  static int Param(ChiSo* cs, const char* name) {
    return cs->GetComponent<engine::Animator>()->GetInteger(name);
  }
  // The owner attacks `target` (a unit or a tower object) from where it stands.
  static void Nham(ChiSo* owner, engine::SceneObject* target) {
    owner->Muctieu = target;
    owner->Target = target->position();
    owner->danh = true;
  }
  TruVienChinh& Tru(engine::SceneObject* tower) { return *tower->GetComponent<TruVienChinh>(); }
  float TruHp(engine::SceneObject* tower) { return Tru(tower).Hp[2]; }
  // Shows the skill object at `path` of the owner and steps until it hides
  // (at most `limit` frames); the frames taken.
  int Ban(ChiSo* owner, const std::string& path, int limit = 200) {
    engine::SceneObject* s = Child(owner, path);
    s->SetActive(true);
    int n = 0;
    while (s->activeSelf() && n < limit) {
      h.Step(kDt);
      ++n;
    }
    return n;
  }
};

}  // namespace game::battletest
