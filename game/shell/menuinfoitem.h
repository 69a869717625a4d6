#pragma once
// menuinfoitem: one item of the quick-notice stack (the text panel whose
// child 0 carries the text). Every time it is shown it pops in and moves to
// the end of its parent's children (drawn on top); Disnable(time) pops it
// out after `time` seconds of game time. Hiding the item ends a pending
// pop-out.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class menuinfoitem : public engine::Component {
 public:
  static constexpr float kTweenSeconds = 0.15f;

  static void Reflect(engine::Reflector<menuinfoitem>& r) {
    r.Method("Disnable", &menuinfoitem::Disnable);
  }

  // Waits `time` seconds, shrinks for 0.15 s, then hides the item; a second
  // call restarts the wait.
  void Disnable(float time);

 protected:
  void OnEnable() override;

 private:
  engine::Routine PopOut(float time);
};

}  // namespace game
