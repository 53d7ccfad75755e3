#pragma once
// A small pool of worker threads for commands that run off the main thread.
// Tasks run in any order; the pool lives until the process ends.
#include <functional>

namespace folvaren {

void spawn_task(std::function<void()> task);

// Runs the task on the one file thread, after every task given to it before:
// file commands leave the main thread but keep their order of arrival.
void run_in_file_order(std::function<void()> task);

}  // namespace folvaren
