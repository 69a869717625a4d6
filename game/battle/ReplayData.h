#pragma once
// ReplayData: the battle recorder and the replay player, one for the whole
// process. While Record is on, the spawner, the fighters' recording step
// and the fighters' events write the record (BanGhiReplay); at the end of
// the fight UpdateReplayData stores the result and uploads the record's
// text. StartReplay plays a record: the one in memory, or one downloaded
// from the fight's host; each respawned unit gets a ReplayDra driver that
// applies its step entries, one per fixed step times speedReplay.
//
//   ReplayData::Record = true; ReplayData::ResetReplayData();   // a recorded fight
//   ReplayData::quayve = [] { ... };                             // the way back
//   ReplayData::StartReplay(id, host, dataHienPlayer(name1, ...));

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle/BanGhiReplay.h"
#include "game/battle/dataHienPlayer.h"
#include "game/net/RequestJson.h"

namespace game {

class ReplayDra;

// Steps of the stage's team skills that playback runs; an unset hook does
// nothing.
struct ReplayHooks {
  // The effect of a team skill of the red side (VienChinh.InstantiateHieuUngSkill).
  std::function<void(const std::string& skill, const std::string& team)> InstantiateHieuUngSkill;
};

class ReplayData {
 public:
  // The record being played back: the spawn list and the step lists by
  // fighter id. Empty when no record is loaded.
  static inline RequestJson NodeDataTrieuHoi;
  static inline RequestJson NodeDataPosition;
  // The record being written.
  static inline BanGhiReplay allDataReplaay;
  // The battle clock, seconds of battle time (the stage advances it).
  static inline float time = 0;
  static inline bool Record = false;
  static inline bool Replay = false;
  // Playback speed (1, 2 or 3); 1 outside replays.
  static inline int speedReplay = 1;
  // What leaving a replay runs; set by the screen that starts the replay.
  static inline std::function<void()> quayve;

  static ReplayHooks& hooks();

  // The speed factor of battle movement and waits: speedReplay, at least 1.
  static float HeSoTocDo() { return static_cast<float>(speedReplay < 1 ? 1 : speedReplay); }

  // ---- recording. Every writer but AddNewDragon does nothing while Record
  // is off; an event of a fighter without a step entry yet is dropped.
  static void AddNewDragon(const std::string& id, const std::string& team,
                           const std::string& nameobject, engine::Vec3 position,
                           const std::string& sao);
  static void AddPositionDragon(const std::string& name, float x, const std::string& anim,
                                const std::string& target);
  // The same for a writer that keeps its place in the record (one per fighter).
  static void AddPositionDragon(BanGhiReplay::Cho& cho, const std::string& name, float x,
                                const std::string& anim) {
    if (Record) allDataReplaay.ThemBuoc(cho, name, x, anim, {});
  }
  static void AddHieuUngChu(const std::string& name, const std::string& nameeff);
  static void addHp(const std::string& name, const std::string& fill);
  static void AddKillTru(const std::string& id);
  // A tower blow of `luong`: "killtru" and the amount ("damekilltru", the
  // sum of the step's blows so far), which playback takes (a record
  // without it plays 3000).
  static void AddKillTru(const std::string& id, float luong);
  // A slow (cong "0": "chialamcham" = chia) or a speed-up ("tangtoc" = cong).
  static void AddLamCham(const std::string& name, const std::string& time,
                         const std::string& effect, const std::string& chia,
                         const std::string& cong);
  static void AddBienCuu(const std::string& name, const std::string& time);
  // Unit name fired skill object skill ("0", "1", ...) at target
  // ("dungdau": the front unit, not written).
  static void AddAttackTarget(const std::string& name, const std::string& skill,
                              const std::string& target);
  // A team-skill icon: shown time, side, skill and hidden time joined by "*".
  static void AddIconSkill(const std::string& TimeHien_Team_NameIcon_TimeTat);
  // A team-skill effect; the battle clock is appended.
  static void AddHieuUngSkill(const std::string& nameskill_Time);
  // A new empty record; the loaded one and quayve are forgotten.
  static void ResetReplayData();
  // The same as ResetReplayData (older name).
  static void ResetRecord() { ResetReplayData(); }
  // The record's JSON text.
  static std::string RecordText() { return allDataReplaay.ToText(); }

