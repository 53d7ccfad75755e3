#pragma once
// A temporary file created beside the file it will replace, under a name of
// base/temp_names.h, and locked while it is written, so that a later write of
// the same target can tell it from one a crash left behind.
#include <filesystem>
#include <optional>
#include <string>

namespace folvaren {

struct TempFile {
  std::string path;
  int fd = -1;
};

// Creates a new temporary file (mode 0600, never through a link) for the stem
// in `folder` and locks it. Returns nothing on success, or the I/O failure text.
std::optional<std::string> create_temp_file(const std::filesystem::path& folder, const std::string& stem,
                                            TempFile& temp);

}  // namespace folvaren
