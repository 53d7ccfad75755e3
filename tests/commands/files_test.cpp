/*
 * Checks the file commands: reading as text or base64, saving, deleting, listing with times, and
 * splitting the command line. Reads first judge the kind and size of the file and then its
 * content; saves either complete or leave the old page as it was. Failures of reads, saves and
 * listings come back as texts that the tests compare exactly, while deletion returns a count and
 * reports on standard error. Tests that need a full or read-only disk mount a small one and are
 * skipped where that is not possible.
 */
#include "commands/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "../support/scratch_folder.h"
#include "base/file_text.h"
#include "base/io_error.h"
#include "commands/base64.h"
#include "commands/cli_args.h"

namespace folvaren {
namespace {

using testing::read_file;
using testing::ScratchFolder;
using testing::set_mtime;
using testing::write_file;

// The length of 14 keeps the NUL and what follows it; built from the bare literal, the string
// would be "page".
const std::string kNulPath("page\0.folvaren", 14);

TEST(OpenFile, ReturnsTextUnchangedOrRefusesInvalidUtf8) {
  ScratchFolder dir;
  struct Case {
    std::string content;
    bool valid;
  };
  // The refused cases are a byte that cannot occur in UTF-8, an overlong form of "/", the
  // surrogate U+D800, a three-byte form cut after two, and U+110000, one past the last code point.
  const Case cases[] = {
      {"\xEF\xBB\xBF"
       "title: x\r\n",
       true},                                  // byte-order mark and CR LF stay
      {std::string("a\0b", 3), true},          // NUL is a character
      {"caf\xC3\xA9 \xF0\x9F\x97\xBA", true},  // two- and four-byte forms
      {"", true},
      {"bad \xFF byte", false},
      {"overlong \xC0\xAF", false},
      {"surrogate \xED\xA0\x80", false},
      {"cut \xE2\x82", false},
      {"above \xF4\x90\x80\x80", false},
  };
  // One file is rewritten for each case, so the empty case also shows that an empty file is valid
  // text and not a failure.
  for (const auto& c : cases) {
    write_file(dir / "f", c.content);
    auto result = open_file(dir / "f", kNoSizeLimit);
    if (c.valid) {
      ASSERT_TRUE(result.ok()) << c.content;
      EXPECT_EQ(result.value(), c.content);
    } else {
      ASSERT_FALSE(result.ok()) << c.content;
      EXPECT_EQ(result.error(), "stream did not contain valid UTF-8");
    }
  }
}

TEST(OpenFile, FailuresCarryTheIoText) {
  ScratchFolder dir;
  EXPECT_EQ(open_file(dir / "missing", kNoSizeLimit).error(), "No such file or directory (os error 2)");
  // A folder gives the system's own text for EISDIR, not the "Not a regular file" text used for
  // pipes and devices.
  EXPECT_EQ(open_file(dir.path().string(), kNoSizeLimit).error(), io_error_text(EISDIR));
  EXPECT_EQ(open_file_b64(dir / "missing", kNoSizeLimit).error(), io_error_text(ENOENT));
}

TEST(OpenFile, RefusesSpecialFilesWithoutWaitingOnThem) {
  ScratchFolder dir;
  // A FIFO without a writer makes a plain open wait for ever; the character
  // devices would give nothing (/dev/null) or never end (/dev/zero).
  const auto fifo = dir / "pipe.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string text;
  };
  const Case cases[] = {
      {fifo, "Not a regular file: the path names a named pipe"},
      {"/dev/null", "Not a regular file: the path names a character device"},
      {"/dev/zero", "Not a regular file: the path names a character device"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(open_file(c.path, kNoSizeLimit).error(), c.text) << c.path;
    EXPECT_EQ(open_file_b64(c.path, kNoSizeLimit).error(), c.text) << c.path;
  }
}

TEST(OpenFileB64, StandardAlphabetWithoutPadding) {
  ScratchFolder dir;
  // "M" is 01001101; its bits split into 19 and, filled with zeros, 16, which gives "TQ". FB FF
  // splits into 62, 63 and 60, which gives "+/8".
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"M", "TQ"},
      {"Ma", "TWE"},
      {"Man", "TWFu"},
      {"\xFB\xFF", "+/8"},  // characters 62 and 63
      {std::string("\0\0\0\0", 4), "AAAAAA"},
  };
  for (const auto& [bytes, encoded] : cases) {
    write_file(dir / "m.bin", bytes);
    auto result = open_file_b64(dir / "m.bin", kNoSizeLimit);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), encoded) << bytes;
  }
}