  // Raw Deflate (fastest level) + Base64 of the UTF-8 text, and back; a
  // text that does not decode gives "".
  static std::string Compress(std::string_view text);
  static std::string Decompress(std::string_view base64);

  // ---- closing, loading and playing
  // The end of every fight (thangthua "Thang" or "Thua"): the stage leaves
  // the fight, the result action runs; a recorded fight is closed and, once
  // the server gives it an id, uploaded to the configured replay host.
  static void UpdateReplayData(const std::function<void()>& action, const std::string& thangthua);
  // Takes a record's text as the one to play; false (nothing loaded) when
  // it is not an object with "DataTrieuHoi" and "DataPosition".
  static bool LoadRecord(std::string_view text);
  // Plays fight idtrandau: at once when a record is loaded, else after the
  // download of "https://" + linkdata + "/DataReplay/" + id + ".txt".
  static void StartReplay(const std::string& idtrandau, const std::string& linkdata,
                          const dataHienPlayer& data);
  // The end of a played replay: asks whether to watch it again.
  static void DoneReplay();
  // Leaves a replay: quayve, the towers refilled, the name plates hidden,
  // the record unloaded; delayed spawns, icons and effects are cancelled.
  static void QuayVe();
  // Entry `count` of fighter id's step list in the loaded record has `data`.
  static bool CheckData(const std::string& id, const std::string& data, int count);

  // Cancels the delayed spawns, icons and effects still waiting (the start
  // of every battle does this).
  static void HuyCho();
  // Delayed spawns, icons and effects waiting now.
  static int SoDangCho() { return static_cast<int>(cho_.size()); }
  // Once a physics step of the stage, after the battle clock advanced:
  // the delayed spawns, icons and effects whose battle time the clock
  // reached, in the record's order. Whatever the frame rate, each lands in
  // the same step.
  static void BuocCho();
  // During playback, once a physics step: when no spawn is waiting, the
  // fighters respawned (at least one) have all played their last entry (or
  // are gone) and no tower
  // fell, the fight ended on the clock and the stage reports the record's
  // result ("thangthua"; a record without one counts as lost), which leads
  // to DoneReplay.
  static void KiemTraHetPhat();

  // The address of the record download; "" when host or id is not plain.
  static std::string LinkTai(std::string_view host, std::string_view idtrandau);
  // The address of the upload of record id to the configured replay host
  // (Config::replayHost; https, the configured scheme for a loopback host);
  // "" when the host is not plain or the id is empty.
  static std::string LinkTaiLen(std::string_view idtrandau);

 private:
  static void BatDauPhat(const std::string& idtrandau, const dataHienPlayer& data);
  static engine::Routine TaiVe(std::string idtrandau, std::string link, dataHienPlayer data);
  static void GhiSuKien(const std::string& id, BanGhiReplay::Khoa key, std::string_view value);

  // A delayed spawn, team-skill icon or team-skill effect of the record
  // being played, due at battle time `at`.
  struct Cho {
    enum class Loai { TrieuHoi, Icon, HieuUng } loai;
    float at;
    RequestJson entry;  // a spawn's entry
    float tat;          // an icon's hidden time
    std::string team;   // an icon's side
    std::string skill;  // an icon's or an effect's skill
  };
  static inline std::vector<Cho> cho_;  // in the record's order
  static inline unsigned theHe_ = 0;    // raised by HuyCho
  static inline int choTrieuHoi_ = 0;   // delayed spawns waiting
  // The drivers of the units respawned by this playback.
  static inline std::vector<engine::Ref<ReplayDra>> drivers_;
  // The loaded record's "thangthua".
  static inline std::string ketQuaPhat_;
};

}  // namespace game
