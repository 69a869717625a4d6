#include "game/net/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/GamIns.h"
#include "game/net/LoginFacebook.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/ThongBaoChon.h"

namespace game::net {

void Register(engine::Registry& registry) {
  registry.Add<DownLoadAssetBundle>("DownLoadAssetBundle");
  registry.Add<GamIns>("GamIns");
  registry.Add<ThongBaoChon>("ThongBaoChon");
  registry.Add<LoginFacebook>("LoginFacebook");
  registry.Add<NetworkManager>("NetworkManager");
  registry.Add<PushChannel>("PushChannel");
}

}  // namespace game::net
