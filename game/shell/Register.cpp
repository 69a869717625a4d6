#include "game/shell/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BanRong.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/ItemExp.h"
#include "game/shell/QuaBay.h"
#include "game/shell/ThongBaoChon.h"
#include "game/shell/menuinfoitem.h"

namespace game::shell {

void Register(engine::Registry& registry) {
  registry.Add<CrGame>("CrGame");
  registry.Add<AllMenu>("AllMenu");
  registry.Add<Inventory>("Inventory");
  registry.Add<ItemDragon>("ItemDragon");
  registry.Add<ItemExp>("ItemExp");
  registry.Add<BanRong>("BanRong");
  registry.Add<menuinfoitem>("menuinfoitem");
  registry.Add<AudioManager>("AudioManager");
  registry.Add<SoundButton>("SoundButton");
  registry.Add<SoundBG>("SoundBG");
  registry.Add<QuaBay>("QuaBay");
  registry.Add<ThongBaoChon>("ThongBaoChon");
}

}  // namespace game::shell
