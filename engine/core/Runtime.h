#pragma once
// Runtime: the one engine instance. It owns the scenes, frame time, wall
// clock, random generator, main-thread queue, component registry, routines
// and subsystems. The app (or the test harness) creates exactly one; while
// it lives the static facades (Time, Random, SceneManager, Application,
// SceneObject::FindActive ...) reach it through Runtime::Current().
//
//   engine::Runtime rt({.clock = std::make_unique<engine::SystemClock>()});
//   game::Register(rt.registry());
//   engine::SceneManager::LoadScene("Login");
//   while (!engine::Application::isQuitting()) rt.Tick(realSeconds);
//
// The frame order is listed in Subsystem.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Registry;
struct RuntimeImpl;

struct RuntimeOptions {
  std::unique_ptr<Clock> clock;   // default: SystemClock
  std::optional<uint32_t> seed;   // default: from the wall clock
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime, or null.
  static Runtime* Current();

  // Runs one frame that took `realDeltaSeconds` of real time.
  void Tick(double realDeltaSeconds);

  // OnApplicationQuit to every component, then every object is destroyed.
  // Called by the destructor when not called before.
  void Shutdown();

  // The platform reports focus changes here (OnApplicationFocus).
  void SetFocus(bool focused);

  Registry& registry();
  Clock& clock();
  RandomGenerator& random();
  MainThreadQueue& mainThread();

  Subsystem* AddSubsystem(std::unique_ptr<Subsystem> subsystem, int order = 0);
  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    auto p = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *p;
    AddSubsystem(std::move(p));
    return ref;
  }
  void RemoveSubsystem(Subsystem* subsystem);
  // The first subsystem that is a T, or null. The answer is remembered per
  // type until a subsystem is added or removed (look-ups run every frame).
  template <class T>
  T* Find() const {
    return static_cast<T*>(
        FindSubsystem(typeid(T), [](Subsystem* s) -> void* { return dynamic_cast<T*>(s); }));
  }
  std::vector<Subsystem*> Subsystems() const;

  RuntimeImpl& impl() { return *impl_; }

 private:
  // cast gives the subsystem as the asked type, or null when it is not one.
  void* FindSubsystem(const std::type_info& type, void* (*cast)(Subsystem*)) const;

  std::unique_ptr<RuntimeImpl> impl_;
};

}  // namespace engine
