#pragma once
// When a change of the watched theme file becomes an event.
//
// The first notice that comes at least the quiet time after the previous
// event is handled at once: after the settle delay the file is read and sent.
// Notices within the quiet time are dropped, but not forgotten: the last one
// is treated as if it had come when the quiet time ended, so after the settle
// delay the file is read once more and sent if its text differs from the last
// text sent. So a burst of saves never leaves the preview on a stale sheet,
// and events stay at least the quiet time apart.
//
// The pacer holds no clock: callers pass the instants, which keeps the timing
// testable without sleeping.
#include <chrono>
#include <optional>
#include <string>

namespace folvaren {

class ChangePacer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds kQuietTime{125};
  static constexpr std::chrono::milliseconds kSettleDelay{40};

  // `start`: when watching began; `baseline`: the file's text then, if readable.
  ChangePacer(TimePoint start, std::optional<std::string> baseline);

  // A notice arrived. True: handle it now (settle, read, send). False: dropped.
  bool admit(TimePoint arrival);
  // The text read for the notice admitted at `arrival` was sent.
  void sent(TimePoint arrival, const std::string& text);

  // When the make-up read is due, if a dropped notice awaits one.
  std::optional<TimePoint> reread_due() const;
  // The make-up read gave this text (nothing when the file could not be
  // read). True: send it.
  bool reread(const std::optional<std::string>& text);

 private:
  TimePoint reference_;
  std::optional<std::string> last_sent_;
  std::optional<TimePoint> last_dropped_;
};

}  // namespace folvaren
