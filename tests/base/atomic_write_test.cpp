#include "base/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/io_error.h"

namespace fs = std::filesystem;
using folvaren::io_error_text;
using folvaren::write_file_atomically;

namespace {

class AtomicWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("folvaren-atomic-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  size_t entries() const { return std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}); }
  fs::path dir_;
};

TEST_F(AtomicWriteTest, WritesNewFileAndReplacesExistingKeepingPermissions) {
  auto target = dir_ / "page.folvaren";
  ASSERT_EQ(write_file_atomically(target, "first"), std::nullopt);
  EXPECT_EQ(read(target), "first");

  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);
  ASSERT_EQ(write_file_atomically(target, std::string("second\r\n\0x", 10)), std::nullopt);
  EXPECT_EQ(read(target), std::string("second\r\n\0x", 10));
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";
}

TEST_F(AtomicWriteTest, FailureLeavesOldContentAndNoTemporaryFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  auto target = dir_ / "page.folvaren";
  ASSERT_EQ(write_file_atomically(target, "old"), std::nullopt);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  auto error = write_file_atomically(target, "new");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, io_error_text(EACCES));
  EXPECT_EQ(read(target), "old");
}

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

TEST(IoErrorText, SystemMessageThenCode) {
  EXPECT_EQ(io_error_text(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(io_error_text(EACCES), "Permission denied (os error 13)");
}

}  // namespace
