/*
 * Runs tweens as records in a subsystem of the current Runtime; a Tween handle holds just an id
 * that is looked up on each call. The factory functions wrap the change to make in a Driver and
 * pass it to Make, which adds a record to the runner. Each tick steps the records of its clock:
 * wait out the delay, let the driver read its start value, advance the time, apply the eased
 * progress and call back. Ended records are only marked during a tick and removed after it, so
 * callbacks may make or kill tweens while the list is being walked.
 */
#include "engine/tween/Tween.h"

#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FixedClock.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

namespace {

// ---- colour alpha of components ----------------------------------------------

struct AlphaHook {
  // Compared with the component's dynamic type, so a hook registered for a base class does not
  // serve classes derived from it.
  std::type_index type;
  std::function<float(const Component&)> get;
  std::function<void(Component&, float)> set;
};

// One list for the whole process, built on first use, so types can register before a Runtime
// exists.
std::vector<AlphaHook>& AlphaHooks() {
  static std::vector<AlphaHook> hooks;
  return hooks;
}

// How to read and write one component's alpha, or nothing.
struct AlphaAccess {
  std::function<float(const Component&)> get;
  std::function<void(Component&, float)> set;
  explicit operator bool() const { return static_cast<bool>(get); }
};

// A registered hook wins over the reflected "color" field. The accessors are returned as copies,
// so a running fade keeps the pair it started with even if the type is registered again.
AlphaAccess AccessOf(const Component& c) {
  for (const AlphaHook& h : AlphaHooks()) {
    if (h.type == std::type_index(typeid(c))) return {h.get, h.set};
  }
  const TypeInfo* t = c.typeInfo();
  const FieldInfo* f = t ? t->FindField("color") : nullptr;
  if (!f || f->kind != FieldKind::Color) return {};
  return {[f](const Component& x) {
            engine::Value v = f->get(x);
            const Color* col = v.AsColor();
            return col ? col->a : 1.0f;
          },
          [f](Component& x, float a) {
            // Reads the whole colour, replaces the alpha and writes it back, so red, green and
            // blue changes made by other code during the fade survive.
            engine::Value v = f->get(x);
            if (const Color* col = v.AsColor()) {
              Color n = *col;
              n.a = a;
              f->set(x, engine::Value(n));
            }
          }};
}

// ---- what a tween changes ----------------------------------------------------

class Driver {
 public:
  // Step calls Alive before anything else, then Begin once after the delay, then Apply on every
  // step that advances. Drivers can rely on that order.
  virtual ~Driver() = default;
  virtual bool Alive() const = 0;
  virtual void Begin() = 0;
  virtual void Apply(float t) = 0;  // eased progress (may leave 0..1)
};

enum class Channel { Position, LocalPosition, Scale, Euler };

class TransformDriver final : public Driver {
 public:
  TransformDriver(SceneObject* o, Channel ch, Vec3 to) : o_(o), ch_(ch), to_(to) {}
  bool Alive() const override { return static_cast<bool>(o_); }
  // The object is used without a null check here and in Apply, because Step has just seen Alive
  // return true.
  void Begin() override {
    SceneObject* o = o_.Get();
    switch (ch_) {
      case Channel::Position:
        from_ = o->position();
        break;
      case Channel::LocalPosition:
        from_ = o->localPosition();
        break;
      case Channel::Scale:
        from_ = o->localScale();
        break;
      case Channel::Euler:
        // Angles are blended as plain numbers, not as rotations, so going from 0 to -360 makes a
        // full turn instead of standing still.
        from_ = o->localEulerAngles();
        break;
    }
  }
  void Apply(float t) override {
    SceneObject* o = o_.Get();
    Vec3 v = Vec3::LerpUnclamped(from_, to_, t);
    switch (ch_) {
      case Channel::Position:
        o->SetPosition(v);
        break;
      case Channel::LocalPosition:
        o->SetLocalPosition(v);
        break;
      case Channel::Scale:
        o->SetLocalScale(v);
        break;
      case Channel::Euler:
        o->SetLocalEulerAngles(v);
        break;
    }
  }

