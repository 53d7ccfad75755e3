#pragma once
// Names of the temporary files an atomic write leaves beside its target while
// it runs: "." + stem + "." + ten letters or digits + ".tmp". The stem is the
// target's file name, shortened (with a hash of the whole name) when the name
// is so long that the temporary name would pass the file-name limit.
#include <filesystem>
#include <string>
#include <string_view>

namespace folvaren {

// Longest file name the file systems we write to accept, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The stem of the temporary names of a target with this file name.
std::string temp_stem(std::string_view target_name);

// A temporary name for that stem with the given ten-character suffix.
std::string temp_name(std::string_view stem, std::string_view suffix);

// True when `entry` is a temporary name of the stem.
bool is_temp_name(std::string_view entry, std::string_view stem);

// Removes the temporary files of the stem in `folder` that no running write
// holds (each write keeps a lock on its own while it runs), i.e. those left by
// a write that crashed. Returns how many were removed.
int remove_stale_temps(const std::filesystem::path& folder, std::string_view stem);

}  // namespace folvaren
