#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/FixedClock.h"
#include "engine/core/LiveHook.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Time.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
LiveHook g_liveHook = nullptr;
}  // namespace

void SetLiveHook(LiveHook hook) {
  g_liveHook = hook;
}

// ---- scene source of registered builder callbacks ------------------------

class BuilderSceneSource final : public SceneSource {
 public:
  std::vector<std::string> SceneNames() const override { return order_; }
  bool Has(std::string_view name) const override { return builders_.count(std::string(name)) > 0; }
  Result<bool> Build(std::string_view name, Scene& scene) override {
    auto it = builders_.find(std::string(name));
    if (it == builders_.end()) return Result<bool>::Fail("no builder for scene " + std::string(name));
    it->second(scene);
    return Result<bool>::Ok(true);
  }
  void Add(std::string name, SceneManager::Builder b) {
    if (!builders_.count(name)) order_.push_back(name);
    builders_[std::move(name)] = std::move(b);
  }

 private:
  std::unordered_map<std::string, SceneManager::Builder> builders_;
  std::vector<std::string> order_;
};

void RuntimeImpl::AddBuilder(std::string name, SceneManager::Builder builder) {
  builders->Add(std::move(name), std::move(builder));
}

// ---- RuntimeImpl --------------------------------------------------------

RuntimeImpl::RuntimeImpl(RuntimeOptions& options)
    : clock(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      random(options.seed ? *options.seed : static_cast<uint32_t>(clock->UnixMillis())) {
  active = std::make_unique<Scene>("", -1, true);
  active->loaded_ = true;
  persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
  persistent->loaded_ = true;
  staging = std::make_unique<Scene>("(templates)", -1, false);
  auto b = std::make_unique<BuilderSceneSource>();
  builders = b.get();
  sources.push_back(std::move(b));
  routines = detail::MakeRoutineScheduler();
}

RuntimeImpl::~RuntimeImpl() = default;

RuntimeImpl& Impl() {
  if (!g_current) throw std::logic_error("no engine Runtime is running");
  return g_current->impl();
}

// ---- phase lists --------------------------------------------------------

namespace {

// A component waiting in a list's pending part has listIndex_ -3 - its slot
// there (-1: not listed, >= 0: its slot among the items).
constexpr int32_t kFirstPendingSlot = -3;
int32_t PendingSlot(size_t slot) { return kFirstPendingSlot - static_cast<int32_t>(slot); }

bool RunsBefore(const Component* a, const Component* b) {
  int ao = RuntimeImpl::OrderOf(a), bo = RuntimeImpl::OrderOf(b);
  return ao != bo ? ao < bo : RuntimeImpl::SeqOf(a) < RuntimeImpl::SeqOf(b);
}

}  // namespace

void RuntimeImpl::AddToPhases(Component* c) {
  const uint8_t skips[3] = {Component::kSkipFixed, Component::kSkipUpdate, Component::kSkipLate};
  for (int p = 0; p < 3; ++p) {
    if ((c->skip_ & skips[p]) || c->listIndex_[p] != -1) continue;
    c->listIndex_[p] = PendingSlot(lists[p].pending.size());
    lists[p].pending.push_back(c);
  }
}

void RuntimeImpl::RemoveFromPhase(PhaseList& l, Component* c, int p) {
  int32_t i = c->listIndex_[p];
  if (i == -1) return;
  if (i <= kFirstPendingSlot) {
    // The slot is kept, so removing many pending components stays linear.
    l.pending[static_cast<size_t>(kFirstPendingSlot - i)] = nullptr;
    ++l.pendingHoles;
  } else {
    l.items[static_cast<size_t>(i)] = nullptr;
    ++l.holes;
  }
  c->listIndex_[p] = -1;
}

void RuntimeImpl::Prepare(PhaseList& l, int p) {
  if (l.pending.empty() && l.holes == 0) return;
  if (l.holes) {
    l.items.erase(std::remove(l.items.begin(), l.items.end(), nullptr), l.items.end());
    l.holes = 0;
  }
  if (l.pendingHoles) {
    l.pending.erase(std::remove(l.pending.begin(), l.pending.end(), nullptr), l.pending.end());
    l.pendingHoles = 0;
  }
  if (!l.pending.empty()) {
    // Components usually arrive in creation order with the default order,
    // so the new ones are mostly sorted already and all run after the
    // present ones: check before sorting and merging.
    if (!std::is_sorted(l.pending.begin(), l.pending.end(), RunsBefore)) {
      // Sorted on copies of the keys, so the comparisons do not chase a
      // pointer each; creation numbers are unique, so the order is total.
      struct Keyed {
        int order;
        uint64_t seq;
        Component* c;
      };
      std::vector<Keyed> keyed;
      keyed.reserve(l.pending.size());
      for (Component* c : l.pending) keyed.push_back({OrderOf(c), SeqOf(c), c});
      std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
      });
      for (size_t i = 0; i < keyed.size(); ++i) l.pending[i] = keyed[i].c;
    }
    size_t mid = l.items.size();
    const bool after = l.items.empty() || !RunsBefore(l.pending.front(), l.items.back());
    l.items.insert(l.items.end(), l.pending.begin(), l.pending.end());
    l.pending.clear();
    if (!after) {
      std::inplace_merge(l.items.begin(), l.items.begin() + static_cast<std::ptrdiff_t>(mid),
                         l.items.end(), RunsBefore);
    }
  }
  for (size_t i = 0; i < l.items.size(); ++i) l.items[i]->listIndex_[p] = static_cast<int32_t>(i);
}

