#pragma once
// The Halloween 2024 event screen (menu "MenuEventHalloween2024"): a path of
// 20 stages, each with two stones guarding "QuaThuong" and "QuaHiem" and a
// pillar guarding "QuaCucHiem", the demon gate "CongMaDao" to the stage's
// boss, the charm counters, the stage bar and two hold-to-peek panels. It
// fills itself from the whole "GetData" answer.
//
// Template children: "KhungBua" (the charm counters), "0" and "1" (the stone
// slots) and "2" (the pillar slot: child 0 the pillar, whose child 2 is its
// opened look and child 3 its sealed look), "QuaThuong", "QuaHiem",
// "QuaCucHiem", "CongMaDao". A stone of allDa: child 1 its picture
// "Da" + (number + 1). ThanhTienDo: child 1 the fill, child 2 the stage
// icons; in an icon child 0 the frame, child 1 the state (the stage's
// button), child 2 the number, "allngoisao" the stars.
//
// Seals and enchanting: every seal has an "open" button whose parent's
// parent is its slot ("0", "1", "2"); MenuMoPhongAn (child 0 the panel with
// "allBua" and "allQua") previews and opens it. "PanelYemBua" (child 0 the
// panel with "animBua" and "alleff") enchants a white charm into the
// three colours. The boss panel PanelXemDanhBoss: child 0 the frame, its
// child 1 the title, "txtluotdanh", "all" (the three star slots: child 0
// the condition, "qua" the reward with its text as child 0, child 3
// "btnnhan" with its label as child 0) and "panelBonus" (child 0 the text).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattleTypes.h"
#include "game/events/common/BuyPopup.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/TaskList.h"

namespace game {

class MenuEventHalloween2024 : public EventManager {
 public:
  MenuEventHalloween2024();

  static constexpr int kStages = 20;

  // The open screen; set at creation.
  static inline engine::Ref<MenuEventHalloween2024> inss;

  // The current stage, 0-19; the Halloween boss reads it and whether the
  // boss weakening bought in the event is active.
  std::uint8_t AiDangChon = 0;
  bool isKichHoatGiamSucManh = false;
  // The current stage read from an answer's whole number, kept within 0-19.
  std::uint8_t aiDangChon() const { return AiDangChon; }
  void aiDangChon(long long value);

  // Stage actions are allowed (false from a successful switch or seal
  // opening until the stage is drawn again); charm enchanting is allowed.
  bool DuocQuaCong = true;
  bool DuocYemBua = true;
  // A peek panel is held open.
  bool xemItem = false;
  // The seal last chosen for opening: "0", "1" or "2".
  std::string DaChon;

  // The charm frame: the four charm counters "BuaTrang", "BuaXanh",
  // "BuaVang", "BuaDo", each with its count text as child 0.
  engine::Ref<engine::SceneObject> KhungBua;
  // Template values: the stage bar, the stones, the two peek panels (their
  // children are the slots, each with its text as child 0) and the frame
  // picture of every stage icon.
  engine::Ref<engine::SceneObject> ThanhTienDo;
  std::vector<engine::Ref<engine::SceneObject>> allDa;
  engine::Ref<engine::SceneObject> PanelItemYeuCau, PanelQua;
  engine::SpritePtr Sprite2;
  // The seal-opening dialog, the seal-breaking and stage-cleared effects,
  // the template of a flying reward icon (hidden, with QuaBay disabled), the
  // three gain texts of an enchanting (each with its text as child 0) and
  // the boss panel.
  engine::Ref<engine::SceneObject> MenuMoPhongAn, Eff2, Eff3, quabay;
  std::vector<engine::Ref<engine::SceneObject>> allTxtAnim;
  engine::Ref<engine::SceneObject> PanelXemDanhBoss;

  // The charm shop's buy pop-up, the task list and going home.
  BuyPopup muaitem;
  TaskList nhiemvu;
  GoHome venha;

