#pragma once
// The descendants of a process (its children, their children...), read
// from /proc.
#include <sys/types.h>

#include <vector>

namespace folvaren {

// Every descendant of `root`, not `root` itself, as they are at the moment
// of reading; one that ends meanwhile may be named or not.
std::vector<pid_t> descendants_of(pid_t root);

}  // namespace folvaren
