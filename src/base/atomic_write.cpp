/*
 * Writes a file by way of a temporary one in the same folder. Symbolic links are resolved first,
 * since a rename onto a link would replace the link itself. The temporary file is filled, given
 * its mode and flushed; then it is renamed over the target or, for a hard-linked target, removed
 * after the target was overwritten in place. Error codes are taken from errno before any clean-up
 * call can change it.
 */
#include "base/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/io_error.h"
#include "base/link_target.h"
#include "base/temp_file.h"
#include "base/temp_names.h"

namespace folvaren {
namespace {

// pwrite may store fewer bytes than asked, so the loop advances both data and offset until nothing
// is left. On false, errno still holds the cause.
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

// umask has no read-only form, so the mask is set and put back at once. A mask of 022 gives 0644.
// The mode is later applied with fchmod, which ignores the mask, so it has to be taken off here.
mode_t default_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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
  // Checked again on the opened descriptor, because the path may name something else since the
  // caller's stat.
  if (!S_ISREG(info.st_mode)) return fail(EINVAL);
  // Reserve the space first, so a full disk fails before the old content is touched.
  if (!data.empty()) {
    // Returns the error code instead of setting errno. EOPNOTSUPP and EINVAL can mean that the
    // file system cannot reserve space, so the write goes ahead without it.
    const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(data.size()));
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) return fail(reserved);
  }
  if (!write_all(fd, data, 0)) return fail(errno);
  // Cuts off the tail of longer old content: 5 new bytes over 12 would otherwise leave 7 old ones
  // behind.
  if (::ftruncate(fd, static_cast<off_t>(data.size())) != 0) return fail(errno);
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) return io_error_text(errno);
  return std::nullopt;
}

// A rename is a change to the folder, so the folder is flushed as well to make it last through a
// crash. Failures here are not reported.
void sync_folder(const std::filesystem::path& folder) {
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::filesystem::path& requested, std::string_view data) {
  // c_str() would end at the first NUL and so name a different file.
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
    // A rename would attach this name to a new file and leave the other names on the old one.
    hard_linked = existing.st_nlink > 1;
  }

  const std::string stem = temp_stem(target.filename().native());
  remove_stale_temps(folder, stem);

  TempFile temp;
  if (auto error = create_temp_file(folder, stem, temp)) return error;
  auto fail = [&](int error) {
    ::unlink(temp.path.c_str());
    if (temp.fd >= 0) ::close(temp.fd);
    return std::optional<std::string>(io_error_text(error));
  };

  if (!write_all(temp.fd, data, 0)) return fail(errno);
  if (::fchmod(temp.fd, mode) != 0) return fail(errno);
  // Must precede the rename; otherwise a crash could leave the target's name on data that never
  // reached the disk.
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
  // Saved now because sync_folder may change errno.
  const int close_error = errno;
  sync_folder(folder);
  if (closed != 0) return io_error_text(close_error);
  return std::nullopt;
}

}  // namespace folvaren
