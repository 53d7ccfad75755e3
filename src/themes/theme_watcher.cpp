#include "themes/theme_watcher.h"

#include <optional>
#include <system_error>
#include <thread>

#include "base/file_text.h"
#include "base/io_error.h"
#include "themes/change_channel.h"
#include "themes/directory_watcher.h"
#include "themes/theme_folder.h"
#include "themes/theme_notifier.h"

namespace fs = std::filesystem;

namespace folvaren {

struct ThemeWatcher::State {
  std::mutex watcher_mutex;  // taken first
  std::unique_ptr<DirectoryWatcher> watcher;
  std::mutex sender_mutex;  // taken second; also guards `notifier`
  std::optional<ChangeSender> sender;
  std::thread notifier;

  // Ends the current watch: the watcher stops and drops its sending end, the
  // stored sending end goes too, which closes the channel, and the notifier
  // thread is joined. Both mutexes must be held.
  void stop() {
    watcher.reset();
    sender.reset();
    if (notifier.joinable()) notifier.join();
  }

  ~State() {
    std::lock_guard watcher_lock(watcher_mutex);
    std::lock_guard sender_lock(sender_mutex);
    stop();
  }
};

namespace {

// Opens a channel whose only sending end goes into the slot.
ChangeReceiver open_channel_into(std::optional<ChangeSender>& slot) {
  auto [sender, receiver] = open_change_channel();
  slot.emplace(sender);
  return std::move(receiver);
}

}  // namespace

ThemeWatcher::ThemeWatcher() : state(std::make_unique<State>()) {}
ThemeWatcher::~ThemeWatcher() = default;

Outcome<Nothing> watch_theme(ThemeWatcher& record, const AppPaths& paths, EventEmitter& emitter,
                             const std::string& theme) {
  ThemeWatcher::State& s = *record.state;
  std::lock_guard watcher_lock(s.watcher_mutex);
  std::lock_guard sender_lock(s.sender_mutex);
  s.stop();

  auto dir = user_themes_dir(paths);
  if (!dir) return Failure{dir.error()};
  const auto file = theme_file_in(dir.value(), theme);
  if (!file || !path_exists(*file)) return Nothing{};

  std::optional<std::string> baseline;
  if (auto text = read_utf8_file(*file)) baseline = std::move(text).value();

  auto receiver = open_channel_into(s.sender);
  try {
    s.notifier = std::thread(theme_notifier_loop, std::move(receiver), std::ref(emitter), *file, std::move(baseline));
  } catch (const std::system_error& error) {
    s.sender.reset();
    return Failure{"Failed to start the theme notifier: " + io_error_text(error.code())};
  }

  auto watcher = DirectoryWatcher::create(
      [file = *file, sender = *s.sender](const WatchResult& result) { on_theme_file_event(file, sender, result); });
  std::optional<std::string> error;
  if (!watcher) {
    error = watcher.error();
  } else if (auto watched = watcher.value()->watch(file->parent_path()); !watched) {
    error = watched.error();
    watcher.value().reset();  // drops the callback's sending end
  }
  if (error) {
    // Nothing would ever be reported: end the notifier rather than leave it waiting.
    s.stop();
    return Failure{*error};
  }
  s.watcher = std::move(watcher).value();
  return Nothing{};
}

void stop_theme_watch(ThemeWatcher& record) {
  ThemeWatcher::State& s = *record.state;
  std::lock_guard watcher_lock(s.watcher_mutex);
  std::lock_guard sender_lock(s.sender_mutex);
  s.stop();
}

}  // namespace folvaren
