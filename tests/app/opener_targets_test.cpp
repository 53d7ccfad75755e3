/*
 * Checks which addresses and paths may be handed to the desktop, and in what form. url_target
 * splits its input into web-like addresses, kept as text, and file addresses, decoded to a path.
 * file_target and reveal_target take plain paths and differ in whether a folder will do. The file
 * tests build a real page in a temporary folder, because the answers depend on what exists on
 * disk.
 */
#include "app/services/opener_targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../themes/temp_app.h"

namespace {

using folvaren::file_target;
using folvaren::reveal_target;
using folvaren::url_target;
using folvaren::testing::TempApp;
namespace fs = std::filesystem;

// A published page outside any home folder, with a space in its name.
fs::path write_page(const TempApp& app) {
  const auto page = app.root / "site dir" / "story.html";
  fs::create_directories(page.parent_path());
  // The stream is a temporary, so the file is closed and on disk when the statement ends.
  std::ofstream(page) << "<html></html>";
  return page;
}

TEST(OpenerTargets, AddressesGoOutAsTheyAre) {
  for (const char* address :
       {"https://example.org/help", "HTTP://example.org", "mailto:a@example.org", "tel:+441234"}) {
    auto target = url_target(address);
    ASSERT_TRUE(target) << address;
    EXPECT_EQ(target.value().address, address);
    EXPECT_FALSE(target.value().is_file);
  }
  // The last two have no usable target: a bare relative name has no scheme, and "file:relative"
  // has no absolute path.
  for (const char* address : {"javascript:alert(1)", "ftp://example.org", "", "story.html", "file:relative"}) {
    EXPECT_FALSE(url_target(address)) << address;
  }
}

TEST(OpenerTargets, FileAddressesOfExistingFiles) {
  TempApp app;
  const auto page = write_page(app);
  // The space is written as %20, and the target must come back decoded, equal to the page's real
  // path.
  const std::string encoded = "file://" + (app.root / "site%20dir" / "story.html").string();
  for (const std::string& address :
       {encoded, "FILE://localhost" + (app.root / "site%20dir" / "story.html").string() + "#top"}) {
    auto target = url_target(address);
    ASSERT_TRUE(target) << address;
    EXPECT_TRUE(target.value().is_file);
    EXPECT_EQ(target.value().file, page);
  }
  // rfind(prefix, 0) looks at position 0 only, so the result 0 means the message starts with that
  // prefix.
  EXPECT_EQ(url_target("file://" + (app.root / "gone.html").string()).error().rfind("the file does not exist: ", 0),
            0u);
  EXPECT_EQ(url_target("file://" + app.root.string()).error().rfind("not a file: ", 0), 0u);
  // A host other than localhost is refused, and so are a cut-off percent escape and an encoded
  // zero byte.
  EXPECT_FALSE(url_target("file://elsewhere/etc/hosts"));
  EXPECT_FALSE(url_target("file:///a%2"));
  EXPECT_FALSE(url_target("file:///a%00b"));
}

TEST(OpenerTargets, FilesWhereverTheyLie) {
  TempApp app;
  const auto page = write_page(app);
  EXPECT_EQ(file_target(page.string()).value(), page);
  EXPECT_FALSE(file_target("story.html"));
  EXPECT_FALSE(file_target((app.root / "gone.html").string()));
  EXPECT_FALSE(file_target(app.root.string()));

  EXPECT_EQ(reveal_target(page.string()).value(), page);
  // A folder can be revealed, though file_target refuses the same path.
  EXPECT_EQ(reveal_target(app.root.string()).value(), app.root);
  EXPECT_FALSE(reveal_target((app.root / "gone.htm").string()));
  EXPECT_FALSE(reveal_target("relative/story.htm"));
}

}  // namespace
