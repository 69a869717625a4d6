#pragma once
// Internal: the scheduler of routines and named delayed calls (Routine.h).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/detail/Hooks.h"

namespace engine {

class Component;

namespace detail {

struct RoutineRecord {
  uint64_t id = 0;
  Component* host = nullptr;
  Ref<Component> hostRef;
  Routine root;                              // owns the outermost frame
  std::vector<Routine::Handle> stack;        // outermost .. the one waiting
  WaitSpec wait;
  double until = 0;
  int64_t untilStep = 0;  // WaitFixed: the fixed step count to reach
  // A game-time wait of a host on the fixed-step clock: `until` is fixed
  // time, resumed by RunFixed in a step after suspendedStep.
  bool fixedClock = false;
  int64_t suspendedStep = 0;
  int64_t suspendedFrame = 0;
  bool started = false;
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

struct NamedInvoke {
  uint64_t id = 0;
  Component* host = nullptr;
  Ref<Component> hostRef;
  std::string method;
  double due = 0;
  double repeat = 0;  // 0: once
  bool cancelled = false;
};

}  // namespace detail

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  RoutineHandle Start(Component* host, Routine routine);
  void Stop(uint64_t id);
  void StopAll(Component* host);
  void Forget(Component* host);
  void Run();
  void RunFixed();
  void Clear();

  void AddInvoke(Component* host, std::string method, double delay, double repeat);
  void CancelInvokes(Component* host, const std::string* method);
  bool IsInvoking(const Component* host, const std::string* method) const;

 private:
  void Resume(detail::RoutineRecord& r);
  void Kill(detail::RoutineRecord& r);
  void Cleanup();

  std::vector<std::unique_ptr<detail::RoutineRecord>> records_;
  std::vector<detail::NamedInvoke> invokes_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
