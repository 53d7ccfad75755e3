/*
 * Checks two gatekeepers that decide from their arguments alone. is_granted weighs a service name
 * together with the window's label and whether the page is of the own origin. is_below_folder
 * decides whether a path lies inside a folder.
 */
#include <gtest/gtest.h>

#include "app/service_commands.h"
#include "app/services/home_path.h"

namespace folvaren {
namespace {

TEST(ServiceGrants, OnlyMainWindowOfTheOwnOriginAndOnlyGrantedServices) {
  using service::is_granted;
  // All three conditions must hold together: each name passes for "main" with the own origin and
  // fails as soon as either changes.
  for (const char* granted :
       {"shell.app.version", "shell.dialog.open", "shell.dialog.confirm", "shell.opener.open_url", "shell.process.exit",
        "shell.store.get", "shell.store.save", "shell.window.set_title", "shell.event.emit"}) {
    EXPECT_TRUE(is_granted(granted, "main", true)) << granted;
    EXPECT_FALSE(is_granted(granted, "main", false)) << granted;
    EXPECT_FALSE(is_granted(granted, "other", true)) << granted;
  }
  // The bare "shell.store." and an unknown store operation are denied, so matching the prefix is
  // not enough. "shell.app" names no command.
  for (const char* denied : {"shell.window_state.save", "shell.window_state.restore", "shell.fs.read_file",
                             "shell.http.fetch", "shell.store.explode", "shell.store.", "shell.app"}) {
    EXPECT_FALSE(is_granted(denied, "main", true)) << denied;
  }
}

TEST(HomePath, OnlyPathsBelowTheFolder) {
  struct Case {
    const char* path;
    bool below;
  };
  // The folder itself is not below itself, with or without a closing slash. "/home/ana/../bob/x"
  // starts with the folder's text but leads out of it, and "/home/anabel/x" shares only the first
  // letters, so comparing text prefixes would wrongly accept both.
  for (const auto& c : std::vector<Case>{{"/home/ana/page.folvaren", true},
                                         {"/home/ana/a/b/c.png", true},
                                         {"/home/ana", false},
                                         {"/home/ana/", false},
                                         {"/home/ana/../bob/x", false},
                                         {"/home/anabel/x", false},
                                         {"/etc/passwd", false},
                                         {"relative/x", false}}) {
    EXPECT_EQ(is_below_folder(c.path, "/home/ana"), c.below) << c.path;
  }
}

}  // namespace
}  // namespace folvaren
