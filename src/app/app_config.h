#pragma once
// The application configuration document the web interface reads at start:
// block type identifiers, map resolutions, layout sizes, the preview's origin.
// Kept as CR LF JSON text in config/app-config.json and compiled in.
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/outcome.h"

namespace folvaren {

// The compiled-in text, byte for byte.
std::string_view app_config_text();

// The document as a JSON value; "JSON error: " and the reader's message when
// `text` does not parse.
Outcome<nlohmann::json> parse_app_config(std::string_view text);
inline Outcome<nlohmann::json> load_config() { return parse_app_config(app_config_text()); }

}  // namespace folvaren
