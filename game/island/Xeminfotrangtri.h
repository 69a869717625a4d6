#pragma once
// Xeminfotrangtri: the tooltip of a placed decoration, on its pressable
// child. A press asks the server about the decoration (the child's parent)
// and shows the answer while the press is held; the release hides it. An
// answer that arrives after the release shows nothing. Nothing happens
// while visiting a friend.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class Xeminfotrangtri : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Xeminfotrangtri>& r);

  bool B = false;           // the press is held
  std::int16_t length = 0;  // length of the shown text, which names its notice

  // Press (true) and release (false).
  void XemInfoTrangTri(bool b);
};

}  // namespace game
