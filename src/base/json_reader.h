#pragma once
// Reading a whole text as one JSON document, with failure descriptions that
// name the problem and then where reading stopped ("... at line 3 column 7").
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/outcome.h"

namespace folvaren {

// One JSON value with only white space around it. Member names that occur
// twice in an object: the later member wins.
Outcome<nlohmann::json> read_json_document(std::string_view text);

// The JSON reader's message for a value of the wrong form, without the
// library's bracketed error id.
std::string json_reader_message(const nlohmann::json::exception& error);

// The reader's description of a parse error, reworded as "<problem> at line L column C".
std::string describe_json_error(const nlohmann::json::exception& error);

// "<problem> at line L column C", the position being the document's last
// character that is not white space (where a reader checking the value's
// shape stops).
std::string describe_at_end(std::string_view text, const std::string& problem);

}  // namespace folvaren