 private:
  Ref<SceneObject> o_;
  Channel ch_;
  Vec3 from_, to_;
};

// Fades several components towards one alpha, each from its own start value. Parts are fixed when
// the tween is made; a freed part is skipped and the rest go on, until none is left and Alive
// turns false.
class FadeDriver final : public Driver {
 public:
  struct Part {
    Ref<Component> c;
    AlphaAccess access;
    float from = 1;
  };
  FadeDriver(std::vector<Part> parts, float to) : parts_(std::move(parts)), to_(to) {}
  bool Alive() const override {
    for (const Part& p : parts_) {
      if (p.c) return true;
    }
    return false;
  }
  void Begin() override {
    for (Part& p : parts_) {
      if (Component* c = p.c.Get()) p.from = p.access.get(*c);
    }
  }
  void Apply(float t) override {
    for (Part& p : parts_) {
      if (Component* c = p.c.Get()) p.access.set(*c, Mathf::LerpUnclamped(p.from, to_, t));
    }
  }

 private:
  std::vector<Part> parts_;
  float to_;
};

// Unclamped, so Back and Elastic curves can pass the target: from 0 to 10 at t = 1.1 gives 11. The
// last branch takes every type other than float and Vec3 to be a Color.
template <class V>
V LerpOf(const V& a, const V& b, float t) {
  if constexpr (std::is_same_v<V, float>) {
    return Mathf::LerpUnclamped(a, b, t);
  } else if constexpr (std::is_same_v<V, Vec3>) {
    return Vec3::LerpUnclamped(a, b, t);
  } else {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t};
  }
}

template <class V>
class ValueDriver final : public Driver {
 public:
  ValueDriver(V from, V to, std::function<void(V)> set)
      : from_(from), to_(to), set_(std::move(set)) {}
  // There is no object to watch here; a value tween follows a lifetime only through the record's
  // target, which SetTarget sets.
  bool Alive() const override { return true; }
  void Begin() override {}
  void Apply(float t) override {
    if (set_) set_(LerpOf(from_, to_, t));
  }

 private:
  V from_, to_;
  std::function<void(V)> set_;
};

// ---- the runner --------------------------------------------------------------

struct Rec {
  // Key in the runner's map. 0 is never given out, as it marks an empty handle.
  int id = 0;
  std::unique_ptr<Driver> driver;
  Ref<Object> target;      // Kill(target) matches it; freed: the tween ends
  Ref<SceneObject> owner;  // a component target's object (Kill(object))
  // Tells a tween that never had a target from one whose target was freed: both have an empty
  // reference, but only the second must end.
  bool bound = false;      // has a target to outlive
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool fixed = false;  // the owner is on the fixed-step clock: stepped in the fixed steps
  std::function<void()> onUpdate, onComplete;
  bool started = false;
  bool dead = false;
  float time = 0;
  // Number of plays finished so far; an odd value means a Yoyo tween is running backward.
  int cycle = 0;
};

// A throwing update or completion callback is logged and goes no further, so the remaining tweens
// of the tick still get their step.
void Guarded(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    log::Error(std::string("tween ") + what + " callback threw: " + e.what());
  } catch (...) {
    log::Error(std::string("tween ") + what + " callback threw");
  }
}

class TweenRunner final : public Subsystem {
 public:
  // During a tick the record goes to the pending list, so the list being walked does not grow. The
  // map gets it at once, so settings chained onto the new handle already find it.
  int Add(std::unique_ptr<Rec> r) {
    r->id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    Rec* raw = r.get();
    byId_[raw->id] = raw;
    (ticking_ ? pending_ : recs_).push_back(std::move(r));
    return raw->id;
  }

  Rec* Find(int id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  }

