/*
 * Follows a path's final symbolic link, link by link, to the name where the content belongs.
 */
#include "base/link_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/io_error.h"

namespace folvaren {
namespace {

// The same bound the kernel puts on links followed while resolving one path.
constexpr int kMaxLinks = 40;

}  // namespace

Outcome<std::filesystem::path> link_target(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int followed = 0; followed <= kMaxLinks; ++followed) {
    struct stat info {};
    // A name that does not exist ends the search successfully, so a dangling link yields the path
    // to create.
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t got = ::readlink(current.c_str(), target.data(), target.size());
      if (got < 0) return Failure{io_error_text(errno)};
      // readlink cuts long targets silently, so a completely filled buffer is doubled and read
      // again.
      if (static_cast<size_t>(got) < target.size()) {
        target.resize(static_cast<size_t>(got));
        break;
      }
      target.resize(target.size() * 2);
    }
    const std::filesystem::path next(target);
    // Relative targets start from the link's folder: /a/link to b/c gives /a/b/c.
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return Failure{io_error_text(ELOOP)};
}

}  // namespace folvaren
