#pragma once
// File times as the web interface compares them: whole seconds since
// 1970-01-01 UTC of the last modification, 0 when unknown or before 1970.
#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace folvaren {

std::uint64_t file_time_from(const struct stat& info);

// The file time of a path (links followed); 0 when it cannot be examined.
std::uint64_t file_time_of(const std::string& path);

}  // namespace folvaren
