#pragma once
// The application configuration document the web interface reads at start:
// block type identifiers, map resolutions, layout sizes, the preview's origin.
// Kept as CR LF JSON text in config/app-config.json and compiled in.
#include <cstdint>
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

// The largest files the file commands read, from the document's `limits`:
// a page file (`pageFileBytes`) and a medium (`mediaFileBytes`).
struct FileLimits {
  std::uint64_t page_file_bytes;
  std::uint64_t media_file_bytes;
};

// The limits of `config`; throws when it lacks them (the compiled-in
// document always has them).
FileLimits file_limits_of(const nlohmann::json& config);

// The compiled-in document's limits, read once.
const FileLimits& file_limits();

}  // namespace folvaren
