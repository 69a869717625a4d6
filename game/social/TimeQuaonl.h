#pragma once
// The online-gift countdown on the top bar (on CrGame::txtTimeQuaonl; its
// parent holds the next gift's picture on child 0 and the ready mark on
// child 2).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Text.h"

namespace game {

class TimeQuaonl : public engine::Component {
 public:
  static void Reflect(engine::Reflector<TimeQuaonl>& r) {
    r.Field("timeRemaining", &TimeQuaonl::timeRemaining)
        .Field("timerIsRunning", &TimeQuaonl::timerIsRunning);
  }

  float timeRemaining = 10;  // seconds left
  bool timerIsRunning = false;
  engine::Ref<engine::Text> timeText;  // the text of its own object, taken at start

  // Writes TimeText(timeToDisplay) into timeText.
  void DisplayTime(float timeToDisplay);

  // The countdown text of t seconds left: one second added, then minutes
  // and seconds with at least two digits ("{0:00}:{1:00}"): 59.5 -> "01:00",
  // 0.2 -> "00:01".
  static std::string TimeText(float t);

 protected:
  void Start() override;
  // While running: counts down by the frame's game time and shows the time
  // left; once at 0 it stops, shows the parent's child 2 (the ready mark)
  // and hides its own object.
  void Update() override;
};

}  // namespace game
