#pragma once
// Page and media file commands.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/file_text.h"
#include "base/outcome.h"

namespace folvaren {

// path -> whole seconds since 1970 of the last modification; 0 when unknown.
using TimeMap = std::map<std::string, std::uint64_t>;

// The file's text, or the bytes of `range` in Base64, when the file holds at
// most `max_bytes`: a larger file is refused by its size before it is read
// (too_large_text). A medium is read range by range, so that no answer holds
// more than a piece of it; ranges whose lengths are multiples of 3 give
// texts that join into the text of the whole.
Outcome<std::string> open_file(const std::string& file_path, std::uint64_t max_bytes);
Outcome<std::string> open_file_b64(const std::string& file_path, std::uint64_t max_bytes, ByteRange range = {});
Outcome<std::string> save_def(const std::string& data, const std::string& file_path);
std::uint64_t remove_files(const std::vector<std::string>& file_paths);
Outcome<TimeMap> list_directory(const std::string& path);
TimeMap get_files_mod_time(const std::vector<std::string>& file_paths);
std::vector<std::string> get_cli_args();

}  // namespace folvaren
