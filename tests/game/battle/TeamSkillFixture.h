#pragma once
// The battle test stage with the battle screen open, for the team skills:
// units of the fixture kind on either side, an empty unit (no fighter),
// and the look-ups the team-skill tests share.

#include <string>

#include "engine/core/SceneObject.h"
#include "game/battle/PVEManager.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {

class TeamSkillTest : public BattleTest {
 protected:
  TeamSkillTest() { hud(); }  // the battle screen is open during a fight

  // A unit of the fixture kind on side xanh (blue) or red at x, y with
  // attack 500, hp 2000, no dodge and no armour.
  FighterTest* Unit(bool xanh, const std::string& id, float x = 0, float y = 0) {
    FighterTest* f = SpawnUnit(xanh ? vc().TeamXanh.Get() : vc().TeamDo.Get(), id);
    MoBuoc(id);
    f->team = xanh ? Team::TeamXanh : Team::TeamDo;
    f->nameobj = xanh ? "RongXanh" : "RongDo";
    f->idrong = id;
    f->dame = 500;
    f->hp = f->Maxhp = 2000;
    f->netranh = 0;
    f->speed = f->maxspeed = 2;
    UnitOf(f)->SetPosition({x, y, 0});
    return f;
  }
  // A unit without a fighter under the team root.
  engine::SceneObject* EmptyUnit(bool xanh, const std::string& id) {
    return engine::SceneObject::Create(id, xanh ? vc().TeamXanh.Get() : vc().TeamDo.Get());
  }
  static engine::SceneObject* UnitOf(DragonPVEController* f) { return f->sceneObject()->parent(); }
  // The icon column "Xanh" (blue) or "Do" of the battle screen.
  engine::SceneObject* Column(bool xanh) { return hud().sceneObject()->Child(xanh ? 1 : 2); }
  // Children of o named name.
  static int Named(const engine::SceneObject* o, const std::string& name) {
    int n = 0;
    for (int i = 0; o && i < o->ChildCount(); ++i) n += o->Child(i)->name() == name ? 1 : 0;
    return n;
  }
};

}  // namespace game::battletest
