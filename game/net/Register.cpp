#include "game/net/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/GamIns.h"
#include "game/net/HienAn.h"
#include "game/net/LoginFacebook.h"
#include "game/net/MenuLogin.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/ThongBaoChon.h"
#include "game/net/ThongBaoGame.h"

namespace game::net {

void Register(engine::Registry& registry) {
  registry.Add<DownLoadAssetBundle>("DownLoadAssetBundle");
  registry.Add<GamIns>("GamIns");
  registry.Add<HienAn>("HienAn");
  registry.Add<LoginFacebook>("LoginFacebook");
  registry.Add<MenuLogin>("MenuLogin");
  registry.Add<NetworkManager>("NetworkManager");
  registry.Add<PushChannel>("PushChannel");
  registry.Add<ThongBaoChon>("ThongBaoChon");
  registry.Add<ThongBaoGame>("ThongBaoGame");
}

}  // namespace game::net
