#pragma once
// Window state kept between runs in ".window-state.json" in the application
// data folder: per window label, its size and position (logical pixels, the
// last ones it had while neither maximized nor full screen), and whether it
// was maximized, visible, decorated and full screen.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "base/outcome.h"

namespace folvaren {

struct SavedWindowState {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;
  bool operator==(const SavedWindowState&) const = default;
};

using WindowStates = std::map<std::string, SavedWindowState>;

// Unknown or damaged content gives no state (the window opens as configured);
// a window entry with a malformed member is left out.
WindowStates parse_window_states(std::string_view text);
std::string serialize_window_states(const WindowStates& states);

WindowStates read_window_states(const std::filesystem::path& file);
// Replaces the file atomically.
Outcome<Nothing> write_window_states(const std::filesystem::path& file, const WindowStates& states);

}  // namespace folvaren