TEST(OpenFile, JudgesAFileBySizeBeforeReadingIt) {
  ScratchFolder dir;
  constexpr std::uint64_t kLimit = 6;
  // Sparse: the system tells its size without a byte of it being read.
  const auto huge = dir / "huge.bin";
  write_file(huge, "");
  // The file claims 512 MiB, 536870912 bytes, so the size in the failure text can come from the
  // file's status without a read.
  std::filesystem::resize_file(huge, std::uint64_t{512} << 20);
  struct Case {
    std::string path;
    std::string content;  // empty: the file is there already
    std::string failure;  // empty: read
  };
  // The limit is inclusive: "title:" has exactly six bytes and is read, while one more space is
  // refused.
  const Case cases[] = {
      {dir / "under.txt", "title", ""},
      {dir / "at.txt", "title:", ""},
      {dir / "over.txt", "title: ", "File too large: 7 bytes, the limit is 6 bytes"},
      {huge, "", "File too large: 536870912 bytes, the limit is 6 bytes"},
  };
  for (const auto& c : cases) {
    if (!c.content.empty()) write_file(c.path, c.content);
    const auto text = open_file(c.path, kLimit);
    const auto base64 = open_file_b64(c.path, kLimit);
    if (c.failure.empty()) {
      EXPECT_EQ(text.value(), c.content) << c.path;
      // The limit counts the bytes of the file and not the encoded text: six bytes pass although
      // their base64 has eight characters.
      EXPECT_EQ(base64.value(), encode_base64_unpadded(c.content)) << c.path;
    } else {
      EXPECT_EQ(text.error(), c.failure) << c.path;
      EXPECT_EQ(base64.error(), c.failure) << c.path;
    }
  }
}

TEST(OpenFileB64, RangesOfWholeThreesJoinIntoTheWholeText) {
  ScratchFolder dir;
  std::string bytes;
  // The cast keeps the low eight bits, so values wrap past 255. A misplaced piece therefore
  // changes the joined text, which a file of one repeated byte would hide.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
  write_file(dir / "m.bin", bytes);
  const std::string whole = encode_base64_unpadded(bytes);
  // The sizes are multiples of three, so no piece but the last ends in a short group; a short
  // group in the middle would spoil the joined text. With 999 the second range holds one byte, and
  // 3000 reaches past the end and is cut there.
  for (const std::uint64_t piece : {std::uint64_t{3}, std::uint64_t{300}, std::uint64_t{999}, std::uint64_t{3000}}) {
    std::string joined;
    for (std::uint64_t offset = 0; offset < bytes.size(); offset += piece) {
      joined += open_file_b64(dir / "m.bin", kNoSizeLimit, {offset, piece}).value();
    }
    EXPECT_EQ(joined, whole) << piece;
  }
  EXPECT_EQ(open_file_b64(dir / "m.bin", kNoSizeLimit, {5000, 3}).value(), "") << "a range past the end";
  // Three bytes are asked for, but the size of the whole file, 1000, is held against the limit of
  // 999.
  EXPECT_EQ(open_file_b64(dir / "m.bin", 999, {0, 3}).error(), "File too large: 1000 bytes, the limit is 999 bytes")
      << "a range of a file above the limit";
}

TEST(SaveDef, WritesBytesUnchangedAndReplacesExistingFile) {
  ScratchFolder dir;
  const std::string target = dir / "page.folvaren";
  // The old content is longer than the new, so writing over it without shortening the file would
  // show.
  write_file(target, "a much longer old page that must not leave a tail behind");
  auto result = save_def("title: x\r\nblocks: []\n", target);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.value(), "File saved successfully");
  EXPECT_EQ(read_file(target), "title: x\r\nblocks: []\n");
}

