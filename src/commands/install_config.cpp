#include "commands/install_config.h"

namespace folvaren {

Outcome<nlohmann::json> read_install_config(const AppPaths&) { return Failure{"not available in this build"}; }
Outcome<std::uint64_t> install_config_mtime(const AppPaths&) { return Failure{"not available in this build"}; }

}  // namespace folvaren
