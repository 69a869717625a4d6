#pragma once
// Work posted from worker threads (network completions, pushed events,
// connection notices) and run on the game thread at the start of a frame,
// in arrival order.

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Thread-safe. Tasks posted while Drain runs wait for the next Drain.
  void Post(Task task);

  // Game thread only. Runs every task queued before the call, in order.
  // Returns how many ran. A task that throws is logged and skipped.
  size_t Drain();

  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Task> tasks_;
};

}  // namespace engine
