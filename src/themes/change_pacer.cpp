/*
 * Decides from the instants passed in which notices lead to a read and which texts are sent,
 * remembering the last event, its text and the last dropped notice.
 */
#include "themes/change_pacer.h"

#include <algorithm>

namespace folvaren {

ChangePacer::ChangePacer(TimePoint start, std::optional<std::string> baseline)
    : reference_(start), last_sent_(std::move(baseline)) {}

bool ChangePacer::admit(TimePoint arrival) {
  if (arrival - reference_ >= kQuietTime) return true;
  last_dropped_ = arrival;
  return false;
}

void ChangePacer::sent(TimePoint arrival, const std::string& text) {
  reference_ = arrival;
  last_sent_ = text;
  last_dropped_.reset();  // the read came after every notice dropped so far
}

std::optional<ChangePacer::TimePoint> ChangePacer::reread_due() const {
  if (!last_dropped_) return std::nullopt;
  // With the reference at 0 ms and a notice dropped at 50 ms this gives max(125, 50) + 40 = 165
  // ms.
  return std::max(reference_ + kQuietTime, *last_dropped_) + kSettleDelay;
}

bool ChangePacer::reread(const std::optional<std::string>& text) {
  const TimePoint deferred_arrival = std::max(reference_ + kQuietTime, last_dropped_.value_or(reference_));
  // Cleared even when the read failed, so no further make-up read is due until another notice is
  // dropped.
  last_dropped_.reset();
  if (!text || text == last_sent_) return false;
  reference_ = deferred_arrival;
  last_sent_ = text;
  return true;
}

}  // namespace folvaren
