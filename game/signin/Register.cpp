#include "game/signin/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/shell/CrGame.h"
#include "game/signin/HienAn.h"
#include "game/signin/LoginFacebook.h"
#include "game/signin/MenuLogin.h"
#include "game/signin/ThongBaoGame.h"

namespace game::signin {

void Register(engine::Registry& registry) {
  registry.Add<HienAn>("HienAn");
  registry.Add<LoginFacebook>("LoginFacebook");
  registry.Add<MenuLogin>("MenuLogin");
  registry.Add<ThongBaoGame>("ThongBaoGame");

  // The game scene's logout confirms, then signs out through the holder.
  CrGame::Ops().Set("DangXuatFb", [] {
    if (LoginFacebook* fb = LoginFacebook::ins.Get()) fb->DangXuatFb();
  });
}

}  // namespace game::signin
