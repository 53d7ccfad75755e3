/*
 * Tests the theme functions against real files: copying installed themes to the user's folder,
 * listing them, reading one and handing out the folder's path. The tests build their trees in a
 * TempApp, pass app.paths to the function and compare the files, results and messages, some of
 * them written to standard error. Failures come from real conditions, such as a file in place of a
 * folder or permissions taken away, so the expected texts contain the system's own error numbers.
 */
#include "themes/themes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/file_permissions_apply.h"
#include "temp_app.h"

namespace fs = std::filesystem;
using namespace folvaren;
using folvaren::testing::TempApp;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

namespace {

// Directory iteration has no fixed order, so lists of names are sorted before they are compared.
std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(InstallThemes, FirstStartCopiesEveryFileAndSubfolder) {
  TempApp app;
  app.write(app.installed_themes() / "default.css", "body{}");
  app.write(app.installed_themes() / "dark.css", "body{color:#fff}");
  app.write(app.installed_themes() / "images" / "logo.svg", "<svg/>");

  ASSERT_TRUE(install_themes(app.paths));
  EXPECT_EQ(app.read(app.user_themes() / "default.css"), "body{}");
  EXPECT_EQ(app.read(app.user_themes() / "dark.css"), "body{color:#fff}");
  EXPECT_EQ(app.read(app.user_themes() / "images" / "logo.svg"), "<svg/>");
  // Subfolder files are copied but are no themes.
  EXPECT_EQ(sorted(list_theme_files(app.paths).value()), (std::vector<std::string>{"dark", "default"}));
}

TEST(InstallThemes, LaterStartsKeepUserEditsRestoreDeletionsAndAddNewThemes) {
  TempApp app;
  app.write(app.installed_themes() / "default.css", "installed");
  app.write(app.installed_themes() / "dark.css", "installed dark");
  ASSERT_TRUE(install_themes(app.paths));

  // Between the two installs the user's folder gets an edit, a deletion and a file of its own,
  // while the installation gains a theme. The second install may only fill in what is missing:
  // dark.css returns, sepia.css is added, and default.css and mine.css stay as they are.
  app.write(app.user_themes() / "default.css", "edited by the user");
  fs::remove(app.user_themes() / "dark.css");
  app.write(app.user_themes() / "mine.css", "own theme");
  app.write(app.installed_themes() / "sepia.css", "new in this release");
  ASSERT_TRUE(install_themes(app.paths));

  EXPECT_EQ(app.read(app.user_themes() / "default.css"), "edited by the user");
  EXPECT_EQ(app.read(app.user_themes() / "dark.css"), "installed dark");
  EXPECT_EQ(app.read(app.user_themes() / "sepia.css"), "new in this release");
  EXPECT_EQ(sorted(list_theme_files(app.paths).value()),
            (std::vector<std::string>{"dark", "default", "mine", "sepia"}));
}

TEST(InstallThemes, MissingInstalledFolderFailsAndLeavesEmptyUserFolder) {
  TempApp app;
  // Capturing has to begin before the call, as the message is written while install_themes runs.
  CaptureStderr();
  auto result = install_themes(app.paths);
  EXPECT_EQ(GetCapturedStderr(), "Installation themes directory not found\n");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Themes directory not found in resources");
  // The user's folder is created even though the copy fails, so it is there and empty afterwards.
  EXPECT_TRUE(fs::is_directory(app.user_themes()));
  EXPECT_TRUE(fs::is_empty(app.user_themes()));
}

TEST(InstallThemes, UserThemeFolderThatIsAFileGivesCopyFailure) {
  TempApp app;
  app.write(app.installed_themes() / "default.css", "x");
  // write creates the parent folder and then a regular file at the place of the theme folder. The
  // expected text is that of the copy step, so the existing file is noticed only when something is
  // to be copied below it.
  app.write(app.user_themes(), "not a folder");
  auto result = install_themes(app.paths);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Failed to copy file: Not a directory (os error 20)");
}

TEST(InstallThemes, UnreadableInstalledSubfolderStopsTheCopy) {
  // Root ignores permission bits, so the test insists that they take effect before it relies on
  // perms::none. Being declared before app, this object also outlives the cleanup of the folder
  // tree.
  const folvaren::testing::FilePermissionsApply permissions;
  ASSERT_TRUE(permissions.in_force());
  TempApp app;
  app.write(app.installed_themes() / "locked" / "a.css", "x");
  // Only the subfolder is closed, so the top folder can still be listed and the error comes from
  // going down into it. TempApp's destructor restores the access it needs for removal.
  fs::permissions(app.installed_themes() / "locked", fs::perms::none);
  auto result = install_themes(app.paths);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Failed to read source directory: Permission denied (os error 13)");
}

TEST(InstallThemes, CannotCreateUserFolder) {
  TempApp app;
  app.write(app.installed_themes() / "default.css", "x");
  // Here the parent of the theme folder is the regular file, so the failure comes one step earlier
  // than in the copy case: the folder itself cannot be created.
  app.write(app.paths.app_data_dir, "a file where the application folder should be");
  auto result = install_themes(app.paths);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(),
            "Failed to create directory '" + app.user_themes().string() + "': Not a directory (os error 20)");
}

