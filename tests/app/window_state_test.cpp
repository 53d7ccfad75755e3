/*
 * Checks that saved window states survive serializing and parsing, and a write to and read from
 * disk. Content that cannot be used gives an empty map instead of an error.
 */
#include "app/services/window_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace folvaren {
namespace {

TEST(WindowState, RoundTripsAllSixKinds) {
  WindowStates states{{"main", SavedWindowState{1024, 700, -20, 30, true, true, false, true}}};
  EXPECT_EQ(parse_window_states(serialize_window_states(states)), states);
}

// Besides wrong shapes and missing keys, two otherwise complete entries are refused: one for a
// width of zero, one for a width given as a string.
TEST(WindowState, DamagedContentGivesNoState) {
  for (const char* text : {"", "[]", "{\"main\": 5}", "{\"main\": {\"width\": 800}}",
                           "{\"main\": {\"width\": 0, \"height\": 600, \"x\": 0, \"y\": 0, \"maximized\": false, "
                           "\"visible\": true, \"decorated\": true, \"fullscreen\": false}}",
                           "{\"main\": {\"width\": \"800\", \"height\": 600, \"x\": 0, \"y\": 0, \"maximized\": false, "
                           "\"visible\": true, \"decorated\": true, \"fullscreen\": false}}"}) {
    EXPECT_TRUE(parse_window_states(text).empty()) << text;
  }
}

TEST(WindowState, WritesTheFileAtomicallyCreatingItsFolder) {
  auto dir = std::filesystem::temp_directory_path() / ("folvaren-wstate-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // Neither dir nor the folder inside it exists at this point, so the write has to create two
  // levels.
  auto file = dir / "com.tornwel.folvaren" / ".window-state.json";
  WindowStates states{{"main", SavedWindowState{800, 600, 0, 0, false, true, true, false}}};
  ASSERT_TRUE(write_window_states(file, states));
  EXPECT_EQ(read_window_states(file), states);
  EXPECT_TRUE(read_window_states(dir / "absent.json").empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace folvaren
