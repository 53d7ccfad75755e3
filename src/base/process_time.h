#pragma once
// How long the main threads of a process's descendants of one name have run
// on a processor, and waited ready to run for one, read from /proc.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string_view>

namespace folvaren {

struct ThreadTime {
  // On a processor.
  std::chrono::nanoseconds ran{};
  // Ready to run, waiting for a processor (a busy machine's share of it).
  std::chrono::nanoseconds waited{};
};

// The times of the main thread of every descendant of `root` whose name (as
// /proc shows it, at most 15 characters) is `name`, added up; none when
// there is no such process or the system does not tell. Processes that end
// meanwhile count as nothing.
std::optional<ThreadTime> descendants_main_thread_time(pid_t root, std::string_view name);

}  // namespace folvaren
