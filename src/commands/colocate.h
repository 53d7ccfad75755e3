#pragma once
// Copies media files into a page's media folder per transfer list.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace folvaren {

struct Transfer {
  std::string from;
  std::string to;
};

struct ColocateResult {
  nlohmann::json to_json() const;
  // members filled in by the implementation
  std::vector<std::string> warnings;
};

// Decodes one transfer from the JSON the web interface sends; throws
// nlohmann::json::exception with the reader's message on a wrong form.
void from_json(const nlohmann::json& j, Transfer& t);

ColocateResult colocate_media(const std::vector<Transfer>& transfers);

}  // namespace folvaren
