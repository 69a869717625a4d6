#include "game/social/Friend.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

void Friend::Reflect(engine::Reflector<Friend>& r) {
  r.Field("QuaNha", &Friend::QuaNha)
      .Field("DaoFriend", &Friend::DaoFriend)
      .Field("DangODaoFriend", &Friend::DangODaoFriend)
      .Field("timeNuiThanBi", &Friend::timeNuiThanBi)
      .Field("MauNgocNuiThanBi", &Friend::MauNgocNuiThanBi)
      .Field("MaxSoluong", &Friend::MaxSoluong)
      .Method("GoHome", &Friend::GoHome)
      .Method("QuaDaoFriend", &Friend::QuaDaoFriend)
      .Method("XemThongTin", &Friend::XemThongTin);
}

void Friend::XemTangQua(const std::string&, const std::string&) {}
void Friend::GoHome(bool) {}
void Friend::QuaDaoFriend(int) {}
void Friend::XemThongTin() {}
void Friend::LoadImage(const std::string&, const std::string&, engine::Ref<engine::Image>) {}
void Friend::LoadAvtFriend(const std::string&, engine::Ref<engine::Image>,
                           engine::Ref<engine::Image>) {}

}  // namespace game
