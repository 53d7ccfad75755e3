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

}  // namespace folvaren
