#include "game/battle/BossTGAttack.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"

namespace game {

void BossTGAttack::ABSAwake() {
  QuaiDo::ABSAwake();
  thongke = false;
}

void BossTGAttack::AbsMatMau(float maumat, DragonPVEController* cs, bool) {
  if (cs) cs->Record(ThongKeDame::EType::dame, maumat);
  PushChannel* socket = NetworkManager::ins ? NetworkManager::ins->socket.Get() : nullptr;
  if (!socket) {
    debug::LogWarning("BossTGAttack: no push channel; a blow on the world boss is not reported");
    return;
  }
  socket->Emit("DanhBossTG", EventJson::CreateStringObject(engine::text::ToString(maumat)));
}

void BossTGAttack::AbsUpdateAnimAttackk() {
  if (stateAnimAttack > 2) {
    stateAnimAttack = 0;
    return;
  }
  BanSkill0();
}

void BossTGAttack::SkillMoveOkk() {
  const engine::SceneObject* t = Target.Get();
  if (!t) return;
  if (LaTru(*t)) {
    KillTru(kMatTru);
    return;
  }
  if (DragonPVEController* dich = DichSong(t)) dich->MatMau(kDonBoss, this, false);
}

}  // namespace game
