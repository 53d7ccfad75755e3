#pragma once
// When the web process that draws the window counts as hung, and what the
// shell may do about it. The shell feeds it what it sees (the engine's own
// verdict, its probes and their answers, the bridge's messages) with the
// time, and asks it; nothing here waits or touches a toolkit.
#include <chrono>
#include <optional>

namespace folvaren {

class HangWatch {
 public:
  using Clock = std::chrono::steady_clock;

  // `limit`: how long the process may owe an answer before it counts as hung.
  explicit HangWatch(Clock::duration limit) : limit_(limit) {}

  // The engine's verdict as it changes. It checks only after input it has
  // sent the page, and says "unresponsive" once that went unanswered for a
  // while of its own.
  void engine_verdict(bool responsive, Clock::time_point now);
  // The shell asked the process something it answers at once, unless its
  // main thread is stuck. Only the oldest unanswered probe counts.
  void probe_sent(Clock::time_point now);
  // The process answered a probe or said something of its own accord.
  void answered();
  // The process was ended and a new one loads the editor: nothing is owed,
  // and the new one has not answered yet.
  void restarted();

  // Whether the process owes an answer.
  bool waiting() const;
  // When the process counts as hung unless it answers first; none while it
  // owes nothing.
  std::optional<Clock::time_point> deadline() const;
  // Whether ending the process and loading the editor again can help: the
  // process that draws the window now has answered at least once. One that
  // never did (the editor itself stuck as it starts) would only get stuck
  // again, over and over.
  bool may_restart() const { return answered_since_restart_; }
  // Whether to end the process now: past the deadline, and a restart may help.
  bool should_restart(Clock::time_point now) const;
  // Whether a close request of the window is held back: the process owes an
  // answer (the editor may hold unsaved work it cannot tell about) and a
  // restart may still bring it back.
  bool holds_close() const { return waiting() && may_restart(); }

 private:
  Clock::duration limit_;
  std::optional<Clock::time_point> unresponsive_since_;
  std::optional<Clock::time_point> probe_since_;
  bool answered_since_restart_ = true;
};

}  // namespace folvaren
