#pragma once
// The online-gift countdown on the top bar (on CrGame::txtTimeQuaonl; its
// parent holds the next gift's picture on child 0 and the ready mark on
// child 2). Writing the countdown into the text (DisplayTime) comes with
// the user-interface controls.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class TimeQuaonl : public engine::Component {
 public:
  static void Reflect(engine::Reflector<TimeQuaonl>& r) {
    r.Field("timeRemaining", &TimeQuaonl::timeRemaining)
        .Field("timerIsRunning", &TimeQuaonl::timerIsRunning);
  }

  float timeRemaining = 10;  // seconds left
  bool timerIsRunning = false;

  // The countdown text of t seconds left: one second added, then minutes
  // and seconds with at least two digits ("{0:00}:{1:00}"): 59.5 -> "01:00",
  // 0.2 -> "00:01".
  static std::string TimeText(float t);

 protected:
  // While running: counts down by the frame's game time; once at 0 it stops,
  // shows the parent's child 2 (the ready mark) and hides its own object.
  void Update() override;
};

}  // namespace game
