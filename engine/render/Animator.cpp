/*
 * Plays the states of a controller over time: shows sprite frames, sends events and follows
 * transitions. Advance() moves the state time forward, shows the frame due, sends the events
 * passed and then tests transitions, in that order. Bind() copies the default parameter values and
 * enters the default state, and Enter() is the one way into a state. Event handlers can call back
 * into the animator, so Enter() raises `generation_`, and a step that sees the number change stops
 * there.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// A write through the controller field's member pointer goes past SetController(), so Play(),
// FindParam() and Advance() compare `controller_` with `bound_` and rebind when they differ.
void Animator::Reflect(Reflector<Animator>& r) {
  r.Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed)
      .Method("Play", &Animator::PlayByName)
      .Method("SetTrigger", &Animator::SetTriggerByName)
      .Method("ResetTrigger", &Animator::ResetTriggerByName);
}

void Animator::OnEnable() {
  RenderWorld::Get().animators().Add(this);
  Bind();
}

void Animator::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->animators().Remove(this);
}

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  Bind();
}

void Animator::Bind() {
  bound_ = controller_.get();
  warned_.clear();
  params_.clear();
  state_ = -1;
  if (!bound_) return;
  for (const AnimatorParameter& p : bound_->parameters()) {
    ParamValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    params_.push_back(v);
  }
  Enter(bound_->defaultState(), 0, true);
}

// `fresh` means that events at exactly `time` are still to fire. The forced frame shows the new
// state's sprite at once, without waiting for the next Advance().
void Animator::Enter(int state, double time, bool fresh) {
  state_ = state;
  time_ = time;
  fresh_ = fresh;
  frame_ = -1;
  ++generation_;
  ApplyFrame(true);
}

void Animator::ApplyFrame(bool force) {
  if (!bound_ || state_ < 0) return;
  const AnimatorState& s = bound_->states()[static_cast<size_t>(state_)];
  if (s.frames.empty()) return;
  double t =
      s.loop ? std::fmod(time_, static_cast<double>(s.length)) : std::min(time_, double{s.length});
  // Finds the last frame that starts at or before `t`: with frames at 0, 0.1 and 0.2 and t = 0.15,
  // upper_bound stops at the third and the index is 1. A time before the first frame shows the
  // first. The frames must be sorted by time.
  auto it = std::upper_bound(s.frames.begin(), s.frames.end(), t,
                             [](double v, const AnimationFrame& f) { return v < f.time; });
  int index = it == s.frames.begin() ? 0 : static_cast<int>(it - s.frames.begin()) - 1;
  if (index == frame_ && !force) return;
  frame_ = index;
  const SpritePtr& sprite = s.frames[static_cast<size_t>(index)].sprite;
  if (auto* target = GetComponent<SpriteTarget>()) {
    target->SetAnimatedSprite(sprite);
    return;
  }
  // Any other component showing a sprite: its reflected "sprite" field.
  SceneObject* o = sceneObject();
  for (int i = 0; o && i < o->ComponentCount(); ++i) {
    Component* c = o->ComponentAt(i);
    const TypeInfo* type = c->typeInfo();
    const FieldInfo* f = type ? type->FindField("sprite") : nullptr;
    if (!f || f->kind != FieldKind::Resource || f->resourceType != "Sprite") continue;
    type->SetField(*c, "sprite", Value(sprite ? sprite->path() : std::string()));
    return;
  }
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (controller_.get() != bound_) Bind();
  if (!bound_) {
    if (warned_.insert("").second)
      log::Warning("Animator on \"" + name() + "\" has no controller to play");
    return;
  }
  // State names are unique, so the playing state answers a play of its own
  // name without a search (the usual call: the same state asked every step).
  const auto& states = bound_->states();
  int i = state_ >= 0 && states[static_cast<size_t>(state_)].name == state ? state_ : bound_->FindState(state);
  if (i < 0) {
    log::Warning("Animator on \"" + name() + "\": no state \"" + std::string(state) + "\"");
    return;
  }
  // NaN is the default argument and means that no time was given: the playing state goes on,
  // another one starts at 0.
  if (std::isnan(normalizedTime)) {
    if (i == state_) return;
    Enter(i, 0, true);
    return;
  }
  // 0.5 in a state of 2 seconds starts at 1 second. An event at exactly that point counts as
  // passed, unless the start is at 0 or below.
  double t = static_cast<double>(normalizedTime) * states[static_cast<size_t>(i)].length;
  Enter(i, std::max(0.0, t), normalizedTime <= 0);
}

bool Animator::HasState(std::string_view state) const {
  return bound_ && bound_->FindState(state) >= 0;
}

// Gives the parameter's index or -1; a parameter of another type counts as missing. A name is
// warned about once until Bind() empties `warned_`.
int Animator::FindParam(std::string_view n, AnimatorParameterType type, const char* what) const {
  if (controller_.get() != bound_) const_cast<Animator*>(this)->Bind();
  if (!bound_) {
    if (warned_.insert("").second) log::Warning("Animator on \"" + name() + "\" has no controller");
    return -1;
  }
  int i = bound_->FindParameter(n);
  if (i >= 0 && bound_->parameters()[static_cast<size_t>(i)].type == type) return i;
  if (warned_.insert(std::string(n)).second) {
    log::Warning("Animator on \"" + name() + "\": no " + what + " parameter \"" + std::string(n) +
                 "\"");
  }
  return -1;
}

void Animator::SetBool(std::string_view n, bool v) {
  if (int i = FindParam(n, AnimatorParameterType::Bool, "bool"); i >= 0)
    params_[static_cast<size_t>(i)].b = v;
}
void Animator::SetFloat(std::string_view n, float v) {
  if (int i = FindParam(n, AnimatorParameterType::Float, "float"); i >= 0)
    params_[static_cast<size_t>(i)].f = v;
}
void Animator::SetInteger(std::string_view n, int v) {
  if (int i = FindParam(n, AnimatorParameterType::Int, "int"); i >= 0)
    params_[static_cast<size_t>(i)].i = v;
}
void Animator::SetTrigger(std::string_view n) {
  if (int i = FindParam(n, AnimatorParameterType::Trigger, "trigger"); i >= 0)
    params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view n) {
  if (int i = FindParam(n, AnimatorParameterType::Trigger, "trigger"); i >= 0)
    params_[static_cast<size_t>(i)].b = false;
}
bool Animator::GetBool(std::string_view n) const {
  int i = FindParam(n, AnimatorParameterType::Bool, "bool");
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}
float Animator::GetFloat(std::string_view n) const {
  int i = FindParam(n, AnimatorParameterType::Float, "float");
  return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view n) const {
  int i = FindParam(n, AnimatorParameterType::Int, "int");
  return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  AnimatorStateInfo info;
  if (!bound_ || state_ < 0) return info;
  const AnimatorState& s = bound_->states()[static_cast<size_t>(state_)];
  info.name = s.name;
  info.length = s.length;
  info.loop = s.loop;
  // A looping state goes on counting loops, while one that does not loop stops at 1. The parser
  // refuses lengths of 0 or less, so the division holds.
  double t = s.loop ? time_ : std::min(time_, double{s.length});
  info.normalizedTime = static_cast<float>(t / s.length);
  return info;
}

void Animator::Advance(float deltaTime) {
  if (controller_.get() != bound_) Bind();
  if (!bound_ || state_ < 0) return;
  AnimatorControllerPtr keep = controller_;  // events may swap the controller
  const AnimatorState& s = bound_->states()[static_cast<size_t>(state_)];
  float rate = speed * s.speed;
  if (s.speedParameter >= 0) rate *= params_[static_cast<size_t>(s.speedParameter)].f;
  double step = static_cast<double>(deltaTime) * rate;
  if (!(step > 0)) return;  // stopped (timeScale 0, speed 0) or a bad value
  double from = time_, to = time_ + step;
  time_ = to;
  // Cleared before the events go out, so that a handler which starts a state keeps the flag
  // Enter() sets.
  bool fresh = fresh_;
  fresh_ = false;
  ApplyFrame(false);
  if (!FireEvents(s, from, to, fresh)) return;
  TryTransitions(from / s.length, to / s.length, fresh);
}

// Returns false when a handler changed the state or left the animator inactive or destroyed;
// Advance() then skips the transitions, which were meant for the old state.
bool Animator::FireEvents(const AnimatorState& s, double from, double to, bool fresh) {
  if (s.events.empty()) return true;
  double len = s.length;
  long long kFirst = 0, kLast = 0;
  if (s.loop) {
    // State time is not wrapped, so loop k shifts the event times by k lengths. With length 1, an
    // event at 0.25 and a step from 0.9 to 2.3, the event fires at 1.25 and 2.25, but not at 0.25.
    kFirst = static_cast<long long>(std::floor(from / len));
    kLast = static_cast<long long>(std::floor(to / len));
    kFirst = std::max(kFirst, kLast - 64);  // a runaway step fires at most 65 loops
  } else {
    // Clamping lets an event at the very end fire once: in later steps `from` equals the length
    // and no event lies beyond it.
    from = std::min(from, len);
    to = std::min(to, len);
  }
  Ref<Animator> self(this);
  Ref<SceneObject> host(sceneObject());
  uint64_t gen = generation_;
  for (long long k = kFirst; k <= kLast; ++k) {
    for (const AnimationEventData& e : s.events) {
      double t = static_cast<double>(k) * len + e.time;
      // The range excludes `from` and includes `to`, so an event on the border of two steps fires
      // in just one of them. A fresh state includes `from`, which lets an event at time 0 fire.
      bool due = (t > from || (fresh && t >= from)) && t <= to;
      if (!due) continue;
      host->SendMessage(e.function, e.argument);
      // The handler may have changed the state, the controller or the object.
      if (!self || !host || gen != generation_ || !isActiveAndEnabled()) return false;
    }
  }
  return true;
}

bool Animator::Holds(const AnimatorTransition& t, double fromNorm, double toNorm,
                     bool fresh) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParamValue& p = params_[static_cast<size_t>(c.parameter)];
    AnimatorParameterType type = bound_->parameters()[static_cast<size_t>(c.parameter)].type;
    using M = AnimatorCondition::Mode;
    bool ok = false;
    switch (c.mode) {
      case M::If:
        ok = p.b;
        break;
      case M::IfNot:
        ok = !p.b;
        break;
      case M::Greater:
        ok = type == AnimatorParameterType::Int ? p.i > c.threshold : p.f > c.threshold;
        break;
      case M::Less:
        ok = type == AnimatorParameterType::Int ? p.i < c.threshold : p.f < c.threshold;
        break;
      case M::Equals:
        ok = p.i == static_cast<int>(c.threshold);
        break;
      case M::NotEqual:
        ok = p.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  if (!t.hasExitTime) return true;
  const AnimatorState& s = bound_->states()[static_cast<size_t>(state_)];
  double e = t.exitTime;
  // An exit time below 1 in a looping state can be met once per loop. With e = 0.75 and fromNorm =
  // 1.8, floor(1.05) + 1 = 2, so the next crossing is 2.75; with fromNorm = 0.5 it is 0.75.
  if (s.loop && e < 1) {
    if (fresh && fromNorm == 0 && e == 0) return true;
    double k = std::max(0.0, std::floor(fromNorm - e) + 1);  // next crossing after fromNorm
    return e + k <= toNorm;
  }
  // Here the exit time is a threshold: once reached it stays met, so conditions that become true
  // later can still fire the transition.
  return toNorm >= e;
}

void Animator::TryTransitions(double fromNorm, double toNorm, bool fresh) {
  // Taking a transition uses up the triggers it names; other set triggers stay set for later
  // steps.
  auto fire = [&](const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
      if (bound_->parameters()[static_cast<size_t>(c.parameter)].type ==
          AnimatorParameterType::Trigger) {
        params_[static_cast<size_t>(c.parameter)].b = false;
      }
    }
    Enter(t.destination, 0, true);
  };
  // Any-state transitions come before the state's own, and in each list the first that holds wins,
  // so list order is priority. At most one is taken per step, and the new state starts at 0
  // without the time left over.
  for (const AnimatorTransition& t : bound_->anyStateTransitions()) {
    if (t.destination == state_ && !t.canTransitionToSelf) continue;
    if (Holds(t, fromNorm, toNorm, fresh)) return fire(t);
  }
  for (const AnimatorTransition& t : bound_->states()[static_cast<size_t>(state_)].transitions) {
    if (Holds(t, fromNorm, toNorm, fresh)) return fire(t);
  }
}

}  // namespace engine
