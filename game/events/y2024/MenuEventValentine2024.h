#pragma once
// The Valentine 2024 event screen (menu "MenuEventValentine2024", server
// class nameEvent "EventValentine2024"): egg smashing with love hammers.
// Eight eggs stand on the board ("allTrung", slot i-1 named "trung" + i: the
// egg button with its animator, then the marker of a broken egg); when they
// are broken the peacock ("KhongTuoc") is played, then the black egg
// ("TrungDen") in cycles that pay chocolate. Its buttons open the hammer
// shop, the peacock's star-up gifts, the task list, the mystery card chest
// and the dice board. The server decides every hit; the screen animates and
// copies the counters from the answers.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/events/common/BuyPopup.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/TaskList.h"

namespace game {

class MenuEventValentine2024 : public EventManager {
 public:
  MenuEventValentine2024();
  static void Reflect(engine::Reflector<MenuEventValentine2024>& r);

  static constexpr const char* kMenu = "MenuEventValentine2024";
  // Hits an egg takes before it breaks.
  static constexpr int kHitsToBreak = 20;
  // A hit: the effect shown, the hammer hidden, the effect hidden; a broken
  // egg's marker grows from kMarkerAt in kGrow to kMarkerScale.
  static constexpr float kEffectOn = 0.65f;
  static constexpr float kHammerOff = 0.7f;
  static constexpr float kEffectOff = 1;
  static constexpr float kMarkerAt = 1.2f;
  static constexpr float kGrow = 0.3f;
  static constexpr float kMarkerScale = 45.81818f;
  // How long a press is held before the egg's information is asked.
  static constexpr float kHold = 0.2f;

  // The hammer shown over an egg during a hit (set on the template); while
  // it shows, clicks and presses on the board are ignored.
  engine::Ref<engine::SceneObject> queTinhYeu;
  // Child 0: the board panel.
  engine::Ref<engine::SceneObject> giaodien1;
  // The egg under a press still held; "" when none.
  std::string nametrungchon;
  // The egg-information notice on show (its text's length names it).
  std::int16_t idtrung = 0;
  // False while an egg-information notice shows, so that the click of the
  // release does not hit.
  bool duocdaptrung = true;

  BuyPopup muaquethu;
  TaskList nhiemvu;
  GoHome venha;

  void ParseData(const RequestJson& answer);
  void DiemDanhOk(const RequestJson& dataupdate) override;
  void ABSAwake() override {}
  void SetQueTinhYeu(const std::string& s);

  void ClickTrung();
  void PointerDownXemTrung();
  void PointerUpXemTrung();

  // The hammer shop (no item name is involved).
  void OpenMenuMuaQueThu() { muaquethu.Open(*this); }
  VELMORA_BUY_POPUP_METHODS(muaquethu)

  void OpenMenuQuaThangSaoKhongTuoc();
  void Nhanquathangsaokhongtuoc();
  void ExitMenuQuaNangSao() { DestroyMenu("MenuNhanQuaThangSao"); }
  void OpenGiaoDienRuong();
  void OpenGiaoDienSucXac();
  void OpenMenuNhiemvu() { nhiemvu.Open(*this); }
  void VeNha() { venha.Run(*this); }

 private:
  engine::SceneObject* Board(const char* name) const;
  void HitAnswer(engine::Ref<engine::SceneObject> button, const std::string& egg, const RequestJson& answer);
  void BreakEgg(engine::Ref<engine::SceneObject> button);
  void NextCycle(const std::string& cycle);
  engine::Routine KhongTuoc(engine::Ref<engine::SceneObject> button, std::string message);
  // A sub-screen's opening answer: on "0" the sub-menu menu on the top layer
  // at index 1, handed the answer; else "message".
  void OpenSub(const RequestJson& answer, const char* menu,
               const std::function<void(engine::SceneObject&)>& hand);
};

}  // namespace game
