#pragma once
// File times as the web interface compares them, and the path check shared by
// every command that takes a path.
#include <cstdint>
#include <optional>
#include <string>

namespace folvaren {

// Whole seconds since 1970-01-01 UTC of the last modification (links
// followed); 0 when the path cannot be examined or the time is before 1970.
std::uint64_t file_time_of(const std::string& path);

// A path holding NUL would name another file at the system call: returns the
// invalid-argument I/O failure text for it, nothing for a usable path.
std::optional<std::string> refuse_nul_path(const std::string& path);

}  // namespace folvaren
