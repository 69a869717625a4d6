#pragma once
// The host of the sub-screens that several event seasons share (menu
// "MenuEventThu", class "EventTest", folder "GameData/EventTest/"): it
// stands in for their own hosts, the birthday 2024 and Christmas 2023
// screens and the Valentine 2024 screen, until those are built. It
// borrows the HUD's gift button, keeps its buttons on the layer
// `giaodiennut1` and opens the pearl stage, the treasure seal and the
// blessing the way those hosts do.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
#include "game/net/Send.h"

namespace game {

class MenuEventThu : public EventManager {
 public:
  MenuEventThu() { venha.config.menu = "MenuEventThu"; }
  static void Reflect(engine::Reflector<MenuEventThu>& r);

  // The button layer: the parent of the hosted sub-screens.
  engine::Ref<engine::SceneObject> giaodiennut1;
  GoHome venha;

  engine::SceneObject* GetGiaoDienNut1() const override { return giaodiennut1.Get(); }

  // The "GetData" answer: borrows the HUD's gift button.
  void ParseData(const RequestJson& json);
  // "GetGiaoDienNgocTrai" / "GetGiaoDienPhongAn": the sub-menu under the
  // button layer after its "btnVeNha".
  void OpenGiaoDienNgocTrai();
  void GetGiaoDienPhongAn();
  // "GetGiaoDienChucPhuc" (forced): the sub-menu on the top layer after this
  // screen.
  void OpenGiaoDienChucPhuc();
  // "GetGiaoDienSucXac" / "GetDataRuong" (forced): the dice board and the
  // card chest on the top layer at index 1; the chest asked for is the
  // pressed button's parent's name.
  void OpenGiaoDienSucXac();
  void OpenGiaoDienRuong();
  void VeNha() { venha.Run(*this); }

  void ABSAwake() override {}
  void DiemDanhOk(const RequestJson&) override {}

 private:
  // What a sub-menu's screen does with its opening answer.
  using Hand = std::function<void(engine::SceneObject& menu, const RequestJson& answer)>;
  // The answer of a sub-screen's opening request: on "0" the sub-menu menu
  // under parent at index, handed the whole answer.
  static std::function<void(MenuEventThu&, const RequestJson&)> Opened(std::string menu, engine::SceneObject* parent,
                                                                       int index, Hand hand);
  // The hand of a sub-menu whose Screen component takes the answer in its ParseData.
  template <class Screen>
  static Hand Into(std::string menu);
};

}  // namespace game
