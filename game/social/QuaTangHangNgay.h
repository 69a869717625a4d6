#pragma once
// The daily gift (menu "menuQuaHangNgay"): the player picks closed gift
// boxes one at a time, each opened by the server's answer (the "Info" push
// with "nhanquatanghangngay"); once no pick is left the finish control
// closes the menu and shows the quest menu. The login snapshot sets the
// number of picks and the prompt.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Text.h"
#include "game/net/EventJson.h"
#include "game/net/NetworkManager.h"
#include "game/shell/CrGame.h"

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
        .Field("load", &QuaTangHangNgay::load)
        .Method("MoQua", &QuaTangHangNgay::MoQua)
        .Method("NhanXong", &QuaTangHangNgay::NhanXong);
  }

  engine::Ref<engine::Text> txtSoQua;           // the prompt "Hãy chọn " n " món quà"
  engine::Ref<engine::SceneObject> btnNhanQua;  // the finish control
  engine::Ref<engine::SceneObject> quachon;     // the gift box picked last
  std::uint8_t soqua = 0;                       // picks left today
  bool load = false;                            // a pick waits for its answer
  // Taken when it starts, from the object tagged "MainCamera".
  engine::Ref<NetworkManager> net;
  engine::Ref<CrGame> crgame;

  // A closed gift box, passing itself: with picks left and none waiting,
  // remembers the box and emits "nhanquatanghangngay". Otherwise nothing.
  // An answer that never comes keeps `load` set: later picks are ignored.
  void MoQua(engine::SceneObject* btn);
  // The answer {"namequa", "soluong"}: the gift's item template opens in
  // the picked box (half size, its button off, the amount on its child 0),
  // one pick less, the gift added to the bag unless it is gold ("Vang",
  // which comes with its own push); the finish control shows at 0 picks.
  void NhanQua(const EventJson& v);
  // The finish control: shows the quest menu and destroys this menu.
  void NhanXong();

 protected:
  void Start() override;
};

}  // namespace game
