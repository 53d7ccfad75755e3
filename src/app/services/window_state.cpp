/*
 * Converts window states between a map keyed by window label and indented JSON text, and carries
 * that text to and from disk. Reading is lenient: a missing file, unparsable text or a bad entry
 * only leaves the resulting map smaller. Writing serializes the whole map, replaces the file with
 * it and hands a failure back to the caller.
 */
#include "app/services/window_state.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/atomic_write.h"
#include "base/io_error.h"

namespace folvaren {

WindowStates parse_window_states(std::string_view text) {
  WindowStates states;
  // With exceptions turned off, bad text yields a discarded value, which is not an object, so the
  // check below covers it along with arrays and plain values.
  auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return states;
  for (const auto& [label, entry] : document.items()) {
    if (!entry.is_object()) continue;
    // at() throws on a missing member and get() on a wrong type; catching inside the loop costs
    // only this entry.
    try {
      SavedWindowState state;
      state.width = entry.at("width").get<int>();
      state.height = entry.at("height").get<int>();
      state.x = entry.at("x").get<int>();
      state.y = entry.at("y").get<int>();
      state.maximized = entry.at("maximized").get<bool>();
      state.visible = entry.at("visible").get<bool>();
      state.decorated = entry.at("decorated").get<bool>();
      state.fullscreen = entry.at("fullscreen").get<bool>();
      // A position may be negative, a size may not: 0 by 600 is dropped.
      if (state.width <= 0 || state.height <= 0) continue;
      states[label] = state;
    } catch (const nlohmann::json::exception&) {
      continue;
    }
  }
  return states;
}

std::string serialize_window_states(const WindowStates& states) {
  // The ordered variant keeps the members in the order written here instead of sorting them.
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& [label, state] : states) {
    document[label] = {{"width", state.width},
                       {"height", state.height},
                       {"x", state.x},
                       {"y", state.y},
                       {"maximized", state.maximized},
                       {"visible", state.visible},
                       {"decorated", state.decorated},
                       {"fullscreen", state.fullscreen}};
  }
  return document.dump(2);
}

WindowStates read_window_states(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return parse_window_states(text.str());
}

Outcome<Nothing> write_window_states(const std::filesystem::path& file, const WindowStates& states) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return Failure{io_error_text(ec)};
  if (auto failure = write_file_atomically(file, serialize_window_states(states))) return Failure{*failure};
  return Nothing{};
}

}  // namespace folvaren
