#pragma once
// Recording and playback of battles: the part the profile screen and the
// battlefield rely on. The record's file form, its upload and its playback
// come with the replay; until then the recorder keeps the entries it is
// given while a battle is recorded.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/dataHienPlayer.h"

namespace game {

class ReplayData {
 public:
  // What leaving a replay runs; set by the screen that starts the replay.
  static inline std::function<void()> quayve;
  // Playback speed (1, 2 or 3) and the battle clock of the record, seconds.
  static inline int speedReplay = 1;
  // The speed factor of battle movement and waits: speedReplay, at least 1.
  static float HeSoTocDo() { return static_cast<float>(speedReplay < 1 ? 1 : speedReplay); }
  static inline float time = 0;
  // A battle is being recorded; a replay is playing.
  static inline bool Record = false;
  static inline bool Replay = false;

  // The recorded spawn of a unit.
  struct NewDragon {
    std::string id, team, nameobject;
    engine::Vec3 position;
    std::string sao;
    float time = 0;
  };
  // One physics step of a unit.
  struct PositionDragon {
    std::string name;
    float x = 0;
    std::string anim, target;
  };
  // A popup shown over a unit.
  struct HieuUngChu {
    std::string name, nameeff;
  };
  static inline std::vector<NewDragon> newDragons;
  static inline std::vector<PositionDragon> positions;
  static inline std::vector<HieuUngChu> hieuUngChu;
  // A unit's HP-bar fill after a hit, as text.
  struct HpDragon {
    std::string name, fill;
  };
  // A slow or speed change of a unit (numbers as text).
  struct LamCham {
    std::string name, time, effect, chia, cong;
  };
  // A sheep spell on a unit.
  struct BienCuu {
    std::string name, time;
  };
  // A skill object a unit fired (skill index and kind as text).
  struct AttackTarget {
    std::string name, skill, kieu;
  };
  static inline std::vector<AttackTarget> attackTargets;
  static inline std::vector<HpDragon> hps;
  static inline std::vector<std::string> killTru;  // fighter ids that struck a tower
  static inline std::vector<LamCham> lamCham;
  static inline std::vector<BienCuu> bienCuu;
  // Team-skill effects shown (template names) and skill icons hidden
  // ("shown at*column*icon*hidden at").
  static inline std::vector<std::string> hieuUngSkill;
  static inline std::vector<std::string> iconSkill;

  // Each keeps its entry while Record is on and ignores the call otherwise.
  static void AddNewDragon(const std::string& id, const std::string& team,
                           const std::string& nameobject, engine::Vec3 position,
                           const std::string& sao);
  static void AddPositionDragon(const std::string& name, float x, const std::string& anim,
                                const std::string& target);
  static void AddHieuUngChu(const std::string& name, const std::string& nameeff);
  static void addHp(const std::string& name, const std::string& fill);
  static void AddKillTru(const std::string& id);
  static void AddLamCham(const std::string& name, const std::string& time,
                         const std::string& effect, const std::string& chia,
                         const std::string& cong);
  static void AddBienCuu(const std::string& name, const std::string& time);
  static void AddHieuUngSkill(const std::string& nameSkill);
  static void AddIconSkill(const std::string& entry);
  // Unit name fired skill object skill ("0", "1", ...) of kind kieu
  // ("dungdau": a fighter's own attack).
  static void AddAttackTarget(const std::string& name, const std::string& skill,
                              const std::string& kieu);
  // Forgets the entries of the last record.
  static void ResetRecord();

  // Plays the replay of battle idtrandau (downloaded from the host linkdata
  // when it is not loaded yet) with the name plates of data. Until the
  // battle engine can play records, it logs that and changes nothing.
  static void StartReplay(const std::string& idtrandau, const std::string& linkdata,
                          const dataHienPlayer& data);

  // Ends the fight for the recorder (ketqua "Thang" or "Thua"): the stage
  // leaves the fight and the result action runs. Records are not closed or
  // uploaded yet.
  static void UpdateReplayData(const std::function<void()>& action, const std::string& ketqua);
  // The end of a played replay; nothing to do until playback exists.
  static void DoneReplay();
  // Leaves a replay: runs quayve when set.
  static void QuayVe();
};

}  // namespace game
