#include "game/social/TimeQuaonl.h"


#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/core/Time.h"

namespace game {

namespace {

// At least two digits after the sign, as the "00" pattern writes them.
std::string TwoDigits(double whole) { return engine::text::ToString(whole, "00"); }

}  // namespace

std::string TimeQuaonl::TimeText(float t) {
  // Far beyond any countdown; keeps the text short for any input.
  constexpr double kLimit = 1e12;
  double u = std::isfinite(t) ? static_cast<double>(t) + 1 : 0;
  if (u > kLimit) u = kLimit;
  if (u < -kLimit) u = -kLimit;
  return TwoDigits(std::floor(u / 60)) + ":" + TwoDigits(std::floor(std::fmod(u, 60)));
}

void TimeQuaonl::Start() {
  timeText = GetComponent<engine::Text>();
}

void TimeQuaonl::DisplayTime(float timeToDisplay) {
  if (timeText) timeText->text = TimeText(timeToDisplay);
}

void TimeQuaonl::Update() {
  if (!timerIsRunning) return;
  if (timeRemaining > 0) {
    timeRemaining -= engine::Time::deltaTime();
    DisplayTime(timeRemaining);
    return;
  }
  timeRemaining = 0;
  timerIsRunning = false;
  engine::SceneObject* self = sceneObject();
  if (engine::SceneObject* parent = self->parent(); parent != nullptr && parent->ChildCount() > 2) {
    parent->Child(2)->SetActive(true);
  }
  self->SetActive(false);
}

}  // namespace game
