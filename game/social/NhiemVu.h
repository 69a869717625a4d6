#pragma once
// The quest menu, reached as NetworkManager::Nhiemvu: its row lists and
// reward rows. The row updates (AddinfoNhiemVuHangNgay, AddinfoNhiemVuRong,
// AddinfoNhiemVuExp, UpdateNhiemVu) write texts and come with the
// user-interface controls.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class NhiemVu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<NhiemVu>& r) {
    r.Field("ContentNVHangNgay", &NhiemVu::ContentNVHangNgay)
        .Field("ContentNvRong", &NhiemVu::ContentNvRong)
        .Field("ContentNvExp", &NhiemVu::ContentNvExp)
        .Field("QuaNhanHangNgay", &NhiemVu::QuaNhanHangNgay)
        .Field("QuaNhanRong", &NhiemVu::QuaNhanRong);
  }

  // Daily, dragon and experience quest lists. In the first two, children 0-3
  // are the rows, child 4 the title, the last child the lock row; a row's
  // child 3 is its done mark.
  engine::Ref<engine::SceneObject> ContentNVHangNgay;
  engine::Ref<engine::SceneObject> ContentNvRong;
  engine::Ref<engine::SceneObject> ContentNvExp;
  // Reward rows: child 0 holds the slots (picture on child 0, count on child 1).
  engine::Ref<engine::SceneObject> QuaNhanHangNgay;
  engine::Ref<engine::SceneObject> QuaNhanRong;
};

}  // namespace game
