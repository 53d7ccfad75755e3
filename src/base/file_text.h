#pragma once
// Small file helpers shared by the theme, allowed-host and installer-config
// code: reading a whole file as UTF-8 text, showing a path as text, and the
// one-line diagnostics written to standard error.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "base/outcome.h"

namespace folvaren {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// The path as UTF-8 text; byte sequences that are not UTF-8 become U+FFFD.
std::string displayed_path(const std::filesystem::path& path);

// True when the path's attributes can be read (links followed).
bool path_exists(const std::filesystem::path& path);

// Opens a regular file for reading without ever waiting on the open (FIFOs,
// devices). Returns the descriptor, or -1 with `failure` set to the I/O
// failure text or, for anything but a regular file, not_regular_file_text.
int open_regular_file(const std::filesystem::path& path, std::string& failure);

// "Not a regular file: the path names a named pipe" (a character device, ...);
// a folder gives the I/O failure text of EISDIR.
std::string not_regular_file_text(unsigned mode);

inline constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();

// The failure of a file refused for its size: "File too large: ", its size in
// bytes, ", the limit is " and the limit in bytes. The editor reads both
// numbers from it to tell the author.
std::string too_large_text(std::uint64_t size, std::uint64_t limit);

// The bytes of a file to read: `length` bytes from `offset` (fewer where the
// file ends first).
struct ByteRange {
  std::uint64_t offset = 0;
  std::uint64_t length = kNoSizeLimit;
};

// Reads the `range` of a regular file of at most `max_bytes` piece by piece:
// `begin` is told how many bytes the range holds as the system gives the
// file's size, then `take` gets each piece in order. A larger file is refused
// by that size before anything is read, and one that grows past the limit
// while it is read is refused then. Failure: the I/O failure text,
// not_regular_file_text or too_large_text.
Outcome<Nothing> read_file_pieces(const std::filesystem::path& path, std::uint64_t max_bytes,
                                  const std::function<void(std::uint64_t size)>& begin,
                                  const std::function<void(std::string_view piece)>& take, ByteRange range = {});

// The whole file's bytes; only regular files of at most `max_bytes` are read.
// Failure: as read_file_pieces.
Outcome<std::string> read_whole_file(const std::filesystem::path& path, std::uint64_t max_bytes = kNoSizeLimit);

// The whole file as UTF-8 text. Failure: as read_whole_file, or
// kInvalidUtf8Text when the content is not UTF-8.
Outcome<std::string> read_utf8_file(const std::filesystem::path& path, std::uint64_t max_bytes = kNoSizeLimit);

}  // namespace folvaren
