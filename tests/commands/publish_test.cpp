#include "commands/publish.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "../support/scratch_folder.h"
#include "base/io_error.h"

namespace folvaren {
namespace {

using testing::read_file;
using testing::ScratchFolder;
using testing::SmallFileSystem;
using testing::write_file;

TEST(Publish, WritesTheMinifiedPage) {
  ScratchFolder dir;
  const std::string target = dir / "index.html";
  write_file(target, std::string(4096, 'o'));
  auto result = publish("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<body>\r\n  <p>Hi</p>\r\n</body></html>", target);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.value(), "File published successfully");
  EXPECT_EQ(read_file(target), "<!DOCTYPE html><html lang=\"en\"><head></head><body> <p>Hi</p> </body></html>");
}

TEST(Publish, FailedWritesLeaveNothingOrTheOldFile) {
  ScratchFolder dir;
  EXPECT_EQ(publish("<p>x</p>", dir / "missing/index.html").error(), io_error_text(ENOENT));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_EQ(publish("<p>x</p>", dir.path().string() + std::string("/a\0.html", 8)).error(),
            "Invalid argument (os error 22)");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Publish, FullOrReadOnlyFileSystemKeepsThePublishedPage) {
  ScratchFolder dir;
  SmallFileSystem small(dir.path() / "disk", "64k");
  if (!small.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
  const std::string target = dir / "disk/index.html";
  ASSERT_TRUE(publish("<p>old</p>", target).ok());
  const std::string old_page = read_file(target);

  const std::string big = "<p>" + std::string(256 * 1024, 'x') + "</p>";
  EXPECT_EQ(publish(big, target).error(), io_error_text(ENOSPC));
  EXPECT_EQ(read_file(target), old_page);

  ASSERT_TRUE(small.make_read_only());
  EXPECT_EQ(publish("<p>new</p>", target).error(), io_error_text(EROFS));
  EXPECT_EQ(read_file(target), old_page);
}

}  // namespace
}  // namespace folvaren
