/*
 * Checks the order of setup_application and what a failing step does to it. The steps are passed
 * in as functions, so a test can note when each runs or make one fail. Themes come first and a
 * failure there ends the set-up. The window is fitted after the close handler is in place, and a
 * failure there is only reported.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "../shell/fake_shell.h"
#include "app/close_handler.h"
#include "app/fatal.h"

namespace folvaren {
namespace {

using testing::FakeApp;

// What set-up is given to register. The tests keep these pointers, so they can check that the
// application's state holds the very same objects and not copies.
struct Records {
  std::shared_ptr<TemplateSet> templates = std::make_shared<TemplateSet>();
  std::shared_ptr<ThemeWatcher> watcher = std::make_shared<ThemeWatcher>();
};

TEST(SetupStep, RegistersTheRecordsAttachesTheCloseHandlerAndFitsTheWindow) {
  FakeApp app;
  Records records;
  std::vector<std::string> order;
  // The steps are filled in by position: first the one that installs themes, then the one that
  // fits the window.
  SetupSteps steps{
      [&](const AppPaths&) -> Outcome<Nothing> {
        order.push_back("themes");
        return Nothing{};
      },
      [&](Window& window) -> Outcome<Nothing> {
        order.push_back("fit " + window.label());
        // Checked inside the step, because after set-up it could no longer be told whether the
        // handler was there before the fitting.
        EXPECT_NE(app.state().get<CloseHandler>(), nullptr);
        return Nothing{};
      },
  };
  ASSERT_TRUE(setup_application(app, records.templates, records.watcher, steps));
  EXPECT_EQ(order, (std::vector<std::string>{"themes", "fit main"}));
  EXPECT_EQ(app.state().get<TemplateSet>(), records.templates);
  EXPECT_EQ(app.state().get<ThemeWatcher>(), records.watcher);
  EXPECT_EQ(app.window.handlers.size(), 1u);
}

TEST(SetupStep, FailedThemeInstallationStopsBeforeAnythingElse) {
  FakeApp app;
  Records records;
  bool fitted = false;
  SetupSteps steps{
      [](const AppPaths&) -> Outcome<Nothing> { return Failure{"themes folder missing"}; },
      [&](Window&) -> Outcome<Nothing> {
        fitted = true;
        return Nothing{};
      },
  };
  auto result = setup_application(app, records.templates, records.watcher, steps);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "themes folder missing");
  EXPECT_FALSE(fitted);
  // The state must still be empty, which shows that nothing is registered before the themes are
  // installed.
  EXPECT_EQ(app.state().get<TemplateSet>(), nullptr);
  EXPECT_EQ(app.state().get<CloseHandler>(), nullptr);
  EXPECT_EQ(setup_failure_line(result.error()),
            "Failed to setup app: error encountered during setup hook: themes folder missing");
}

TEST(SetupStep, FailedFittingIsReportedAndSetUpGoesOn) {
  FakeApp app;
  Records records;
  SetupSteps steps{
      [](const AppPaths&) -> Outcome<Nothing> { return Nothing{}; },
      [](Window&) -> Outcome<Nothing> { return Failure{"no current monitor"}; },
  };
  ::testing::internal::CaptureStderr();
  auto result = setup_application(app, records.templates, records.watcher, steps);
  // Capturing ends before the checks, so their own messages reach the real error output.
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(result);
  EXPECT_EQ(err, "Failed to position window: no current monitor\n");
  EXPECT_NE(app.state().get<CloseHandler>(), nullptr);
}

}  // namespace
}  // namespace folvaren
