// The notifier's pacing, driven through its real loop with a scripted clock:
// saves change the file's text and send notices at given instants; the
// recorded events show when each text reached the web interface.
#include "themes/theme_notifier.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace {

using namespace std::chrono_literals;
using folvaren::ChangeReceiver;
using folvaren::NotifierSurroundings;
using Ms = std::chrono::milliseconds;

// One step of the script. Notices are queued in list order, so saves that carry a notice must be
// given in ascending time.
struct Save {
  int at_ms;
  std::optional<std::string> text;  // nothing: the file is gone (unreadable) from then on
  bool notice = true;               // false: the text changes without any notice
};

// Times are whole milliseconds on the scripted clock, which starts at 0, so expectations can be
// compared exactly.
struct Event {
  int at_ms;
  std::string text;
  bool operator==(const Event&) const = default;
};

// GoogleTest uses this operator when a comparison fails and prints {240, v1} instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Event& e) { return out << "{" << e.at_ms << ", " << e.text << "}"; }

// Replaces waiting with arithmetic: receive and closed_within move now_ forward at once, and
// read_theme and emit work at that instant. No thread or real delay is involved, and the clock
// stops at close_at_.
class ScriptedSurroundings final : public NotifierSurroundings {
 public:
  ScriptedSurroundings(std::optional<std::string> baseline, const std::vector<Save>& saves, int close_at_ms)
      : close_at_(close_at_ms) {
    // Key -1 lies before the clock's start, so read_theme finds an entry even before the first
    // save.
    texts_[-1] = std::move(baseline);
    for (const auto& save : saves) {
      texts_[save.at_ms] = save.text;
      if (save.notice) notices_.push_back(save.at_ms);
    }
  }

  ChangeReceiver::Status receive(Clock::duration timeout) override {
    const Ms until = now_ + std::chrono::duration_cast<Ms>(timeout);
    // A notice that came while the loop was busy lies before now_; it is handed out at once, and
    // the max keeps the clock from running back. Notices at or after close_at_ are never
    // delivered.
    if (!notices_.empty() && Ms(notices_.front()) <= until && notices_.front() < close_at_) {
      now_ = std::max(now_, Ms(notices_.front()));
      notices_.pop_front();
      return ChangeReceiver::Status::kNotice;
    }
    // With the close at 300, a wait from 240 to 365 ends at 300 and reports the close instead of a
    // timeout.
    if (until >= Ms(close_at_)) {
      now_ = Ms(close_at_);
      return ChangeReceiver::Status::kClosed;
    }
    now_ = until;
    return ChangeReceiver::Status::kTimedOut;
  }
  bool closed_within(Clock::duration duration) override {
    now_ += std::chrono::duration_cast<Ms>(duration);
    if (now_ < Ms(close_at_)) return false;
    now_ = Ms(close_at_);
    return true;
  }
  Clock::time_point now() override { return Clock::time_point(now_); }
  std::optional<std::string> read_theme() override {
    // Picks the last save at or before now_: with saves at 200 and 250, time 240 gives the text
    // from 200 and time 250 the one from 250.
    return std::prev(texts_.upper_bound(static_cast<int>(now_.count())))->second;
  }
  void emit(const std::string& css) override { events.push_back({static_cast<int>(now_.count()), css}); }

  std::vector<Event> events;

 private:
  std::map<int, std::optional<std::string>> texts_;
  std::deque<int> notices_;
  int close_at_;
  Ms now_{0};
};

std::vector<Event> run(const std::vector<Save>& saves, int close_at_ms = 2000,
                       std::optional<std::string> baseline = "v0") {
  ScriptedSurroundings around(std::move(baseline), saves, close_at_ms);
  // The baseline is read at time 0, before the loop starts. The loop must return by itself once
  // the scripted close is reached, or the test would hang.
  folvaren::run_theme_notifier(around, around.read_theme());
  return around.events;
}

