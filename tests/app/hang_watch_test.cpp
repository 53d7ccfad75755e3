#include "app/hang_watch.h"

#include <gtest/gtest.h>

namespace folvaren {
namespace {

using std::chrono::seconds;
using Clock = HangWatch::Clock;

constexpr seconds kLimit{5};

Clock::time_point at(int second) { return Clock::time_point{} + seconds(second); }

TEST(HangWatch, OwesNothingAtFirst) {
  HangWatch watch(kLimit);
  EXPECT_FALSE(watch.waiting());
  EXPECT_FALSE(watch.deadline());
  EXPECT_FALSE(watch.should_restart(at(1000)));
  EXPECT_FALSE(watch.holds_close());
}

TEST(HangWatch, RestartsOnlyWhenSilentForTheWholeLimit) {
  struct Case {
    const char* what;
    void (*feed)(HangWatch&);
    std::optional<int> deadline;
  };
  const Case cases[] = {
      {"the engine finds it unresponsive", [](HangWatch& w) { w.engine_verdict(false, at(10)); }, 15},
      {"the engine's verdict is kept from its first change",
       [](HangWatch& w) {
         w.engine_verdict(false, at(10));
         w.engine_verdict(false, at(13));
       },
       15},
      {"the engine finds it responsive again",
       [](HangWatch& w) {
         w.engine_verdict(false, at(10));
         w.engine_verdict(true, at(12));
       },
       std::nullopt},
      {"a probe goes unanswered", [](HangWatch& w) { w.probe_sent(at(10)); }, 15},
      {"only the oldest unanswered probe counts",
       [](HangWatch& w) {
         w.probe_sent(at(10));
         w.probe_sent(at(13));
       },
       15},
      {"the probe is answered",
       [](HangWatch& w) {
         w.probe_sent(at(10));
         w.answered();
       },
       std::nullopt},
      {"a probe after the engine's verdict",
       [](HangWatch& w) {
         w.engine_verdict(false, at(10));
         w.probe_sent(at(12));
       },
       15},
      {"a probe before the engine's verdict",
       [](HangWatch& w) {
         w.probe_sent(at(8));
         w.engine_verdict(false, at(10));
       },
       13},
      {"an answer leaves the engine's verdict to the engine",
       [](HangWatch& w) {
         w.engine_verdict(false, at(10));
         w.probe_sent(at(11));
         w.answered();
       },
       15},
  };
  for (const Case& c : cases) {
    HangWatch watch(kLimit);
    c.feed(watch);
    ASSERT_EQ(watch.deadline(), c.deadline ? std::optional(at(*c.deadline)) : std::nullopt) << c.what;
    EXPECT_EQ(watch.waiting(), c.deadline.has_value()) << c.what;
    if (!c.deadline) continue;
    EXPECT_FALSE(watch.should_restart(at(*c.deadline - 1))) << c.what;
    EXPECT_TRUE(watch.should_restart(at(*c.deadline))) << c.what;
  }
}

TEST(HangWatch, HoldsACloseWhileAnAnswerIsOwed) {
  HangWatch watch(kLimit);
  watch.probe_sent(at(1));
  EXPECT_TRUE(watch.holds_close());
  watch.answered();
  EXPECT_FALSE(watch.holds_close());
  watch.engine_verdict(false, at(2));
  EXPECT_TRUE(watch.holds_close());
}

TEST(HangWatch, ARestartedProcessIsRestartedAgainOnlyOnceItHasAnswered) {
  HangWatch watch(kLimit);
  watch.probe_sent(at(1));
  ASSERT_TRUE(watch.should_restart(at(6)));
  watch.restarted();
  EXPECT_FALSE(watch.waiting()) << "the ended process owes nothing";

  // The new process hangs before it ever answered: restarting cannot help,
  // and a close is no longer held for it.
  watch.engine_verdict(false, at(7));
  EXPECT_FALSE(watch.may_restart());
  EXPECT_FALSE(watch.should_restart(at(100)));
  EXPECT_FALSE(watch.holds_close());

  // Once it has answered, a later hang restarts it as the first did.
  watch.engine_verdict(true, at(101));
  watch.answered();
  watch.probe_sent(at(110));
  EXPECT_TRUE(watch.holds_close());
  EXPECT_TRUE(watch.should_restart(at(115)));
}

}  // namespace
}  // namespace folvaren
