#pragma once
// BossHnew: the boss of the Halloween boss stages (mode Halloween), also
// fought as a world boss (mode BossTG). It walks in from its wake like the
// other red bosses (QuaiDo) and fires skill object 0 on the first attack
// event of each attack; any of its skill objects landing strikes up to
// three blue units within (3, 2) of the blue front with one critical roll
// for all, or costs the blue tower a whole bar (10000).
//
// The first blow that leaves its hp at Maxhp / 1.3 or less darkens the
// screen (the battle screen's dark overlay) and sets the animator's
// "tancong" to 2; from then on it repeats a cycle in plain seconds (the
// replay speed does not shorten them): 1.5 s dark, 10 s of its final move
// ("Attack2": every attack event costs every blue unit damechieucuoi),
// 25 s of ordinary attacks. The final move's damage comes from the event
// stage chosen on the Halloween screen (read through `hooks`, which the
// event library fills), 1000 with the event's weakening, and 2000 outside
// mode Halloween.
//
// In mode BossTG its hit points live on the server: every blow that
// reaches it is reported with "DanhBossTG" and its bar does not move.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/battle/QuaiDo.h"

namespace game {

// What the boss reads of the Halloween event screen; unset (or without a
// screen) the boss keeps its defaults.
struct BossHnewHooks {
  // The chosen boss stage (MenuEventHalloween2024.AiDangChon); nullopt
  // without a screen.
  std::function<std::optional<std::uint8_t>()> AiDangChon;
  // The event's boss weakening is active.
  std::function<bool()> isKichHoatGiamSucManh;
};

class BossHnew : public QuaiDo {
 public:
  static void Reflect(engine::Reflector<BossHnew>& r) {
    ReflectBase(r);
    r.Field("damechieucuoi", &BossHnew::damechieucuoi);
  }

  static inline BossHnewHooks hooks;

  // The blow's loss of the blue tower: a whole bar.
  static constexpr float kMatTruBoss = 10000;
  // The cycle, seconds.
  static constexpr float kToi = 1.5f, kChieuCuoi = 10, kThuong = 25;

  // The final move's damage of a Halloween stage; nullopt for the stages
  // that keep the default.
  static std::optional<float> DameChieuCuoiTheoAi(int ai);

  std::string animAttackboss = "Attack";  // "Attack", "Attack2" or "Idlle"
  bool den = true;                        // the darkening is still to come
  float damechieucuoi = 6000;

  void ABSAwake() override;
  void ABSAnimatorAttack() override;
  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override;
  void Die() override;
  void AbsUpdateAnimAttackk() override;
  void SkillMoveOkk() override { DanhBaDon(kMatTruBoss); }
  // The darkening: the overlay on, and the cycle started.
  void Manden();

 private:
  engine::Routine ChuKy();
};

}  // namespace game
