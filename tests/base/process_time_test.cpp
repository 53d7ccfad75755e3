#include "base/process_time.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <optional>

namespace folvaren {
namespace {

using std::chrono::milliseconds;

// A child named `name` that runs on the processor until it is killed, or
// sleeps until then; on the one processor `cpu`, where given.
pid_t start_child(const char* name, bool spin, int cpu = -1) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::prctl(PR_SET_NAME, name);
  if (cpu >= 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    ::sched_setaffinity(0, sizeof(one), &one);
  }
  volatile unsigned long turns = 0;
  for (;;) {
    if (!spin) ::pause();
    turns = turns + 1;
  }
}

// The times of the children named `name` once `enough` holds of them, or
// as they are after many readings; waits for them rather than for a time.
template <typename Enough>
std::optional<ThreadTime> time_once(const char* name, Enough enough) {
  std::optional<ThreadTime> time;
  for (int tries = 0; tries < 200000; ++tries) {
    time = descendants_main_thread_time(::getpid(), name);
    if (time && enough(*time)) break;
  }
  return time;
}

void stop(std::initializer_list<pid_t> children) {
  for (const pid_t child : children) ::kill(child, SIGKILL);
  for (const pid_t child : children) ::waitpid(child, nullptr, 0);
}

TEST(ProcessTime, AddsUpTheMainThreadsOfTheDescendantsOfOneName) {
  EXPECT_FALSE(descendants_main_thread_time(::getpid(), "no-such-child")) << "none of that name";
  const pid_t spinner = start_child("time-spinner", true);
  const pid_t sleeper = start_child("time-sleeper", false);
  const auto ran = time_once("time-spinner", [](const ThreadTime& time) { return time.ran >= milliseconds(200); });
  const auto slept = descendants_main_thread_time(::getpid(), "time-sleeper");
  stop({spinner, sleeper});
  ASSERT_TRUE(ran);
  EXPECT_GE(ran->ran, milliseconds(200));
  ASSERT_TRUE(slept) << "a sleeping child is found too";
  EXPECT_LT(slept->ran, milliseconds(100)) << "and has hardly run";
  EXPECT_FALSE(descendants_main_thread_time(::getpid(), "time-spinner")) << "an ended child counts as none";
}

TEST(ProcessTime, TellsTheTimeAThreadWaitedForAProcessorApart) {
  // Two spinners of one name on one processor: each waits while the other runs.
  const int cpu = ::sched_getcpu();
  const pid_t first = start_child("time-sharer", true, cpu);
  const pid_t second = start_child("time-sharer", true, cpu);
  const auto time = time_once("time-sharer", [](const ThreadTime& time) {
    return time.ran >= milliseconds(400) && time.waited >= milliseconds(200);
  });
  stop({first, second});
  ASSERT_TRUE(time);
  EXPECT_GE(time->ran, milliseconds(400));
  EXPECT_GE(time->waited, milliseconds(200));
}

}  // namespace
}  // namespace folvaren