TEST(ThemeNotifierPacing, Cases) {
  struct Case {
    const char* label;
    std::vector<Save> saves;
    std::vector<Event> expected;
    int close_at_ms = 2000;
  };
  // Save number i comes at 200 + 10 * i, so the text at 240 is b4 and at 370 it is b17. The last
  // one, b20, is saved at 400 and goes out at 495.
  std::vector<Save> burst;  // a save every 10 ms from 200 to 400 ms
  for (int i = 0; i <= 20; ++i) burst.push_back({200 + 10 * i, "b" + std::to_string(i)});

  // A single save shows the 40 ms delay between notice and read. The start of a watch has a quiet
  // time too: a notice at 50 is held until 125 and read 40 ms later, at 165. The closes at 220 and
  // 300 fall before the reads due at 240 and 365.
  const std::vector<Case> cases = {
      {"one save: the text 40 ms later", {{200, "v1"}}, {{240, "v1"}}},
      {"saves 200 ms apart: one event each", {{200, "v1"}, {400, "v2"}}, {{240, "v1"}, {440, "v2"}}},
      {"saves 50 ms apart: the second comes when the quiet time ends",
       {{200, "v1"}, {250, "v2"}},
       {{240, "v1"}, {365, "v2"}}},
      {"a half-written sheet is completed after the quiet time",
       {{200, "half"}, {260, "half and the rest"}},
       {{240, "half"}, {365, "half and the rest"}}},
      {"a second notice without a new text sends nothing more", {{200, "v1"}, {250, "v1"}}, {{240, "v1"}}},
      {"a change in the first 125 ms arrives once the quiet time ends", {{50, "v1"}}, {{165, "v1"}}},
      {"a touch in the first 125 ms sends nothing", {{50, "v0"}}, {}},
      {"a burst ends on its last text, events at least 125 ms apart", burst, {{240, "b4"}, {370, "b17"}, {495, "b20"}}},
      {"a file unreadable after its change sends nothing; the next change is handled",
       {{200, std::nullopt}, {400, "back"}},
       {{440, "back"}}},
      {"the make-up read of an unreadable file sends nothing", {{200, "v1"}, {250, std::nullopt}}, {{240, "v1"}}},
      {"a watch replaced during the settle delay sends nothing", {{200, "v1"}}, {}, 220},
      {"a watch replaced before the make-up read sends nothing more", {{200, "v1"}, {250, "v2"}}, {{240, "v1"}}, 300},
      {"an emptied sheet is sent as the empty text", {{200, ""}}, {{240, ""}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.saves, c.close_at_ms), c.expected) << c.label;
  }
}

// With no baseline there is nothing to compare the text with, so the first one that can be read is
// sent, at the same 165 ms as a change against a known baseline.
TEST(ThemeNotifierPacing, WithoutABaselineTheFirstReadableTextCounts) {
  EXPECT_EQ(run({{50, "v1"}}, 2000, std::nullopt), (std::vector<Event>{{165, "v1"}}));
}

}  // namespace

namespace {

using folvaren::ChangeKind;
using folvaren::on_theme_file_event;
using folvaren::WatchEvent;

TEST(ThemeFileEvent, OnlyModificationsOfTheThemeFileBecomeNotices) {
  const std::filesystem::path theme = "/themes/default.css";
  struct Case {
    const char* label;
    WatchEvent event;
    bool notice;
  };
  const std::vector<Case> cases = {
      {"modified", {ChangeKind::kModify, {theme}}, true},
      {"same path written differently", {ChangeKind::kModify, {"/themes//default.css"}}, true},
      {"among other paths", {ChangeKind::kModify, {"/themes/dark.css", theme}}, true},
      {"created", {ChangeKind::kCreate, {theme}}, false},
      {"removed", {ChangeKind::kRemove, {theme}}, false},
      {"another file", {ChangeKind::kModify, {"/themes/dark.css"}}, false},
      {"a file in a subfolder", {ChangeKind::kModify, {"/themes/old/default.css"}}, false},
  };
  for (const auto& c : cases) {
    // A fresh channel for each case keeps a leftover notice from counting for the next one.
    auto [sender, receiver] = folvaren::open_change_channel();
    on_theme_file_event(theme, sender, c.event);
    // A timeout of zero only polls, so the notice must already be in the channel when
    // on_theme_file_event returns.
    EXPECT_EQ(receiver.receive(std::chrono::milliseconds(0)) == ChangeReceiver::Status::kNotice, c.notice) << c.label;
    // Rules out a second notice, for example from the event that names two paths. In the cases
    // without a notice it also shows that the first receive did not merely report a close.
    EXPECT_EQ(receiver.receive(std::chrono::milliseconds(0)), ChangeReceiver::Status::kTimedOut) << c.label;
  }
}

TEST(ThemeFileEvent, WatchErrorsGoToStandardOutput) {
  auto [sender, receiver] = folvaren::open_change_channel();
  ::testing::internal::CaptureStdout();
  // The last argument carries either an event or an error text; here it is the text.
  on_theme_file_event("/themes/default.css", sender, std::string("queue overflow"));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Watch error: queue overflow\n");
}

}  // namespace