void RuntimeImpl::Enlist(Component* c) {
  if (c->started_) {
    AddToPhases(c);
  } else if (c->startIndex_ == -1) {
    c->startIndex_ = static_cast<int32_t>(startQueue.size());
    startQueue.push_back(c);
  }
}

void RuntimeImpl::Delist(Component* c) {
  for (int p = 0; p < 3; ++p) RemoveFromPhase(lists[p], c, p);
  if (c->startIndex_ >= 0) {
    startQueue[static_cast<size_t>(c->startIndex_)] = nullptr;
    c->startIndex_ = -1;
  }
}

void RuntimeImpl::Forget(Component* c) {
  Delist(c);
  if (c->routines_ && routines) detail::ForgetHost(*routines, c);
}

void RuntimeImpl::FlushStarts() {
  // Starts may create components that need a Start too; they join the queue.
  for (size_t i = 0; i < startQueue.size(); ++i) {
    Component* c = startQueue[i];
    if (!c) continue;
    startQueue[i] = nullptr;
    c->startIndex_ = -1;
    if (c->started_) continue;
    c->started_ = true;
    Ref<Component> guard(c);
    Call(c, "Start", [c] { c->Start(); });
    if (guard && c->live_) AddToPhases(c);
  }
  startQueue.clear();
}

void RuntimeImpl::RunPhase(Phase p) {
  FlushStarts();
  PhaseList& l = lists[p];
  Prepare(l, p);
  static const char* const names[3] = {"FixedUpdate", "Update", "LateUpdate"};
  const uint8_t skip = p == kFixed    ? Component::kSkipFixed
                       : p == kUpdate ? Component::kSkipUpdate
                                      : Component::kSkipLate;
  const size_t n = l.items.size();  // components listed during the phase wait for the next one
  for (size_t i = 0; i < n; ++i) {
    Component* c = l.items[i];
    if (!c) continue;
    Call(c, names[p], [c, p] {
      switch (p) {
        case kFixed: c->FixedUpdate(); break;
        case kUpdate: c->Update(); break;
        case kLate: c->LateUpdate(); break;
      }
    });
    // Still listed means still alive; a base callback marks the type as not using it.
    if (l.items[i] == c && (c->skip_ & skip)) RemoveFromPhase(l, c, p);
  }
}

// ---- lifecycle ----------------------------------------------------------

void RuntimeImpl::Attached(Component* c) {
  c->order_ = c->type_ ? c->type_->executionOrder() : 0;
  c->seq_ = nextSeq++;
  if (c->owner_->activeInHierarchy_) Activate(c);
}

