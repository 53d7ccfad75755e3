#pragma once
// Replaces a file's content so that a crash or a full disk never leaves it
// truncated: the data goes to a temporary file in the same folder, is flushed
// to disk, and is renamed over the target. An existing target keeps its
// permission bits. On failure the target is untouched and the temporary file
// is removed.
//
// A target that is a symbolic link is written through: the file the link
// names is replaced and the link stays. A target with more than one hard link
// keeps its links: the content is first written whole to a temporary file,
// then the space for it is reserved in the target and the target is
// overwritten in place, so that every name still shows the same file.
//
// Temporary files that an earlier write left behind (a crash) for the same
// target are removed by the next write of that target.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace folvaren {

// Returns nothing on success, or the I/O failure text (io_error_text).
std::optional<std::string> write_file_atomically(const std::filesystem::path& target, std::string_view data);

}  // namespace folvaren
