#include "commands/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/file_text.h"
#include "base/io_error.h"
#include "base/temp_file.h"
#include "base/temp_names.h"

namespace folvaren {
namespace {

// Copies inside the kernel where the file systems allow it.
bool copy_content(int in, int out, off_t size) {
  off_t left = size;
  while (left > 0) {
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(left), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) break;
    if (n < 0) return false;
    if (n == 0) return true;  // the source shrank meanwhile
    left -= n;
  }
  // Fallback: plain reads and writes from wherever copy_file_range stopped.
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += w;
    }
  }
}

}  // namespace

std::optional<std::string> copy_file_with_times(const std::string& from, const std::string& to) {
  std::string failure;
  const int in = open_regular_file(from, failure);
  if (in < 0) return failure;
  struct stat source {};
  if (::fstat(in, &source) != 0) {
    const int error = errno;
    ::close(in);
    return io_error_text(error);
  }
  // The copy is written beside the destination and renamed over it, so that
  // whatever the destination's name held (a symbolic link to a file
  // elsewhere, a named pipe, an older copy) is replaced, never written into.
  const std::filesystem::path target(to);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string stem = temp_stem(target.filename().native());
  remove_stale_temps(folder, stem);
  TempFile temp;
  if (auto error = create_temp_file(folder, stem, temp)) {
    ::close(in);
    return error;
  }
  int error = 0;
  if (!copy_content(in, temp.fd, source.st_size)) error = errno;
  if (error == 0 && ::fchmod(temp.fd, source.st_mode & 07777) != 0) error = errno;
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  if (error == 0 && ::futimens(temp.fd, times) != 0) error = errno;
  ::close(in);
  // The lock on the temporary file is held until the rename is done.
  if (error == 0 && ::rename(temp.path.c_str(), to.c_str()) != 0) error = errno;
  if (::close(temp.fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    // A partial copy would look newer than its source and never be redone.
    ::unlink(temp.path.c_str());
    return io_error_text(error);
  }
  return std::nullopt;
}

}  // namespace folvaren