  // Dropping the id makes handles inactive immediately, while the record itself stays in its list
  // until Compact, since Step may still be using it.
  void End(Rec& r) {
    if (r.dead) return;
    r.dead = true;
    byId_.erase(r.id);
  }

  // Ends every live record the predicate accepts and returns how many. Pending records are
  // searched too, so a tween made earlier in the same tick can be killed before its first step.
  template <class Pred>
  int KillWhere(Pred pred) {
    int n = 0;
    for (auto* list : {&recs_, &pending_}) {
      for (auto& r : *list) {
        if (!r->dead && pred(*r)) {
          End(*r);
          ++n;
        }
      }
    }
    // Inside a tick, removal is left to Tick: erasing now would shift the indices of its loop and
    // free the record whose callback may be running.
    if (!ticking_) Compact();
    return n;
  }

  int ActiveCount() const { return static_cast<int>(byId_.size()); }

  void LateTick() override { Tick(false); }
  void FixedStep(float) override { Tick(true); }

  void Shutdown() override {
    recs_.clear();
    pending_.clear();
    byId_.clear();
  }

 private:
  // Steps the tweens of one clock: the frame's or the fixed steps'.
  void Tick(bool fixed) {
    ticking_ = true;
    for (size_t i = 0; i < recs_.size(); ++i) {
      const Rec& r = *recs_[i];
      // Unscaled tweens always go with the frame tick, even if their owner is on the fixed clock,
      // so each record is stepped by exactly one of the two ticks.
      if ((r.fixed && !r.unscaled) == fixed) Step(*recs_[i]);
    }
    ticking_ = false;
    Compact();
    // Moving the owning pointers leaves the records at the same address, so the raw pointers in
    // the map stay valid.
    for (auto& p : pending_) recs_.push_back(std::move(p));
    pending_.clear();
  }

  void Compact() {
    std::erase_if(recs_, [](const std::unique_ptr<Rec>& r) { return r->dead; });
    std::erase_if(pending_, [](const std::unique_ptr<Rec>& r) { return r->dead; });
  }

  void Step(Rec& r) {
    if (r.dead) return;
    if ((r.bound && !r.target) || !r.driver->Alive()) {
      End(r);  // the target is gone: silently
      return;
    }
    float dt = r.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (r.delay > 0) {
      r.delay -= dt;
      if (r.delay > 0) return;
      // Time beyond the delay counts towards the tween: with 0.1 s of delay left and a frame of
      // 0.25 s, the first step advances by 0.15 s.
      dt = -r.delay;
      r.delay = 0;
    }
    // The first step goes on even when no time has passed, so the start value is applied as soon
    // as the delay is over. Later steps without time return early and do not call onUpdate.
    if (!r.started) {
      r.started = true;
      r.driver->Begin();
    } else if (dt <= 0 && r.duration > 0) {
      return;  // frozen (timeScale 0)
    }
    bool finished = false;
    if (r.duration <= 0) {
      finished = true;
      // Picks the last play, so the end value is right for Yoyo as well: two loops give cycle 1,
      // which runs backward and ends at the start value.
      r.cycle = r.loops > 0 ? r.loops - 1 : 0;
    } else {
      r.time += dt;
      // One long frame can cover several plays. With a duration of 0.5, three loops and a time of
      // 1.2, two plays are taken off, leaving cycle 2 at 0.2, which is progress 0.4. A negative
      // loop count never finishes here.
      while (r.time >= r.duration) {
        if (r.loops >= 0 && r.cycle + 1 >= r.loops) {
          finished = true;
          r.time = r.duration;
          break;
        }
        r.time -= r.duration;
        ++r.cycle;
      }
    }
    float local = finished ? 1.0f : r.time / r.duration;
    // A backward play feeds the curve reversed progress, so it retraces the forward motion exactly
    // instead of easing anew.
    bool backward = r.loopType == LoopType::Yoyo && r.cycle % 2 == 1;
    r.driver->Apply(Evaluate(r.ease, backward ? 1 - local : local));
    Guarded(r.onUpdate, "update");
    // The update callback may have killed this tween, in which case completion must not run.
    if (r.dead || !finished) return;
    // Ended before the completion callback, so inside it the handle is already inactive and a Kill
    // of the same target does not count this tween.
    End(r);
    std::function<void()> done = std::move(r.onComplete);
    Guarded(done, "completion");
  }

