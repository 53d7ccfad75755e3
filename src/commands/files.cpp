#include "commands/files.h"

namespace folvaren {
namespace {
Failure not_yet() { return Failure{"not available in this build"}; }
}  // namespace

Outcome<std::string> open_file(const std::string&) { return not_yet(); }
Outcome<std::string> open_file_b64(const std::string&) { return not_yet(); }
Outcome<std::string> save_def(const std::string&, const std::string&) { return not_yet(); }
std::uint64_t remove_files(const std::vector<std::string>&) { return 0; }
Outcome<TimeMap> list_directory(const std::string&) { return not_yet(); }
TimeMap get_files_mod_time(const std::vector<std::string>&) { return {}; }
std::vector<std::string> get_cli_args() { return {}; }

}  // namespace folvaren
