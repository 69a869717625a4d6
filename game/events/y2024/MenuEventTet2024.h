#pragma once
// The Lunar New Year 2024 event screen (menu "MenuEventTet2024", server
// class nameEvent "EventTet2024"). Its first child is the apricot-tree panel
// (GiaoDienCayMai): the envelopes hanging on the tree ("CayMai", child i =
// envelope i), the refresh button "btnLamMoi", the picks-left text
// "txtLuotHaiLiXi", the firecracker "PhaoTet2024", "KyLan9Sao" and the coin
// milestone track "ScrollViewallMocQua". Its buttons open the
// rock-paper-scissors mini-game, the dragon exchange, the tree-watering
// screen and the task list on the top layer; the server decides every
// outcome and the screen redraws from the answers.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/events/common/DrawReveal.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/MilestoneTrack.h"
#include "game/events/common/TaskList.h"

namespace game {

class MenuEventTet2024 : public EventManager {
 public:
  MenuEventTet2024();
  static void Reflect(engine::Reflector<MenuEventTet2024>& r);

  static constexpr const char* kMenu = "MenuEventTet2024";
  // The firecracker: its sound after it starts exploding, the reveal after
  // that, and its idle state after the reveal.
  static constexpr float kPhaoSound = 0.25f;
  static constexpr float kPhaoReveal = 2;
  static constexpr float kPhaoIdle = 5;

  // The live screen (the tree-watering panel reads its pictures through it).
  static inline engine::Ref<MenuEventTet2024> inss;

  engine::Ref<engine::SceneObject> GiaoDienCayMai;
  engine::Ref<engine::SceneObject> CayMai;
  engine::Ref<engine::SceneObject> trencung;
  // True while no payment confirmation of a pick is pending.
  bool menuxacnhan = true;
  std::uint8_t vitrichon = 0;
  // The firecracker may be lit.
  bool dotphao = true;

  // ---- set on the template ----------------------------------------------------
  std::vector<engine::SpritePtr> alltuchat;
  engine::SpritePtr sprite1, sprite2;
  engine::SpritePtr chuaduocnhan, duocnhan, danhan;

  DrawReveal reveal;
  MilestoneTrack track;
  TaskList nhiemvu;
  GoHome venha;

  void ParseData(const RequestJson& answer);

  // ---- envelopes --------------------------------------------------------------
  // Envelope i hidden when entry i is true; the refresh shown once every
  // envelope is taken.
  void SetAllLiXiNhan(const RequestJson& list);
  void SetLiXi(const std::string& s);
  // The pressed control shows the picture at path `picture` at its native
  // size (the template's binding names the picture).
  void TriggerBaoLiXi(const std::string& picture);
  // An envelope's press (or the confirm's OK).
  void HaiLiXi();
  // The confirm's cancel.
  void OffMenuXacNhan() { menuxacnhan = true; }
  void LamMoiCayMai();

  // ---- firecracker, milestones, reveal -----------------------------------------
  void DotPhaoGD1();
  void LoadMocQuaGD1(const RequestJson& states, const RequestJson& thresholds, int dongxu);
  void NhanQuaTichLuyGd1() { track.NhanQuaTichLuyGd1(); }
  void DelayHienQua(const RequestJson& allqua) { reveal.DelayHienQua(allqua); }
  void XacNhanQua() { reveal.XacNhanQua(); }

  // ---- sub-screens -------------------------------------------------------------
  void OpenGiaoDienMiniGameTet();
  void OpenGiaoDienThinhRong();
  void OpenGiaoDienTuoiCay();
  void OpenMenuNhiemvu() { nhiemvu.Open(*this); }
  void VeNha() { venha.Run(*this); }

  void ABSAwake() override { inss = this; }
  void DiemDanhOk(const RequestJson&) override {}

 private:
  engine::SceneObject* Panel() const { return GiaoDienCayMai.Get(); }
  void PickAnswer(const RequestJson& answer);
  engine::Routine Phao(RequestJson answer);
  // The answer of a sub-screen's opening request: on success ("ok", or "0"
  // when zeroOk) the sub-menu namemenu shown under the top layer and its
  // Screen handed the whole answer.
  template <class Screen>
  static void OpenSub(MenuEventTet2024& s, const RequestJson& answer, const std::string& namemenu, bool zeroOk);
};

}  // namespace game
