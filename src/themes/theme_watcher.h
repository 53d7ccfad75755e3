#pragma once
// Live watch of the selected theme file: one notifier thread per watch sends
// "theme_file_changed" with the whole CSS text.
#include <memory>
#include <mutex>
#include <string>

#include "base/app_paths.h"
#include "base/event_emitter.h"
#include "base/outcome.h"

namespace folvaren {

// Shared record, one per process. Its two mutexes are always taken in the
// order watcher, sender.
class ThemeWatcher {
 public:
  ThemeWatcher();
  ~ThemeWatcher();  // ends the running watch and joins its thread
  ThemeWatcher(const ThemeWatcher&) = delete;
  ThemeWatcher& operator=(const ThemeWatcher&) = delete;

  struct State;  // defined by the implementation
  std::unique_ptr<State> state;
};

// Watches the theme's file in the user theme folder, replacing the previous
// watch (whose notifier thread is joined first). A theme without a file is no
// failure: nothing is watched. The emitter must outlive the watch, that is
// until the next call or the record's destruction, and its emit must not wait
// for the thread that calls watch_theme (that thread joins the notifier).
Outcome<Nothing> watch_theme(ThemeWatcher& watcher, const AppPaths& paths, EventEmitter& emitter,
                             const std::string& theme);

// Ends the running watch, if any, and joins its notifier thread. Called at
// shutdown before the emitter goes away.
void stop_theme_watch(ThemeWatcher& watcher);

}  // namespace folvaren
