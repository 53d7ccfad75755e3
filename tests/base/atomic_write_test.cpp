/*
 * Exercises write_file_atomically on real files in a folder made for each test. A successful write
 * gives nullopt and a failed one gives the text of io_error_text, so the tests compare errors by
 * errno. They cover permissions, links, long names and failures, and use temp_stem and temp_name
 * to predict the temporary files that a save creates or clears away.
 */
#include "base/atomic_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/file_permissions_apply.h"
#include "base/io_error.h"
#include "base/temp_names.h"

namespace fs = std::filesystem;
using folvaren::io_error_text;
using folvaren::temp_name;
using folvaren::temp_stem;
using folvaren::write_file_atomically;

namespace {

// The process id and test name in the folder's path keep tests apart, even when several run at
// once. SetUp also clears what an earlier run with the same path left behind.
class AtomicWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("folvaren-atomic-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // One test takes write permission away from the folder; without restoring it, the files inside
    // could not be removed.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Counts direct children only, so a subfolder counts as one whatever it holds.
  size_t entries() const { return std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}); }
  fs::path dir_;
};

TEST_F(AtomicWriteTest, WritesNewFileAndReplacesExistingKeepingPermissions) {
  auto target = dir_ / "page.folvaren";
  ASSERT_EQ(write_file_atomically(target, "first"), std::nullopt);
  EXPECT_EQ(read(target), "first");

  // Mode 0640 is set by hand, and the second save has to carry it over to the new content.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);
  // The explicit length keeps the NUL inside the data: 6 letters, CR, LF, NUL and x make 10 bytes.
  ASSERT_EQ(write_file_atomically(target, std::string("second\r\n\0x", 10)), std::nullopt);
  EXPECT_EQ(read(target), std::string("second\r\n\0x", 10));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";
}

TEST_F(AtomicWriteTest, FailureLeavesOldContentAndNoTemporaryFile) {
  const folvaren::testing::FilePermissionsApply permissions;
  // The failure below is provoked through permission bits, which do not bind root, so the test
  // first insists that they are enforced.
  ASSERT_TRUE(permissions.in_force());
  auto target = dir_ / "page.folvaren";
  ASSERT_EQ(write_file_atomically(target, "old"), std::nullopt);
  // Without write permission on the folder no temporary file can be created in it. The page itself
  // stays writable, so the check for "old" also shows that the save did not fall back to
  // overwriting it.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  auto error = write_file_atomically(target, "new");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, io_error_text(EACCES));
  EXPECT_EQ(read(target), "old");
}

