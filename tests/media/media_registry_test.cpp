/*
 * Checks the registry that makes media files reachable by a token instead of a path. add examines
 * a file, records it and returns its size and token; open turns the token into a descriptor with
 * the current size and media type, provided the path still leads to the registered file and it is
 * within the size limit. clear ends the tokens given out so far. The tests work on real files in a
 * ScratchFolder, since the identity of a file matters as well as its name.
 */
#include "media/media_registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "../support/scratch_folder.h"

namespace {

using folvaren::media_type_of_path;
using folvaren::MediaRegistry;
using folvaren::testing::ScratchFolder;
using folvaren::testing::write_file;
namespace fs = std::filesystem;

// Reads from offset 0 without moving the file position and checks that as many bytes arrive as
// open reported. It also closes the descriptor, so an Opened can be passed here only once.
std::string opened_bytes(const MediaRegistry::Opened& opened) {
  std::string bytes(opened.size, '\0');
  EXPECT_EQ(::pread(opened.fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  ::close(opened.fd);
  return bytes;
}

TEST(MediaRegistry, ServesARegisteredFileByItsTokenOnly) {
  ScratchFolder folder;
  write_file(folder / "clip.webm", "video bytes");
  write_file(folder / "other.png", "private");
  // The argument is the largest file size in bytes, not a number of entries.
  MediaRegistry registry(1024);
  auto registered = registry.add(folder / "clip.webm");
  ASSERT_TRUE(registered) << registered.error();
  EXPECT_EQ(registered.value().size, 11u);
  EXPECT_EQ(registered.value().token.size(), 32u);

  auto opened = registry.open(registered.value().token);
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ(opened.value().media_type, "video/webm");
  EXPECT_EQ(opened_bytes(opened.value()), "video bytes");

  // Nothing opens by a path, a path-like text or another token.
  for (const std::string& token : {folder / "other.png", std::string("other.png"), std::string(""),
                                   registered.value().token + "0", registered.value().token.substr(1)}) {
    // The last two texts differ from the valid token by one character too many and one too few, so
    // the lookup has to match the whole token, not a prefix or suffix.
    EXPECT_FALSE(registry.open(token)) << token;
  }
}

TEST(MediaRegistry, OnePathOneTokenUntilCleared) {
  ScratchFolder folder;
  write_file(folder / "a.png", "a");
  write_file(folder / "b.png", "b");
  MediaRegistry registry(1024);
  const std::string a = registry.add(folder / "a.png").value().token;
  // Adding a known path returns its existing token and makes no new entry, so the size below is 2
  // after three calls.
  EXPECT_EQ(registry.add(folder / "a.png").value().token, a);
  const std::string b = registry.add(folder / "b.png").value().token;
  EXPECT_NE(a, b);
  EXPECT_EQ(registry.size(), 2u);

  registry.clear();
  EXPECT_FALSE(registry.open(a));
  EXPECT_FALSE(registry.open(b));
  const std::string again = registry.add(folder / "a.png").value().token;
  // The same file gets a different token after clear, so an address given out earlier stays dead
  // even when its file is registered again.
  EXPECT_NE(again, a);
  EXPECT_TRUE(registry.open(again));
}

TEST(MediaRegistry, TokensAreNotRepeatedAcrossManyRegistrations) {
  ScratchFolder folder;
  MediaRegistry registry(1024);
  std::set<std::string> tokens;
  for (int i = 0; i < 200; ++i) {
    const std::string path = folder / ("m" + std::to_string(i) + ".png");
    write_file(path, "x");
    tokens.insert(registry.add(path).value().token);
  }
  // The set drops equal tokens, so it reaches 200 only if no two paths received the same one.
  EXPECT_EQ(tokens.size(), 200u);
}

TEST(MediaRegistry, RefusesWhatTheFileCommandsRefuse) {
  ScratchFolder folder;
  write_file(folder / "large.webm", std::string(2000, 'x'));
  fs::create_directory(folder / "folder");
  ::mkfifo((folder / "pipe").c_str(), 0600);
  MediaRegistry registry(1000);
  EXPECT_EQ(registry.add(folder / "large.webm").error(), "File too large: 2000 bytes, the limit is 1000 bytes");
  EXPECT_NE(registry.add(folder / "missing.png").error().find("(os error 2)"), std::string::npos);
  EXPECT_NE(registry.add(folder / "folder").error().find("(os error 21)"), std::string::npos);
  // Opening a pipe for reading normally blocks until a writer appears, and none does here, so add
  // has to recognise the file type without waiting.
  EXPECT_EQ(registry.add(folder / "pipe").error(), "Not a regular file: the path names a named pipe");
  // The explicit length keeps the null byte inside the string. Taken as a C string, the path would
  // end after the a and name a different file.
  EXPECT_FALSE(registry.add(std::string("a\0b", 3)));
  // A refused add must leave no entry behind.
  EXPECT_EQ(registry.size(), 0u);
}

TEST(MediaRegistry, AFileChangedInPlaceIsServedAsItIsNow) {
  ScratchFolder folder;
  write_file(folder / "clip.webm", "first");
  MediaRegistry registry(1000);
  const std::string token = registry.add(folder / "clip.webm").value().token;
  write_file(folder / "clip.webm", "second, longer");
  // The token stands for the file, not for its contents at registration: 5 bytes became 14, and
  // open has to report the new size for the whole text to be read.
  EXPECT_EQ(opened_bytes(registry.open(token).value()), "second, longer");
  // Grown past the limit since it was registered: no longer served.
  write_file(folder / "clip.webm", std::string(1001, 'x'));
  EXPECT_FALSE(registry.open(token));
}

TEST(MediaRegistry, AnotherFilePutInItsPlaceIsNotServed) {
  ScratchFolder folder;
  write_file(folder / "secret.txt", "not the page's");
  write_file(folder / "clip.webm", "video");
  write_file(folder / "new.webm", "a new video");
  MediaRegistry registry(1000);
  const std::string token = registry.add(folder / "clip.webm").value().token;

  // A link to another file, then another file renamed over it.
  fs::remove(folder / "clip.webm");
  fs::create_symlink(folder / "secret.txt", folder / "clip.webm");
  EXPECT_FALSE(registry.open(token));
  fs::remove(folder / "clip.webm");
  fs::rename(folder / "new.webm", folder / "clip.webm");
  // The file now at this path is regular, small enough and has the same extension. It is refused
  // solely because it is not the file that was registered.
  EXPECT_FALSE(registry.open(token));
  // Registered again, the new file is served.
  EXPECT_EQ(opened_bytes(registry.open(registry.add(folder / "clip.webm").value().token).value()), "a new video");
}

TEST(MediaTypeOfPath, ByTheExtensionAsTheFormsWriteIt) {
  // The type comes from the text of the path alone, and case counts: .JPG falls back to
  // application/octet-stream. In /p.png/a the dot belongs to a folder, so the file has no
  // extension.
  const std::pair<std::string, std::string> cases[] = {
      {"/p/a.jpg", "image/jpeg"},
      {"/p/a.png", "image/png"},
      {"/p/a.webp", "image/webp"},
      {"/p/a.mp4", "video/mp4"},
      {"/p/a.ogg", "video/ogg"},
      {"/p/a.ogv", "video/ogg"},
      {"C:\\p\\a.webm", "video/webm"},
      {"/p/a.JPG", "application/octet-stream"},
      {"/p.png/a", "application/octet-stream"},
      {"/p/a.gif", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(media_type_of_path(path), type) << path;
}

}  // namespace
