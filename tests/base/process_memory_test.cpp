#include "base/process_memory.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace folvaren {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

// A child that touches `mib` MiB, starts a grandchild that touches as much,
// says so through `ready` and waits until the parent closes `stop_writer`.
pid_t start_child(std::size_t mib, int ready, int stop, int stop_writer) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::close(stop_writer);
  // Both the child and the grandchild it starts.
  (void)::fork();
  char* block = static_cast<char*>(std::malloc(mib * kMiB));
  std::memset(block, 1, mib * kMiB);
  // A byte of the block itself says so: the block is used, and kept.
  (void)::write(ready, block + mib * kMiB - 1, 1);
  char byte = 0;
  (void)::read(stop, &byte, 1);
  std::_Exit(0);
}

TEST(ProcessMemory, CountsEveryDescendantButNotTheRoot) {
  const std::uint64_t before = descendants_resident_bytes(::getpid());
  int ready[2];
  int stop[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(stop), 0);
  const pid_t child = start_child(48, ready[1], stop[0], stop[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const std::uint64_t during = descendants_resident_bytes(::getpid());
  ::close(stop[1]);
  ::waitpid(child, nullptr, 0);
  EXPECT_GE(during, before + 2 * 48 * kMiB) << "the child and its child";
  EXPECT_LT(descendants_resident_bytes(child), kMiB) << "a process that has ended";
  ::close(ready[0]);
  ::close(ready[1]);
  ::close(stop[0]);
}

}  // namespace
}  // namespace folvaren