// The NUL case matters because a C call would stop at the NUL and act on "page" instead. The
// single entry at the end is the folder made here: the missing parent was not created.
TEST_F(AtomicWriteTest, RefusesFoldersMissingParentsAndNulInPath) {
  struct Case {
    fs::path target;
    int expected_errno;
  };
  fs::create_directories(dir_ / "folder");
  const Case cases[] = {
      {dir_ / "folder", EISDIR},
      {dir_ / "missing" / "page.folvaren", ENOENT},
      {fs::path(std::string("page\0x", 6)), EINVAL},
  };
  for (const auto& c : cases) {
    auto error = write_file_atomically(c.target, "data");
    ASSERT_TRUE(error.has_value()) << c.target;
    EXPECT_EQ(*error, io_error_text(c.expected_errno)) << c.target;
  }
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicWriteTest, WritesThroughSymbolicLinksToTheFileTheyName) {
  fs::create_directories(dir_ / "real");
  const auto real = dir_ / "real" / "page.folvaren";
  ASSERT_EQ(write_file_atomically(real, "old"), std::nullopt);
  // A relative link target counts from the folder holding the link, not from the working
  // directory.
  fs::create_symlink("real/page.folvaren", dir_ / "link.folvaren");
  fs::create_symlink(dir_ / "link.folvaren", dir_ / "link-to-link.folvaren");
  fs::create_symlink("real/new.folvaren", dir_ / "dangling.folvaren");

  ASSERT_EQ(write_file_atomically(dir_ / "link.folvaren", "through one link"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.folvaren"));
  EXPECT_EQ(read(real), "through one link");

  ASSERT_EQ(write_file_atomically(dir_ / "link-to-link.folvaren", "through two links"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link-to-link.folvaren"));
  EXPECT_EQ(read(real), "through two links");

  // A link to a file that does not exist yet creates that file.
  ASSERT_EQ(write_file_atomically(dir_ / "dangling.folvaren", "created"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.folvaren"));
  EXPECT_EQ(read(dir_ / "real" / "new.folvaren"), "created");
  // Just page.folvaren and new.folvaren: no temporary file stays in the folder the links lead to.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator{}), 2);

  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  auto error = write_file_atomically(dir_ / "loop-a", "x");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, io_error_text(ELOOP));
}

// Renaming a new file over one name would leave the second name with the old content, so both the
// content and the link count are checked. The new text is shorter than the old, so bytes left over
// from the old text would show up too.
TEST_F(AtomicWriteTest, KeepsHardLinksTogether) {
  const auto first = dir_ / "page.folvaren";
  ASSERT_EQ(write_file_atomically(first, "old content, longer than the new"), std::nullopt);
  fs::create_hard_link(first, dir_ / "second-name.folvaren");

  ASSERT_EQ(write_file_atomically(first, "new"), std::nullopt);
  EXPECT_EQ(read(first), "new");
  EXPECT_EQ(read(dir_ / "second-name.folvaren"), "new");
  EXPECT_EQ(fs::hard_link_count(first), 2u);
  EXPECT_EQ(entries(), 2u) << "no temporary file is left behind";
}

// The wide name has 122 two-byte characters, 244 bytes, and with ".folvaren" comes to 253. A
// temporary name adds to its stem, so the stem of a long name has to be shortened to stay within
// 255 bytes.
TEST_F(AtomicWriteTest, SavesNamesUpToTheFileNameLimit) {
  // 2-byte characters put a character boundary right where a cut could fall.
  std::string wide;
  while (wide.size() + 2 <= 245) wide += "\xC3\xA9";
  for (const std::string& name :
       {std::string(239, 'a'), std::string(240, 'b'), std::string(255, 'c'), wide + ".folvaren"}) {
    ASSERT_LE(name.size(), 255u);
    ASSERT_EQ(write_file_atomically(dir_ / name, "x"), std::nullopt) << name.size();
    EXPECT_EQ(read(dir_ / name), "x");
    const auto temp = temp_name(temp_stem(name), "0123456789");
    EXPECT_LE(temp.size(), 255u) << name.size();
  }
  // Cutting off the end alone would give both names the same stem, and a save of one page could
  // then take the other's temporary file for its own.
  EXPECT_NE(temp_stem(std::string(250, 'd') + "1"), temp_stem(std::string(250, 'd') + "2"))
      << "two long names that differ only at the end have different temporary names";
}

// Of the four files, just the unlocked one with this page's own stem may go. The others are a
// locked file, another page's file and a name not built by temp_name.
TEST_F(AtomicWriteTest, NextSaveRemovesTemporaryFilesLeftByACrash) {
  const std::string name = "page.folvaren";
  const auto target = dir_ / name;
  const auto left_over = dir_ / temp_name(temp_stem(name), "crashed000");
  const auto running = dir_ / temp_name(temp_stem(name), "running000");
  const auto other_page = dir_ / temp_name(temp_stem("other.folvaren"), "crashed000");
  const auto look_alike = dir_ / ".page.folvaren.notatemp.tmp";
  for (const auto& file : {left_over, running, other_page, look_alike}) std::ofstream(file) << "partial";
  // A save still in progress (another instance) holds a lock on its file.
  const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the open file description, so it also holds against the save's own
  // open of the file within this same process.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_EQ(write_file_atomically(target, "saved"), std::nullopt);
  EXPECT_FALSE(fs::exists(left_over));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other_page));
  EXPECT_TRUE(fs::exists(look_alike));
  EXPECT_EQ(read(target), "saved");
  ::close(held);
}

TEST(IoErrorText, SystemMessageThenCode) {
  EXPECT_EQ(io_error_text(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(io_error_text(EACCES), "Permission denied (os error 13)");
}

}  // namespace
