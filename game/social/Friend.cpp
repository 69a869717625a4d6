#include "game/social/Friend.h"

#include "engine/core/SceneObject.h"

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

}  // namespace game
