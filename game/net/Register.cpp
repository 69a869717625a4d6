/*
 * Adds four component types to the caller's registry, each under a text key spelled like its
 * class; renaming a class does not change its key.
 */
#include "game/net/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/GamIns.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"

namespace game::net {

void Register(engine::Registry& registry) {
  registry.Add<DownLoadAssetBundle>("DownLoadAssetBundle");
  registry.Add<GamIns>("GamIns");
  registry.Add<NetworkManager>("NetworkManager");
  registry.Add<PushChannel>("PushChannel");
}

}  // namespace game::net
