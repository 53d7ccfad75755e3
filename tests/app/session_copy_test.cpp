/*
 * Checks how SessionCopy keeps the latest editor state on disk and hands it to the next start
 * after a run has ended. Writes end through a callback, so the tests wait on a future or call
 * flush before they look. Destroying a SessionCopy stands for the program ending, and building
 * another on the same folder stands for the next start. The answer of read() has three parts: the
 * copy, whether an earlier run left it, and which newer revision failed to be written.
 */
#include "app/session_copy.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "../support/scratch_folder.h"

namespace folvaren {
namespace {

using folvaren::testing::ScratchFolder;
using folvaren::testing::SmallFileSystem;
using nlohmann::json;

// Writes and waits for the write's end: nothing, or the failure text.
std::optional<std::string> write_now(SessionCopy& copy, std::uint64_t revision, json state) {
  std::promise<std::optional<std::string>> ended;
  // The callback uses the local promise by reference, which works because get() holds this
  // function until the callback has run. It must run exactly once: never would hang the test, and
  // twice would throw.
  copy.write(revision, std::move(state), [&](std::optional<std::string> failure) { ended.set_value(failure); });
  return ended.get_future().get();
}

json page(const std::string& title) { return {{"definition", {{"title", title}}}, {"unsavedChanges", true}}; }

TEST(SessionCopy, ReadsBackTheLatestCopyOfThisRun) {
  ScratchFolder scratch;
  SessionCopy copy(scratch.path() / "sessions");
  EXPECT_EQ(copy.read(), (json{{"copy", nullptr}, {"earlierRun", false}, {"behind", nullptr}}));

  ASSERT_EQ(write_now(copy, 1, page("Harbour")), std::nullopt);
  ASSERT_EQ(write_now(copy, 2, page("Harbour, moved")), std::nullopt);
  EXPECT_EQ(copy.read(), (json{{"copy", {{"revision", 2}, {"state", page("Harbour, moved")}}},
                               {"earlierRun", false},
                               {"behind", nullptr}}));
}

TEST(SessionCopy, ACopyWaitingToBeWrittenGivesWayToANewerOne) {
  ScratchFolder scratch;
  SessionCopy copy(scratch.path() / "sessions");
  // Sized in advance, so each callback fills a slot of its own and no slot moves while writes are
  // running.
  std::vector<std::string> ends(20);
  for (std::uint64_t revision = 1; revision <= ends.size(); ++revision) {
    copy.write(
        revision, page("rev " + std::to_string(revision)),
        [&ends, revision](std::optional<std::string> failure) { ends[revision - 1] = failure.value_or("written"); });
  }
  // The slots may be read only after this. A callback that never came would leave an empty text,
  // which the loop below rejects.
  copy.flush();
  EXPECT_EQ(ends.back(), "written") << "the last copy asked for is always written";
  for (const std::string& end : ends) EXPECT_TRUE(end == "written" || end == SessionCopy::kSuperseded) << end;
  EXPECT_EQ(copy.read()["copy"]["revision"], 20);
}

TEST(SessionCopy, TheNextStartTakesOverTheCopyOfAnEndedProgramUnlessItWasDiscarded) {
  ScratchFolder scratch;
  const auto folder = scratch.path() / "sessions";
  {
    SessionCopy ended(folder);
    ASSERT_EQ(write_now(ended, 3, page("Left behind")), std::nullopt);
  }
  // Held by pointer so that the test can end this run at a chosen point while the folder stays in
  // use.
  auto running = std::make_unique<SessionCopy>(folder);
  EXPECT_EQ(
      running->read(),
      (json{{"copy", {{"revision", 3}, {"state", page("Left behind")}}}, {"earlierRun", true}, {"behind", nullptr}}));

  // A program that runs keeps its copy: another that starts meanwhile
  // takes nothing.
  EXPECT_EQ(SessionCopy(folder).read()["copy"], nullptr);
  ASSERT_EQ(write_now(*running, 4, page("Mine now")), std::nullopt);
  EXPECT_EQ(running->read()["earlierRun"], false) << "written by this run";

  // Left as the author asked: nothing comes back.
  running->discard();
  // Ends the run after the discard. Without the discard, the next start would take over revision
  // 4.
  running.reset();
  EXPECT_EQ(SessionCopy(folder).read()["copy"], nullptr);
}

TEST(SessionCopy, ADamagedCopyReadsAsNone) {
  ScratchFolder scratch;
  const auto folder = scratch.path() / "sessions";
  std::filesystem::create_directories(folder);
  // In turn: JSON cut short, a list instead of an object, a negative revision, no state, a state
  // that is a number, and bytes that are not UTF-8.
  for (const std::string text : {"{\"revision\": 1, \"state\": {\"x\"", "[]", "{\"revision\": -1, \"state\": {}}",
                                 "{\"revision\": 1}", "{\"revision\": 1, \"state\": 5}", "\xff\xfe"}) {
    folvaren::testing::write_file(folder / "0000000000000001.json", text);
    EXPECT_EQ(SessionCopy(folder).read()["copy"], nullptr) << text;
  }
}

TEST(SessionCopy, ACopyThatCannotBeWrittenSaysSoToWhoeverReadsItThisRunOrNext) {
  ScratchFolder scratch;
  const auto folder = scratch.path() / "sessions";
  // The disk holds 64 KiB. The first page fits, while the second carries 200 * 1024 = 204800
  // characters and cannot.
  SmallFileSystem disk(folder, "64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  {
    SessionCopy copy(folder);
    ASSERT_EQ(write_now(copy, 1, page("Small")), std::nullopt);
    const auto failure = write_now(copy, 2, page(std::string(200 * 1024, 'x')));
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("No space left on device"), std::string::npos) << *failure;
    const json read = copy.read();
    // The failed write leaves the older copy whole: revision 1 is still read, and "behind" names
    // the lost revision 2 with its reason.
    EXPECT_EQ(read["copy"]["revision"], 1);
    EXPECT_EQ(read["behind"], (json{{"revision", 2}, {"failure", *failure}}));
  }
  // A new run on the same folder still learns that revision 2 was lost.
  const json next = SessionCopy(folder).read();
  EXPECT_EQ(next["copy"]["revision"], 1);
  EXPECT_EQ(next["behind"]["revision"], 2);

  // Without a folder to keep it in, nothing is written and the reader is told.
  SessionCopy nowhere("");
  EXPECT_TRUE(write_now(nowhere, 1, page("Nowhere")));
  EXPECT_EQ(nowhere.read()["behind"]["revision"], 1);
}

}  // namespace
}  // namespace folvaren
