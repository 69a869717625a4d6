#pragma once
// The Halloween 2024 event screen (menu "MenuEventHalloween2024"). It fills
// itself from the whole "GetData" answer; the screen comes with the 2024
// events.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/events/common/BuyPopup.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/TaskList.h"

namespace game {

class MenuEventHalloween2024 : public EventManager {
 public:
  MenuEventHalloween2024();

  // The open screen; set at creation.
  static inline engine::Ref<MenuEventHalloween2024> inss;

  // The chosen boss stage (at most 19) and whether the boss weakening
  // bought in the event is active; the Halloween boss reads both.
  std::uint8_t AiDangChon = 0;
  bool isKichHoatGiamSucManh = false;

  // The charm frame: the four charm counters "BuaTrang", "BuaXanh",
  // "BuaVang", "BuaDo", each with its count text as child 0.
  engine::Ref<engine::SceneObject> KhungBua;

  // The charm shop's buy pop-up, the task list and going home.
  BuyPopup muaitem;
  TaskList nhiemvu;
  GoHome venha;

  // Borrows the main HUD's gift button and sets the charm counters of
  // "data"."allItem".
  void ParseData(const RequestJson& json);
  // One charm counter; names other than the four charms are ignored.
  void SetItem(const std::string& name, int soluong);

  // The buy pop-up of the pressed charm counter's buy button.
  void OpenMenuMuaXeng() { muaitem.Open(*this); }
  void XemGiaMuaQueThu() { muaitem.XemGia(*this); }
  void CongThemSoLuongMua(int i) { muaitem.Step(*this, i); }
  void onEndEdit(const std::string& s) { muaitem.EndEdit(*this, s); }
  void MuaQueThu() { muaitem.Buy(*this); }
  void ExitMenuQueThu() { muaitem.Exit(*this); }
  // The title of a charm in the buy pop-up: "Bùa Trắng" for "BuaTrang".
  static std::string txtTv(std::string_view s);

  void OpenMenuNhiemvu() { nhiemvu.Open(*this); }
  void VeNha() { venha.Run(*this); }

  static void Reflect(engine::Reflector<MenuEventHalloween2024>& r);

  void ABSAwake() override;
  void DiemDanhOk(const RequestJson& dataupdate) override {}
};

}  // namespace game
