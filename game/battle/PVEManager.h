#pragma once
// PVEManager: static services of the battlefield. It spawns a unit from the
// server's battle dragon record (and a replayed unit from its recorded
// entry), knows where new units appear (VecHeight), installs each fighter's
// walk-or-attack step, builds the target lists the fighter kinds strike,
// finds the strongest enemy, shows the hit popups, decides knock-back
// chances and turns skill objects towards their target. It reads the
// stage's team roots, towers and front targets (VienChinh).
//
//   engine::SceneObject* unit = PVEManager::TrieuHoiDra(record, "TeamDo");
//   auto targets = PVEManager::GetDraDungTruoc(3, stage->TeamDo.Get(), {2, 1});
//
// Later libraries reach the battle through `hooks` (the online arena's
// registry and echo channel); unset hooks mean "no online arena".

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/battle/BattleTypes.h"
#include "game/island/DraInstantiate.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace game {

class DragonPVEController;

struct PVEHooks {
  // Enters fighter under id in the online arena's registry; false when the
  // id is taken already (the fighter is then not entered).
  std::function<bool(const std::string& id, DragonPVEController* fighter)> DangKyDicdra;
  // Hands an online echo to the arena (sent when this phone updates the
  // room or set is true).
  std::function<void(const EventJson& json, bool set)> AddUpdateData;
  // The online opponent's name (the side an echoed team skill aims at).
  std::function<std::string()> NameDoiThu;
};

class PVEManager : public engine::Component {
 public:
  using ViTri = std::function<engine::Vec3()>;
  // Side name -> stance -> height class -> a fresh spawn position per call.
  using BangViTri =
      std::map<std::string, std::map<std::string, std::map<DraHeight, ViTri>>, std::less<>>;

  static inline PVEHooks hooks;

  // The spawn positions, built at first use: x is the blue tower's + 2
  // ("TeamXanh") or the red tower's - 1.8 ("TeamDo"), z that tower's, y the
  // blue tower's plus a random offset of the stance and height class. A
  // walking stance has only DEFAULT. Each call reads the towers of the
  // current stage; without a stage or tower it gives the origin.
  static const BangViTri& VecHeight();

  // The turtle dragon's size rule: for kind "RongRua" with 30 stars or more,
  // children 0 and 1 of rong get local scale (1, 1, 1); otherwise nothing
  // changes. A null dragon or a missing child is skipped.
  static void SetScaleDragon(std::string_view nameobject, std::uint8_t saorong,
                             engine::SceneObject* rong);

  // Spawns the unit of a battle dragon record on side team ("TeamXanh" or
  // "TeamDo") at a VecHeight position.
  static engine::SceneObject* TrieuHoiDra(const EventJson& data, std::string_view team);
  // The same at randomvec, or at a VecHeight position when it is the zero
  // vector. A spawn that cannot complete (no battle template kind + "2", no
  // VecHeight entry, no skill template with a fighter, a record the stats
  // cannot be read from) is refused whole: the half-made unit is taken out
  // of the field and destroyed, nothing is counted, entered in the
  // statistics or recorded, one warning names the kind and the id; null.
  static engine::SceneObject* GTrieuHoiDra(const EventJson& data, std::string_view team,
                                           engine::Vec3 randomvec);
  // Spawns a recorded unit for playback ("x", "y", "time", "Team", "id",
  // "nameobject", "sao"); refused like GTrieuHoiDra.
  static engine::SceneObject* TrieuHoiDraReplay(const RequestJson& data);

  // A unit under "TeamXanh" is turned to face right (x scale negated).
  static void GetScale(engine::SceneObject* tf);
  // "GameData/SkillDra/skill" + namedra, else "GameData/SkillDra/skillRongMaTroi".
  static std::shared_ptr<engine::Template> GetSkillDra(std::string_view namedra);

  // Installs the walk step of fighter on side team in its actionUpdate (and,
  // for a red unit at the highest quality, the HUD counter step; while a
  // battle is recorded, the recording step).
  static void GetUpdateMove(DragonPVEController* fighter, const std::string& team);

  // The units of team (children from 1 on) within phamvi (|dx|, |dy|) of the
  // side's front unit, nearest first, at most sodra; the front unit alone
  // (possibly the tower) when none is in the box; empty without a front.
  static std::vector<engine::SceneObject*> GetDraDungTruoc(std::uint8_t sodra,
                                                           engine::SceneObject* team,
                                                           engine::Vec2 phamvi);
  // The front unit, then every unit in the box in child order.
  static std::vector<engine::SceneObject*> GetDraDungTruoc(engine::SceneObject* team,
                                                           engine::Vec2 phamvi);
  // A random one of the strongest units (hp / Maxhp * 50 + dame, at least
  // half their HP) of the side opposite teamMinh; else that root's child 1;
  // null when the root holds only its tower.
  static engine::SceneObject* GetRongManhNhat(Team teamMinh);

  // The popup nameeff over the fighter object tfins for destroy seconds
  // ("chimang" over a red unit becomes "chimangdich"); in the online arena
  // (unless setOnline) only its echo is sent; shown at the highest quality.
  static void InstantiateHieuUngChu(std::string nameeff, engine::SceneObject* tfins, float destroy,
                                    bool setOnline);

  // The pooled effect nameeff (an effect template), shown at position under
  // the stage's effect holder and given back after seconds; null when the
  // effect does not exist.
  static engine::SceneObject* HieuUngTam(const std::string& nameeff, engine::Vec3 position,
                                         float seconds);

  // Whether a blow of a fighter with sao stars knocks back (a draw 0..99).
  static bool GetTyLeDayLui(std::uint8_t sao);
  // The same decided on the draw r.
  static bool GetTyLeDayLui(std::uint8_t sao, int r);

  // The fighter of a unit (the component on its child "SkillDra"); null for
  // a tower, a null unit or one without a fighter.
  static DragonPVEController* FighterOf(const engine::SceneObject* unit);

  // Turns tf about z towards target.
  static void RotationSkill(engine::SceneObject* tf, const engine::SceneObject* target);

  // An action that, once the unit is at or left of the HUD's incoming-unit
  // strip + 0.5, counts one kind less on it; it does nothing after that.
  static std::function<void()> DemRongDen(engine::SceneObject* unit, std::string kind);
  // The same with the kind read at the moment of counting.
  static std::function<void()> DemRongDen(engine::SceneObject* unit, std::function<std::string()> kind);
};

}  // namespace game
