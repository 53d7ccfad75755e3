#pragma once
// The resident memory of a process's descendants (the web engine's helper
// processes under the application), read from /proc.
#include <sys/types.h>

#include <cstdint>

namespace folvaren {

// The resident bytes of every descendant of `root` (children, their
// children...), not counting `root` itself. Processes that end meanwhile
// count as nothing.
std::uint64_t descendants_resident_bytes(pid_t root);

}  // namespace folvaren
