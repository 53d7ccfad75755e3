/*
 * Parses JSON text and rewords the library's exceptions into messages that end with the position.
 * Exceptions from parsing become Failure values here, so callers of read_json_document need not
 * catch them.
 */
#include "base/json_reader.h"

#include <regex>

namespace folvaren {

std::string json_reader_message(const nlohmann::json::exception& error) {
  std::string message = error.what();
  if (!message.empty() && message.front() == '[') {
    auto close = message.find("] ");
    if (close != std::string::npos) message.erase(0, close + 2);
  }
  return message;
}

Outcome<nlohmann::json> read_json_document(std::string_view text) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& error) {
    return Failure{describe_json_error(error)};
  }
}

std::string describe_json_error(const nlohmann::json::exception& error) {
  // what() is "[json.exception.parse_error.101] parse error at line 1, column 5: <problem>".
  std::string message = error.what();
  if (const auto close = message.find("] "); message.rfind("[json.exception.", 0) == 0 && close != std::string::npos) {
    message.erase(0, close + 2);
  }
  static const std::regex located(R"(^parse error at line (\d+), column (\d+): (.*)$)");
  std::smatch m;
  if (std::regex_match(message, m, located)) {
    return m[3].str() + " at line " + m[1].str() + " column " + m[2].str();
  }
  return message;
}

std::string describe_at_end(std::string_view text, const std::string& problem) {
  size_t end = text.find_last_not_of(" \t\r\n");
  if (end == std::string_view::npos) end = 0;
  size_t line = 1;
  size_t column = 0;
  for (size_t i = 0; i <= end && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 0;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;  // count characters, not UTF-8 continuation bytes
    }
  }
  return problem + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

}  // namespace folvaren
