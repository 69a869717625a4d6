#pragma once
// Internal: the scheduler of routines and timed calls (see Routine.h).

#include "engine/core/detail/Hooks.h"

namespace engine {

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
};

}  // namespace engine