  std::vector<std::unique_ptr<Rec>> recs_;
  std::vector<std::unique_ptr<Rec>> pending_;  // made during a tick: from the next frame
  std::unordered_map<int, Rec*> byId_;
  int nextId_ = 1;
  bool ticking_ = false;
};

// Queries and kills pass false, so asking about tweens does not add a runner; Make passes true.
// Null without a current Runtime.
TweenRunner* Runner(bool create) {
  Runtime* rt = Runtime::Current();
  if (!rt) return nullptr;
  if (auto* r = rt->Find<TweenRunner>()) return r;
  return create ? &rt->Emplace<TweenRunner>() : nullptr;
}

// Null for an empty handle and for an ended tween, which turns every setter below into a no-op in
// both cases.
Rec* RecOf(int id) {
  if (id == 0) return nullptr;
  TweenRunner* r = Runner(false);
  return r ? r->Find(id) : nullptr;
}

// A tween with its driver; target may be null for value tweens.
int Make(std::unique_ptr<Driver> driver, Object* target, SceneObject* owner, float duration) {
  TweenRunner* runner = Runner(true);
  if (!runner) {
    log::Error("Tween: no engine Runtime is running");
    return 0;
  }
  auto r = std::make_unique<Rec>();
  r->driver = std::move(driver);
  r->duration = duration;
  if (target) {
    r->target = target;
    r->bound = true;
  }
  r->owner = owner;
  // A tween of an object on the fixed clock is stepped with it; one without an owner runs on the
  // frame clock.
  r->fixed = owner && OnFixedClock(owner);
  return runner->Add(std::move(r));
}

}  // namespace

void Tween::Install(Runtime& runtime) {
  if (!runtime.Find<TweenRunner>()) runtime.Emplace<TweenRunner>();
}

Tween Tween::Move(SceneObject* target, Vec3 to, float duration) {
  if (!target) return {};
  return Tween(Make(std::make_unique<TransformDriver>(target, Channel::Position, to), target,
                    target, duration));
}
Tween Tween::MoveLocal(SceneObject* target, Vec3 to, float duration) {
  if (!target) return {};
  return Tween(Make(std::make_unique<TransformDriver>(target, Channel::LocalPosition, to), target,
                    target, duration));
}
Tween Tween::Scale(SceneObject* target, Vec3 to, float duration) {
  if (!target) return {};
  return Tween(Make(std::make_unique<TransformDriver>(target, Channel::Scale, to), target, target,
                    duration));
}
Tween Tween::Rotate(SceneObject* target, Vec3 toEuler, float duration) {
  if (!target) return {};
  return Tween(Make(std::make_unique<TransformDriver>(target, Channel::Euler, toEuler), target,
                    target, duration));
}

Tween Tween::Fade(Component* target, float toAlpha, float duration) {
  if (!target) return {};
  AlphaAccess a = AccessOf(*target);
  if (!a) {
    log::Warning("Tween::Fade: \"" + target->name() + "\" has no colour to fade");
    return {};
  }
  std::vector<FadeDriver::Part> parts{{Ref<Component>(target), std::move(a), 1}};
  return Tween(Make(std::make_unique<FadeDriver>(std::move(parts), toAlpha), target,
                    target->sceneObject(), duration));
}

