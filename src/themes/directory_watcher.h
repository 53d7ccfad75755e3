#pragma once
// Change notifications for the entries of one or more folders (not their
// subfolders), from inotify. The callback runs on the watcher's own thread;
// destroying the watcher stops that thread and waits for it.
//
// inotify directly rather than GIO's GFileMonitor: the theme notifier times
// its events from the arrival of each notification, so every change must be
// passed on at once. GFileMonitor delivers through a GMainContext (a loop
// thread of our own all the same), holds back repeated changes of a file by
// its rate limit, and has no way to report a watch error such as a queue
// overflow, which the theme watch writes out.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "base/outcome.h"

namespace folvaren {

enum class ChangeKind {
  kCreate,
  kModify,  // content or attributes changed, or renamed to or from the name
  kRemove,
};

struct WatchEvent {
  ChangeKind kind;
  std::vector<std::filesystem::path> paths;
};

// An event, or the description of a watch error.
using WatchResult = std::variant<WatchEvent, std::string>;

class DirectoryWatcher {
 public:
  using Callback = std::function<void(const WatchResult&)>;

  // Failure: the I/O failure text.
  static Outcome<std::unique_ptr<DirectoryWatcher>> create(Callback callback);
  ~DirectoryWatcher();
  DirectoryWatcher(const DirectoryWatcher&) = delete;
  DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;

  // Starts reporting changes of the folder's entries. Failure: the I/O failure text.
  Outcome<Nothing> watch(const std::filesystem::path& folder);

 private:
  DirectoryWatcher(int inotify_fd, int stop_fd, Callback callback);
  void run();
  void dispatch(const char* buffer, size_t length);

  int inotify_fd_;
  int stop_fd_;
  Callback callback_;
  std::mutex folders_mutex_;
  std::unordered_map<int, std::filesystem::path> folders_;  // by watch descriptor
  std::thread thread_;
};

}  // namespace folvaren
