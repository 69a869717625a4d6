/*
 * Runs coroutines and named delayed calls on behalf of components. A co_await stores its wait in
 * the routine's record; Run, once per frame, and RunFixed, once per fixed step, scan the records
 * and resume the innermost coroutine of those that are due. records_ and invokes_ own the entries,
 * while hosts_ and byId_ only point into them. Stopping or cancelling therefore just marks an
 * entry, and Cleanup at the end of Run unlinks and erases it. The Component methods at the end are
 * the entry points to the scheduler.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/FixedClock.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

// ---- coroutine plumbing -------------------------------------------------------

void Routine::SuspendAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  // The promise gets its record from Start or from the routine awaiting it. Without one there is
  // nowhere to note the wait.
  detail::RoutineRecord* r = promise->record;
  if (!r) return;
  RuntimeImpl& rt = Impl();
  r->wait = std::move(spec);
  // Run skips a record until the frame count passes this value: suspended in frame 10, it resumes
  // in frame 11 at the earliest.
  r->suspendedFrame = rt.time.frameCount;
  r->fixedClock = false;
  if (r->wait.kind == detail::WaitKind::GameTime) {
    const SceneObject* o = r->host ? r->host->sceneObject() : nullptr;
    if (!rt.fixedClock.empty() && OnFixedClock(o)) {
      // With steps of 0.02, a wait of 0.05 begun in the step at fixed time 1.00 is due at 1.05 and
      // ends in the step at 1.06.
      r->fixedClock = true;
      r->suspendedStep = rt.time.fixedStepCount;
      // Counted from the step it began in, or from the frame's time for a
      // wait begun outside the steps (it never ends earlier than on frames).
      r->until = (rt.time.inFixed ? rt.time.fixedTime : rt.time.time) + r->wait.seconds;
    } else {
      r->until = rt.time.time + r->wait.seconds;
    }
  }
  if (r->wait.kind == detail::WaitKind::RealTime) r->until = rt.time.realtime + r->wait.seconds;
  if (r->wait.kind == detail::WaitKind::FixedSteps) {
    // For this kind, seconds carries a step count. WaitFixed(2) begun at step count 7 resumes when
    // the count reaches 9.
    r->untilStep = rt.time.fixedStepCount + static_cast<int64_t>(r->wait.seconds);
  }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
  detail::RoutineRecord* r = promise->record;
  // The child shares its parent's record, so a wait at any depth is stored in one place and a stop
  // ends the whole chain.
  child.promise().record = r;
  child.promise().continuation = parent;
  // Resume continues the top of the stack, so while the child waits, the child is resumed and not
  // its parent.
  if (r) r->stack.push_back(child);
  return child;  // the awaited routine starts at once
}

// Runs when a coroutine's body has ended. An awaited routine hands control straight to its parent
// within the same step; only the end of the outermost one marks the record finished. The no-op
// handle returns control to Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  detail::RoutineRecord* r = p.record;
  if (!r) return std::noop_coroutine();
  if (!r->stack.empty()) r->stack.pop_back();
  if (p.continuation) {
    // Set by a stop during this step or by an exception in the child. The parent must not continue
    // as if the child had completed.
    if (r->stopped) return std::noop_coroutine();
    return p.continuation;
  }
  r->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    // Rethrows the exception being handled, to reach its text. It is not passed on to an awaiting
    // parent: the stopped mark ends the whole chain.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string host;
  if (record && record->host) host = " on \"" + record->host->name() + "\"";
  log::Error("exception in a routine" + host + ": " + what + " (the routine stops)");
  if (record) record->stopped = true;
}

// ---- scheduler ----------------------------------------------------------------

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() { Clear(); }

// Registers the record everywhere before running the first step, because that step may itself
// start routines or stop all those of its host. The record lives on the heap, so r stays valid
// when records_ grows. A routine that ends in its first step still returns a non-empty handle;
// stopping it later does no harm.
RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
  if (!routine) return {};
  if (!host->sceneObject() || !host->sceneObject()->activeInHierarchy()) {
    log::Warning("StartRoutine refused: the object \"" + host->name() + "\" is inactive");
    return {};
  }
  auto rec = std::make_unique<detail::RoutineRecord>();
  detail::RoutineRecord& r = *rec;
  r.id = nextId_++;
  r.host = host;
  r.hostRef = host;
  r.root = std::move(routine);
  r.root.handle().promise().record = &r;
  r.stack.push_back(r.root.handle());
  ++host->routines_;
  std::vector<detail::RoutineRecord*>& mine = hosts_[host].records;
  // The position in the host's list lets Unlist remove the record without searching.
  r.hostSlot = mine.size();
  mine.push_back(&r);
  byId_.emplace(r.id, &r);
  records_.push_back(std::move(rec));
  RoutineHandle handle{r.id};
  Resume(r);  // up to its first wait
  return handle;
}

void RoutineScheduler::Resume(detail::RoutineRecord& r) {
  if (r.stack.empty()) {
    Kill(r);
    return;
  }
  // While this is set, Kill only marks the record, since destroying a coroutine frame that is
  // executing is undefined behaviour. The check after the step carries out a postponed Kill.
  r.running = true;
  r.stack.back().resume();
  r.running = false;
  if (r.stopped || r.finished) Kill(r);
}

void RoutineScheduler::Kill(detail::RoutineRecord& r) {
  r.stopped = true;
  if (r.running) return;  // its current step finishes first
  // The handles on the stack do not own their frames and would dangle once the root is destroyed.
  // The record itself stays until Cleanup, as a scan may still be using it.
  r.stack.clear();
  r.root = Routine();  // destroys the frames, awaited routines included
}

RoutineScheduler::HostEntry* RoutineScheduler::EntryOf(const Component* host) {
  auto it = hosts_.find(host);
  return it == hosts_.end() ? nullptr : &it->second;
}

const RoutineScheduler::HostEntry* RoutineScheduler::EntryOf(const Component* host) const {
  auto it = hosts_.find(host);
  return it == hosts_.end() ? nullptr : &it->second;
}

// Removes an item by moving the last one into its slot, so list order is not kept: taking a out of
// a, b, c leaves c, b, and c's hostSlot becomes 0. An item no longer found at its slot is left
// alone. The host's entry goes once both of its lists are empty.
template <class T>
void RoutineScheduler::Unlist(std::vector<T*> HostEntry::*list, const Component* host, T& item) {
  auto it = hosts_.find(host);
  if (it == hosts_.end()) return;
  std::vector<T*>& v = it->second.*list;
  const size_t slot = item.hostSlot;
  if (slot >= v.size() || v[slot] != &item) return;
  v[slot] = v.back();
  v[slot]->hostSlot = slot;
  v.pop_back();
  if (it->second.records.empty() && it->second.invokes.empty()) hosts_.erase(it);
}

void RoutineScheduler::Stop(uint64_t id) {
  // An id whose record has already been erased is not found, so a stale handle has no effect.
  auto it = byId_.find(id);
  if (it != byId_.end()) Kill(*it->second);
}

// Stops routines only; the host's named calls stay pending.
void RoutineScheduler::StopAll(Component* host) {
  HostEntry* e = EntryOf(host);
  if (!e) return;
  // By index: a frame torn down here may start another routine on this host.
  for (size_t i = 0; i < e->records.size(); ++i) Kill(*e->records[i]);
}

// Cuts all ties to a host. The entries are marked and lose their host pointers, so Cleanup will
// not look for them in hosts_, whose entry is erased here. A routine still in the middle of its
// step finishes that step with a null host.
void RoutineScheduler::Forget(Component* host) {
  StopAll(host);
  if (HostEntry* e = EntryOf(host)) {
    for (detail::RoutineRecord* r : e->records) {
      r->host = nullptr;
      r->hostRef = nullptr;
    }
    for (detail::NamedInvoke* inv : e->invokes) {
      inv->cancelled = true;
      inv->host = nullptr;
      inv->hostRef = nullptr;
    }
    hosts_.erase(host);
  }
  host->routines_ = 0;
}

void RoutineScheduler::Run() {
  RuntimeImpl& rt = Impl();
  const int64_t frame = rt.time.frameCount;
  const double now = rt.time.time;
  const double real = rt.time.realtime;
  // Resumed routines may append records, so the loop goes by index and rereads the size. A routine
  // started meanwhile that is now waiting has the current frame as its suspendedFrame and is
  // skipped.
  for (size_t i = 0; i < records_.size(); ++i) {
    detail::RoutineRecord* r = records_[i].get();
    if (r->stopped || r->finished || r->running || r->suspendedFrame >= frame) continue;
    bool ready = false;
    switch (r->wait.kind) {
      case detail::WaitKind::GameTime:
        if (r->fixedClock) continue;  // resumed by RunFixed
        ready = now >= r->until;
        break;
      case detail::WaitKind::RealTime: ready = real >= r->until; break;
      case detail::WaitKind::Frame: ready = true; break;
      case detail::WaitKind::FixedSteps: continue;  // resumed by RunFixed
      case detail::WaitKind::Until:
        try {
          // An empty condition counts as met. One that throws a standard exception ends its
          // routine, and the scan goes on.
          ready = !r->wait.condition || r->wait.condition();
        } catch (const std::exception& e) {
          log::Error(std::string("exception in a routine's WaitUntil: ") + e.what() + " (the routine stops)");
          Kill(*r);
          continue;
        }
        break;
    }
    if (ready) Resume(*r);
  }

  RunInvokes(false);
  // Comes after both scans, because erasing shifts the indexes they rely on.
  Cleanup();
}

void RoutineScheduler::RunInvokes(bool fixedClock) {
  RuntimeImpl& rt = Impl();
  const TimeState& t = rt.time;
  // Fixed time gets the same small margin as in RunFixed, so rounding does not push a call one
  // step late.
  const double now = fixedClock ? t.fixedTime + 1e-6 : t.time;
  const size_t n = invokes_.size();  // calls added now wait for a later frame or step
  for (size_t i = 0; i < n; ++i) {
    detail::NamedInvoke& inv = *invokes_[i];
    if (inv.cancelled || inv.fixedClock != fixedClock) continue;
    Component* host = inv.hostRef.Get();
    if (!host) {
      inv.cancelled = true;
      continue;
    }
    // On the fixed clock, a call added during step 5 runs in step 6 at the earliest, even with no
    // delay.
    if (inv.due > now || (fixedClock && t.fixedStepCount <= inv.addedStep)) continue;
    std::string method = inv.method;
    if (inv.repeat > 0) {
      // Adds to the due time rather than to now, so late frames do not make the rate drift: due at
      // 1.0 with a repeat of 0.5 and run at 1.03, it is next due at 1.5. Each pass makes at most
      // one call per entry, so missed repeats are caught up one pass at a time.
      inv.due += inv.repeat;
    } else {
      // Marked before the call, so inside the method IsInvoking no longer counts this one-shot,
      // and a new Invoke adds a separate entry.
      inv.cancelled = true;
    }
    // The call may add or cancel calls; only copies are used below.
    const TypeInfo* type = host->typeInfo();
    ReflectStatus st;
    rt.Call(host, "Invoke", [&] { st = type->Call(*host, method); });
    if (!st) log::Warning("Invoke: " + st.message);
  }
}

void RoutineScheduler::RunFixed() {
  const TimeState& t = Impl().time;
  const int64_t step = t.fixedStepCount;
  for (size_t i = 0; i < records_.size(); ++i) {  // routines started now wait for a later step
    detail::RoutineRecord* r = records_[i].get();
    if (r->stopped || r->finished || r->running) continue;
    if (r->wait.kind == detail::WaitKind::FixedSteps) {
      // Reaching untilStep is enough here, as it already lies at least one step after the wait
      // began.
      if (step >= r->untilStep) Resume(*r);
    } else if (r->wait.kind == detail::WaitKind::GameTime && r->fixedClock) {
      // The small margin absorbs the sum of fixed steps landing a hair short.
      if (step > r->suspendedStep && t.fixedTime + 1e-6 >= r->until) Resume(*r);
    }
  }
  RunInvokes(true);
}

void RoutineScheduler::Cleanup() {
  // routines_ counts a host's routines and named calls together, and each entry lowers it once on
  // removal, since remove_if tests each element exactly once. The weak hostRef guards the access
  // to the component; the raw host serves Unlist only as a lookup key.
  auto deadRecord = [this](const std::unique_ptr<detail::RoutineRecord>& r) {
    if (!r->stopped && !r->finished) return false;
    if (r->running) return false;
    if (Component* h = r->hostRef.Get()) {
      if (h->routines_) --h->routines_;
    }
    if (r->host) Unlist(&HostEntry::records, r->host, *r);
    byId_.erase(r->id);
    return true;
  };
  records_.erase(std::remove_if(records_.begin(), records_.end(), deadRecord), records_.end());
  auto deadInvoke = [this](const std::unique_ptr<detail::NamedInvoke>& inv) {
    if (!inv->cancelled) return false;
    if (Component* h = inv->hostRef.Get()) {
      if (h->routines_) --h->routines_;
    }
    if (inv->host) Unlist(&HostEntry::invokes, inv->host, *inv);
    return true;
  };
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), deadInvoke), invokes_.end());
}

void RoutineScheduler::Clear() {
  for (auto& r : records_) {
    // Otherwise Kill would just mark a record flagged as running and leave its frames in place.
    r->running = false;
    Kill(*r);
  }
  records_.clear();
  invokes_.clear();
  hosts_.clear();
  byId_.clear();
}

void RoutineScheduler::AddInvoke(Component* host, std::string method, double delay, double repeat) {
  auto inv = std::make_unique<detail::NamedInvoke>();
  inv->id = nextId_++;
  inv->host = host;
  inv->hostRef = host;
  inv->method = std::move(method);
  RuntimeImpl& rt = Impl();
  const SceneObject* o = host->sceneObject();
  if (!rt.fixedClock.empty() && OnFixedClock(o)) {
    // Counted like a game-time wait on that clock.
    inv->fixedClock = true;
    // Lets RunInvokes hold the call back until a step after this one.
    inv->addedStep = rt.time.fixedStepCount;
    inv->due = (rt.time.inFixed ? rt.time.fixedTime : rt.time.time) + std::max(0.0, delay);
  } else {
    inv->due = rt.time.time + std::max(0.0, delay);
  }
  inv->repeat = repeat;
  ++host->routines_;
  std::vector<detail::NamedInvoke*>& mine = hosts_[host].invokes;
  inv->hostSlot = mine.size();
  mine.push_back(inv.get());
  invokes_.push_back(std::move(inv));
}

// A null method matches every call of the host. Entries are only marked, since this may be called
// from a method that RunInvokes is running.
void RoutineScheduler::CancelInvokes(Component* host, const std::string* method) {
  HostEntry* e = EntryOf(host);
  if (!e) return;
  for (detail::NamedInvoke* inv : e->invokes) {
    if (!inv->cancelled && (!method || inv->method == *method)) inv->cancelled = true;
  }
}

bool RoutineScheduler::IsInvoking(const Component* host, const std::string* method) const {
  const HostEntry* e = EntryOf(host);
  if (!e) return false;
  for (const detail::NamedInvoke* inv : e->invokes) {
    if (!inv->cancelled && (!method || inv->method == *method)) return true;
  }
  return false;
}

// ---- the fixed-step clock -------------------------------------------------------

void SetFixedClock(SceneObject* o, bool on) {
  Runtime* rt = Runtime::Current();
  if (!rt || !o) return;
  auto& list = rt->impl().fixedClock;
  // Drops freed objects as well as o itself, so switching an object on twice leaves one entry.
  std::erase_if(list, [o](const Ref<SceneObject>& r) { return !r || r.Get() == o; });
  if (on) list.emplace_back(o);
  // A new version makes every remembered answer in OnFixedClock stale at once.
  ++rt->impl().fixedClockVersion;
}

// True when o or one of its ancestors is in the list, so a setting on a parent covers its whole
// subtree.
bool OnFixedClock(const SceneObject* o) {
  Runtime* rt = Runtime::Current();
  if (!rt || !o) return false;
  RuntimeImpl& impl = rt->impl();
  const auto& list = impl.fixedClock;
  if (list.empty()) return false;
  // Asked for every animator and particle system each frame and step.
  auto& kept = impl.fixedClockAnswers[(reinterpret_cast<std::uintptr_t>(o) >> 4) %
                                      impl.fixedClockAnswers.size()];
  // Each slot remembers one object, chosen by address without the low four bits. Objects that
  // share a slot overwrite each other, which costs a new walk up the parents but cannot give a
  // wrong match, as the object is compared too.
  if (kept.object == o && kept.version == impl.fixedClockVersion) return kept.on;
  bool on = false;
  for (const SceneObject* p = o; p && !on; p = p->parent()) {
    for (const auto& r : list) {
      if (r.Get() == p) {
        on = true;
        break;
      }
    }
  }
  kept = {o, impl.fixedClockVersion, on};
  return on;
}

namespace detail {
std::unique_ptr<RoutineScheduler> MakeRoutineScheduler() { return std::make_unique<RoutineScheduler>(); }
void RunRoutines(RoutineScheduler& s) { s.Run(); }
void RunFixedRoutines(RoutineScheduler& s) { s.RunFixed(); }
// StopHost leaves named calls pending, whereas ForgetHost cancels them as well.
void StopHost(RoutineScheduler& s, Component* host, bool) { s.StopAll(host); }
void ForgetHost(RoutineScheduler& s, Component* host) { s.Forget(host); }
void ClearRoutines(RoutineScheduler& s) { s.Clear(); }
}  // namespace detail

// ---- Component side -------------------------------------------------------------

namespace {

// Both parameters are taken by value and so live in the coroutine frame; fn remains usable after
// the caller has returned.
Routine DelayedCall(float seconds, std::function<void()> fn) {
  co_await Wait(seconds);
  if (fn) fn();
}

RoutineScheduler& Scheduler() { return *Impl().routines; }

}  // namespace

RoutineHandle Component::StartRoutine(Routine routine) {
  return Scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle && Runtime::Current()) Scheduler().Stop(handle.id);
}

void Component::StopAllRoutines() {
  // A zero count means the scheduler holds nothing for this component, which saves the lookup.
  if (routines_ && Runtime::Current()) Scheduler().StopAll(this);
}

RoutineHandle Component::Invoke(float seconds, std::function<void()> fn) {
  // Being a routine, this call ends when StopAllRoutines runs, and CancelInvoke does not reach it.
  return StartRoutine(DelayedCall(seconds, std::move(fn)));
}

void Component::Invoke(std::string_view method, float seconds) {
  // Checked now, so a misspelt name is reported at the request and not when the call falls due.
  if (!type_ || !type_->HasMethod(method)) {
    log::Warning("Invoke: " + (type_ ? type_->name() : std::string("component")) + " has no method \"" +
                 std::string(method) + "\"");
    return;
  }
  Scheduler().AddInvoke(this, std::string(method), seconds, 0);
}

void Component::InvokeRepeating(std::string_view method, float firstDelay, float repeatRate) {
  // A repeat of 0 marks a one-shot call in the scheduler, so it cannot be accepted as a rate.
  if (repeatRate <= 0) {
    log::Warning("InvokeRepeating \"" + std::string(method) + "\" refused: the repeat rate must be above 0");
    return;
  }
  if (!type_ || !type_->HasMethod(method)) {
    log::Warning("InvokeRepeating: " + (type_ ? type_->name() : std::string("component")) +
                 " has no method \"" + std::string(method) + "\"");
    return;
  }
  Scheduler().AddInvoke(this, std::string(method), firstDelay, repeatRate);
}

void Component::CancelInvoke(std::string_view method) {
  if (!routines_ || !Runtime::Current()) return;
  std::string m(method);
  // Always passes a name, as a null pointer would cancel every call of this component.
  Scheduler().CancelInvokes(this, &m);
}

void Component::CancelInvoke() {
  if (routines_ && Runtime::Current()) Scheduler().CancelInvokes(this, nullptr);
}

bool Component::IsInvoking(std::string_view method) const {
  if (!routines_ || !Runtime::Current()) return false;
  std::string m(method);
  return Scheduler().IsInvoking(this, &m);
}

bool Component::IsInvoking() const {
  return routines_ && Runtime::Current() && Scheduler().IsInvoking(this, nullptr);
}

}  // namespace engine
