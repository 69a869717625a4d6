#pragma once
// TruyenNhanDaoChu: master and disciple, the menu "MenuTruyenNhan". Shows
// either the panel to choose a master by account (`ThietLap`) or the chosen
// master (`XoaSuPhu`: child 0 the name, child 1 the avatar, child 2 the
// frame, and the drop button), the number of disciples taken and the
// experience and diamonds waiting from them, each with its claim button.
//
// Every show asks the server ("TruyenNhan"/"XemTruyenNhan"); choosing,
// dropping and claiming are requests of the same class. All four go out as
// forced sends; the server decides every rule, a refusal shows its
// "message" for 2 s and changes nothing (a refused claim re-enables its
// button).

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Button;
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class RequestJson;

class TruyenNhanDaoChu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<TruyenNhanDaoChu>& r);

  static constexpr const char* kLop = "TruyenNhan";  // the server class

  engine::Ref<engine::Text> txtSoTruyenNhan, txtSoExp, txtSoKimCuong;
  engine::Ref<engine::SceneObject> ThietLap, XoaSuPhu;
  engine::Ref<engine::Button> btnNhanExp, btnNhanKc;
  engine::Ref<engine::InputField> inputName;

  void ChonTruyenNhan();
  void XoaTruyenNhan();
  // qua "exp" claims the experience; any other value the diamonds.
  void NhanQua(std::string qua);
  void Exit();

  static std::string TextTruyenNhan(const std::string& so);
  static std::string TextExp(const std::string& so);
  static std::string TextKimCuong(const std::string& so);

 protected:
  void OnEnable() override;

 private:
  std::function<void(const RequestJson&)> WhenOk(void (*onOk)(TruyenNhanDaoChu&, const RequestJson&),
                                                 engine::Ref<engine::Button> reenable = {});
  void ShowSuPhu(const RequestJson& data);
  void ShowThietLap();
  void ShowState(const RequestJson& data);
};

}  // namespace game
