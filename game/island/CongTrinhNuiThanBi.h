#pragma once
// CongTrinhNuiThanBi: the countdown on the mystic mountain. Each frame it
// shows the absorption time left (the visited friend's while visiting) and
// puts the mountain back to the plain colour once the time is out. The
// times count down elsewhere.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/island/NuiLua.h"

namespace engine {
class Text;
}

namespace game {

class CongTrinhNuiThanBi : public engine::Component {
 public:
  static void Reflect(engine::Reflector<CongTrinhNuiThanBi>& r);

  engine::Ref<engine::Text> txtTime;
  float time = 0;
  engine::Ref<NuiLua> nuilua;

 protected:
  void Update() override;
};

}  // namespace game
