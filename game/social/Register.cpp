#include "game/social/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/social/Admobb.h"
#include "game/social/Friend.h"
#include "game/island/PalvenorManager.h"
#include "game/social/Guide.h"
#include "game/social/HopQua.h"
#include "game/social/MenuThanhTuu.h"
#include "game/social/NhiemVu.h"
#include "game/social/QuaOnline.h"
#include "game/social/QuaTangHangNgay.h"
#include "game/social/Shop.h"
#include "game/social/TimeQuaonl.h"

namespace game::social {

void Register(engine::Registry& registry) {
  registry.Add<Friend>("Friend");
  PalvenorManager::hooks.QuaNha = [] { return Friend::ins && Friend::ins->QuaNha; };
  PalvenorManager::hooks.DaoFriend = []() -> engine::SceneObject* {
    return Friend::ins ? Friend::ins->DaoFriend.Get() : nullptr;
  };
  registry.Add<NhiemVu>("NhiemVu");
  registry.Add<HopQua>("HopQua");
  registry.Add<QuaTangHangNgay>("QuaTangHangNgay");
  registry.Add<QuaOnline>("QuaOnline");
  registry.Add<TimeQuaonl>("TimeQuaonl");
  registry.Add<Admobb>("Admobb");
  registry.Add<MenuThanhTuu>("MenuThanhTuu");
  registry.Add<Shop>("Shop");
  registry.Add<Guide>("Guide");
}

}  // namespace game::social
