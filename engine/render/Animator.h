#pragma once
// Animator: plays the states of an AnimatorController on its object: sprite
// frames go to the object's sprite component (a SpriteTarget such as the
// SpriteRenderer, else the first component with a reflected Sprite field
// "sprite", such as a UI image), animation events call methods by name on the object's
// components (SendMessage), parameters drive the transitions.
//
//   anim->SetController(AnimatorController::Load("GameData/Animator/Rong"));
//   anim->Play("Attack");             // no restart when already in "Attack"
//   anim->Play("Attack", 0);          // restart from the beginning
//   anim->SetBool("Doi", true); anim->SetFloat("speedRun", 1.5f);
//   anim->SetInteger("tancong", 2); anim->SetTrigger("hit"); anim->ResetTrigger("hit");
//   anim->speed = 2;                  // playback rate
//   anim->GetCurrentStateInfo().IsName("Idlle"); .normalizedTime
//   anim->hasController();            // a controller is set
//
// Time is game time (Time::deltaTime; timeScale 0 stops it) and advances in
// the frame's animator slot, after LateUpdate. An event fires once per loop
// of its state when the state time passes it, also when one frame step jumps
// over it (a long frame fires every loop it covered, in order); an event at
// time 0 fires when the state starts. Enabling the animator (or showing its
// object) resets it to the default state with default parameters, and so
// does setting another controller.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/RenderWorld.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;          // "" without a controller
  float normalizedTime = 0;  // state time / length; counts loops (2.5 = half-way in the third)
  float length = 0;          // seconds
  bool loop = false;
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Component {
 public:
  static void Reflect(Reflector<Animator>& r);

  float speed = 1;

  const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
  void SetController(AnimatorControllerPtr controller);
  bool hasController() const { return controller_ != nullptr; }

  // Plays `state` from `normalizedTime`; without a time it keeps playing when
  // already in that state. Unknown states are a warning.
  void Play(std::string_view state, float normalizedTime = std::numeric_limits<float>::quiet_NaN());
  bool HasState(std::string_view state) const;

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  AnimatorStateInfo GetCurrentStateInfo() const;

  // Advances by `deltaTime` seconds of game time (the frame loop calls it).
  void Advance(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::LiveList<Animator>;
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void Bind();  // state and parameters for the current controller
  void Enter(int state, double time, bool fresh);
  void ApplyFrame(bool force);
  bool FireEvents(const AnimatorState& s, double from, double to, bool fresh);
  void TryTransitions(double fromNorm, double toNorm, bool fresh);
  bool Holds(const AnimatorTransition& t, double fromNorm, double toNorm, bool fresh) const;
  void PlayByName(std::string state) { Play(state); }
  void SetTriggerByName(std::string n) { SetTrigger(n); }
  void ResetTriggerByName(std::string n) { ResetTrigger(n); }
  int FindParam(std::string_view name, AnimatorParameterType type, const char* what) const;

  AnimatorControllerPtr controller_;
  const AnimatorController* bound_ = nullptr;
  std::vector<ParamValue> params_;
  int state_ = -1;
  double time_ = 0;     // seconds in the state (loops not wrapped)
  bool fresh_ = false;  // events at the state's start still to fire
  int frame_ = -1;
  uint64_t generation_ = 0;
  mutable std::unordered_set<std::string> warned_;
  int32_t liveSlot_ = -1;
};

}  // namespace engine
