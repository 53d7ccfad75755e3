#include "app/hang_watch.h"

#include <algorithm>

namespace folvaren {

void HangWatch::engine_verdict(bool responsive, Clock::time_point now) {
  if (responsive) {
    unresponsive_since_.reset();
  } else if (!unresponsive_since_) {
    unresponsive_since_ = now;
  }
}

void HangWatch::probe_sent(Clock::time_point now) {
  if (!probe_since_) probe_since_ = now;
}

void HangWatch::answered() {
  probe_since_.reset();
  answered_since_restart_ = true;
}

void HangWatch::restarted() {
  unresponsive_since_.reset();
  probe_since_.reset();
  answered_since_restart_ = false;
}

bool HangWatch::waiting() const { return unresponsive_since_.has_value() || probe_since_.has_value(); }

std::optional<HangWatch::Clock::time_point> HangWatch::deadline() const {
  if (unresponsive_since_ && probe_since_) return std::min(*unresponsive_since_, *probe_since_) + limit_;
  if (unresponsive_since_) return *unresponsive_since_ + limit_;
  if (probe_since_) return *probe_since_ + limit_;
  return std::nullopt;
}

bool HangWatch::should_restart(Clock::time_point now) const {
  const auto due = deadline();
  return due && now >= *due && may_restart();
}

}  // namespace folvaren
