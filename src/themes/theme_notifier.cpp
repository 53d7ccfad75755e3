/*
 * Links the file watcher to the event emitter. The watcher's callback filters changes down to
 * notices for one file and sends them into the channel; the notifier's loop takes them out, asks
 * the pacer what to do with each, reads the file and emits its text. The loop reaches the channel,
 * clock, file and emitter only through the surroundings object, and ends when the channel closes.
 */
#include "themes/theme_notifier.h"

#include <algorithm>

#include "base/file_text.h"
#include "base/log.h"
#include "themes/change_pacer.h"

namespace folvaren {
namespace {

class LiveSurroundings final : public NotifierSurroundings {
 public:
  LiveSurroundings(ChangeReceiver receiver, EventEmitter& emitter, std::filesystem::path theme_file)
      : receiver_(std::move(receiver)), emitter_(emitter), theme_file_(std::move(theme_file)) {}

  ChangeReceiver::Status receive(Clock::duration timeout) override { return receiver_.receive(timeout); }
  bool closed_within(Clock::duration duration) override { return receiver_.closed_within(duration); }
  Clock::time_point now() override { return Clock::now(); }
  std::optional<std::string> read_theme() override {
    auto text = read_utf8_file(theme_file_);
    if (!text) return std::nullopt;
    return std::move(text).value();
  }
  void emit(const std::string& css) override {
    try {
      emitter_.emit(kThemeChangedEvent, css);
    } catch (...) {
      // The window may be gone; the watch goes on.
    }
  }

 private:
  ChangeReceiver receiver_;
  EventEmitter& emitter_;
  std::filesystem::path theme_file_;
};

}  // namespace

void on_theme_file_event(const std::filesystem::path& theme_file, const ChangeSender& sender,
                         const WatchResult& result) {
  if (const auto* error = std::get_if<std::string>(&result)) {
    log_note("Watch error: " + *error);
    return;
  }
  const auto& event = std::get<WatchEvent>(result);
  // A save that replaces the file by a rename also arrives as kModify.
  if (event.kind != ChangeKind::kModify) return;
  for (const auto& path : event.paths) {
    // Paths are compared as written, without resolving links or "..", so the watched folder must
    // be spelled as in the theme file's path.
    if (path == theme_file) {
      sender.send(theme_file);
      return;
    }
  }
}

// Example with the watch starting at 0 ms: a notice at 200 is admitted, read at about 240 and
// sent. One at 260 is dropped, which makes a read due at 200 + 125 + 40 = 365; its text goes out
// only if it differs.
void run_theme_notifier(NotifierSurroundings& around, std::optional<std::string> baseline) {
  using Clock = NotifierSurroundings::Clock;
  ChangePacer pacer(around.now(), std::move(baseline));
  for (;;) {
    Clock::duration wait = ChangePacer::kQuietTime;
    // An overdue read gives a wait of zero, which still lets receive report a closed channel or a
    // queued notice first.
    if (auto due = pacer.reread_due()) wait = std::clamp<Clock::duration>(*due - around.now(), {}, wait);

    const auto status = around.receive(wait);
    if (status == ChangeReceiver::Status::kClosed) return;
    if (status == ChangeReceiver::Status::kNotice) {
      // This is the instant the notice is taken from the queue. One queued during the settle delay
      // is therefore timed after it, dropped by the pacer and covered by the make-up read.
      const auto arrival = around.now();
      if (!pacer.admit(arrival)) continue;
      // Let the writer finish; a watch replaced meanwhile sends nothing more.
      if (around.closed_within(ChangePacer::kSettleDelay)) return;
      auto text = around.read_theme();
      // The pacer is not told, so the quiet time does not restart and a make-up read already due
      // stays due.
      if (!text) continue;
      around.emit(*text);
      pacer.sent(arrival, *text);
      continue;
    }
    // A timeout alone does not mean the read is due: the wait is capped at 125 ms, while the read
    // can be up to 165 ms away.
    if (auto due = pacer.reread_due(); due && around.now() >= *due) {
      auto text = around.read_theme();
      if (pacer.reread(text)) around.emit(*text);
    }
  }
}

void theme_notifier_loop(ChangeReceiver receiver, EventEmitter& emitter, std::filesystem::path theme_file,
                         std::optional<std::string> baseline) {
  LiveSurroundings around(std::move(receiver), emitter, std::move(theme_file));
  run_theme_notifier(around, std::move(baseline));
}

}  // namespace folvaren
