#pragma once
// Internal: the scheduler of routines and named delayed calls (Routine.h).

#include <memory>
#include <string>
#include <unordered_map>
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
  size_t hostSlot = 0;  // its place in the scheduler's list for its host
};

struct NamedInvoke {
  uint64_t id = 0;
  Component* host = nullptr;
  Ref<Component> hostRef;
  std::string method;
  double due = 0;
  double repeat = 0;  // 0: once
  // A call of a host on the fixed-step clock: `due` is fixed time, run by
  // RunFixed in a step after addedStep.
  bool fixedClock = false;
  int64_t addedStep = 0;
  bool cancelled = false;
  size_t hostSlot = 0;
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
  // What one host has in records_ and invokes_, so that stopping or
  // forgetting a host costs its own routines, not everyone's.
  struct HostEntry {
    std::vector<detail::RoutineRecord*> records;
    std::vector<detail::NamedInvoke*> invokes;
  };

  void Resume(detail::RoutineRecord& r);
  void Kill(detail::RoutineRecord& r);
  void Cleanup();
  // Runs the named calls listed now whose time has come on their clock.
  void RunInvokes(bool fixedClock);
  HostEntry* EntryOf(const Component* host);
  const HostEntry* EntryOf(const Component* host) const;
  template <class T>
  void Unlist(std::vector<T*> HostEntry::*list, const Component* host, T& item);

  std::vector<std::unique_ptr<detail::RoutineRecord>> records_;
  std::vector<std::unique_ptr<detail::NamedInvoke>> invokes_;
  std::unordered_map<const Component*, HostEntry> hosts_;
  std::unordered_map<uint64_t, detail::RoutineRecord*> byId_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
