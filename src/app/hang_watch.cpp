/*
 * Judges from reported events whether the web process is stuck. The engine's verdict and the
 * oldest open probe each record when a debt began, with the running time at that moment.
 * owed_since picks the earlier debt, and the deadline and the close decision are reckoned from it.
 * stall and close_requested both depend on may_restart, so neither acts until a page has been
 * shown.
 */
#include "app/hang_watch.h"

#include <algorithm>

namespace folvaren {

void HangWatch::ran(std::optional<Running> total) {
  // A process that ended leaves the sums: the time owed counts afresh from
  // what is left.
  for (auto* start : {&unresponsive_ran_, &probe_ran_}) {
    // Lowering the start keeps later differences from going negative: with a start of 8 s and a
    // total fallen to 5 s, the start becomes 5 s, and a total of 7 s then counts as 2 s.
    if (!total || !*start) continue;
    (*start)->ran = std::min((*start)->ran, total->ran);
    (*start)->busy = std::min((*start)->busy, total->busy);
  }
  ran_ = total;
}

void HangWatch::engine_verdict(bool responsive, Clock::time_point now) {
  if (responsive) {
    unresponsive_since_.reset();
    unresponsive_ran_.reset();
  } else if (!unresponsive_since_) {
    unresponsive_since_ = now;
    unresponsive_ran_ = ran_;
  }
}

void HangWatch::probe_sent(Clock::time_point now) {
  // A later probe must not move the start, or regular probing would keep putting the deadline off.
  if (probe_since_) return;
  probe_since_ = now;
  probe_ran_ = ran_;
}

std::optional<HangWatch::Running> HangWatch::ran_since(const std::optional<Running>& start) const {
  if (!ran_ || !start) return std::nullopt;
  return Running{ran_->ran - start->ran, ran_->busy - start->busy};
}

std::optional<HangWatch::Clock::duration> HangWatch::ran_while_owed() const {
  const auto since = owed_since();
  if (!since) return std::nullopt;
  // From the earlier of the two, as the time owed is.
  const bool probe_first = probe_since_ && (!unresponsive_since_ || *probe_since_ <= *unresponsive_since_);
  const auto ran = ran_since(probe_first ? probe_ran_ : unresponsive_ran_);
  if (!ran) return std::nullopt;
  return ran->ran;
}

bool HangWatch::answered(Clock::time_point now) {
  const auto ran = ran_since(probe_ran_);
  const auto took = ran ? ran->busy : probe_since_ ? now - *probe_since_ : Clock::duration{};
  if (page_shown_ && probe_since_ && took >= limits_.slow) {
    const bool in_a_row = last_slow_answer_ && now - *last_slow_answer_ <= limits_.slow_span;
    // Slow answers at 0, 15 and 30 s make a run of three, as only neighbouring gaps are compared;
    // a gap of 25 s starts again at 1.
    slow_answers_ = in_a_row ? slow_answers_ + 1 : 1;
    last_slow_answer_ = now;
  }
  // Settles the probe only; an unresponsive verdict stands until the engine withdraws it or the
  // process is restarted.
  probe_since_.reset();
  probe_ran_.reset();
  answered_since_restart_ = true;
  const bool held = close_held_;
  close_held_ = false;
  close_held_since_.reset();
  return held;
}

void HangWatch::restarted() {
  unresponsive_since_.reset();
  probe_since_.reset();
  unresponsive_ran_.reset();
  probe_ran_.reset();
  answered_since_restart_ = false;
  page_shown_ = false;
  close_held_ = false;
  close_held_since_.reset();
  slow_answers_ = 0;
  last_slow_answer_.reset();
}

void HangWatch::editor_loading() {
  page_shown_ = false;
  slow_answers_ = 0;
  last_slow_answer_.reset();
}

bool HangWatch::waiting() const { return unresponsive_since_.has_value() || probe_since_.has_value(); }

std::optional<HangWatch::Clock::time_point> HangWatch::owed_since() const {
  if (unresponsive_since_ && probe_since_) return std::min(*unresponsive_since_, *probe_since_);
  if (unresponsive_since_) return unresponsive_since_;
  return probe_since_;
}

std::optional<HangWatch::Clock::time_point> HangWatch::deadline() const {
  const auto since = owed_since();
  if (!since) return std::nullopt;
  const auto due = *since + limits_.answer;
  // With the default 5 s, a debt from 0 s and a close held at 3 s give a deadline of 8 s, not 5 s.
  return close_held_since_ ? std::max(due, *close_held_since_ + limits_.answer) : due;
}

HangWatch::Stall HangWatch::stall(Clock::time_point now) const {
  if (!may_restart()) return Stall::kNone;
  const auto due = deadline();
  if (due && now >= *due) {
    // Owed long enough by the clock; by the time it ran too, where known.
    const auto ran = ran_while_owed();
    // By default, a process that owes for 10 s but ran for 2 s is spared; at 30 s it counts as
    // hung regardless.
    if (!ran || *ran >= limits_.answer || now >= *owed_since() + limits_.blocked) return Stall::kHung;
  }
  if (slow_answers_ >= limits_.slow_in_a_row) return Stall::kSlow;
  return Stall::kNone;
}

bool HangWatch::not_answering(Clock::time_point now) const {
  const auto since = owed_since();
  return since && now >= *since + limits_.not_answering;
}

HangWatch::Close HangWatch::close_requested(Clock::time_point now) {
  if (!may_restart() || !waiting()) return Close::kPass;
  if (close_held_ && not_answering(now)) return Close::kEndProgram;
  // Only the first held close sets the time, so repeated requests cannot push the deadline further
  // out.
  if (!close_held_) close_held_since_ = now;
  close_held_ = true;
  return Close::kHold;
}

}  // namespace folvaren