TEST(SaveDef, MissingFolderAndNulPathFailWithoutCreatingAnything) {
  ScratchFolder dir;
  // Saving creates no folders, unlike the copying of media, which makes the ones it needs.
  EXPECT_EQ(save_def("x", dir / "missing/page.folvaren").error(), io_error_text(ENOENT));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  // A NUL would cut the path short at the system call and name "page".
  const std::string cut = (dir.path() / kNulPath).string();
  EXPECT_EQ(save_def("x", cut).error(), "Invalid argument (os error 22)");
  EXPECT_EQ(open_file(cut, kNoSizeLimit).error(), "Invalid argument (os error 22)");
  EXPECT_EQ(open_file_b64(cut, kNoSizeLimit).error(), "Invalid argument (os error 22)");
  // This would also catch an empty file "page" left behind by a path cut at the NUL.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SaveDef, FullFileSystemKeepsTheOldPage) {
  ScratchFolder dir;
  testing::SmallFileSystem small(dir.path() / "disk", "64k");
  if (!small.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
  const std::string target = dir / "disk/page.folvaren";
  // The first save has to fit, since the check below is that this content survives the failed one.
  ASSERT_TRUE(save_def("old page", target).ok());
  auto result = save_def(std::string(256 * 1024, 'x'), target);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), io_error_text(ENOSPC));
  // The old page can survive a disk that fills halfway only if the new bytes are written elsewhere
  // and take the name once they are complete.
  EXPECT_EQ(read_file(target), "old page");
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(dir.path() / "disk"), std::filesystem::directory_iterator{}), 1)
      << "the temporary file is removed";
}

