/*
 * Picks the time and the mountain from the visited friend or from the player, then writes the
 * countdown text.
 */
#include "game/island/CongTrinhNuiThanBi.h"

#include "engine/ui/Text.h"
#include "game/island/ThamBan.h"
#include "game/shell/CrGame.h"

namespace game {

void CongTrinhNuiThanBi::Reflect(engine::Reflector<CongTrinhNuiThanBi>& r) {
  r.Field("txtTime", &CongTrinhNuiThanBi::txtTime);
}

void CongTrinhNuiThanBi::Update() {
  ThamBan& visit = ThamBan::hooks();
  if (ThamBan::DangQuaNha()) {
    time = visit.timeNuiThanBi ? visit.timeNuiThanBi() : 0.f;
    nuilua = visit.nuiluaFriend ? visit.nuiluaFriend() : nullptr;
  } else {
    time = CrGame::ins ? CrGame::ins->timeNuiThanBi : 0.f;
    nuilua = NuiLua::Instance;
  }
  // Written as a negated test so that zero, negative values and NaN all count as run out and show
  // as 0.
  if (!(time > 0)) {
    if (NuiLua* n = nuilua.Get()) n->MauNgoc = _mauNgoc::Base;
    time = 0;
  }
  if (engine::Text* t = txtTime.Get()) t->text = CrGame::ParseTime(time);
}

}  // namespace game
