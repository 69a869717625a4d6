#include "game/battle/RongPhuongHoangAttack.h"

#include "game/shell/CrGame.h"

namespace game {

float RongPhuongHoangAttack::HeSoNgayDem() {
  // Without the game object the day/night field keeps its first value: day.
  const CrGame* game = CrGame::ins.Get();
  return !game || game->NgayDem == "Ngay" ? 1.5f : 1.0f;
}

void RongPhuongHoangAttack::AbsUpdateAnimAttack() {
  if (!LaSuKienBan()) return;
  daylui = stateAnimAttack == 3;
  BanSkillTrong();
}

void RongPhuongHoangAttack::SkillMoveOk() {
  if (!Target) return;
  DanhVung(3, {5, 5}, HeSoNgayDem(), [this](DragonPVEController& f) {
    if (daylui) f.DayLuiABS();
  });
}

}  // namespace game
