#pragma once
// Guide: the first-play walk-through, the overlay menu "MenuHuongDan" that
// the accepted display name ("doiten") opens. It covers the game screen,
// shows explanation panels (the root's children 0 to 6) and a typed hint,
// points with the arrow and lets the player touch only what the current
// step allows: the one control to use is lifted above the overlay, or an
// invisible tap target of the overlay (children 0 to 10 of AllbtnChon)
// forwards the tap. The steps are the operations below, in the order they
// run (GuideScript.cpp); they advance on taps, on drags of bag dragons, on
// timers and on four pushes handled beside the regular handlers.
//
// Terms:
//   lift as first / as last: re-parent under the overlay root as its first
//     (drawn before the panels) or last child; put back returns it to the
//     parent and sibling place it was lifted from.
//   hook: one more tap action of a control's button (or, for a world object
//     without a button, of its pointer-click list); the control's own
//     actions run first. Unhook removes only the actions the overlay added.
//   drag hook: one more entry of a bag dragon's pointer-event list (drag
//     moves, end of drag), after the bag's own dragging.
//
// The end (and the overlay's destruction) removes the push handlers and
// every hook the overlay added to controls that still exist.
//
// A push step runs at most once and only right after the step before it;
// at any other moment the push is logged and ignored. Steps that the bag
// can start many times (every pointer move of a drag) lift the next dragon
// once. Steps 5 to 7 lift only the starting dragons that exist; step 8
// follows the last one (at once with an empty bag).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/socketio/SocketEvent.h"
#include "engine/ui/Event.h"
#include "game/net/EventJson.h"

namespace engine {
class Animator;
class Button;
class EventTrigger;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class Guide : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Guide>& r);

  // Typing: the hint panel shows, the text starts kTypeDelay later and grows
  // by one UTF-16 unit every kTypeStep.
  static constexpr float kTypeDelay = 0.3f;
  static constexpr float kTypeStep = 0.05f;

  // The arrow; its states "1" to "34" point at the steps' controls, its
  // child 0 is the arrow picture.
  engine::Ref<engine::Animator> animMuiTen;
  // The hint text; its parent is the hint panel.
  engine::Ref<engine::Text> txtHuongDan;
  // The tap targets, children 0 to 10, hidden at the start.
  engine::Ref<engine::SceneObject> AllbtnChon;

  // The typing routine (see kTypeDelay), on this overlay.
  void ShowText(std::string shuongdan);

  // The furthest step that has run (0 before the first).
  int BuocDaChay() const { return buoc_; }

  // ---- the script, steps 1 to 38
  void CloseMenu();                // 1
  void Nhanqua();                  // 2
  void CloseMenu2();               // 3
  void motuido();                  // 4
  void MoTuiRong();                // 5
  void ThaRong1();                 // 6
  void ThaRong2();                 // 7
  void ThaXongRong();              // 8
  void DongTuiDo();                // 9
  void CloseGuideThucAn();         // 10
  void OpenMenuThucAn();           // 11
  void UseThucAn();                // 12
  void CloseThucAn();              // 13
  void CloseHd3();                 // 14
  void OpenMenuNhanQua();          // 15 (push)
  void NhanQua();                  // 16
  void CloseHDlai();               // 17
  void OpenMenuLai();              // 18 (push)
  void ChonLai1();                 // 19
  void NutLai();                   // 20
  void Catrong();                  // 23
  void CloseMenulai();             // 24
  void CloseHdCongtrinh();         // 25
  void OpenCongtrinh();            // 26
  void OpenNangCapCongtrinh();     // 27
  void NangCapCtXong();            // 28 (push)
  void Vaotuidotiep();             // 29
  void KeoRongDoi();               // 30
  void ThaRongDoi();               // 31
  void DoiRongXong();              // 32
  void DongTuiDenangDao();         // 33
  void XemNangCapDao();            // 34
  void NangCapDaoXong();           // 35 (push)
  void MoTuiDoTiep();              // 36
  void ThaXong();                  // 37
  void Xong();                     // 38: the end

  // ---- push handlers, registered when the overlay starts
  void qua(const PushEvent& e);              // "Thongbao" with "qualevel": step 15
  void itemlai(const PushEvent& e);          // "itemlairong" with "itemlai": step 18
  void laixong(const PushEvent& e);          // "laithanhcong": steps 21, 22, 35
  void Nangctthanhcong(const PushEvent& e);  // "upcongtrinhthanhcong" with "congtrinh": 28

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct TapHook {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::EventTrigger> trigger;
    engine::ListenerToken token;
  };
  struct Lifted {
    engine::Ref<engine::SceneObject> obj, parent;
    int index = 0;
  };

  // Marks step n as run; a step that runs again (a drag hook on a later
  // move) never takes the walk-through back.
  void Ran(int n) { buoc_ = n > buoc_ ? n : buoc_; }
  // A push step n runs only right after step n - 1; else logged.
  bool PushStepDue(int n, std::string_view what) const;

  // Panels and targets by index.
  engine::SceneObject* Panel(int k) const;
  engine::SceneObject* Target(int k) const;
  void ShowPanel(int k, bool on);
  void ShowTarget(int k, bool on);
  void HideHint();
  void Arrow(std::string_view state);
  void ArrowPicture(bool on);

  void LiftFirst(engine::SceneObject* x);
  void LiftLast(engine::SceneObject* x);
  // Returns x to where it was lifted from (or under `parent` at `index`
  // when given); false when x is not lifted.
  bool PutBack(engine::SceneObject* x);
  void PutBack(engine::SceneObject* x, engine::SceneObject* parent, int index);
  void Remember(engine::SceneObject* x);

  // Tap hooks on a control (its button, else its child 0's button, else its
  // pointer-click list).
  void Hook(engine::SceneObject* control, std::function<void()> step);
  void HookButton(engine::Button* button, std::function<void()> step);
  void Unhook(engine::SceneObject* control);
  void UnhookButton(engine::Button* button);
  // Runs `step` through this overlay when it still exists.
  std::function<void()> Step(void (Guide::*step)());

  // The bag dragon in dragon-bag slot k, or null.
  static engine::SceneObject* BagDragon(int k);
  // Lifts bag dragon k as last with the drag and end-of-drag hooks; returns it.
  engine::SceneObject* LiftBagDragon(int k, void (Guide::*onDrag)(), void (Guide::*onEnd)());
  // Steps 6 and 7: after the wait, lift dragon `next` once; step 8 when the
  // dragged one was the last.
  void ThaRongTiep(int n, int next, void (Guide::*onDrag)());

  // Runs fn after `seconds` of game time, as a routine of this overlay.
  void After(float seconds, std::function<void()> fn);
  void RemoveHandlersAndHooks();

  int buoc_ = 0;
  // How many of the starting dragons (slots 0 to 2) have been lifted.
  int rongDaNhac_ = 0;
  std::vector<TapHook> tapHooks_;
  std::vector<TapHook> dragHooks_;
  std::vector<Lifted> lifted_;
  std::vector<engine::HandlerToken> pushTokens_;
  engine::Ref<engine::Component> channel_;
  // Controls the script takes back later.
  engine::Ref<engine::SceneObject> ungVien1_, ungVien2_, rongDoi_;
};

}  // namespace game
