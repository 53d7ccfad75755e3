#pragma once
// How long the main threads of a process's descendants of one name have run
// on a processor (user and system time), read from /proc.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string_view>

namespace folvaren {

// The running time of the main thread of every descendant of `root` whose
// name (as /proc shows it, at most 15 characters) is `name`, added up; none
// when there is no such process. Processes that end meanwhile count as
// nothing.
std::optional<std::chrono::nanoseconds> descendants_main_thread_time(pid_t root, std::string_view name);

}  // namespace folvaren
