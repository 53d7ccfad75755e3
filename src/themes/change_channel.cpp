/*
 * Carries change notices between threads through one block that both ends share, whose mutex
 * guards the queue and the count of sending ends. Constructing or destroying a sending end adjusts
 * that count, and the receiving end takes zero as closed.
 */
#include "themes/change_channel.h"

namespace folvaren {

using change_channel_detail::Shared;

ChangeSender::ChangeSender(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {
  std::lock_guard lock(shared_->mutex);
  ++shared_->senders;
}

// There is no move constructor, so moving a sending end also lands here and the count keeps
// matching the live objects.
ChangeSender::ChangeSender(const ChangeSender& other) : ChangeSender(other.shared_) {}

ChangeSender::~ChangeSender() {
  std::lock_guard lock(shared_->mutex);
  if (--shared_->senders == 0) shared_->changed.notify_all();
}

void ChangeSender::send(std::filesystem::path notice) const {
  std::lock_guard lock(shared_->mutex);
  shared_->queue.push_back(std::move(notice));
  shared_->changed.notify_all();
}

ChangeReceiver::Status ChangeReceiver::receive(std::chrono::steady_clock::duration timeout) {
  std::unique_lock lock(shared_->mutex);
  shared_->changed.wait_for(lock, timeout, [&] { return shared_->senders == 0 || !shared_->queue.empty(); });
  if (shared_->senders == 0) return Status::kClosed;
  if (shared_->queue.empty()) return Status::kTimedOut;
  shared_->queue.pop_front();
  return Status::kNotice;
}

bool ChangeReceiver::closed_within(std::chrono::steady_clock::duration duration) {
  std::unique_lock lock(shared_->mutex);
  // A notice wakes this wait too, but the condition stays false, so the wait goes on and the
  // notice stays queued.
  return shared_->changed.wait_for(lock, duration, [&] { return shared_->senders == 0; });
}

std::pair<ChangeSender, ChangeReceiver> open_change_channel() {
  auto shared = std::make_shared<Shared>();
  return {ChangeSender(shared), ChangeReceiver(shared)};
}

}  // namespace folvaren
