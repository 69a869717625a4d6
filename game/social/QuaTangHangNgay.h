#pragma once
// The daily gift (menu "menuQuaHangNgay"): the fields the login snapshot
// and the "Info" push read and write. The box picks (MoQua, NhanXong) come
// with the social subsystem.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace game {

class QuaTangHangNgay : public engine::Component {
 public:
  static void Reflect(engine::Reflector<QuaTangHangNgay>& r) {
    r.Field("txtSoQua", &QuaTangHangNgay::txtSoQua)
        .Field("btnNhanQua", &QuaTangHangNgay::btnNhanQua)
        .Field("quachon", &QuaTangHangNgay::quachon)
        .Field("soqua", &QuaTangHangNgay::soqua)
        .Field("load", &QuaTangHangNgay::load);
  }

  engine::Ref<engine::Text> txtSoQua;           // the prompt "Hãy chọn " n " món quà"
  engine::Ref<engine::SceneObject> btnNhanQua;  // the finish control
  engine::Ref<engine::SceneObject> quachon;     // the gift box picked last
  std::uint8_t soqua = 0;                       // picks left today
  bool load = false;                            // a pick waits for its answer
};

}  // namespace game
