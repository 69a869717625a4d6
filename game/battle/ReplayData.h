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

  // Each keeps its entry while Record is on and ignores the call otherwise.
  static void AddNewDragon(const std::string& id, const std::string& team,
                           const std::string& nameobject, engine::Vec3 position,
                           const std::string& sao);
  static void AddPositionDragon(const std::string& name, float x, const std::string& anim,
                                const std::string& target);
  static void AddHieuUngChu(const std::string& name, const std::string& nameeff);
  // Forgets the entries of the last record.
  static void ResetRecord();

  // Plays the replay of battle idtrandau (downloaded from the host linkdata
  // when it is not loaded yet) with the name plates of data. Until the
  // battle engine can play records, it logs that and changes nothing.
  static void StartReplay(const std::string& idtrandau, const std::string& linkdata,
                          const dataHienPlayer& data);
};

}  // namespace game
