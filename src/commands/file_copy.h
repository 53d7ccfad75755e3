#pragma once
// Copies one file the way the system's file copy does: the destination is
// replaced, and it takes the source's permission bits and modification time.
// The destination's name is replaced as a whole: a symbolic link there is
// replaced by the copy, never followed.
#include <optional>
#include <string>

namespace folvaren {

// Returns nothing on success, or the I/O failure text; a failed copy leaves
// the destination as it was.
std::optional<std::string> copy_file_with_times(const std::string& from, const std::string& to);

}  // namespace folvaren