Tween Tween::Fade(SceneObject* target, float toAlpha, float duration) {
  if (!target) return {};
  std::vector<FadeDriver::Part> parts;
  // Components without a usable alpha are passed over; the warning comes only if none has one.
  for (int i = 0; i < target->ComponentCount(); ++i) {
    Component* c = target->ComponentAt(i);
    if (AlphaAccess a = AccessOf(*c)) parts.push_back({Ref<Component>(c), std::move(a), 1});
  }
  if (parts.empty()) {
    log::Warning("Tween::Fade: \"" + target->name() + "\" has no component with a colour to fade");
    return {};
  }
  return Tween(
      Make(std::make_unique<FadeDriver>(std::move(parts), toAlpha), target, target, duration));
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
  return Tween(Make(std::make_unique<ValueDriver<float>>(from, to, std::move(setter)), nullptr,
                    nullptr, duration));
}
Tween Tween::Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
  return Tween(Make(std::make_unique<ValueDriver<Vec3>>(from, to, std::move(setter)), nullptr,
                    nullptr, duration));
}
Tween Tween::Value(Color from, Color to, float duration, std::function<void(Color)> setter) {
  return Tween(Make(std::make_unique<ValueDriver<Color>>(from, to, std::move(setter)), nullptr,
                    nullptr, duration));
}

Tween& Tween::SetEase(Ease ease) {
  if (Rec* r = RecOf(id_)) r->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Ignored once the tween has started, because the start value has been read by then. Negative
  // delays become 0.
  if (Rec* r = RecOf(id_); r && !r->started) r->delay = seconds > 0 ? seconds : 0;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Rec* r = RecOf(id_)) {
    // Every negative count is stored as -1, forever, and 0 is taken as a single play.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (Rec* r = RecOf(id_)) r->unscaled = unscaled;
  return *this;
}
Tween& Tween::SetTarget(Object* target) {
  if (Rec* r = RecOf(id_)) {
    r->target = target;
    r->bound = target != nullptr;
    // For a component the owner is its object, so killing by that object finds this tween too. A
    // null target unbinds the tween and clears the owner.
    auto* c = dynamic_cast<Component*>(target);
    r->owner = c ? c->sceneObject() : dynamic_cast<SceneObject*>(target);
  }
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (Rec* r = RecOf(id_)) r->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (Rec* r = RecOf(id_)) r->onComplete = std::move(fn);
  return *this;
}

bool Tween::IsActive() const {
  return RecOf(id_) != nullptr;
}

void Tween::Kill() const {
  if (id_ != 0) Kill(id_);
}

int Tween::Kill(const Object* target) {
  TweenRunner* runner = Runner(false);
  // A null target must stop here: value tweens have empty references, which would compare equal to
  // null.
  if (!runner || !target) return 0;
  return runner->KillWhere(
      [target](const Rec& r) { return r.target.Get() == target || r.owner.Get() == target; });
}

bool Tween::Kill(int id) {
  TweenRunner* runner = Runner(false);
  if (!runner || id == 0) return false;
  return runner->KillWhere([id](const Rec& r) { return r.id == id; }) > 0;
}

void Tween::KillAll() {
  if (TweenRunner* runner = Runner(false)) runner->KillWhere([](const Rec&) { return true; });
}

bool Tween::IsTweening(const Object* target) {
  TweenRunner* runner = Runner(false);
  if (!runner || !target) return false;
  bool found = false;
  // Uses the kill scan purely as a search: the predicate notes a match but returns false, so
  // nothing is ended.
  runner->KillWhere([&](const Rec& r) {
    found = found || r.target.Get() == target || r.owner.Get() == target;
    return false;
  });
  return found;
}

int Tween::ActiveCount() {
  TweenRunner* runner = Runner(false);
  return runner ? runner->ActiveCount() : 0;
}

void Tween::RegisterAlphaErased(std::type_index type, std::function<float(const Component&)> get,
                                std::function<void(Component&, float)> set) {
  // Registering a type again replaces its accessors, so there is at most one hook per type.
  for (AlphaHook& h : AlphaHooks()) {
    if (h.type == type) {
      h.get = std::move(get);
      h.set = std::move(set);
      return;
    }
  }
  AlphaHooks().push_back({type, std::move(get), std::move(set)});
}

}  // namespace engine
