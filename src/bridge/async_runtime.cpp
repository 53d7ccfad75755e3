/*
 * Runs queued tasks on worker threads that share one queue under a mutex. Two static pools are
 * made on first use: one with two workers, and one with a single worker, whose lone consumer turns
 * queue order into run order.
 */
#include "bridge/async_runtime.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace folvaren {
namespace {

class WorkerPool {
 public:
  explicit WorkerPool(unsigned count) {
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { run(); });
  }
  ~WorkerPool() {
    {
      // Set under the lock, so that no worker misses it between testing the condition and going to
      // sleep.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
  }

  void push(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
  }

 private:
  void run() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // An empty queue after the wait means stopping, so tasks queued before the stop still run.
        if (tasks_.empty()) return;
        // Taken out under the lock but run after its release, so a long task does not block push.
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      try {
        task();
      } catch (...) {
        // A task settles its own call; an escaped exception must not end the worker.
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

void spawn_task(std::function<void()> task) {
  static WorkerPool pool(2);
  pool.push(std::move(task));
}

void run_in_file_order(std::function<void()> task) {
  static WorkerPool file_thread(1);
  file_thread.push(std::move(task));
}

}  // namespace folvaren
