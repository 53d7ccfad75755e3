#pragma once
// Replaces a file's content so that a crash or a full disk never leaves it
// truncated: the data goes to a temporary file in the same folder, is flushed
// to disk, and is renamed over the target. An existing target keeps its
// permission bits. On failure the target is untouched and the temporary file
// is removed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace folvaren {

// Returns nothing on success, or the I/O failure text (io_error_text).
std::optional<std::string> write_file_atomically(const std::filesystem::path& target, std::string_view data);

}  // namespace folvaren
