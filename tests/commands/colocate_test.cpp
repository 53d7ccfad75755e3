/*
 * Checks the copying of media files to the places a page expects them, along with the path
 * comparison and the JSON reading of the transfer list. Transfers run in list order, and each sees
 * the files left by those before it. A destination of equal size that is not older counts as
 * current and is left alone; otherwise it is replaced, together with any link or pipe standing
 * under its name. A failed transfer adds a warning and the loop goes on. Each test works in its
 * own scratch folder and sets file times explicitly, since the skip rule depends on them.
 */
#include "commands/colocate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "../support/scratch_folder.h"
#include "base/io_error.h"
#include "commands/same_path.h"

namespace folvaren {
namespace {

using nlohmann::json;
using testing::read_file;
using testing::ScratchFolder;
using testing::set_mtime;
using testing::write_file;
namespace fs = std::filesystem;

// Gives whole seconds. The structure starts zeroed, so a path that cannot be read yields 0 and
// fails the comparison with a real time.
std::uint64_t mtime_of(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return static_cast<std::uint64_t>(info.st_mtim.tv_sec);
}

TEST(SamePath, ComparesNamesNotSpellings) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Repeated slashes, inner "." parts and a trailing slash are dropped, and the rest is compared
  // as text. The disk plays no part in this: ".." stays because resolving it could give another
  // file when a folder is a symbolic link.
  const Case cases[] = {
      {"/p/a_media/x.png", "/p//a_media/x.png", true},
      {"/p/a_media/x.png", "/p/./a_media/x.png/", true},
      {"./a/x.png", "./a/./x.png", true},
      {"./a/x.png", "a/x.png", false},       // a leading "." counts
      {"/p/a/../x.png", "/p/x.png", false},  // ".." is not resolved
      {"/p/X.png", "/p/x.png", false},
      {"p/x.png", "/p/x.png", false},
      {"/p/a\\x.png", "/p/a/x.png", false},  // a backslash is part of a name here
  };
  for (const auto& c : cases) EXPECT_EQ(same_path(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

TEST(TransferJson, AcceptsObjectAndPairForms) {
  // Both forms may stand in one list, and unknown members such as "extra" are ignored.
  const json list = json::parse(R"([{"from":"/a","to":"/b","extra":1},["/c","/d"]])");
  const auto transfers = list.get<std::vector<Transfer>>();
  ASSERT_EQ(transfers.size(), 2u);
  EXPECT_EQ(transfers[0].from, "/a");
  EXPECT_EQ(transfers[0].to, "/b");
  EXPECT_EQ(transfers[1].from, "/c");
  EXPECT_EQ(transfers[1].to, "/d");
}

TEST(TransferJson, MalformedElementsNameWhatWasExpected) {
  // An array that is too long and one that is too short give different texts, and a missing member
  // is named. The message is searched for the text because the JSON library puts its own prefix
  // before it.
  const std::pair<const char*, const char*> cases[] = {
      {R"(["/a","/b","/c"])", "expected fewer elements in array"},
      {R"(["/a"])", "expected struct Transfer with 2 elements"},
      {R"(5)", "expected struct Transfer"},
      {R"("/a")", "expected struct Transfer"},
      {R"({"from":"/a"})", "missing field `to`"},
      {R"({"to":"/a"})", "missing field `from`"},
      {R"({"from":1,"to":"/b"})", "type must be string, but is number"},
      {R"(["/a",null])", "type must be string, but is null"},
  };
  for (const auto& [text, expected] : cases) {
    try {
      json::parse(text).get<Transfer>();
      ADD_FAILURE() << text << " was accepted";
    } catch (const json::exception& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << text << ": " << error.what();
    }
  }
}

TEST(ColocateResult, JsonHoldsOnlyWarnings) {
  EXPECT_EQ(ColocateResult{}.to_json().dump(), R"({"warnings":[]})");
  EXPECT_EQ(colocate_media({}).to_json().dump(), R"({"warnings":[]})");
  ColocateResult result;
  result.warnings = {"a", "b"};
  EXPECT_EQ(result.to_json().dump(), R"({"warnings":["a","b"]})");
}

TEST(ColocateMedia, CopiesIntoNewFoldersKeepingTimeAndPermissions) {
  ScratchFolder dir;
  const std::string from = dir / "x.png";
  write_file(from, "image bytes");
  // Mode 0640 differs from the 0644 a new file commonly gets, so a copy that left the permissions
  // to the system would show.
  fs::permissions(from, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);
  // A time well in the past tells a kept time from the moment of copying.
  set_mtime(from, 1650000000);
  // Neither page_media nor img exists yet, so the copy has to create both levels.
  const std::string to = dir / "page_media/img/x.png";

  const auto result = colocate_media({{from, to}});
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(read_file(to), "image bytes");
  EXPECT_EQ(mtime_of(to), 1650000000u);
  EXPECT_EQ(fs::status(to).permissions(), fs::status(from).permissions());
}

TEST(ColocateMedia, SkipsOnlyDestinationsOfEqualSizeThatAreNotOlder) {
  ScratchFolder dir;
  struct Case {
    const char* name;
    std::string destination;  // "" for none
    long destination_time;
    bool replaced;
  };
  // The source has four bytes and time 1000. Time 1000 or 2000 at equal size is skipped, 999 is
  // replaced, and a size of two is replaced even though the file is newer.
  const Case cases[] = {
      {"same size, same time", "BBBB", 1000, false},
      {"same size, newer", "BBBB", 2000, false},
      {"same size, older: an edited medium", "BBBB", 999, true},
      {"different size, newer", "BB", 2000, true},
      {"missing", "", 0, true},
  };
  for (const auto& c : cases) {
    const std::string from = dir / "source.png";
    const std::string to = dir / "out/dest.png";
    write_file(from, "AAAA");
    set_mtime(from, 1000);
    // Each case starts without the folder, so no destination is left over from the case before.
    fs::remove_all(dir / "out");
    if (!c.destination.empty()) {
      fs::create_directories(dir / "out");
      write_file(to, c.destination);
      set_mtime(to, c.destination_time);
    }
    EXPECT_TRUE(colocate_media({{from, to}}).warnings.empty()) << c.name;
    // The two files differ in content even at equal size, so the bytes show whether a copy took
    // place.
    EXPECT_EQ(read_file(to), c.replaced ? "AAAA" : c.destination) << c.name;
  }
}

// A page folder from an archive may hold, where a copy is due, a symbolic
// link to a file of the user's elsewhere: the copy replaces the link, and
// the file it named is neither written nor created.
TEST(ColocateMedia, ReplacesWhatTheDestinationNameHoldsInsteadOfWritingThroughIt) {
  ScratchFolder dir;
  const std::string private_file = dir / "home/.bashrc";
  const std::string autostart = dir / "home/autostart/run.desktop";
  struct Case {
    const char* name;
    // The lambdas below capture nothing and so convert to this plain function pointer; the paths
    // must therefore come in as arguments.
    void (*make)(const std::string& at, const std::string& private_file, const std::string& autostart);
  };
  // In the second case "secret!!!" has nine bytes, as many as "new image", and time 3000 against
  // 2000. Judged through the link, the destination would count as current and the link would stay,
  // so the size and time rule must look at the name itself. The pipe has no reader, and a plain
  // open for writing would wait on it.
  const Case cases[] = {
      {"a link to a private file",
       [](const std::string& at, const std::string& target, const std::string&) { fs::create_symlink(target, at); }},
      {"a link to a private file of the same size, newer",
       [](const std::string& at, const std::string& target, const std::string&) {
         write_file(target, "secret!!!");
         set_mtime(target, 3000);
         fs::create_symlink(target, at);
       }},
      {"a link to a file not there yet",
       [](const std::string& at, const std::string&, const std::string& missing) { fs::create_symlink(missing, at); }},
      {"a named pipe",
       [](const std::string& at, const std::string&, const std::string&) { ::mkfifo(at.c_str(), 0600); }},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir / "home");
    fs::remove_all(dir / "page_media");
    fs::create_directories(dir / "home/autostart");
    fs::create_directories(dir / "page_media");
    write_file(private_file, "private bytes");
    write_file(dir / "a.png", "new image");
    set_mtime(dir / "a.png", 2000);
    const std::string to = dir / "page_media/a_12345678.png";
    c.make(to, private_file, autostart);
    // Read after the setup, because the second case rewrites the private file.
    const std::string private_before = read_file(private_file);

    EXPECT_TRUE(colocate_media({{dir / "a.png", to}}).warnings.empty()) << c.name;
    // symlink_status does not follow links; with a plain status a surviving link to a regular file
    // would pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(to))) << c.name;
    EXPECT_EQ(read_file(to), "new image") << c.name;
    EXPECT_EQ(read_file(private_file), private_before) << c.name;
    EXPECT_FALSE(fs::exists(autostart)) << c.name;
    // One entry means that no temporary file is left beside the copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "page_media"), fs::directory_iterator{}), 1) << c.name;
  }
}

// After the first copy the destination has four bytes and time 2000. The second source has four
// bytes and time 1000, so the destination is not older and the first content stays. This works
// only because the copy keeps the time of its source.
TEST(ColocateMedia, SecondTransferToTheSameDestinationIsSkipped) {
  ScratchFolder dir;
  write_file(dir / "a.png", "AAAA");
  write_file(dir / "b.png", "BBBB");
  set_mtime(dir / "a.png", 2000);
  set_mtime(dir / "b.png", 1000);
  const auto result = colocate_media({{dir / "a.png", dir / "m/x.png"}, {dir / "b.png", dir / "m/x.png"}});
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(read_file(dir / "m/x.png"), "AAAA");
}

TEST(ColocateMedia, WarningsInOrderWithoutStoppingTheLoop) {
  ScratchFolder dir;
  write_file(dir / "a.png", "a");
  write_file(dir / "blocker", "a file where a folder should be");
  fs::create_directories(dir / "folder.png");
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  // The length is given so that the NUL stays in the string; without it the path would end at
  // "/n".
  const std::string nul_path = dir.path().string() + std::string("/n\0.png", 7);
  // The third transfer copies a file onto itself and must leave it intact without a warning. The
  // last one is valid and shows that the failures before it did not end the loop.
  const std::vector<Transfer> transfers = {
      {dir / "missing.png", dir / "m1/sub/x.png"},
      {dir / "a.png", dir / "blocker/sub/a.png"},
      {dir / "a.png", dir / "a.png"},
      {dir / "folder.png", dir / "m2/folder.png"},
      {nul_path, dir / "m3/n.png"},
      {dir / "pipe.png", dir / "m5/pipe.png"},
      {dir / "a.png", dir / "m4/a.png"},
  };
  const auto result = colocate_media(transfers);
  // A file in the way of the destination folder is reported as a folder failure, while an unusable
  // source is reported as a copy failure. The NUL path is refused as an invalid argument instead
  // of being cut short and reported as missing.
  const std::vector<std::string> expected = {
      "Source file does not exist: '" + (dir / "missing.png") + "'",
      "Failed to create directory '" + (dir / "blocker/sub") + "': " + io_error_text(ENOTDIR),
      "Failed to copy file '" + (dir / "folder.png") + "': " + io_error_text(EISDIR),
      "Failed to copy file '" + nul_path + "': Invalid argument (os error 22)",
      "Failed to copy file '" + (dir / "pipe.png") + "': Not a regular file: the path names a named pipe",
  };
  // The whole list is compared, so a warning for the self-copy or for the last transfer would fail
  // too.
  EXPECT_EQ(result.warnings, expected);
  EXPECT_FALSE(fs::exists(dir / "m1")) << "a missing source creates no folder";
  EXPECT_FALSE(fs::exists(dir / "m3"));
  EXPECT_EQ(read_file(dir / "m4/a.png"), "a") << "later transfers still run";
  EXPECT_EQ(read_file(dir / "a.png"), "a");
}

TEST(ColocateMedia, FullDiskGivesACopyWarning) {
  ScratchFolder dir;
  testing::SmallFileSystem small(dir.path() / "disk", "64k");
  if (!small.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
  // The source lies outside the small disk and is four times its size, so the copy starts and then
  // runs out of room.
  write_file(dir / "big.png", std::string(256 * 1024, 'x'));
  const auto result = colocate_media({{dir / "big.png", dir / "disk/m/big.png"}});
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0], "Failed to copy file '" + (dir / "big.png") + "': " + io_error_text(ENOSPC));
  EXPECT_FALSE(fs::exists(dir / "disk/m/big.png")) << "no partial copy that would look up to date";
}

}  // namespace
}  // namespace folvaren
