/*
 * Checks how a window is shrunk and moved to fit its monitor. The pure arithmetic of
 * compute_window_fit is tested on a table of cases; fit_window_to_monitor is then run on a
 * FakeWindow whose fields supply the answers and whose call list records what was done. Together
 * they cover which monitor is used, the order of resizing and moving, and which failures reach the
 * caller.
 */
#include "app/window_fitting.h"

#include <gtest/gtest.h>

#include "../shell/fake_shell.h"

namespace folvaren {
namespace {

using testing::FakeWindow;

Monitor monitor(int x, int y, unsigned w, unsigned h) { return Monitor{{x, y}, {w, h}}; }

// Each dimension is capped at 80 percent of the monitor's, and the position is then clamped with
// the size after shrinking. For "shrunk and moved", 1200 becomes 800 and 300 stays, so x becomes
// 1000 - 800 = 200 and y becomes 1000 - 300 = 700.
TEST(WindowFit, ArithmeticFollowsTheTable) {
  struct Case {
    const char* name;
    Monitor screen;
    PhysicalPosition position;
    PhysicalSize size;
    // Empty means no change is needed. When one dimension is too large, the other is still given,
    // unchanged, as in 800 by 500.
    std::optional<PhysicalSize> new_size;
    std::optional<PhysicalPosition> new_position;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"fits already", monitor(0, 0, 1920, 1080), {100, 100}, {1000, 700}, std::nullopt, std::nullopt},
      {"too large, position kept", monitor(0, 0, 1920, 1080), {50, 40}, {1800, 1000}, PhysicalSize{1536, 864},
       std::nullopt},
      {"off the bottom right", monitor(0, 0, 1920, 1080), {1500, 900}, {800, 600}, std::nullopt,
       PhysicalPosition{1120, 480}},
      {"monitor left of the primary", monitor(-2560, 0, 2560, 1440), {-2700, -50}, {800, 600}, std::nullopt,
       PhysicalPosition{-2560, 0}},
      {"odd width truncates", monitor(0, 0, 1001, 1000), {0, 0}, {900, 500}, PhysicalSize{800, 500}, std::nullopt},
      {"exactly 80 percent", monitor(0, 0, 1000, 1000), {0, 0}, {800, 800}, std::nullopt, std::nullopt},
      {"shrunk and moved", monitor(0, 0, 1000, 1000), {900, 900}, {1200, 300}, PhysicalSize{800, 300},
       PhysicalPosition{200, 700}},
      {"second monitor below", monitor(0, 1080, 1920, 1080), {10, 100}, {800, 600}, std::nullopt,
       PhysicalPosition{10, 1080}},
  };
  // clang-format on
  for (const auto& c : cases) {
    WindowFit fit = compute_window_fit(c.position, c.size, c.screen);
    EXPECT_EQ(fit.new_size, c.new_size) << c.name;
    EXPECT_EQ(fit.new_position, c.new_position) << c.name;
  }
}

// The size far exceeds the 100 by 100 monitor, so an empty call list can only come from the
// maximized check.
TEST(WindowFit, MaximizedWindowIsLeftAlone) {
  FakeWindow window;
  window.maximized = true;
  window.current = std::optional<Monitor>{monitor(0, 0, 100, 100)};
  window.size = PhysicalSize{5000, 5000};
  EXPECT_TRUE(fit_window_to_monitor(window));
  EXPECT_TRUE(window.calls.empty());
}

TEST(WindowFit, SetsSizeThenPosition) {
  FakeWindow window;
  window.current = std::optional<Monitor>{monitor(0, 0, 1000, 1000)};
  window.position = PhysicalPosition{900, 900};
  window.size = PhysicalSize{1200, 300};
  EXPECT_TRUE(fit_window_to_monitor(window));
  // The position is worked out for the reduced size, so resizing comes first.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"set_size", "set_position"}));
  EXPECT_EQ(window.sizes_set[0], (PhysicalSize{800, 300}));
  EXPECT_EQ(window.positions_set[0], (PhysicalPosition{200, 700}));
}

TEST(WindowFit, UsesThePrimaryMonitorWhenTheWindowHasNone) {
  FakeWindow window;
  window.primary = std::optional<Monitor>{monitor(0, 0, 1920, 1080)};
  window.position = PhysicalPosition{1500, 900};
  window.size = PhysicalSize{800, 600};
  EXPECT_TRUE(fit_window_to_monitor(window));
  EXPECT_EQ(window.positions_set, (std::vector<PhysicalPosition>{{1120, 480}}));
}

TEST(WindowFit, CentresWhenNoMonitorIsKnown) {
  for (bool primary_fails : {false, true}) {
    FakeWindow window;
    // A failing primary lookup counts as having no monitor, whereas a failing current lookup is an
    // error.
    if (primary_fails) window.primary = Failure{"no display"};
    // If the size were read here, its failure would make the result false.
    window.size = Failure{"must not be asked"};
    EXPECT_TRUE(fit_window_to_monitor(window));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"center"}));
  }
}

TEST(WindowFit, FailsWithTheShellsErrorAtTheFailingStep) {
  {
    FakeWindow window;
    window.maximized = Failure{"state unknown"};
    auto result = fit_window_to_monitor(window);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "state unknown");
  }
  {
    FakeWindow window;
    window.current = Failure{"no current monitor"};
    auto result = fit_window_to_monitor(window);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "no current monitor");
    EXPECT_TRUE(window.calls.empty());
  }
  {
    FakeWindow window;
    window.current = std::optional<Monitor>{monitor(0, 0, 1000, 1000)};
    window.position = PhysicalPosition{900, 900};
    window.size = PhysicalSize{1200, 300};
    window.resize_result = Failure{"resize refused"};
    auto result = fit_window_to_monitor(window);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "resize refused");
    // A move to (200, 700) was due as well, but a refused resize ends the work.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"set_size"}));
  }
}

}  // namespace
}  // namespace folvaren
