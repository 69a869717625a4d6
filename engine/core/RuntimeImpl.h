#pragma once
// Internal state of the Runtime, shared by the core's .cpp files. Not for
// game code or other modules.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subsystem.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

class RoutineScheduler;

struct TimeState {
  double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double fixedAccumulator = 0;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;  // fixed steps run since start
  bool inFixed = false;
};

struct AppState {
  int targetFrameRate = 60;
  bool runInBackground = false;
  bool focused = true;
  bool quitting = false;
  Application::UrlOpener urlOpener;
};

enum Phase { kFixed = 0, kUpdate = 1, kLate = 2 };

struct PhaseList {
  std::vector<Component*> items;    // sorted by (order, seq); null = removed
  std::vector<Component*> pending;  // added since the last Prepare; null = removed
  size_t holes = 0;
  size_t pendingHoles = 0;
};

class BuilderSceneSource;

struct RuntimeImpl {
  explicit RuntimeImpl(RuntimeOptions& options);
  ~RuntimeImpl();

  Registry registry;
  std::unique_ptr<Clock> clock;
  RandomGenerator random;
  MainThreadQueue mainThread;
  TimeState time;
  // Objects that asked for the fixed-step clock (FixedClock.h).
  std::vector<Ref<SceneObject>> fixedClock;
  // OnFixedClock's recent answers, by object address. An answer holds while
  // fixedClockVersion does: it moves when the list changes, an object
  // changes parent or a new object is made (which may take a freed one's
  // address).
  struct FixedClockAnswer {
    const SceneObject* object = nullptr;
    std::uint64_t version = 0;
    bool on = false;
  };
  std::array<FixedClockAnswer, 1024> fixedClockAnswers{};
  std::uint64_t fixedClockVersion = 1;
  AppState app;
  bool shutDown = false;

  // Scenes: the active one, the DontDestroyOnLoad one, and the staging area
  // for templates (never active). `building` receives new roots while a
  // scene is being built.
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> staging;
  Scene* building = nullptr;
  std::vector<std::unique_ptr<SceneSource>> sources;
  BuilderSceneSource* builders = nullptr;
  std::vector<std::string> buildList;
  std::string pendingLoad;  // scene asked for with LoadScene (empty: none)
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
  std::vector<Ref<SceneObject>> deferredPersistent;  // DontDestroyOnLoad inside a builder

  PhaseList lists[3];
  std::vector<Component*> startQueue;
  uint64_t nextSeq = 1;

  std::vector<Ref<Object>> destroyQueue;
  // Destroyed inside a fixed step while on the fixed-step clock: freed at
  // the end of that step (FixedClock.h).
  std::vector<Ref<Object>> fixedDestroyQueue;
  std::vector<Ref<SceneObject>> tornDown;  // roots torn down in this pass, freed at its end
  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys;

  struct SubsystemEntry {
    std::unique_ptr<Subsystem> subsystem;
    int order;
    uint64_t seq;
  };
  std::vector<SubsystemEntry> subsystems;
  // Runtime::Find answers by asked type; emptied whenever subsystems changes.
  struct FoundSubsystem {
    const std::type_info* type;
    void* subsystem;
  };
  std::vector<FoundSubsystem> found;

  std::unique_ptr<RoutineScheduler> routines;

  // ---- frame
  void Tick(double realDt);
  void RunPhase(Phase p);
  void FlushStarts();
  void RunTimers();
  void ProcessDestroyQueue();
  void ProcessFixedDestroyQueue();
  void ProcessSceneLoads();

  // ---- lifecycle
  void Attached(Component* c);
  void Activate(Component* c);
  void Deactivate(Component* c, bool hostGoingInactive);
  void RefreshHierarchy(SceneObject* o);
  void Enlist(Component* c);
  void Delist(Component* c);
  void AddToPhases(Component* c);
  void Forget(Component* c);  // from ~Component: drop every list entry
  template <class F>
  void Call(Component* c, const char* what, F&& f);
  void ForEachLiveComponent(const std::function<void(Component*)>& f);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();
  static void RemoveFromPhase(PhaseList& l, Component* c, int p);
  static void Prepare(PhaseList& l, int p);
  static int OrderOf(const Component* c) { return c->order_; }
  static uint64_t SeqOf(const Component* c) { return c->seq_; }

  // ---- destruction
  void QueueDestroy(Object* target, float delay);
  void DestroyNow(Object* target);
  // deferFree: the object is torn down now (OnDisable, OnDestroy) but freed
  // by FreeTornDown at the end of the destroy pass.
  void DestroyObjectNow(SceneObject* o, bool deferFree);
  void FreeTornDown();
  static void MarkTree(SceneObject* o, std::vector<Ref<Component>>& comps,
                       std::vector<SceneObject*>& objs);
  void DestroyComponentNow(Component* c);
  void DestroyAllIn(Scene& scene);

  // ---- hierarchy
  std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject* o);
  std::unique_ptr<SceneObject> Detach(SceneObject* o);
  void MoveTo(SceneObject* o, SceneObject* parent, Scene* scene);
  Scene* RootSceneForNewObjects();
  void SetSceneOfTree(SceneObject* o, Scene* s);

  // ---- scenes
  bool LoadNow(const std::string& name);
  void BuildScene(Scene& scene, const std::string& name);
  int IndexOf(const std::string& name) const;
  void AddBuilder(std::string name, SceneManager::Builder builder);
  void StartAsync(AsyncOperation& op, std::string name) {
    op.scene_ = std::move(name);
    op.startFrame_ = static_cast<int>(time.frameCount);
  }
};

template <class F>
void RuntimeImpl::Call(Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::Error(std::string("exception in ") + (c->type_ ? c->type_->name() : "component") + "." +
               what + " on \"" + (c->owner_ ? c->owner_->name() : "") + "\": " + e.what());
  } catch (...) {
    log::Error(std::string("unknown exception in ") + (c->type_ ? c->type_->name() : "component") +
               "." + what);
  }
}

RuntimeImpl& Impl();  // of the current runtime; throws std::logic_error when none runs

}  // namespace engine
