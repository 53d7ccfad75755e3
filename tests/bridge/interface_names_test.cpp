// The native side answers to exactly the names of interface/names.json, the
// file the web interface imports (web/src/platform/names.test.js checks that
// side), and reports the version of package.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/service_commands.h"
#include "app/services/service_dispatcher.h"
#include "bridge/handle_command.h"

namespace folvaren {
namespace {

// Paths are taken from the source root, so the result does not depend on the folder the tests run
// in. A file that cannot be opened records a failure, and the parse of the empty stream then
// throws, which ends the calling test.
nlohmann::json read_source_json(const std::string& relative) {
  std::ifstream in(std::filesystem::path(FOLVAREN_SOURCE_DIR) / relative);
  EXPECT_TRUE(in.good()) << relative;
  return nlohmann::json::parse(in);
}

TEST(InterfaceNames, CommandTableMatchesTheSharedList) {
  const auto names = read_source_json("interface/names.json");
  const auto table = command_names();
  // Vectors are compared, so order and repeats count as well as the names.
  EXPECT_EQ(std::vector<std::string>(table.begin(), table.end()), names["commands"].get<std::vector<std::string>>());
}

TEST(InterfaceNames, ServiceTableAndGrantsMatchTheSharedList) {
  const auto names = read_source_json("interface/names.json");
  std::set<std::string> shared;
  for (const auto& [key, name] : names["services"].items()) shared.insert(name.get<std::string>());
  const auto routes = service_route_names();
  // Sets are compared, so order is free, but a name missing on either side fails.
  EXPECT_EQ(std::set<std::string>(routes.begin(), routes.end()), shared);

  for (const std::string& name : shared) {
    // This entry is a prefix and not a full name; the loop over the operations below checks it
    // with each operation appended.
    if (name == service::kStorePrefix) continue;
    // These names must be routed, yet even the "main" window is refused them.
    const bool nobody = name.starts_with("shell.window_state.");
    EXPECT_EQ(service::is_granted(name, "main", true), !nobody) << name;
  }
  const auto operations = names["storeOperations"].get<std::vector<std::string>>();
  EXPECT_EQ(operations, std::vector<std::string>(service::kStoreOperations.begin(), service::kStoreOperations.end()));
  for (const std::string& operation : operations) {
    EXPECT_TRUE(service::is_granted(std::string(service::kStorePrefix) + operation, "main", true)) << operation;
  }
}

TEST(InterfaceNames, ReportedVersionIsThePackageVersion) {
  EXPECT_EQ(build_app_context().identity.version, read_source_json("package.json")["version"].get<std::string>());
}

}  // namespace
}  // namespace folvaren
