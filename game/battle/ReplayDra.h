#pragma once
// ReplayDra: the replay driver of a played-back unit. The unit's fighter
// stays switched off; once the spawn animation has ended the driver applies
// the fighter's recorded step entries (ReplayData::NodeDataPosition under
// the unit's name), one per physics step, up to speedReplay per step at
// higher speeds: position, animation state, HP fill, skill objects, text
// effects, slows, blows against the tower and the sheep spell. The last
// entry gives the victory pose and stops the driver.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace game {

class DragonPVEController;

class ReplayDra : public engine::Component {
 public:
  // SpawmComplete is not reflected: the unit's animation receiver forwards
  // the event, so that it arrives once.
  static void Reflect(engine::Reflector<ReplayDra>& r) {}

  // Entries are applied; set at the end of the spawn animation, cleared
  // after the last entry.
  bool replay = false;
  // The animation speed parameters follow speedReplay at each entry (off
  // while a recorded slow lasts).
  bool setFloatAnim = true;
  // The entry to apply in this physics step.
  int countMove = 0;
  engine::Ref<DragonPVEController> dragonPVEController;
  // Run at the start of every physics step, in the order added.
  std::vector<std::function<void()>> ActionUpdate;
  // The playback position: 0.2 per applied entry; starts at the battle
  // clock at set-up minus the recorded spawn time. The entry index is
  // counted in whole entries from the start value (sums of 0.2 drift).
  float FrameTrieuHoi = 0;

  void SpawmComplete() { replay = true; }
  // The fighter's last entry was applied (or the driver will apply none).
  bool Xong() const { return xong_; }
  // Applies entry i of the fighter's list (a missing key skips its step).
  void SetData(int i);
  // Waits time / speedReplay seconds, then lets the animation speeds follow
  // the replay speed again.
  engine::Routine IeSetFloatLamCham(float time);
  void done() {}
  void ParseData() {}

 protected:
  void FixedUpdate() override;

 private:
  // One step entry, read once from the record: which keys it has and their
  // values as the entry's texts read them (a text that is not a number reads 0).
  struct Buoc {
    enum : std::uint16_t {
      X = 1 << 0,
      Anim = 1 << 1,
      FillHp = 1 << 2,
      Skill = 1 << 3,
      Target = 1 << 4,
      HieuUngChu = 1 << 5,
      TimeLamCham = 1 << 6,
      HieuUngLamCham = 1 << 7,
      ChiaLamCham = 1 << 8,
      TangToc = 1 << 9,
      KillTru = 1 << 10,
      BienCuu = 1 << 11,
      DameKillTru = 1 << 12,
    };
    std::uint16_t co = 0;
    int skill = 0;
    float x = 0, fillhp = 0, timelamcham = 0, chialamcham = 0, biencuu = 0;
    float damekilltru = 0;  // the step's tower blows together
    // Texts, by position in ten_.
    std::uint32_t anim = 0, hieuungchu = 0, hieuunglamcham = 0, tangtoc = 0;
  };
  // The fighter's step list, read once from the loaded record.
  const std::vector<Buoc>& DuLieu();
  void Doc(const RequestJson& list);
  std::vector<Buoc> buoc_;
  std::vector<std::string> ten_;  // the entries' texts, each once
  bool coDuLieu_ = false;
  // Entries applied, and the entry the playback started at (taken from
  // FrameTrieuHoi at the first step).
  int daApDung_ = 0;
  int batDau_ = 0;
  bool coBatDau_ = false;
  bool xong_ = false;
  int BatDau();
};

}  // namespace game
