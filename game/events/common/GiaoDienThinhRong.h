#pragma once
// The dragon exchange of the Lunar New Year screen, its sub-menu
// "GiaoDienThinhRong": command tokens ("LenhBai") exchanged for the rewards
// of a list, each row with its own limit, and a counter of the dragons
// exchanged, out of one.
//
// Child 0 (g) holds "txtDaDoiRong", "txtSoLenhBaiCo" and "ScrollView",
// whose child 0's child 0 holds the rows; a row (named by its key) has
// "txtGioiHan" and "btnDoi".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace game {

class GiaoDienThinhRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<GiaoDienThinhRong>& r);

  static constexpr const char* kMenu = "GiaoDienThinhRong";

  engine::Ref<engine::SceneObject> g;

  // Redraws the counters and every row from an exchange answer.
  void ParseData(const RequestJson& answer);
  // A row's "btnDoi": the pressed control's parent is the row, its name the key.
  void DoiQua();
  void CloseMenu();

  void SetTxtDaDoiRong(const std::string& d);
  void SetLenhBaiCo(const std::string& n);
};

}  // namespace game
