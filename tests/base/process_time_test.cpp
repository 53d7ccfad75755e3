#include "base/process_time.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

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

TEST(ProcessTime, AddsUpTheMainThreadsOfTheDescendantsOfOneName) {
  EXPECT_FALSE(descendants_main_thread_time(::getpid(), "no-such-child")) << "none of that name";
  const pid_t spinner = start_child("time-spinner", true);
  const pid_t sleeper = start_child("time-sleeper", false);
  // The spinner's running time grows; waits for it rather than for a time.
  std::optional<ThreadTime> ran;
  for (int tries = 0; tries < 200000; ++tries) {
    ran = descendants_main_thread_time(::getpid(), "time-spinner");
    if (ran && ran->ran >= milliseconds(200)) break;
  }
  const auto slept = descendants_main_thread_time(::getpid(), "time-sleeper");
  ::kill(spinner, SIGKILL);
  ::kill(sleeper, SIGKILL);
  ::waitpid(spinner, nullptr, 0);
  ::waitpid(sleeper, nullptr, 0);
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
  std::optional<ThreadTime> time;
  for (int tries = 0; tries < 200000; ++tries) {
    time = descendants_main_thread_time(::getpid(), "time-sharer");
    if (time && time->ran >= milliseconds(400) && time->waited >= milliseconds(200)) break;
  }
  ::kill(first, SIGKILL);
  ::kill(second, SIGKILL);
  ::waitpid(first, nullptr, 0);
  ::waitpid(second, nullptr, 0);
  ASSERT_TRUE(time);
  EXPECT_GE(time->ran, milliseconds(400));
  EXPECT_GE(time->waited, milliseconds(200));
}

}  // namespace
}  // namespace folvaren
