#pragma once
// Small file helpers shared by the theme, allowed-host and installer-config
// code: reading a whole file as UTF-8 text, showing a path as text, and the
// one-line diagnostics written to standard error.
#include <filesystem>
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

// The whole file's bytes; only regular files are read. Failure: the I/O
// failure text, or not_regular_file_text.
Outcome<std::string> read_whole_file(const std::filesystem::path& path);

// The whole file as UTF-8 text. Failure: the I/O failure text, or
// kInvalidUtf8Text when the content is not UTF-8.
Outcome<std::string> read_utf8_file(const std::filesystem::path& path);

}  // namespace folvaren
