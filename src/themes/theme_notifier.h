#pragma once
// The two halves of a theme watch: the file watcher's callback, which turns
// changes of the theme file into notices, and the notifier thread, which
// paces them and emits "theme_file_changed" with the file's whole text.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "base/event_emitter.h"
#include "themes/change_channel.h"
#include "themes/directory_watcher.h"

namespace folvaren {

inline constexpr const char* kThemeChangedEvent = "theme_file_changed";

// Runs on the file watcher's thread. Modifications of the theme file become a
// notice; other kinds and other files are ignored; errors are reported as
// "Watch error: ..." on standard output.
void on_theme_file_event(const std::filesystem::path& theme_file, const ChangeSender& sender,
                         const WatchResult& result);

// Everything the notifier's loop touches: its channel, the clock, the theme
// file and the way out. Tests drive the loop with a scripted one.
class NotifierSurroundings {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~NotifierSurroundings() = default;
  virtual ChangeReceiver::Status receive(Clock::duration timeout) = 0;
  virtual bool closed_within(Clock::duration duration) = 0;
  virtual Clock::time_point now() = 0;
  virtual std::optional<std::string> read_theme() = 0;
  virtual void emit(const std::string& css) = 0;
};

// Paces notices into events (see ChangePacer) until the channel closes.
// `baseline` is the file's text when the watch began.
void run_theme_notifier(NotifierSurroundings& around, std::optional<std::string> baseline);

// The notifier thread's body.
void theme_notifier_loop(ChangeReceiver receiver, EventEmitter& emitter, std::filesystem::path theme_file,
                         std::optional<std::string> baseline);

}  // namespace folvaren
