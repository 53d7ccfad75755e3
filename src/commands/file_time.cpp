/*
 * Reads modification times and refuses paths holding NUL, a check file_time_of makes before its
 * own system call.
 */
#include "commands/file_time.h"

#include <sys/stat.h>

#include <cerrno>

#include "commands/io_error.h"

namespace folvaren {

std::uint64_t file_time_of(const std::string& path) {
  if (refuse_nul_path(path)) return 0;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  // A negative time would become a huge number in the unsigned cast.
  if (info.st_mtim.tv_sec < 0) return 0;
  return static_cast<std::uint64_t>(info.st_mtim.tv_sec);
}

std::optional<std::string> refuse_nul_path(const std::string& path) {
  if (path.find('\0') != std::string::npos) return io_error_text(EINVAL);
  return std::nullopt;
}

}  // namespace folvaren
