/*
 * Turns raw inotify records into callbacks on a thread of its own. That thread sleeps in poll on
 * two descriptors, inotify for changes and an eventfd that the destructor writes to as the signal
 * to stop. The map from watch descriptor to folder is filled by watch and read by the thread, so a
 * mutex guards it.
 */
#include "themes/directory_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "base/io_error.h"

namespace folvaren {
namespace {

constexpr uint32_t kWatchedChanges = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO;

// The modify bits are tested first, so a file renamed onto a watched name counts as modified, not
// created. Other masks, such as IN_IGNORED, give nothing.
std::optional<ChangeKind> kind_of(uint32_t mask) {
  if (mask & (IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO)) return ChangeKind::kModify;
  if (mask & IN_CREATE) return ChangeKind::kCreate;
  if (mask & IN_DELETE) return ChangeKind::kRemove;
  return std::nullopt;
}

}  // namespace

Outcome<std::unique_ptr<DirectoryWatcher>> DirectoryWatcher::create(Callback callback) {
  const int inotify_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_fd < 0) return Failure{io_error_text(errno)};
  const int stop_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (stop_fd < 0) {
    // Saved first because close may overwrite errno.
    const int error = errno;
    ::close(inotify_fd);
    return Failure{io_error_text(error)};
  }
  // From here the watcher owns both descriptors: if the thread cannot start, its destructor closes
  // them and skips the join.
  std::unique_ptr<DirectoryWatcher> watcher(new DirectoryWatcher(inotify_fd, stop_fd, std::move(callback)));
  try {
    watcher->thread_ = std::thread([w = watcher.get()] { w->run(); });
  } catch (const std::system_error& error) {
    return Failure{io_error_text(error.code())};
  }
  return watcher;
}

DirectoryWatcher::DirectoryWatcher(int inotify_fd, int stop_fd, Callback callback)
    : inotify_fd_(inotify_fd), stop_fd_(stop_fd), callback_(std::move(callback)) {}

// The thread is joined before the descriptors are closed, so it never polls a closed one. This
// must not run on the watcher's own thread, which cannot join itself.
DirectoryWatcher::~DirectoryWatcher() {
  if (thread_.joinable()) {
    const uint64_t one = 1;
    while (::write(stop_fd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  ::close(stop_fd_);
  ::close(inotify_fd_);
}

Outcome<Nothing> DirectoryWatcher::watch(const std::filesystem::path& folder) {
  // Held across both steps: an event of the new watch may be read before its folder is stored, and
  // dispatch then waits here for the entry.
  std::lock_guard lock(folders_mutex_);
  const int wd = ::inotify_add_watch(inotify_fd_, folder.c_str(), kWatchedChanges | IN_ONLYDIR);
  if (wd < 0) return Failure{io_error_text(errno)};
  folders_[wd] = folder;
  return Nothing{};
}

void DirectoryWatcher::run() {
  alignas(inotify_event) char buffer[16 * 1024];
  pollfd fds[2] = {{inotify_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      callback_(io_error_text(errno));
      return;
    }
    // Stopping comes before reading, so changes still pending at that moment are not reported.
    if (fds[1].revents != 0) return;
    const ssize_t got = ::read(inotify_fd_, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      callback_(io_error_text(errno));
      return;
    }
    dispatch(buffer, static_cast<size_t>(got));
  }
}

void DirectoryWatcher::dispatch(const char* buffer, size_t length) {
  for (size_t offset = 0; offset + sizeof(inotify_event) <= length;) {
    inotify_event event;
    std::memcpy(&event, buffer + offset, sizeof event);
    const char* name = buffer + offset + sizeof(inotify_event);
    // Advanced before any continue below, so a skipped record cannot be parsed again. The length
    // covers the name with its NUL padding, which strnlen trims off later.
    offset += sizeof(inotify_event) + event.len;

    if (event.mask & IN_Q_OVERFLOW) {
      callback_(std::string("too many changes at once; some were not reported"));
      continue;
    }
    const auto kind = kind_of(event.mask);
    // A record without a name concerns the watched folder itself, not an entry in it.
    if (!kind || event.len == 0) continue;
    std::filesystem::path folder;
    {
      // The lock covers only the lookup and the copy, so the callback runs without it and may call
      // watch.
      std::lock_guard lock(folders_mutex_);
      auto found = folders_.find(event.wd);
      if (found == folders_.end()) continue;
      folder = found->second;
    }
    callback_(WatchEvent{*kind, {folder / std::string(name, ::strnlen(name, event.len))}});
  }
}

}  // namespace folvaren