TEST(InstallThemes, BuiltInThemesShipWithTheBuild) {
  const fs::path built = fs::path(FOLVAREN_BINARY_DIR) / "themes";
  TempApp app;
  // Only the source is moved to the build folder; the copies still go to the temporary user
  // folder.
  app.paths.resource_dir = FOLVAREN_BINARY_DIR;
  ASSERT_TRUE(install_themes(app.paths)) << "no themes folder beside the built executable: " << built;
  auto names = list_theme_files(app.paths);
  ASSERT_TRUE(names);
  EXPECT_NE(std::find(names.value().begin(), names.value().end(), "default"), names.value().end());
  EXPECT_NE(std::find(names.value().begin(), names.value().end(), "dark"), names.value().end());
  for (const auto& name : names.value()) {
    auto theme = read_theme_file(app.paths, name);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme.value().error, std::nullopt) << name;
    const auto& css = theme.value().content;
    // Equal numbers of opening and closing braces are a cheap sign that a sheet was not cut short.
    // This is no parse: braces in the wrong order would pass.
    EXPECT_EQ(std::count(css.begin(), css.end(), '{'), std::count(css.begin(), css.end(), '}')) << name;
  }
}

TEST(ListThemeFiles, OnlyRegularFilesWithExactCssExtension) {
  TempApp app;
  // Only the last extension is cut off, so a.b.css is listed as a.b. By the rules of
  // std::filesystem a file named just .css has no extension at all, and .CSS fails because case
  // counts.
  for (const char* file : {"a.b.css", "Dark.CSS", ".css", "notes.txt", "plain.css"}) {
    app.write(app.user_themes() / file, "x");
  }
  // A folder with a fitting name is left out. Links are judged by their target: the one to
  // plain.css is listed, and the one to a path that does not exist is not.
  fs::create_directories(app.user_themes() / "x.css");
  fs::create_symlink(app.user_themes() / "plain.css", app.user_themes() / "linked.css");
  fs::create_symlink(app.user_themes() / "gone", app.user_themes() / "dangling.css");
  EXPECT_EQ(sorted(list_theme_files(app.paths).value()), (std::vector<std::string>{"a.b", "linked", "plain"}));
}

// The blocks share one root, because test name and process id are the same. Their scopes make each
// destructor finish before the next TempApp is built, so no block sees the files of another.
TEST(ListThemeFiles, Failures) {
  {
    TempApp app;
    fs::create_directories(app.user_themes());
    EXPECT_EQ(list_theme_files(app.paths).error(), "No theme files found");
  }
  {
    TempApp app;
    app.write(app.user_themes(), "a file, not a folder");
    EXPECT_EQ(list_theme_files(app.paths).error(), "Failed to read themes directory: Not a directory (os error 20)");
  }
  {
    TempApp app;
    // An empty base path stands for a per-user folder that could not be determined.
    app.paths.app_data_dir.clear();
    EXPECT_EQ(list_theme_files(app.paths).error().rfind("Failed to get app data directory: ", 0), 0u);
  }
}

TEST(ReadThemeFile, ReturnsTextUnchangedAndEncodesInOrder) {
  TempApp app;
  // The sheet mixes Windows line ends with two-byte UTF-8 characters, so any conversion of line
  // ends or text encoding would change the comparison below.
  const std::string css = "body {\r\n  color: #333; /* \xC3\xA9t\xC3\xA9 */\r\n}\r\n";
  app.write(app.user_themes() / "summer.css", css);
  auto result = read_theme_file(app.paths, "summer");
  ASSERT_TRUE(result);
  EXPECT_EQ(result.value().content, css);
  EXPECT_EQ(result.value().error, std::nullopt);
  // Comparing the dumped text checks the order of the keys and the explicit null, not just the
  // values.
  EXPECT_EQ(nlohmann::ordered_json(result.value().to_json()).dump(),
            nlohmann::ordered_json({{"content", css}, {"error", nullptr}}).dump());
}

