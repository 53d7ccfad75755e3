#pragma once
// Where a write to a path really lands: symbolic links are followed, link by
// link, so that the file they name is replaced rather than the link itself.
#include <filesystem>

#include "base/outcome.h"

namespace folvaren {

// The path with every symbolic link of its last component followed. A path
// that does not exist (or a link to a missing file) gives the path the file
// would be created at. Failure: the I/O failure text (a loop of links).
Outcome<std::filesystem::path> link_target(const std::filesystem::path& path);

}  // namespace folvaren
