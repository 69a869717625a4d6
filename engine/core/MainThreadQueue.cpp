/*
 * Collects tasks under a mutex and runs them in batches on the thread that calls Drain.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(Task task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
  std::deque<Task> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue at once lets tasks run unlocked, so a task may itself call Post.
    batch.swap(tasks_);
  }
  for (Task& t : batch) {
    try {
      if (t) t();
    } catch (const std::exception& e) {
      log::Error(std::string("main-thread task failed: ") + e.what());
    } catch (...) {
      log::Error("main-thread task failed");
    }
  }
  // Empty and throwing tasks are counted too.
  return batch.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace engine
