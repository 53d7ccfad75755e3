#pragma once
// Page and media file commands.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/outcome.h"

namespace folvaren {

// path -> whole seconds since 1970 of the last modification; 0 when unknown.
using TimeMap = std::map<std::string, std::uint64_t>;

// The file's text, or its bytes in Base64, when it holds at most `max_bytes`:
// a larger file is refused by its size before it is read (too_large_text).
Outcome<std::string> open_file(const std::string& file_path, std::uint64_t max_bytes);
Outcome<std::string> open_file_b64(const std::string& file_path, std::uint64_t max_bytes);
Outcome<std::string> save_def(const std::string& data, const std::string& file_path);
std::uint64_t remove_files(const std::vector<std::string>& file_paths);
Outcome<TimeMap> list_directory(const std::string& path);
TimeMap get_files_mod_time(const std::vector<std::string>& file_paths);
std::vector<std::string> get_cli_args();

}  // namespace folvaren