TEST(SaveDef, ReadOnlyFolderKeepsTheOldPage) {
  ScratchFolder dir;
  testing::SmallFileSystem small(dir.path() / "disk", "64k");
  if (!small.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
  const std::string target = dir / "disk/page.folvaren";
  ASSERT_TRUE(save_def("old page", target).ok());
  // The disk is made read-only after the first save, because the old page has to be there first.
  ASSERT_TRUE(small.make_read_only());
  EXPECT_EQ(save_def("new page", target).error(), io_error_text(EROFS));
  EXPECT_EQ(read_file(target), "old page");
}

TEST(RemoveFiles, CountsOnlyDeletedRegularFiles) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir / "sub");
  write_file(dir / "a.png", "a");
  write_file(dir / "b.png", "b");
  std::filesystem::create_symlink(dir / "b.png", dir / "link.png");
  ::testing::internal::CaptureStderr();
  // Two are counted: a.png once, as its second mention is already missing, and the link. The
  // folder, the missing path and the path with a NUL are passed over, and none of them counts as a
  // failed deletion worth a warning.
  const auto removed = remove_files(
      {dir / "sub", dir / "missing", dir / "a.png", dir / "a.png", (dir.path() / kNulPath).string(), dir / "link.png"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(removed, 2u);
  EXPECT_TRUE(std::filesystem::exists(dir / "sub"));
  EXPECT_TRUE(std::filesystem::exists(dir / "b.png")) << "the link is removed, not its target";
}

TEST(RemoveFiles, ReportsFailedDeletionOnStandardError) {
  ScratchFolder dir;
  testing::SmallFileSystem small(dir.path() / "disk", "64k");
  if (!small.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
  const std::string file = dir / "disk/a.png";
  write_file(file, "a");
  ASSERT_TRUE(small.make_read_only());
  ::testing::internal::CaptureStderr();
  // Here the file exists and its deletion fails, so it is not counted and a warning names the path
  // and the cause. A failure does not reach the caller in any other way than the lower count.
  EXPECT_EQ(remove_files({file}), 0u);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Warning: Failed to remove file " + file + ": " + io_error_text(EROFS) + "\n");
}

TEST(ListDirectory, ListsRegularFilesWithTimesUnderTheGivenSpelling) {
  ScratchFolder dir;
  const std::string media = dir / "a_media";
  std::filesystem::create_directories(media + "/sub");
  write_file(media + "/x.png", "x");
  write_file(media + "/old.png", "o");
  // A file name on Linux may hold bytes that are not UTF-8. The listing gives U+FFFD in place of
  // the bad byte, so the returned name no longer opens this file.
  write_file(media + "/bad\xFF.png", "b");
  // A link to a regular file is listed with the time of its target; the broken link below has no
  // target and is left out, as is the folder.
  std::filesystem::create_symlink(media + "/x.png", media + "/link.png");
  std::filesystem::create_symlink(media + "/gone", media + "/broken.png");
  set_mtime(media + "/x.png", 1700000000);
  // A time before 1970 is reported as 0.
  set_mtime(media + "/old.png", -5);

  // The keys start with the folder exactly as the caller spelled it, two slashes included, and a
  // slash is added only where none stands at the end. Callers can thus match the keys against
  // paths they built themselves.
  for (const std::string& spelling : {media, media + "/", media + "//"}) {
    auto listed = list_directory(spelling);
    ASSERT_TRUE(listed.ok()) << spelling;
    const std::string prefix = spelling.back() == '/' ? spelling : spelling + "/";
    // The time of the badly named file was not set, so its value is taken from the result itself;
    // only its key is checked, and at() throws if that is absent.
    const TimeMap expected = {
        {prefix + "x.png", 1700000000},
        {prefix + "link.png", 1700000000},
        {prefix + "old.png", 0},
        {prefix + "bad\xEF\xBF\xBD.png", listed.value().at(prefix + "bad\xEF\xBF\xBD.png")},
    };
    EXPECT_EQ(listed.value(), expected) << spelling;
  }
}

TEST(ListDirectory, MissingFolderIsEmptyButAFileFails) {
  ScratchFolder dir;
  write_file(dir / "file", "x");
  std::filesystem::create_directories(dir / "only-folders/sub");
  EXPECT_EQ(list_directory(dir / "missing").value(), TimeMap{});
  EXPECT_EQ(list_directory(dir / "only-folders").value(), TimeMap{});
  EXPECT_EQ(list_directory(dir / "file").error(), "Failed to read directory: " + io_error_text(ENOTDIR));
  // Up to the NUL this path names the existing scratch folder, so a path cut there would be listed
  // instead of refused.
  EXPECT_EQ(list_directory(dir.path().string() + std::string("\0x", 2)).error(),
            "Failed to read directory: Invalid argument (os error 22)");
}

TEST(GetFilesModTime, OneMemberPerPathWithZeroForTheUnknown) {
  ScratchFolder dir;
  write_file(dir / "a", "a");
  set_mtime(dir / "a", 1600000000);
  write_file(dir / "early", "e");
  set_mtime(dir / "early", -100);
  // Set last, because creating files in a folder changes the folder's own time.
  set_mtime(dir.path().string(), 1500000000);
  const std::string nul = (dir.path() / kNulPath).string();
  // Zero stands for a missing file, a path with a NUL and a time before 1970 alike, so a caller
  // cannot tell them apart. Folders get their time here, though the listing leaves them out.
  const TimeMap expected = {
      {dir / "a", 1600000000}, {dir / "missing", 0}, {dir / "early", 0}, {dir.path().string(), 1500000000}, {nul, 0},
  };
  EXPECT_EQ(get_files_mod_time({dir / "a", dir / "missing", dir / "a", dir / "early", dir.path().string(), nul}),
            expected);
}

TEST(GetCliArgs, ArgumentsAfterTheProgramPath) {
  using namespace std::string_literals;
  using Args = std::vector<std::string>;
  // Each argument ends with a NUL, and the s suffix keeps these bytes in the literals. The program
  // path and "--automation" are dropped, bad bytes become U+FFFD, and two NULs in a row yield an
  // empty argument that is kept.
  const std::pair<std::string, Args> cases[] = {
      {"/usr/bin/tornwel-folvaren\0"s, {}},
      {"app\0/home/a/page.folvaren\0"s, {"/home/a/page.folvaren"}},
      {"app\0--automation\0b\xFF.folvaren\0"s, {"b\xEF\xBF\xBD.folvaren"}},
      {"app\0\0x\0"s, {"", "x"}},
  };
  for (const auto& [command_line, expected] : cases) EXPECT_EQ(cli_args_from(command_line), expected);
  // The arguments of the test run are not known in advance, so the live call is compared by count
  // with the same split of this process's own command line.
  EXPECT_EQ(get_cli_args().size(), cli_args_from(read_file("/proc/self/cmdline")).size());
}

}  // namespace
}  // namespace folvaren
