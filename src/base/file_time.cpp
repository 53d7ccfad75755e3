/*
 * Reduces a file's modification time to whole unsigned seconds, with 0 standing for failed
 * lookups, refused paths and negative times alike.
 */
#include "base/file_time.h"

#include "base/path_argument.h"

namespace folvaren {

std::uint64_t file_time_from(const struct stat& info) {
  return info.st_mtim.tv_sec < 0 ? 0 : static_cast<std::uint64_t>(info.st_mtim.tv_sec);
}

std::uint64_t file_time_of(const std::string& path) {
  struct stat info {};
  if (refuse_nul_path(path) || ::stat(path.c_str(), &info) != 0) return 0;
  return file_time_from(info);
}

}  // namespace folvaren
