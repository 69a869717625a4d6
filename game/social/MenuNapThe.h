#pragma once
// The prepaid-card top-up menu "MenuNapThe": the player picks the carrier
// and the face value (buttons named by the values the server expects),
// types the card code and the serial, and sends them by the "Napthe" POST
// (Nap) or by the request "NapThe" / "GuiThe" (GuiThe). The server judges
// the card; its text is shown as it comes. The fields keep their contents
// so that the player can correct and resend.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/InputField.h"

namespace engine {
class SceneObject;
}

namespace game {

class MenuNapThe : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuNapThe>& r) {
    r.Field("inputMaThe", &MenuNapThe::inputMaThe)
        .Field("inputSeri", &MenuNapThe::inputSeri)
        .Field("MenhGia", &MenuNapThe::MenhGia)
        .Field("NhaMang", &MenuNapThe::NhaMang)
        .Field("DauVNhaMang", &MenuNapThe::DauVNhaMang)
        .Field("DauVMenhGia", &MenuNapThe::DauVMenhGia)
        .Method("SelectNhaMang", &MenuNapThe::SelectNhaMang)
        .Method("SelectMenhGia", &MenuNapThe::SelectMenhGia)
        .Method("Nap", &MenuNapThe::Nap)
        .Method("GuiThe", &MenuNapThe::GuiThe);
  }

  engine::Ref<engine::InputField> inputMaThe;  // card code
  engine::Ref<engine::InputField> inputSeri;   // serial
  std::string MenhGia;                         // chosen face value
  std::string NhaMang;                         // chosen carrier
  // Check marks beside the chosen carrier and face value.
  engine::Ref<engine::SceneObject> DauVNhaMang;
  engine::Ref<engine::SceneObject> DauVMenhGia;

  // Mark shift to the right of the chosen button.
  static constexpr float kMarkShift = 0.1f;

  // A carrier (face-value) button: its mark moves beside the pressed button
  // and shows; the choice takes the button's name.
  void SelectNhaMang();
  void SelectMenhGia();
  // POSTs the card (InfoThe) to the game server's "Napthe" with the session
  // token, over https only (loopback hosts excepted; otherwise "Lỗi kết nối"
  // and nothing is sent). A failed transfer or HTTP error shows "Lỗi kết
  // nối", an answer its body, both on the notice overlay with its OK button.
  void Nap();
  // Sends "NapThe" / "GuiThe" {telco, code, serial, amount} on the request
  // road; the wait overlay shows only while the road's gate is open. The
  // answer's "message" is shown whatever its status.
  void GuiThe();

  // Whether the card may travel to url: https, or http to a loopback host.
  static bool KenhAnToan(std::string_view url);

 private:
  void Select(engine::Ref<engine::SceneObject>& mark, std::string& choice);
  std::string Typed(const engine::Ref<engine::InputField>& field) const;
};

}  // namespace game
