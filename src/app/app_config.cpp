/*
 * Parses configuration text into JSON or a Failure, and reads the file size limits out of the
 * result.
 */
#include "app/app_config.h"

#include "base/json_reader.h"

namespace folvaren {

Outcome<nlohmann::json> parse_app_config(std::string_view text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    return Failure{"JSON error: " + json_reader_message(error)};
  }
}

FileLimits file_limits_of(const nlohmann::json& config) {
  const auto& limits = config.at("limits");
  return {limits.at("pageFileBytes").get<std::uint64_t>(), limits.at("mediaFileBytes").get<std::uint64_t>()};
}

const FileLimits& file_limits() {
  // Parsed on the first call only; value() relies on the compiled-in text being valid JSON.
  static const FileLimits limits = file_limits_of(load_config().value());
  return limits;
}

}  // namespace folvaren
