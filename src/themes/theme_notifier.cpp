#include "themes/theme_notifier.h"

#include <cstdio>

#include "themes/change_pacer.h"
#include "themes/file_text.h"

namespace folvaren {
namespace {

std::optional<std::string> read_theme_text(const std::filesystem::path& file) {
  auto text = read_utf8_file(file);
  if (!text) return std::nullopt;
  return std::move(text).value();
}

void emit_theme(EventEmitter& emitter, const std::string& css) {
  try {
    emitter.emit(kThemeChangedEvent, css);
  } catch (...) {
    // The window may be gone; the watch goes on.
  }
}

}  // namespace

void on_theme_file_event(const std::filesystem::path& theme_file, const ChangeSender& sender,
                         const WatchResult& result) {
  if (const auto* error = std::get_if<std::string>(&result)) {
    std::printf("Watch error: %s\n", error->c_str());
    std::fflush(stdout);
    return;
  }
  const auto& event = std::get<WatchEvent>(result);
  if (event.kind != ChangeKind::kModify) return;
  for (const auto& path : event.paths) {
    if (path == theme_file) {
      sender.send(theme_file);
      return;
    }
  }
}

void theme_notifier_loop(ChangeReceiver receiver, EventEmitter& emitter, std::filesystem::path theme_file,
                         std::optional<std::string> baseline) {
  using Clock = std::chrono::steady_clock;
  ChangePacer pacer(Clock::now(), std::move(baseline));
  for (;;) {
    Clock::duration wait = ChangePacer::kQuietTime;
    if (auto due = pacer.reread_due()) wait = std::clamp<Clock::duration>(*due - Clock::now(), {}, wait);

    const auto status = receiver.receive(wait);
    if (status == ChangeReceiver::Status::kClosed) return;
    if (status == ChangeReceiver::Status::kNotice) {
      const auto arrival = Clock::now();
      if (!pacer.admit(arrival)) continue;
      // Let the writer finish; a watch replaced meanwhile sends nothing more.
      if (receiver.closed_within(ChangePacer::kSettleDelay)) return;
      auto text = read_theme_text(theme_file);
      if (!text) continue;
      emit_theme(emitter, *text);
      pacer.sent(arrival, *text);
      continue;
    }
    const auto due = pacer.reread_due();
    const auto now = Clock::now();
    if (due && now >= *due) {
      auto text = read_theme_text(theme_file);
      if (pacer.reread(now, text)) emit_theme(emitter, *text);
    }
  }
}

}  // namespace folvaren
