/*
 * Feeds a HangWatch with invented times and checks when it calls the editor hung or slow, when it
 * lets a restart happen and what it answers to a close request. The watch hears of probes,
 * answers, the engine's own verdict, running times, page loads and restarts; times are passed in
 * by the caller, so no test sleeps. Two conditions gate the verdicts: a page must have been shown,
 * and after a restart the new process must have answered once. The table tests give each case a
 * fresh watch.
 */
#include "app/hang_watch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace folvaren {
namespace {

using std::chrono::seconds;
using Clock = HangWatch::Clock;

// Five seconds to answer, one before a process counts as not answering, two
// for a slow answer, three slow ones within ten seconds of each other.
HangWatch::Limits limits() {
  HangWatch::Limits limits;
  limits.answer = seconds(5);
  limits.not_answering = seconds(1);
  limits.slow = seconds(2);
  limits.slow_in_a_row = 3;
  limits.slow_span = seconds(10);
  return limits;
}

Clock::time_point at(int second) { return Clock::time_point{} + seconds(second); }

// A watch of an editor that shows a page.
HangWatch showing() {
  HangWatch watch(limits());
  watch.page_shown();
  return watch;
}

TEST(HangWatch, OwesNothingAtFirst) {
  HangWatch watch = showing();
  EXPECT_FALSE(watch.waiting());
  EXPECT_FALSE(watch.deadline());
  EXPECT_FALSE(watch.should_restart(at(1000)));
}

TEST(HangWatch, RestartsOnlyWhenSilentForTheWholeLimit) {
  struct Case {
    const char* what;
    void (*feed)(HangWatch&);
    std::optional<int> deadline;
  };
  // Each deadline is the start of the oldest debt still open plus the 5 s limit. A probe at 8 and
  // a verdict at 10 give 13; an answer settles probes only, so a verdict at 10 keeps its 15 until
  // the engine takes it back.
  const Case cases[] = {
      {"the engine finds it unresponsive", [](HangWatch& w) { w.engine_verdict(false, at(10)); }, 15},
      {"the engine's verdict is kept from its first change",
       [](HangWatch& w) {
         w.engine_verdict(false, at(10));
         // Hearing the same verdict again must not move the start, or repeated reports would keep
         // putting the restart off.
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
         w.answered(at(11));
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
         w.answered(at(11));
       },
       15},
  };
  for (const Case& c : cases) {
    HangWatch watch = showing();
    c.feed(watch);
    ASSERT_EQ(watch.deadline(), c.deadline ? std::optional(at(*c.deadline)) : std::nullopt) << c.what;
    EXPECT_EQ(watch.waiting(), c.deadline.has_value()) << c.what;
    if (!c.deadline) continue;
    EXPECT_FALSE(watch.should_restart(at(*c.deadline - 1))) << c.what;
    EXPECT_TRUE(watch.should_restart(at(*c.deadline))) << c.what;
  }
}

TEST(HangWatch, ACloseWaitsForAnAnswerAndASecondOneWhileNoneComesEndsTheProgram) {
  using Close = HangWatch::Close;
  struct Case {
    const char* what;
    void (*feed)(HangWatch&);
    int close_at;
    std::vector<Close> verdicts;
  };
  // The first close is held when something is owed; a further one ends the program only if the
  // debt has lasted the 1 s of not_answering. A probe at 10 is 0 s old at a close at 10, so that
  // is held twice; one sent at 8 is 2 s old, so the second close ends the program.
  const Case cases[] = {
      {"nothing owed: every close takes the usual way", [](HangWatch&) {}, 10, {Close::kPass, Close::kPass}},
      {"a probe owed for a moment: held, and held again",
       [](HangWatch& w) { w.probe_sent(at(10)); },
       10,
       {Close::kHold, Close::kHold}},
      {"owed for a while: held, then the program ends",
       [](HangWatch& w) { w.probe_sent(at(8)); },
       10,
       {Close::kHold, Close::kEndProgram, Close::kEndProgram}},
      {"the engine's verdict counts too",
       [](HangWatch& w) { w.engine_verdict(false, at(8)); },
       10,
       {Close::kHold, Close::kEndProgram}},
      {"an answer between the two closes starts afresh",
       [](HangWatch& w) {
         w.probe_sent(at(8));
         ASSERT_EQ(w.close_requested(at(10)), Close::kHold);
         // answered returns true just once for a held close, telling the caller to ask again; the
         // second call finds nothing held.
         ASSERT_TRUE(w.answered(at(10))) << "the held close is asked for again";
         ASSERT_FALSE(w.answered(at(10)));
         w.probe_sent(at(10));
       },
       12,
       {Close::kHold, Close::kEndProgram}},
      {"so does a restart, which forgets the held close",
       [](HangWatch& w) {
         w.probe_sent(at(8));
         ASSERT_EQ(w.close_requested(at(10)), Close::kHold);
         w.restarted();
         ASSERT_FALSE(w.close_held());
         ASSERT_FALSE(w.answered(at(11)));
         w.page_shown();
         w.probe_sent(at(11));
       },
       13,
       {Close::kHold, Close::kEndProgram}},
      {"a process that never answered since its restart holds nothing back",
       [](HangWatch& w) {
         // Without an answer since the restart, even a probe 9 s old does not hold the close back.
         w.restarted();
         w.probe_sent(at(1));
       },
       10,
       {Close::kPass, Close::kPass}},
  };
  for (const Case& c : cases) {
    HangWatch watch = showing();
    c.feed(watch);
    std::vector<Close> verdicts;
    // The requests of a case all come at the same moment, so a change of verdict stems from the
    // earlier hold, not from time passing.
    for (std::size_t i = 0; i < c.verdicts.size(); ++i) verdicts.push_back(watch.close_requested(at(c.close_at)));
    EXPECT_EQ(verdicts, c.verdicts) << c.what;
  }
}

TEST(HangWatch, ARestartedProcessIsRestartedAgainOnlyOnceItHasAnswered) {
  HangWatch watch = showing();
  watch.probe_sent(at(1));
  ASSERT_TRUE(watch.should_restart(at(6)));
  watch.restarted();
  EXPECT_FALSE(watch.waiting()) << "the ended process owes nothing";

  // The new process hangs before it ever answered: restarting cannot help.
  watch.engine_verdict(false, at(7));
  // By 100 the verdict of 7 is far past its limit, yet the ban on restarting a process that never
  // answered has to win.
  EXPECT_FALSE(watch.may_restart());
  EXPECT_FALSE(watch.should_restart(at(100)));

  // Once it has answered and shows a page, a later hang restarts it as the
  // first did.
  watch.engine_verdict(true, at(101));
  watch.answered(at(101));
  // This probe reaches its limit at 110, but the restart also ended the state of a page being
  // shown, so nothing is reported until page_shown.
  watch.probe_sent(at(105));
  EXPECT_FALSE(watch.should_restart(at(110))) << "no page shown yet: the editor's own start";
  watch.answered(at(110));
  watch.page_shown();
  watch.probe_sent(at(110));
  EXPECT_EQ(watch.stall(at(115)), HangWatch::Stall::kHung);
}

TEST(HangWatch, AHeldClosePutsTheRestartOffUntilTheAuthorCouldAskAgain) {
  HangWatch watch = showing();
  watch.probe_sent(at(10));
  ASSERT_EQ(watch.close_requested(at(13)), HangWatch::Close::kHold);
  // Counted anew from the held close, 13 + 5 = 18, where the probe alone would give 10 + 5 = 15.
  EXPECT_EQ(watch.deadline(), at(18));
  EXPECT_FALSE(watch.should_restart(at(15)));
  EXPECT_TRUE(watch.should_restart(at(18)));
}

TEST(HangWatch, TheEditorsOwnStartIsNotWatched) {
  HangWatch watch(limits());
  for (int second : {0, 3, 6}) {
    watch.probe_sent(at(second));
    watch.answered(at(second + 3));
  }
  watch.probe_sent(at(10));
  EXPECT_EQ(watch.stall(at(100)), HangWatch::Stall::kNone) << "neither slow nor hung before a page is shown";
  EXPECT_EQ(watch.close_requested(at(100)), HangWatch::Close::kPass);
  watch.page_shown();
  // The probe of 10 was remembered all along: showing the page makes its age count at once.
  EXPECT_EQ(watch.stall(at(100)), HangWatch::Stall::kHung);
}

TEST(HangWatch, TheEditorLoadingItselfAgainIsNotWatchedUntilItShowsAPage) {
  HangWatch watch = showing();
  watch.probe_sent(at(0));
  watch.answered(at(3));
  watch.probe_sent(at(4));
  watch.answered(at(7));
  // Two slow answers stand at this point; loading drops them, so the slow one at 105 is the first
  // again and not the third.
  watch.editor_loading();
  watch.probe_sent(at(8));
  EXPECT_EQ(watch.stall(at(100)), HangWatch::Stall::kNone) << "a slow reload is not the page's hang";
  EXPECT_EQ(watch.close_requested(at(100)), HangWatch::Close::kPass);
  watch.answered(at(101));
  watch.page_shown();
  // The slow answers before the reload are forgotten: one more is not a third.
  watch.probe_sent(at(102));
  watch.answered(at(105));
  EXPECT_EQ(watch.stall(at(105)), HangWatch::Stall::kNone);
  watch.probe_sent(at(106));
  EXPECT_EQ(watch.stall(at(111)), HangWatch::Stall::kHung) << "watched again once the page is shown";
}

// Running times in whole seconds: on a processor, and on one or ready for one.
HangWatch::Running running(int ran, int busy) { return {seconds(ran), seconds(busy)}; }

TEST(HangWatch, WhereItsRunningTimeIsKnownAProcessWaitingItsTurnIsNotHung) {
  using Stall = HangWatch::Stall;
  // A probe sent at 10 s, the process having run 100 s by then; each step:
  // the time, how long it has run since the probe, and what the watch says.
  struct Step {
    int at;
    int ran;
    Stall stall;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // A process counts as hung once it has run 5 s of its own since the probe, or at 30 s by the
  // clock if it does not run. In the last case the sum drops from 100 to 2, which becomes the new
  // base: at 17 it stands at 7, and 7 - 2 = 5 reaches the limit.
  const Case cases[] = {
      {"it runs all the while: hung at the limit", {{14, 4, Stall::kNone}, {15, 5, Stall::kHung}}},
      {"it waits for its turn: hung once it has run that long",
       {{15, 1, Stall::kNone}, {25, 4, Stall::kNone}, {29, 5, Stall::kHung}}},
      {"it runs not at all (blocked): hung all the same, later",
       {{15, 0, Stall::kNone}, {39, 0, Stall::kNone}, {40, 0, Stall::kHung}}},
      // The process that ran most of the time ended: the sum fell to 2 s.
      {"an ended process leaves the sum", {{12, -98, Stall::kNone}, {16, -95, Stall::kNone}, {17, -93, Stall::kHung}}},
  };
  for (const Case& c : cases) {
    HangWatch watch = showing();
    watch.ran(running(100, 100));
    watch.probe_sent(at(10));
    for (const Step& step : c.steps) {
      watch.ran(running(100 + step.ran, 100 + step.ran));
      EXPECT_EQ(watch.stall(at(step.at)), step.stall) << c.what << " at " << step.at;
    }
  }
}

TEST(HangWatch, WhereItsBusyTimeIsKnownAnAnswerIsSlowOnlyWhenTheThreadWasBusy) {
  using Stall = HangWatch::Stall;
  // Three answers in a row, each 4 s after its probe by the clock.
  struct Case {
    const char* what;
    int ran;
    int busy;
    Stall after;
  };
  // Busy time decides, against the 2 s mark: 1 s busy out of 4 is not slow, 4 s busy is, even with
  // only 1 s on the processor. The answers fall at 4, 14 and 24, just within the 10 s span.
  const Case cases[] = {
      {"the thread waited for the answer's turn", 1, 1, Stall::kNone},
      {"the thread was busy all along, sharing a busy machine", 1, 4, Stall::kSlow},
      {"the thread was busy all along on its own", 4, 4, Stall::kSlow},
  };
  for (const Case& c : cases) {
    HangWatch watch = showing();
    for (int i = 0; i < 3; ++i) {
      watch.ran(running(10 * i, 10 * i));
      watch.probe_sent(at(10 * i));
      watch.ran(running(10 * i + c.ran, 10 * i + c.busy));
      watch.answered(at(10 * i + 4));
    }
    EXPECT_EQ(watch.stall(at(25)), c.after) << c.what;
  }
}

TEST(HangWatch, SlowAnswersAgainAndAgainCountAsAStall) {
  using Stall = HangWatch::Stall;
  // Each probe: when it was sent and how long its answer took.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> probes;
    Stall after;
  };
  // A stall takes three answers of at least 2 s, each within 10 s of the slow one before. Quick
  // ones in between are skipped: slow answers at 3, 8 and 13 still make three. Those at 3, 17 and
  // 31 lie 14 s apart and do not add up; after the pause from 7 to 33 only two count.
  const Case cases[] = {
      {"three slow answers in a row", {{0, 3}, {4, 2}, {7, 4}}, Stall::kSlow},
      {"quick answers between them do not undo them", {{0, 3}, {4, 0}, {5, 3}, {9, 0}, {10, 3}}, Stall::kSlow},
      {"two slow answers only", {{0, 3}, {4, 3}}, Stall::kNone},
      {"answers just under the mark", {{0, 1}, {2, 1}, {4, 1}, {6, 1}}, Stall::kNone},
      {"slow answers too far apart", {{0, 3}, {14, 3}, {28, 3}}, Stall::kNone},
      {"a long pause starts the count afresh", {{0, 3}, {4, 3}, {30, 3}, {34, 3}}, Stall::kNone},
  };
  for (const Case& c : cases) {
    HangWatch watch = showing();
    for (const auto& [sent, took] : c.probes) {
      watch.probe_sent(at(sent));
      watch.answered(at(sent + took));
    }
    const int last = c.probes.back().first + c.probes.back().second;
    EXPECT_EQ(watch.stall(at(last)), c.after) << c.what;
    EXPECT_FALSE(watch.waiting()) << c.what;
    watch.restarted();
    // An answer and a page come first, so that the quiet result is due to forgotten answers and
    // not to a watch that is not yet watching.
    watch.answered(at(last + 1));
    watch.page_shown();
    EXPECT_EQ(watch.stall(at(last + 1)), Stall::kNone) << c.what << ": a restart forgets the slow answers";
  }
}

}  // namespace
}  // namespace folvaren
