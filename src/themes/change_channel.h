#pragma once
// An unbounded queue of change notices with any number of sending ends and
// one receiving end. When the last sending end is gone the channel is closed;
// the receiver sees that at once, even with notices still queued.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>

namespace folvaren {

namespace change_channel_detail {
struct Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::filesystem::path> queue;
  int senders = 0;
};
}  // namespace change_channel_detail

class ChangeSender {
 public:
  ChangeSender(const ChangeSender& other);
  ChangeSender& operator=(const ChangeSender&) = delete;
  ~ChangeSender();
  // A notice sent after the receiver is gone is simply lost.
  void send(std::filesystem::path notice) const;

 private:
  friend std::pair<ChangeSender, class ChangeReceiver> open_change_channel();
  explicit ChangeSender(std::shared_ptr<change_channel_detail::Shared> shared);
  std::shared_ptr<change_channel_detail::Shared> shared_;
};

class ChangeReceiver {
 public:
  enum class Status { kNotice, kTimedOut, kClosed };
  // Waits up to the timeout for a notice.
  Status receive(std::chrono::steady_clock::duration timeout);
  // Waits the whole duration unless the channel closes first; true when closed.
  bool closed_within(std::chrono::steady_clock::duration duration);

 private:
  friend std::pair<ChangeSender, ChangeReceiver> open_change_channel();
  explicit ChangeReceiver(std::shared_ptr<change_channel_detail::Shared> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<change_channel_detail::Shared> shared_;
};

// A new channel: its first sending end and its receiving end.
std::pair<ChangeSender, ChangeReceiver> open_change_channel();

}  // namespace folvaren
