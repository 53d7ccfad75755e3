#pragma once
// Copies one file the way the system's file copy does: the destination is
// replaced, and it takes the source's permission bits and modification time.
#include <optional>
#include <string>

namespace folvaren {

// Returns nothing on success, or the I/O failure text; a destination left
// partly written by a failed copy is removed.
std::optional<std::string> copy_file_with_times(const std::string& from, const std::string& to);

}  // namespace folvaren
