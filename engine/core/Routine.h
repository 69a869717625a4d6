#pragma once
// Routines: C++20 coroutines run by the frame loop on behalf of a component.
//
//   engine::Routine Fade(float seconds, std::shared_ptr<Download> d, Ref<Image> img) {
//     co_await engine::Wait(seconds);            // game time: obeys Time::timeScale
//     co_await engine::WaitRealtime(0.5f);       // real time
//     co_await engine::NextFrame();              // the next frame
//     co_await engine::WaitFixed(2);             // after two fixed steps (see below)
//     co_await engine::WaitUntil([this] { return ready; });
//     co_await engine::WaitUntil([d, img] { return !img || d->done(); });  // captures by value
//     co_await Blink(3);                         // another routine, to its end
//   }
//   RoutineHandle h = StartRoutine(Fade(2));     // runs at once up to its first wait
//   StopRoutine(h); StopAllRoutines();
//   Invoke(1.5f, [this] { ... });                // one-shot lambda routine
//
// Waiting routines are resumed after Update, in the "routines and invokes"
// step, never in the frame they suspended in. WaitFixed(n) is the exception:
// it resumes inside the fixed step loop, at the end of the n-th fixed step
// after the wait began (after that step's FixedUpdate and physics), so logic
// that must move with physics advances once per step however many steps a
// frame runs; timeScale 0 runs no steps and so freezes it. A routine stops when its host
// object is destroyed or deactivated; disabling only the component does not
// stop it. A step that hides its own object still runs to its next wait.
// StartRoutine on an inactive object is refused with a warning.
//
// Named delayed calls (methods registered with Reflector::Method, called
// with no argument, on game time):
//   Invoke("Method", 2);  InvokeRepeating("Method", 1, 0.5f);
//   CancelInvoke("Method"); CancelInvoke(); IsInvoking("Method"); IsInvoking();
// They survive deactivation of the object and end when it is destroyed.
//
// A WaitUntil condition keeps its own copy of what it captures until the
// wait ends, so capture Refs, shared pointers and strings by value in the
// co_await expression itself. A lambda that is itself the coroutine is another
// matter: its captures die with the lambda object, so write routines as member
// or free functions taking their inputs by value.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
struct RoutineRecord;

enum class WaitKind { GameTime, RealTime, Frame, Until, FixedSteps };
struct WaitSpec {
  WaitKind kind = WaitKind::Frame;
  double seconds = 0;
  std::function<bool()> condition;
};
}  // namespace detail

struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
};
struct WaitRealtime {
  explicit WaitRealtime(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
struct WaitFixed {
  explicit WaitFixed(int n = 1) : steps(n) {}
  int steps;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};

// Identifies a started routine for StopRoutine; empty when the start was refused.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct SuspendAwaiter {
    promise_type* promise;
    detail::WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter {
    promise_type* promise;
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineRecord* record = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    SuspendAwaiter await_transform(Wait w) {
      return {this, {detail::WaitKind::GameTime, w.seconds, {}}};
    }
    SuspendAwaiter await_transform(WaitRealtime w) {
      return {this, {detail::WaitKind::RealTime, w.seconds, {}}};
    }
    SuspendAwaiter await_transform(NextFrame) { return {this, {detail::WaitKind::Frame, 0, {}}}; }
    SuspendAwaiter await_transform(WaitFixed w) {
      return {this, {detail::WaitKind::FixedSteps, static_cast<double>(w.steps < 1 ? 1 : w.steps), {}}};
    }
    SuspendAwaiter await_transform(WaitUntil w) {
      return {this, {detail::WaitKind::Until, 0, std::move(w.condition)}};
    }
    ChildAwaiter await_transform(Routine&& child) { return {this, child.handle_}; }
    ChildAwaiter await_transform(Routine& child) { return {this, child.handle_}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