  // Borrows the main HUD's gift button, sets the charm counters of
  // "data"."allItem", the current stage, the stage bar and the stage.
  void ParseData(const RequestJson& json);
  // One charm counter; names other than the four charms are ignored.
  void SetItem(const std::string& name, int soluong);
  // The stage bar from a "ThanhTienDo" object {"Cong": [...], "SoAiDaXong"}.
  void SetThanhTienDo(const RequestJson& json);
  // The current stage's seals and demon gate from its stage data.
  void LoadAi(const RequestJson& json);
  // The current stage's icon shows "aidamo".
  void TatSpriteDangMo();

  // A stage icon pressed (the stage is the icon's sibling index), and the
  // arrows (-1, +1): "XemAi" for the stage, drawn on "0".
  void ChonCong();
  void QuaCong(int i);
  // Hold-to-peek at the pressed seal's requirements and at the pressed
  // reward (true on press, false on release).
  void XemItemYeuCau(bool xem);
  void XemQua(bool xem);
  // Shows or hides the reward peek; hiding hides its slots too.
  void SetPanelQua(bool value);
  // The three-squirrel shop on its tab 1.
  void OpenQuan3ConSoc();

  // The pressed seal's requirements and rewards in MenuMoPhongAn; opening
  // the seal DaChon (refused while DuocQuaCong is false; its animation holds
  // it false until the last reward flies); enchanting a white charm;
  // closing the enchanting panel (the pressed object), refused while an
  // enchanting runs.
  void XemMoPhongAn();
  void MoPhongAn();
  void YemBua();
  void ExitYemBua();

  // The boss panel of the current stage; claiming the pressed slot's star
  // reward; the line-up editor; starting a fight (LoadMap asks for it);
  // buying one more fight.
  void XemAiBoss();
  void NhanQuaAi();
  void SuaDoiHinh();
  void ThamChien();
  void LoadMap();
  void MuaLuotDanh();
  // The result of a boss fight, built by the battle code: running it
  // reports kq with the battle clock and shows the result (quayve: only
  // shows the event screen again).
  static std::function<void()> KetQua(KetQuaTranDau kq, bool quayve);

  // The buy pop-up of the pressed charm counter's buy button.
  VELMORA_BUY_POPUP_METHODS(muaitem)
  // The title of a charm in the buy pop-up: "Bùa Trắng" for "BuaTrang".
  static std::string txtTv(std::string_view s);

  void OpenMenuNhiemvu() { nhiemvu.Open(*this); }
  void VeNha() { venha.Run(*this); }

  static void Reflect(engine::Reflector<MenuEventHalloween2024>& r);

  void ABSAwake() override;
  // The charm counts of "data"."allitemUpdate".
  void DiemDanhOk(const RequestJson& dataupdate) override;

 protected:
  void OnEnable() override;

 private:
  engine::SceneObject* StageIcon(int i) const;
  // "XemAi" for stage, then the stage the answer's pick() names is drawn.
  void AskStage(int stage, bool fromAnswer);
  // A stone's or the pillar's requirements ("2": rows of goods, else the
  // three charm counts) in the three slots of panel.
  void FillRequirements(engine::SceneObject* panel, const std::string& seal, const RequestJson& rows) const;
  // A reward row in slot: its picture, longest side `side`, and text.
  void ShowReward(engine::SceneObject* slot, const RequestJson& row, const std::string& text, float side) const;
  // For each row from `at` s after `start`: a copy of quabay with the
  // reward's picture at origin, flown to the gift box 0.3 s later; one
  // every 0.5 s.
  engine::Routine BayQua(std::vector<RequestJson> rows, engine::Ref<engine::SceneObject> origin, double start,
                         double at);
  engine::Routine MoDa(engine::Ref<engine::SceneObject> stone, std::vector<RequestJson> rows,
                       engine::Ref<engine::SceneObject> origin);
  engine::Routine MoCot(std::vector<RequestJson> rows, engine::Ref<engine::SceneObject> origin);
  engine::Routine AnimYemBua(std::vector<std::string> gains, RequestJson update);
  // A star slot's claim button and star picture for its state "1"-"3".
  void SetSao(engine::SceneObject* slot, const std::string& state) const;
};

}  // namespace game
