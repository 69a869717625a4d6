#pragma once
// VongTronCongTrinh: the ring menu around a built plot ("VongTronCongtrinh":
// upgrade, info, sell) and around a divine dragon ("VongTronThanLong":
// milk, upgrade). The building views behind the buttons are CrGame
// operations registered by the library that brings them.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class VongTronCongTrinh : public engine::Component {
 public:
  static void Reflect(engine::Reflector<VongTronCongTrinh>& r);

  static constexpr const char* kTextBan = "Bạn muốn bán công trình này với giá 1000 vàng ?";

  // No milk request is waiting for its answer.
  bool busua = true;

  void NangCap();
  void info();
  // Asks to confirm the sale of the selected plot.
  void XemBanCongTrinh();
  // Sells the selected plot; a refusal shows the server's message.
  void BanCongTrinh();
  // Milk for the baby divine dragon "Be" + nameThanLong on island 2; one
  // request at a time.
  void BuSua(const std::string& nameThanLong);
  void XemNangCapThanLong(const std::string& nameThanLong);
  void DestroyGD();
};

}  // namespace game