void RuntimeImpl::Activate(Component* c) {
  Ref<Component> guard(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    Call(c, "Awake", [c] { c->Awake(); });
    if (!guard) return;
  }
  if (c->live_ || !c->enabled_ || !c->owner_ || !c->owner_->activeInHierarchy_) return;
  c->live_ = true;
  Enlist(c);
  if (g_liveHook) g_liveHook(c, true);
  Call(c, "OnEnable", [c] { c->OnEnable(); });
}

void RuntimeImpl::Deactivate(Component* c, bool hostGoingInactive) {
  // A disabled component may still run routines; hiding its object stops them too.
  if (hostGoingInactive && c->routines_ && routines) detail::StopHost(*routines, c, false);
  if (!c->live_) return;
  c->live_ = false;
  Delist(c);
  Call(c, "OnDisable", [c] { c->OnDisable(); });
  if (g_liveHook && c->owner_) g_liveHook(c, false);
}

void RuntimeImpl::RefreshHierarchy(SceneObject* o) {
  if (o->dying_) return;  // torn down, waiting to be freed: it stays asleep
  bool want = o->activeSelf_ &&
              (o->parent_ ? o->parent_->activeInHierarchy_ : (o->scene_ && o->scene_->active_));
  if (want == o->activeInHierarchy_) return;
  o->activeInHierarchy_ = want;
  Ref<SceneObject> guard(o);
  for (size_t i = 0; i < o->components_.size(); ++i) {
    if (!guard || o->activeInHierarchy_ != want) return;
    Component* c = o->components_[i].get();
    if (want) {
      Activate(c);
    } else {
      Deactivate(c, true);
    }
  }
  for (size_t i = 0; guard && i < o->children_.size();) {
    if (o->activeInHierarchy_ != want) return;
    SceneObject* child = o->children_[i].get();
    RefreshHierarchy(child);
    // A child that moved away in its own Awake/OnEnable leaves its next
    // sibling at i: that one is still to be refreshed.
    if (guard && i < o->children_.size() && o->children_[i].get() == child) ++i;
  }
}

// ---- destruction ----------------------------------------------------------

void RuntimeImpl::QueueDestroy(Object* target, float delay) {
  if (!target) return;
  if (auto* o = dynamic_cast<SceneObject*>(target)) {
    if (o->destroying_) return;
    if (delay > 0) {
      delayedDestroys.push_back({Ref<Object>(target), time.time + delay});
      return;
    }
    o->destroying_ = true;
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (c->destroying_) return;
    if (delay > 0) {
      delayedDestroys.push_back({Ref<Object>(target), time.time + delay});
      return;
    }
    c->destroying_ = true;
  } else {
    return;
  }
  if (time.inFixed && !fixedClock.empty()) {
    auto* c = dynamic_cast<Component*>(target);
    const SceneObject* o = c ? c->sceneObject() : dynamic_cast<SceneObject*>(target);
    if (OnFixedClock(o)) {
      fixedDestroyQueue.push_back(Ref<Object>(target));
      return;
    }
  }
  destroyQueue.push_back(Ref<Object>(target));
}

void RuntimeImpl::ProcessFixedDestroyQueue() {
  if (fixedDestroyQueue.empty()) return;
  // The frame's queue waits for the end of the frame; what the dying queue
  // in their callbacks goes in this pass.
  std::vector<Ref<Object>> frame;
  frame.swap(destroyQueue);
  destroyQueue.swap(fixedDestroyQueue);
  const bool inFixed = time.inFixed;
  time.inFixed = false;
  ProcessDestroyQueue();
  time.inFixed = inFixed;
  destroyQueue.swap(frame);
}

void RuntimeImpl::ProcessDestroyQueue() {
  // Callbacks of the dying may queue more; they go in the same pass. The
  // objects torn down keep their places until the pass ends, then every
  // sibling list they were in is compacted once.
  for (size_t i = 0; i < destroyQueue.size(); ++i) {
    Object* target = destroyQueue[i].Get();
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
      DestroyObjectNow(o, true);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
      DestroyComponentNow(c);
    }
  }
  destroyQueue.clear();
  FreeTornDown();
}

