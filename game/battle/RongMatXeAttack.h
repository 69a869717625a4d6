#pragma once
// RongMatXeAttack: the bone-runner. A melee walker that runs ("Run") at its
// spawn speed until its first attack and walks ("Walking") at 2.5 after
// it; its hit is doubled on bone and will-o'-wisp dragons, and it is immune
// to knock-back. At creation it throws its bone across the field: the bone
// rises by up to 3 units and flies in 3 s to just past the enemy tower,
// where it is destroyed (it deals no damage).

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle/DraChuan.h"

namespace game {

class RongMatXeAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<RongMatXeAttack>& r) {
    ReflectBase(r);
    r.Field("xuongMatXe", &RongMatXeAttack::xuongMatXe);
  }
  RongMatXeAttack() : DraChuan(Dang::Di, CachBan::CanChien) {}

  // The bone's flight and how far past the enemy tower it ends.
  static constexpr float kGiayBay = 3;
  static constexpr float kQuaTru = 25;
  // The speed after the first attack.
  static constexpr float kTocDoSau = 2.5f;

  std::string animplayrun = "Run";
  std::string animplayIdle = "Idlle";
  engine::Ref<engine::SceneObject> xuongMatXe;
  bool setSpeedDefault = false;

  // The idle animation an idle cycle restart picks on the draw r (0..99).
  static const char* AnimIdle(int r) { return r >= 50 ? "Idlle" : "Idlle2"; }
  // Whether a unit of kind nameobj takes the double hit.
  static bool LaXuongHoacMaTroi(const std::string& nameobj);

  // The throw of the bone at creation: raised by a draw in [0, 3], then
  // flown to the enemy tower's x + 25 (blue) or - 25 (red) and destroyed.
  void NemXuong();

  void ABSAwake() override { NemXuong(); }
  void ABSAnimatorRun() override { animplay = animplayrun; }
  void ABSAnimatorAttack() override;
  void AbsUpdateAnimIdle() override;
  void ABSAnimWin() override { animplay = "Win"; }
  void SkillMoveOk() override;
  void DayLuiABS() override {}

 private:
  engine::Routine BayXuong(engine::Ref<engine::SceneObject> xuong, float x);
};

}  // namespace game
