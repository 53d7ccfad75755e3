/*
 * Creates and locks a temporary file under a random name, trying up to 16 names. On success the
 * open, locked descriptor is left in `temp` for the caller to close.
 */
#include "base/temp_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "base/io_error.h"
#include "base/temp_names.h"

namespace folvaren {
namespace {

std::string random_suffix() {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string out;
  for (int i = 0; i < 10; ++i) out += kDigits[rng() % 36];
  return out;
}

}  // namespace

std::optional<std::string> create_temp_file(const std::filesystem::path& folder, const std::string& stem,
                                            TempFile& temp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp.path = (folder / temp_name(stem, random_suffix())).string();
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (temp.fd < 0) {
      // Only a name already taken leads to another try here; other errors are returned at once.
      if (errno == EEXIST) continue;
      return io_error_text(errno);
    }
    struct stat info {};
    // A link count of 0 means the name is already gone from the folder, so data written here could
    // not be renamed into place.
    if (::flock(temp.fd, LOCK_EX) == 0 && ::fstat(temp.fd, &info) == 0 && info.st_nlink > 0) return std::nullopt;
    // Another write took it for a leftover in the instant before our lock.
    ::close(temp.fd);
    temp.fd = -1;
  }
  return io_error_text(EEXIST);
}

}  // namespace folvaren
