#pragma once
// The online-time gift menu (menu "MenuNhanQuaOnline"): its slots and
// amounts, filled from the answer of "Main" / "XemQuaOnline". The claim
// comes with the social subsystem.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Text.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class QuaOnline : public engine::Component {
 public:
  static void Reflect(engine::Reflector<QuaOnline>& r) {
    r.Field("imgQua", &QuaOnline::imgQua).Field("txtsoluong", &QuaOnline::txtsoluong);
  }

  static constexpr int kSlots = 12;

  // Fills the slots from the gift rows {"name", "soluong", "trangthai"}:
  // the amounts one per line, the pictures, and the marks by "trangthai":
  // "duocnhan" shows the claimable highlight, "chuaduocnhan" hides it,
  // "danhan" hides it and shows the claimed mark; any other value keeps the
  // slot's marks. A short list fills the slots it has.
  void ParseData(const RequestJson& data);

  // 12 gift slots: child 0 the picture, child 1 the claimable highlight,
  // child 2 the claimed mark.
  engine::Ref<engine::SceneObject> imgQua;
  // The amounts of the 12 gifts, one per line.
  engine::Ref<engine::Text> txtsoluong;
};

}  // namespace game