void RuntimeImpl::DestroyNow(Object* target) {
  if (auto* o = dynamic_cast<SceneObject*>(target)) {
    DestroyObjectNow(o, false);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    DestroyComponentNow(c);
  }
}

// A subtree torn down earlier in this pass has had its callbacks; it is freed
// with `o` and is left out here.
void RuntimeImpl::MarkTree(SceneObject* o, std::vector<Ref<Component>>& comps,
                           std::vector<SceneObject*>& objs) {
  if (o->torn_) return;
  objs.push_back(o);
  for (int i = 0; i < o->ComponentCount(); ++i) comps.emplace_back(o->ComponentAt(i));
  for (int i = 0; i < o->ChildCount(); ++i) MarkTree(o->Child(i), comps, objs);
}

void RuntimeImpl::DestroyObjectNow(SceneObject* o, bool deferFree) {
  if (o->torn_) {  // its callbacks have run; it waits for the end of the pass
    if (!deferFree) Detach(o).reset();
    return;
  }
  Ref<SceneObject> guard(o);
  std::vector<Ref<Component>> comps;
  std::vector<SceneObject*> objs;
  MarkTree(o, comps, objs);
  for (SceneObject* x : objs) {
    if (x->dying_) return;  // already being torn down further up the stack
  }
  for (SceneObject* x : objs) {
    x->destroying_ = true;
    x->dying_ = true;
  }
  // OnDisable for the whole tree, then OnDestroy, then free.
  for (auto& r : comps) {
    if (Component* c = r.Get()) {
      c->destroying_ = true;
      c->dying_ = true;  // a queued Destroy of the component alone does nothing more
      Deactivate(c, true);
    }
  }
  for (SceneObject* x : objs) x->activeInHierarchy_ = false;
  for (auto& r : comps) {
    Component* c = r.Get();
    if (!c) continue;
    if (c->routines_ && routines) detail::ForgetHost(*routines, c);
    if (c->awoken_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  if (!guard) return;
  if (!deferFree) {
    Detach(o).reset();
    return;
  }
  for (SceneObject* x : objs) x->torn_ = true;
  o->freeAtPassEnd_ = true;
  tornDown.emplace_back(o);
}

void RuntimeImpl::FreeTornDown() {
  if (tornDown.empty()) return;
  std::vector<Ref<SceneObject>> torn = std::move(tornDown);
  tornDown.clear();
  // Each sibling list holding a torn root is compacted once, keeping the
  // order of the others; the torn roots are then freed in the order they
  // were torn down.
  using List = std::vector<std::unique_ptr<SceneObject>>;
  std::vector<List*> lists;
  for (auto& r : torn) {
    SceneObject* o = r.Get();
    if (!o) continue;
    lists.push_back(&SiblingsOf(o));
    // What was derived from the parent's subtree no longer holds.
    if (o->parent_) o->parent_->NoteStructureChangeHere();
  }
  std::sort(lists.begin(), lists.end());
  lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
  for (List* list : lists) {
    size_t kept = 0;
    for (size_t i = 0; i < list->size(); ++i) {
      std::unique_ptr<SceneObject>& e = (*list)[i];
      if (e->freeAtPassEnd_) {
        (void)e.release();  // freed below, through `torn`
      } else {
        if (kept != i) (*list)[kept] = std::move(e);
        ++kept;
      }
    }
    list->resize(kept);
  }
  for (auto& r : torn) {
    if (SceneObject* o = r.Get()) {
      r = nullptr;
      delete o;
    }
  }
}

void RuntimeImpl::DestroyComponentNow(Component* c) {
  SceneObject* owner = c->owner_;
  if (!owner || c->dying_) return;
  c->destroying_ = true;
  c->dying_ = true;
  Ref<Component> guard(c);
  Deactivate(c, true);
  if (!guard) return;
  if (c->routines_ && routines) detail::ForgetHost(*routines, c);
  if (c->awoken_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
  if (!guard) return;
  auto& list = owner->components_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == c) {
      std::unique_ptr<Component> owned = std::move(list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      ++owner->componentsVersion_;
      owner->NoteStructureChangeHere();
      owned.reset();
      return;
    }
  }
}

void RuntimeImpl::DestroyAllIn(Scene& scene) {
  // Roots may be added by OnDestroy callbacks; keep going until empty.
  int rounds = 0;
  while (!scene.roots_.empty() && rounds++ < 100) {
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(scene.roots_.size());
    for (auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto& r : roots) {
      if (SceneObject* o = r.Get()) {
        if (!o->torn_) o->dying_ = false;  // a root whose Destroy was only queued
        DestroyObjectNow(o, true);
      }
    }
    FreeTornDown();
  }
  scene.roots_.clear();
}

// ---- hierarchy ------------------------------------------------------------

std::vector<std::unique_ptr<SceneObject>>& RuntimeImpl::SiblingsOf(SceneObject* o) {
  return o->parent_ ? o->parent_->children_ : o->scene_->roots_;
}

std::unique_ptr<SceneObject> RuntimeImpl::Detach(SceneObject* o) {
  if (o->parent_) o->parent_->NoteStructureChangeHere();
  auto& list = SiblingsOf(o);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == o) {
      std::unique_ptr<SceneObject> owned = std::move(list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return owned;
    }
  }
  return nullptr;
}

void RuntimeImpl::SetSceneOfTree(SceneObject* o, Scene* s) {
  if (o->scene_ == s) return;
  o->scene_ = s;
  for (auto& c : o->children_) SetSceneOfTree(c.get(), s);
}

void RuntimeImpl::MoveTo(SceneObject* o, SceneObject* parent, Scene* scene) {
  std::unique_ptr<SceneObject> owned = Detach(o);
  if (!owned) return;
  o->parent_ = parent;
  ++fixedClockVersion;
  o->NoteStructureChangeHere();
  if (parent) {
    parent->children_.push_back(std::move(owned));
    SetSceneOfTree(o, parent->scene_);
  } else {
    scene->roots_.push_back(std::move(owned));
    SetSceneOfTree(o, scene);
  }
}

Scene* RuntimeImpl::RootSceneForNewObjects() { return building ? building : active.get(); }

// ---- timers -------------------------------------------------------------

void RuntimeImpl::RunTimers() {
  if (routines) detail::RunRoutines(*routines);
  if (!delayedDestroys.empty()) {
    // One pass: the waiting keep their order, the due ones are queued in the
    // order they were asked for, the freed are dropped.
    std::vector<Ref<Object>> due;
    size_t kept = 0;
    for (size_t i = 0; i < delayedDestroys.size(); ++i) {
      DelayedDestroy& d = delayedDestroys[i];
      if (!d.target) continue;
      if (d.due <= time.time) {
        due.push_back(std::move(d.target));
        continue;
      }
      if (kept != i) delayedDestroys[kept] = std::move(d);
      ++kept;
    }
    delayedDestroys.resize(kept);
    for (auto& d : due) {
      if (Object* o = d.Get()) QueueDestroy(o, 0);
    }
  }
}

// ---- scenes -------------------------------------------------------------

int RuntimeImpl::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList.size(); ++i) {
    if (buildList[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void RuntimeImpl::BuildScene(Scene& scene, const std::string& name) {
  for (auto& s : sources) {
    if (!s->Has(name)) continue;
    Scene* prev = building;
    building = &scene;
    try {
      Result<bool> r = s->Build(name, scene);
      if (!r) log::Error("scene \"" + name + "\": " + r.error());
    } catch (const std::exception& e) {
      log::Error("scene \"" + name + "\" builder failed: " + e.what());
    }
    building = prev;
    return;
  }
}

bool RuntimeImpl::LoadNow(const std::string& name) {
  int index = IndexOf(name);
  bool known = false;
  for (auto& s : sources) known = known || s->Has(name);
  if (!known) {
    log::Error("scene \"" + name + "\" cannot be loaded: it is not registered");
    return false;
  }
  // Throw the old scene away first, then build the new one hidden and show it.
  std::unique_ptr<Scene> old = std::move(active);
  old->loaded_ = false;
  auto fresh = std::make_unique<Scene>(name, index, false);
  active = std::move(fresh);  // objects made by OnDestroy of the old scene land here
  DestroyAllIn(*old);
  ProcessDestroyQueue();
  old.reset();
  BuildScene(*active, name);
  active->loaded_ = true;
  active->active_ = true;
  // Roots the builder gave to DontDestroyOnLoad move now, still asleep.
  std::vector<Ref<SceneObject>> keep = std::move(deferredPersistent);
  deferredPersistent.clear();
  for (auto& k : keep) {
    if (SceneObject* o = k.Get(); o && !o->parent_ && o->scene_ == active.get()) {
      MoveTo(o, nullptr, persistent.get());
    }
  }
  // Over a snapshot: an Awake may move its root away (DontDestroyOnLoad) or add roots.
  std::vector<Ref<SceneObject>> roots;
  roots.reserve(active->roots_.size());
  for (auto& r : active->roots_) roots.emplace_back(r.get());
  for (auto& r : roots) {
    if (SceneObject* o = r.Get()) RefreshHierarchy(o);
  }
  for (auto& k : keep) {
    if (SceneObject* o = k.Get()) RefreshHierarchy(o);
  }
  return true;
}

void RuntimeImpl::ProcessSceneLoads() {
  for (auto& op : asyncLoads) {
    if (op->progress_ < 0.9f && time.frameCount > op->startFrame_) op->progress_ = 0.9f;
  }
  std::string load;
  std::shared_ptr<AsyncOperation> doneOp;
  if (!pendingLoad.empty()) {
    load = std::move(pendingLoad);
    pendingLoad.clear();
  } else {
    for (auto& op : asyncLoads) {
      if (op->progress_ >= 0.9f && op->allowSceneActivation) {
        load = op->scene_;
        doneOp = op;
        break;
      }
    }
  }
  if (load.empty()) return;
  LoadNow(load);
  if (doneOp) {
    doneOp->progress_ = 1.0f;
    doneOp->done_ = true;
    asyncLoads.erase(std::find(asyncLoads.begin(), asyncLoads.end(), doneOp));
  }
  ProcessDestroyQueue();
}

// ---- the frame ----------------------------------------------------------

void RuntimeImpl::Tick(double realDt) {
  if (realDt < 0) realDt = 0;
  TimeState& t = time;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(realDt);
  t.realtime += realDt;
  float capped = std::min(static_cast<float>(realDt), t.maximumDeltaTime);
  t.unscaledTime += capped;
  t.deltaTime = capped * t.timeScale;
  t.time += t.deltaTime;

  mainThread.Drain();

  auto each = [this](auto&& f) {
    for (size_t i = 0; i < subsystems.size(); ++i) {
      Subsystem* s = subsystems[i].subsystem.get();
      try {
        f(s);
      } catch (const std::exception& e) {
        log::Error(std::string("exception in a subsystem: ") + e.what());
      }
    }
  };
  each([](Subsystem* s) { s->PreUpdate(); });

  // Fixed steps on game time. Every step that game time has reached runs in
  // this frame and the remainder (under one step) is carried, so fixed time
  // never falls behind game time; the work of a stall is bounded by
  // maximumDeltaTime, which caps the game time a frame adds. Routines waiting
  // on fixed steps resume at the end of each step.
  t.fixedAccumulator += t.deltaTime;
  while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
    ++t.fixedStepCount;
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixed = true;
    RunPhase(kFixed);
    float fdt = t.fixedDeltaTime;
    each([fdt](Subsystem* s) { s->FixedStep(fdt); });
    if (routines) detail::RunFixedRoutines(*routines);
    ProcessFixedDestroyQueue();
    t.inFixed = false;
  }
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

  RunPhase(kUpdate);
  FlushStarts();
  RunTimers();
  RunPhase(kLate);
  each([](Subsystem* s) { s->LateTick(); });
  ProcessDestroyQueue();
  ProcessSceneLoads();
  each([](Subsystem* s) { s->Draw(); });
}

// ---- Runtime ------------------------------------------------------------

Runtime::Runtime(RuntimeOptions options) {
  if (g_current) throw std::logic_error("only one engine Runtime may exist at a time");
  g_current = this;
  impl_ = std::make_unique<RuntimeImpl>(options);
}

Runtime::~Runtime() {
  Shutdown();
  // Anything still alive is freed without callbacks from here on.
  g_current = nullptr;
  impl_.reset();
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::Tick(double realDeltaSeconds) { impl_->Tick(realDeltaSeconds); }

namespace {

void Broadcast(SceneObject* o, const std::function<void(Component*)>& f) {
  Ref<SceneObject> guard(o);
  for (int i = 0; guard && i < o->ComponentCount(); ++i) f(o->ComponentAt(i));
  for (int i = 0; guard && i < o->ChildCount(); ++i) Broadcast(o->Child(i), f);
}

}  // namespace

void Runtime::Shutdown() {
  RuntimeImpl& r = *impl_;
  if (r.shutDown) return;
  r.shutDown = true;
  r.app.quitting = true;
  r.BroadcastQuit();
  for (auto& s : r.subsystems) {
    try {
      s.subsystem->Shutdown();
    } catch (const std::exception& e) {
      log::Error(std::string("exception in a subsystem's Shutdown: ") + e.what());
    }
  }
  r.pendingLoad.clear();
  r.asyncLoads.clear();
  r.DestroyAllIn(*r.active);
  r.DestroyAllIn(*r.persistent);
  r.DestroyAllIn(*r.staging);
  r.ProcessDestroyQueue();
  r.DestroyAllIn(*r.active);
  if (r.routines) detail::ClearRoutines(*r.routines);
  // Subsystems go last, newest first.
  // A subsystem's destructor may still look others up: forget answers first.
  while (!r.subsystems.empty()) {
    r.found.clear();
    r.subsystems.pop_back();
  }
  r.found.clear();
  r.destroyQueue.clear();
  r.delayedDestroys.clear();
}

void Runtime::SetFocus(bool focused) {
  impl_->app.focused = focused;
  impl_->BroadcastFocus(focused);
}

void RuntimeImpl::ForEachLiveComponent(const std::function<void(Component*)>& f) {
  for (Scene* s : {active.get(), persistent.get()}) {
    std::vector<Ref<SceneObject>> roots;
    for (auto& o : s->roots_) roots.emplace_back(o.get());
    for (auto& o : roots) {
      if (o) Broadcast(o.Get(), f);
    }
  }
}

void RuntimeImpl::BroadcastFocus(bool focused) {
  ForEachLiveComponent([this, focused](Component* c) {
    if (c->awoken_) Call(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
  });
}

void RuntimeImpl::BroadcastQuit() {
  ForEachLiveComponent([this](Component* c) {
    if (c->awoken_) Call(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  });
}

Registry& Runtime::registry() { return impl_->registry; }
Clock& Runtime::clock() { return *impl_->clock; }
RandomGenerator& Runtime::random() { return impl_->random; }
MainThreadQueue& Runtime::mainThread() { return impl_->mainThread; }

Subsystem* Runtime::AddSubsystem(std::unique_ptr<Subsystem> subsystem, int order) {
  static uint64_t seq = 0;
  Subsystem* raw = subsystem.get();
  auto& v = impl_->subsystems;
  RuntimeImpl::SubsystemEntry e{std::move(subsystem), order, ++seq};
  auto pos = std::upper_bound(v.begin(), v.end(), e, [](const auto& a, const auto& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  v.insert(pos, std::move(e));
  impl_->found.clear();
  return raw;
}

void Runtime::RemoveSubsystem(Subsystem* subsystem) {
  auto& v = impl_->subsystems;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->subsystem.get() == subsystem) {
      v.erase(it);
      impl_->found.clear();
      return;
    }
  }
}

void* Runtime::FindSubsystem(const std::type_info& type, void* (*cast)(Subsystem*)) const {
  auto& found = impl_->found;
  for (const auto& f : found) {
    if (f.type == &type) return f.subsystem;
  }
  for (const auto& f : found) {
    if (*f.type == type) return f.subsystem;  // the same type named by another library
  }
  void* hit = nullptr;
  for (const auto& e : impl_->subsystems) {
    if ((hit = cast(e.subsystem.get())) != nullptr) break;
  }
  found.push_back({&type, hit});
  return hit;
}

std::vector<Subsystem*> Runtime::Subsystems() const {
  std::vector<Subsystem*> out;
  for (auto& e : impl_->subsystems) out.push_back(e.subsystem.get());
  return out;
}

// ---- Time -----------------------------------------------------------------

namespace {
const TimeState* T() { return g_current ? &g_current->impl().time : nullptr; }
}  // namespace

float Time::deltaTime() {
  auto* t = T();
  return t ? (t->inFixed ? t->fixedDeltaTime * (t->timeScale > 0 ? 1.0f : 0.0f) : t->deltaTime) : 0;
}
float Time::unscaledDeltaTime() { auto* t = T(); return t ? t->unscaledDeltaTime : 0; }
double Time::time() { auto* t = T(); return t ? (t->inFixed ? t->fixedTime : t->time) : 0; }
double Time::unscaledTime() { auto* t = T(); return t ? t->unscaledTime : 0; }
double Time::realtimeSinceStartup() { auto* t = T(); return t ? t->realtime : 0; }
double Time::fixedTime() { auto* t = T(); return t ? t->fixedTime : 0; }
float Time::timeScale() { auto* t = T(); return t ? t->timeScale : 1; }
void Time::SetTimeScale(float scale) {
  if (g_current) g_current->impl().time.timeScale = scale > 0 ? scale : 0;
}
float Time::fixedDeltaTime() { auto* t = T(); return t ? t->fixedDeltaTime : 0.02f; }
float Time::maximumDeltaTime() { auto* t = T(); return t ? t->maximumDeltaTime : 1.0f / 3.0f; }
int64_t Time::frameCount() { auto* t = T(); return t ? t->frameCount : 0; }
bool Time::inFixedTimeStep() { auto* t = T(); return t && t->inFixed; }

// ---- Application ----------------------------------------------------------

int Application::targetFrameRate() { return g_current ? g_current->impl().app.targetFrameRate : 60; }
void Application::SetTargetFrameRate(int fps) {
  if (g_current) g_current->impl().app.targetFrameRate = fps > 0 ? fps : 60;
}
bool Application::runInBackground() { return g_current && g_current->impl().app.runInBackground; }
void Application::SetRunInBackground(bool run) {
  if (g_current) g_current->impl().app.runInBackground = run;
}
bool Application::isFocused() { return !g_current || g_current->impl().app.focused; }
void Application::Quit() {
  if (g_current) g_current->impl().app.quitting = true;
}
bool Application::isQuitting() { return g_current && g_current->impl().app.quitting; }

bool Application::OpenURL(std::string_view url) {
  auto startsWith = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != p[i]) return false;
    }
    return true;
  };
  bool ok = (startsWith("http://") && url.size() > 7) || (startsWith("https://") && url.size() > 8);
  for (char c : url) ok = ok && static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
  if (!ok) {
    // Only the scheme is shown: the rest may carry a token.
    auto colon = url.find(':');
    log::Warning("OpenURL refused: only http and https addresses are opened (scheme \"" +
                 std::string(colon == std::string_view::npos ? std::string_view("") : url.substr(0, std::min<size_t>(colon, 16))) +
                 "\")");
    return false;
  }
  if (!g_current) return false;
  auto& opener = g_current->impl().app.urlOpener;
  if (opener) {
    opener(std::string(url));
  } else {
    log::Info("OpenURL: no opener on this platform");
  }
  return true;
}

void Application::SetUrlOpener(UrlOpener opener) {
  if (g_current) g_current->impl().app.urlOpener = std::move(opener);
}

}  // namespace engine
