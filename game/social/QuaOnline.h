#pragma once
// The online-time gift menu (menu "MenuNhanQuaOnline"): its slots and
// amounts, filled from the answer of "Main" / "XemQuaOnline", and the claim
// of one gift at a time ("Main" / "NhanQuaOnline").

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
    r.Field("imgQua", &QuaOnline::imgQua)
        .Field("txtsoluong", &QuaOnline::txtsoluong)
        .Method("NhanQua", &QuaOnline::NhanQua)
        .Method("Close", &QuaOnline::Close);
  }

  static constexpr int kSlots = 12;

  // Fills the slots from the gift rows {"name", "soluong", "trangthai"}:
  // the amounts one per line, the pictures, and the marks by "trangthai":
  // "duocnhan" shows the claimable highlight, "chuaduocnhan" hides it,
  // "danhan" hides it and shows the claimed mark; any other value keeps the
  // slot's marks. A short list fills the slots it has.
  void ParseData(const RequestJson& data);

  // The claim control of a slot (the control just pressed lies directly in
  // its slot): sends "NhanQuaOnline" with the slot's index. Accepted: the
  // slot's claimed mark shown, its highlight hidden, and a copy of its
  // picture flies from the top layer (tag "trencung"). Refused: the
  // answer's "message" as a quick notice; the marks stay.
  void NhanQua();
  // The close control: destroys the menu.
  void Close();

  // 12 gift slots: child 0 the picture, child 1 the claimable highlight,
  // child 2 the claimed mark.
  engine::Ref<engine::SceneObject> imgQua;
  // The amounts of the 12 gifts, one per line.
  engine::Ref<engine::Text> txtsoluong;

 private:
  void Claimed(int k);
};

}  // namespace game
