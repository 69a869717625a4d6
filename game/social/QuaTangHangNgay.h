#pragma once
// The daily gift (menu "menuQuaHangNgay"): the fields the "Info" push
// reads and writes. Its prompt text and the box picks (MoQua, NhanXong) come
// with the user-interface controls and the push channel.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class QuaTangHangNgay : public engine::Component {
 public:
  static void Reflect(engine::Reflector<QuaTangHangNgay>& r) {
    r.Field("btnNhanQua", &QuaTangHangNgay::btnNhanQua)
        .Field("quachon", &QuaTangHangNgay::quachon)
        .Field("soqua", &QuaTangHangNgay::soqua)
        .Field("load", &QuaTangHangNgay::load);
  }

  engine::Ref<engine::SceneObject> btnNhanQua;  // the finish control
  engine::Ref<engine::SceneObject> quachon;     // the gift box picked last
  std::uint8_t soqua = 0;                       // picks left today
  bool load = false;                            // a pick waits for its answer
};

}  // namespace game
