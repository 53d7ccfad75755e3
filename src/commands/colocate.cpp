#include "commands/colocate.h"

namespace folvaren {

nlohmann::json ColocateResult::to_json() const { return nlohmann::json::object(); }

void from_json(const nlohmann::json& j, Transfer& t) {
  t.from = j.at("from").get<std::string>();
  t.to = j.at("to").get<std::string>();
}

ColocateResult colocate_media(const std::vector<Transfer>&) { return {}; }

}  // namespace folvaren
