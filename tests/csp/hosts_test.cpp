/*
 * Covers storing, reading back and applying the hosts that a content security policy admits, each
 * test with its own TempApp. Hosts enter through update_csp_hosts, which writes hosts.json in the
 * app data folder; get_active_csp_hosts reads that file again, and apply_csp_hosts merges it into
 * a policy. Failures come back as results with an error text, so the tests compare messages, whole
 * or by their start.
 */
#include "csp/hosts.h"

#include <gtest/gtest.h>

#include "../support/file_permissions_apply.h"
#include "../themes/temp_app.h"
#include "csp/policy.h"

namespace fs = std::filesystem;
using namespace folvaren;
using folvaren::testing::TempApp;
using Hosts = std::vector<std::string>;

namespace {

fs::path hosts_file(const TempApp& app) { return app.paths.app_data_dir / "hosts.json"; }

TEST(CspHosts, NoFileReadsAsEmpty) {
  TempApp app;
  EXPECT_EQ(get_active_csp_hosts(app.paths).value(), Hosts{});
}

TEST(CspHosts, UpdateStoresEachHostAndAddressOnceAndReadsBack) {
  TempApp app;
  ASSERT_TRUE(update_csp_hosts(app.paths, {"https://mapsrv/a", "HTTP://MapSrv:8080/b", "not a url at all",
                                           "https://gis2:8443/", "http://gis2:8443/c"}));
  EXPECT_EQ(get_active_csp_hosts(app.paths).value(), (Hosts{"mapsrv", "gis2"}));
  EXPECT_EQ(
      app.read(hosts_file(app)),
      "{\n  \"hostnames\": [\n    \"mapsrv\",\n    \"gis2\"\n  ],\n"
      "  \"addresses\": [\n    \"mapsrv:80\",\n    \"mapsrv:443\",\n    \"mapsrv:8080\",\n    \"gis2:8443\"\n  ]\n}");

  // An empty list overwrites the file instead of deleting it, and the addresses key is then left
  // out.
  ASSERT_TRUE(update_csp_hosts(app.paths, {}));
  EXPECT_EQ(app.read(hosts_file(app)), "{\n  \"hostnames\": []\n}");
  EXPECT_EQ(get_active_csp_hosts(app.paths).value(), Hosts{});
}

TEST(CspHosts, UpdateFailuresLeaveThePreviousFile) {
  TempApp app;
  ASSERT_TRUE(update_csp_hosts(app.paths, {"https://kept"}));
  const std::string before = app.read(hosts_file(app));

  // A directory in the place of hosts.json makes the write fail even for root. The good file waits
  // under another name and is put back for the comparison at the end.
  fs::rename(hosts_file(app), app.root / "saved.json");
  fs::create_directories(hosts_file(app));
  auto onto_folder = update_csp_hosts(app.paths, {"https://other"});
  ASSERT_FALSE(onto_folder);
  EXPECT_EQ(onto_folder.error().rfind("Failed to write hosts config: ", 0), 0u) << onto_folder.error();
  fs::remove(hosts_file(app));
  fs::rename(app.root / "saved.json", hosts_file(app));

  {
    const folvaren::testing::FilePermissionsApply permissions;
    ASSERT_TRUE(permissions.in_force());
    // These bits would still allow an existing file to be overwritten in place, so the expected
    // refusal shows that an update has to create an entry in the folder.
    fs::permissions(app.paths.app_data_dir, fs::perms::owner_read | fs::perms::owner_exec);
    auto read_only = update_csp_hosts(app.paths, {"https://other"});
    ASSERT_FALSE(read_only);
    EXPECT_EQ(read_only.error(), "Failed to write hosts config: Permission denied (os error 13)");
    fs::permissions(app.paths.app_data_dir, fs::perms::owner_all);
  }
  EXPECT_EQ(app.read(hosts_file(app)), before);
}

TEST(CspHosts, LocationFailures) {
  TempApp app;
  app.paths.appdata.clear();
  app.paths.app_data_dir.clear();
  EXPECT_EQ(get_active_csp_hosts(app.paths).error(), "Failed to get APPDATA path: environment variable not found");
  EXPECT_EQ(update_csp_hosts(app.paths, {"x"}).error(), "Failed to get APPDATA path: environment variable not found");

  TempApp blocked;
  // A regular file occupies the folder's path, so the update already fails at creating the
  // directory and never reaches the write.
  blocked.write(blocked.paths.app_data_dir, "a file where the folder should be");
  EXPECT_EQ(update_csp_hosts(blocked.paths, {"x"}).error().rfind("Failed to create config directory: ", 0), 0u);
}

TEST(CspHosts, DamagedFilesGiveReadOrParseFailures) {
  // An empty file is an error, unlike a missing one, which reads as no hosts. Bytes that are not
  // UTF-8 count as a read failure, not a parse failure.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "Failed to parse hosts config: syntax error while parsing value"},
      {"{\"hostnames\": 3}", "Failed to parse hosts config: invalid type"},
      {"{\"hostnames\": [], \"hostnames\": []}", "Failed to parse hosts config: duplicate field `hostnames`"},
      {"{\"hostnames\": [\"a\"], \"addresses\": [1]}", "Failed to parse hosts config: invalid type: `addresses`"},
      {"{\"hostnames\": [\"a\"]", "Failed to parse hosts config: syntax error"},
      {"{\"hostnames\": [\"\xE9\"]}", "Failed to read hosts config: stream did not contain valid UTF-8"},
      {"", "Failed to parse hosts config: syntax error"},
  };
  for (const auto& [text, start] : cases) {
    TempApp app;
    app.write(hosts_file(app), text);
    auto hosts = get_active_csp_hosts(app.paths);
    ASSERT_FALSE(hosts) << text;
    EXPECT_EQ(hosts.error().rfind(start, 0), 0u) << hosts.error();
    auto policy = apply_csp_hosts("default-src 'self'", app.paths);
    ASSERT_FALSE(policy) << text;
    // Applying must pass the same error on rather than fall back to the policy without hosts.
    EXPECT_EQ(policy.error(), hosts.error());
  }
  TempApp folder;
  fs::create_directories(hosts_file(folder));
  EXPECT_EQ(get_active_csp_hosts(folder.paths).error(), "Failed to read hosts config: Is a directory (os error 21)");
}

TEST(ApplyCspHosts, AddsTheStoredHostsAndAdmitsTheirServers) {
  TempApp app;
  const std::string policy = "default-src 'self'; connect-src 'self'; worker-src 'self'";
  auto none = apply_csp_hosts(policy, app.paths);
  EXPECT_EQ(none.value().policy, policy);
  EXPECT_TRUE(none.value().servers.empty());

  // The second address holds characters that would end the directive and begin another, so it adds
  // neither a source nor a server. The policy admits mapsrv at any port, but direct_hosts lists
  // just the stored mapsrv:8443.
  ASSERT_TRUE(update_csp_hosts(app.paths, {"https://mapsrv:8443/x", "http://evil;script-src*/"}));
  auto stored = apply_csp_hosts(policy, app.paths);
  EXPECT_EQ(stored.value().policy,
            "default-src 'self'; connect-src 'self' http://mapsrv:* https://mapsrv:*; worker-src 'self'");
  EXPECT_EQ(stored.value().servers.direct_hosts(), Hosts{"mapsrv:8443"});
}

}  // namespace
