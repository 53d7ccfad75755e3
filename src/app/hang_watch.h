#pragma once
// When the web process that draws the window counts as hung or as kept slow,
// and what the shell may do about it. The shell feeds it what it sees (the
// engine's own verdict, its regular probes and their answers, the bridge's
// messages, close requests) with the time, and asks it; nothing here waits or
// touches a toolkit.
#include <chrono>
#include <optional>

namespace folvaren {

class HangWatch {
 public:
  using Clock = std::chrono::steady_clock;

  struct Limits {
    // How long the process may owe an answer before it counts as hung.
    Clock::duration answer = std::chrono::seconds(5);
    // Where the process's running time is known, `answer` counts the time
    // it ran while it owed the answer, not the time that passed: on a busy
    // machine a process that waits for its turn is not hung. One that owes
    // an answer this long, however little it runs (its main thread blocked),
    // counts as hung all the same.
    Clock::duration blocked = std::chrono::seconds(30);
    // How long it must have owed one before it counts as not answering
    // (a close request then is held); a probe is owed for a moment anyway.
    Clock::duration not_answering = std::chrono::seconds(1);
    // An answer that took this long is a slow one...
    Clock::duration slow = std::chrono::seconds(2);
    // ...and this many, each within `slow_span` of the one before, keep the
    // editor slow: a page that does so is treated as hung.
    int slow_in_a_row = 3;
    Clock::duration slow_span = std::chrono::seconds(20);
  };

  // Why the process is to be ended.
  enum class Stall { kNone, kHung, kSlow };
  // What becomes of a close request of the window.
  enum class Close {
    kPass,        // the editor answers: the usual handshake follows
    kHold,        // held: the editor may hold unsaved work it cannot tell about
    kEndProgram,  // asked again while the editor still does not answer
  };

  explicit HangWatch(Limits limits) : limits_(limits) {}

  // The engine's verdict as it changes. It checks only after input it has
  // sent the page, and says "unresponsive" once that went unanswered for a
  // while of its own.
  void engine_verdict(bool responsive, Clock::time_point now);
  // How long the process's main thread has run on a processor, and has run
  // or waited ready to run ("busy"), all told. `slow` counts busy time where
  // it is known: a thread kept busy by the page is slow however the machine
  // shares its processors, one that waited for an answer's turn is not.
  struct Running {
    Clock::duration ran{};
    Clock::duration busy{};
  };
  // The times as read now; none where they cannot be read (the watch then
  // counts the time that passes). Read before each of the calls below that
  // take the time.
  void ran(std::optional<Running> total);
  // The shell asked the process something it answers at once, unless its
  // main thread is stuck. Only the oldest unanswered probe counts.
  void probe_sent(Clock::time_point now);
  // The process answered a probe or said something of its own accord; an
  // answer to a probe owed since long enough counts as a slow one. Answers
  // whether a held close is to be asked for again.
  bool answered(Clock::time_point now);
  // The process was ended and a new one loads the editor: nothing is owed,
  // and the new one has neither answered nor shown a page yet.
  void restarted();
  // The editor loads afresh in the same process (a reload of its own): until
  // it shows a page again it is its own start that keeps the process busy,
  // as at first, and slow answers before it count for nothing.
  void editor_loading();
  // The editor shows a page in its preview: from now on the process is
  // watched. Until then it is the editor's own start that keeps it busy,
  // which a restart would only begin again.
  void page_shown() { page_shown_ = true; }

  // Whether the process owes an answer.
  bool waiting() const;
  // When the process counts as hung unless it answers first; none while it
  // owes nothing. A held close puts it off until the author has had the time
  // to ask again.
  std::optional<Clock::time_point> deadline() const;
  // Whether ending the process and loading the editor again can help: the
  // process that draws the window now has answered at least once and shows
  // a page. One that never did (the editor itself stuck as it starts) would
  // only get stuck again, over and over.
  bool may_restart() const { return answered_since_restart_ && page_shown_; }
  // Whether to end the process now, and why: past the deadline, or slow
  // again and again; never while a restart cannot help.
  Stall stall(Clock::time_point now) const;
  bool should_restart(Clock::time_point now) const { return stall(now) != Stall::kNone; }

  // A close request of the window. While the process owes an answer, a close
  // is held: the editor may hold unsaved work it cannot tell about. One more
  // while one is held and the process has not answered for a while ends the
  // program (its unsaved work is kept for the next start). A process that
  // never answered since its restart holds nothing back.
  Close close_requested(Clock::time_point now);
  // Whether a held close waits for the process to answer; an answer (not a
  // restart) lets it go on, and the shell asks for it again then.
  bool close_held() const { return close_held_; }
  // Whether the process has owed an answer for a while.
  bool not_answering(Clock::time_point now) const;

 private:
  std::optional<Clock::time_point> owed_since() const;
  // How long the process has run since it began to owe an answer; none
  // where its running time is not known.
  std::optional<Clock::duration> ran_while_owed() const;
  std::optional<Running> ran_since(const std::optional<Running>& start) const;

  Limits limits_;
  std::optional<Clock::time_point> unresponsive_since_;
  std::optional<Clock::time_point> probe_since_;
  // The running time read last, and as it was when each began to be owed.
  std::optional<Running> ran_;
  std::optional<Running> unresponsive_ran_;
  std::optional<Running> probe_ran_;
  bool answered_since_restart_ = true;
  bool page_shown_ = false;
  bool close_held_ = false;
  std::optional<Clock::time_point> close_held_since_;
  int slow_answers_ = 0;
  std::optional<Clock::time_point> last_slow_answer_;
};

}  // namespace folvaren
