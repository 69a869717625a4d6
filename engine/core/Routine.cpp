#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

namespace detail {
std::unique_ptr<RoutineScheduler> MakeRoutineScheduler() { return std::make_unique<RoutineScheduler>(); }
void RunRoutines(RoutineScheduler&) {}
void StopHost(RoutineScheduler&, Component*, bool) {}
void ForgetHost(RoutineScheduler&, Component*) {}
void ClearRoutines(RoutineScheduler&) {}
}  // namespace detail

}  // namespace engine