TEST(ReadThemeFile, FailuresAnsweredInsideTheResult) {
  struct Case {
    const char* label;
    std::string theme;
    std::string error;
    std::string stderr_start;
  };
  // Several names would reach the existing plain.css if used as they are: "../themes/plain" by its
  // path, and "plain\0x" if cut at the NUL. The lengths 7 and 25 count that NUL, so the name must
  // come back whole in the message.
  const std::vector<Case> cases = {
      {"no file", "missing", "Theme 'missing' not found", "Theme file does not exist: "},
      {"slash", "../themes/plain", "Theme '../themes/plain' not found", "Theme file does not exist: "},
      {"backslash", "a\\b", "Theme 'a\\b' not found", "Theme file does not exist: "},
      {"colon", "c:plain", "Theme 'c:plain' not found", "Theme file does not exist: "},
      {"nul", std::string("plain\0x", 7), std::string("Theme 'plain\0x' not found", 25), "Theme file does not exist: "},
      {"not UTF-8", "latin1", "Failed to read theme file (latin1): stream did not contain valid UTF-8",
       "Failed to read theme file (latin1): stream did not contain valid UTF-8\n"},
      {"folder", "folder", "Failed to read theme file (folder): Is a directory (os error 21)",
       "Failed to read theme file (folder): Is a directory (os error 21)\n"},
  };
  TempApp app;
  app.write(app.user_themes() / "plain.css", "ok");
  // In UTF-8 the byte E9 opens a three-byte sequence, but a plain "t" follows, so the text is
  // invalid.
  app.write(app.user_themes() / "latin1.css", "p { content: '\xE9t\xE9'; }");
  fs::create_directories(app.user_themes() / "folder.css");
  for (const auto& c : cases) {
    CaptureStderr();
    auto result = read_theme_file(app.paths, c.theme);
    const std::string err = GetCapturedStderr();
    // The call itself succeeds in every case; the failure is carried in the error field, next to
    // an empty content.
    ASSERT_TRUE(result) << c.label;
    EXPECT_EQ(result.value().content, "") << c.label;
    EXPECT_EQ(result.value().error, c.error) << c.label;
    // Only the start is compared, since the line about a missing file goes on after the colon; the
    // other entries spell out their whole line, newline included.
    EXPECT_EQ(err.rfind(c.stderr_start, 0), 0u) << c.label << ": " << err;
    EXPECT_EQ(err.back(), '\n') << c.label;
  }
}

TEST(ReadThemeFile, UnreadableFile) {
  const folvaren::testing::FilePermissionsApply permissions;
  ASSERT_TRUE(permissions.in_force());
  TempApp app;
  app.write(app.user_themes() / "locked.css", "x");
  fs::permissions(app.user_themes() / "locked.css", fs::perms::none);
  CaptureStderr();
  auto result = read_theme_file(app.paths, "locked");
  // Ends the capture, which must happen before another can start; the text itself is not checked
  // here.
  GetCapturedStderr();
  EXPECT_EQ(result.value().error, "Failed to read theme file (locked): Permission denied (os error 13)");
}

TEST(ReadThemeFile, ThemeFolderThatIsAFileFindsNoTheme) {
  TempApp app;
  // Looking up default.css below a regular file fails with "not a directory", and this must count
  // as a missing theme, not as a read failure.
  app.write(app.user_themes(), "a file");
  CaptureStderr();
  auto result = read_theme_file(app.paths, "default");
  GetCapturedStderr();
  EXPECT_EQ(result.value().error, "Theme 'default' not found");
}

TEST(GetThemesDir, CreatesTheFolderOrAnswersEmpty) {
  {
    TempApp app;
    EXPECT_EQ(get_themes_dir(app.paths), app.user_themes().string());
    EXPECT_TRUE(fs::is_directory(app.user_themes()));
  }
  {
    TempApp app;
    // With a file in place of the application folder the theme folder cannot be made. The caller
    // gets an empty string, and the reason goes only to standard error.
    app.write(app.paths.app_data_dir, "a file where the application folder should be");
    CaptureStderr();
    EXPECT_EQ(get_themes_dir(app.paths), "");
    EXPECT_EQ(GetCapturedStderr(), "Themes directory not accessible\n");
  }
}

}  // namespace
