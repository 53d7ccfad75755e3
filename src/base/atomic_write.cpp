#include "base/atomic_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "base/io_error.h"
#include "base/link_target.h"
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

bool write_all(int fd, std::string_view data, off_t offset) {
  while (!data.empty()) {
    ssize_t n = ::pwrite(fd, data.data(), data.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
    offset += n;
  }
  return true;
}

mode_t default_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A temporary file beside the target, created and locked by us; the lock tells
// a later write that this one is still running.
struct TempFile {
  std::string path;
  int fd = -1;
};

std::optional<std::string> create_temp(const std::filesystem::path& folder, const std::string& stem, TempFile& temp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp.path = (folder / temp_name(stem, random_suffix())).string();
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (temp.fd < 0) {
      if (errno == EEXIST) continue;
      return io_error_text(errno);
    }
    struct stat info {};
    if (::flock(temp.fd, LOCK_EX) == 0 && ::fstat(temp.fd, &info) == 0 && info.st_nlink > 0) return std::nullopt;
    // Another write took it for a leftover in the instant before our lock.
    ::close(temp.fd);
    temp.fd = -1;
  }
  return io_error_text(EEXIST);
}

// Overwrites a hard-linked target in place once the data is safe in `temp`.
std::optional<std::string> overwrite_in_place(const std::string& target, std::string_view data) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return io_error_text(errno);
  auto fail = [&](int error) {
    ::close(fd);
    return std::optional<std::string>(io_error_text(error));
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(errno);
  if (!S_ISREG(info.st_mode)) return fail(EINVAL);
  // Reserve the space first, so a full disk fails before the old content is touched.
  if (!data.empty()) {
    const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(data.size()));
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) return fail(reserved);
  }
  if (!write_all(fd, data, 0)) return fail(errno);
  if (::ftruncate(fd, static_cast<off_t>(data.size())) != 0) return fail(errno);
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) return io_error_text(errno);
  return std::nullopt;
}

void sync_folder(const std::filesystem::path& folder) {
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::filesystem::path& requested, std::string_view data) {
  if (requested.native().find('\0') != std::string::npos) return io_error_text(EINVAL);
  auto resolved = link_target(requested);
  if (!resolved) return resolved.error();
  const std::filesystem::path& target = resolved.value();
  const std::string target_str = target.string();

  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  mode_t mode = default_mode();
  bool hard_linked = false;
  struct stat existing {};
  if (::stat(target_str.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return io_error_text(EISDIR);
    if (!S_ISREG(existing.st_mode)) return io_error_text(EINVAL);
    mode = existing.st_mode & 07777;
    hard_linked = existing.st_nlink > 1;
  }

  const std::string stem = temp_stem(target.filename().native());
  remove_stale_temps(folder, stem);

  TempFile temp;
  if (auto error = create_temp(folder, stem, temp)) return error;
  auto fail = [&](int error) {
    ::unlink(temp.path.c_str());
    if (temp.fd >= 0) ::close(temp.fd);
    return std::optional<std::string>(io_error_text(error));
  };

  if (!write_all(temp.fd, data, 0)) return fail(errno);
  if (::fchmod(temp.fd, mode) != 0) return fail(errno);
  if (::fsync(temp.fd) != 0) return fail(errno);

  if (hard_linked) {
    auto error = overwrite_in_place(target_str, data);
    ::unlink(temp.path.c_str());
    ::close(temp.fd);
    return error;
  }

  // The lock is held until the rename is done.
  if (::rename(temp.path.c_str(), target_str.c_str()) != 0) return fail(errno);
  const int closed = ::close(temp.fd);
  const int close_error = errno;
  sync_folder(folder);
  if (closed != 0) return io_error_text(close_error);
  return std::nullopt;
}

}  // namespace folvaren
