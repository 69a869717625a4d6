#pragma once
// The game's own battle templates (assets/GameData/...) on the battle test
// stage: the stage and the fixture battle screen are made first, then the
// resources turn to the game's assets, so spawned units come from the real
// battle templates, skill templates and animators.
//
//   FighterOf(Spawn(BanGhiRong({.id = "x1", .kind = "RongBang"}), "TeamXanh"))

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "game/battle/PVEManager.h"
#include "game/net/EventJson.h"
#include "tests/game/battle/AttackerFixture.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::battletest {

// A battle dragon record.
struct Rec {
  std::string id = "x1";
  std::string kind;
  int sao = 3;
  float hp = 1000;
  float dame = 100;
  float giapphantram = 0;
  float tocchay = 0;     // standing still unless asked
  std::string namerong;  // the statistics' display name; none when empty
};

inline EventJson BanGhiRong(const Rec& r) {
  EventJson chiso;
  chiso["hp"] = r.hp;
  chiso["sucdanh"] = r.dame;
  chiso["hutmau"] = 0;
  chiso["netranh"] = 0;
  chiso["tilechimang"] = 0;
  chiso["giapso"] = 0;
  chiso["giapphantram"] = r.giapphantram;
  chiso["xuyengiap"] = 0;
  EventJson chisoget;
  chisoget["tocchay"] = r.tocchay;
  chisoget["tamdanhxa"] = 1;
  EventJson rec;
  rec["id"] = r.id;
  rec["nameobject"] = r.kind;
  rec["sao"] = r.sao;
  rec["chiso"] = chiso;
  rec["chisoget"] = chisoget;
  if (!r.namerong.empty()) rec["namerong"] = r.namerong;
  return rec;
}

class AssetBattle : public AttackerTest {
 protected:
  AssetBattle() {
    hud();  // the fixture's battle screen, before the game's templates take over
    engine::Resources::SetRoot(shelltest::AssetsRoot());
  }
  // The fighter of a unit spawned from record r on side team; null when the
  // spawn was refused.
  template <class K>
  K* Spawn(const Rec& r, const char* team = "TeamXanh") {
    engine::SceneObject* unit = PVEManager::TrieuHoiDra(BanGhiRong(r), team);
    EXPECT_NE(unit, nullptr) << r.kind;
    auto* f = dynamic_cast<K*>(PVEManager::FighterOf(unit));
    EXPECT_NE(f, nullptr) << r.kind;
    return f;
  }
  // Frames of one physics step each until pred holds or limit seconds
  // passed; the seconds stepped.
  template <class P>
  double StepUntil(P pred, double limit) {
    double t = 0;
    while (!pred() && t < limit) {
      h.Step(engine::Time::fixedDeltaTime());
      t += engine::Time::fixedDeltaTime();
    }
    return t;
  }
  void StepFor(double seconds) {
    StepUntil([] { return false; }, seconds);
  }
};

}  // namespace game::battletest
