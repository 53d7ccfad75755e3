#pragma once
// The check every command makes on a path it is given.
#include <optional>
#include <string>

namespace folvaren {

// A path holding NUL would name another file at the system call: returns the
// invalid-argument I/O failure text for it, nothing for a usable path.
std::optional<std::string> refuse_nul_path(const std::string& path);

}  // namespace folvaren
