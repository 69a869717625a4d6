#pragma once
// Internal: what the frame loop needs from the routine scheduler.

#include <memory>

namespace engine {
class Component;
class RoutineScheduler;
namespace detail {

std::unique_ptr<RoutineScheduler> MakeRoutineScheduler();
void RunRoutines(RoutineScheduler& s);
// End of a fixed step: routines waiting on fixed steps whose count is reached.
void RunFixedRoutines(RoutineScheduler& s);
// Host deactivated (routines stop; named invokes stay unless `all`).
void StopHost(RoutineScheduler& s, Component* host, bool all);
// Host freed: everything it hosts goes.
void ForgetHost(RoutineScheduler& s, Component* host);
void ClearRoutines(RoutineScheduler& s);

}  // namespace detail
}  // namespace engine
