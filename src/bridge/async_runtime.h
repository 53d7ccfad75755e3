#pragma once
// A small pool of worker threads for commands that run off the main thread.
// Tasks run in any order; the pool lives until the process ends.
#include <functional>

namespace folvaren {

void spawn_task(std::function<void()> task);

}  // namespace folvaren
