#include "csp/host_config.h"

#include <gtest/gtest.h>

namespace {

using folvaren::host_of_address;
using folvaren::HostConfig;
using folvaren::parse_host_config;
using folvaren::serialise_host_config;
using folvaren::server_addresses_of;
using Hosts = std::vector<std::string>;

TEST(HostOfAddress, TakesTheHostOfHttpAddressesInLowerCase) {
  using Host = std::optional<std::string>;
  const std::vector<std::pair<std::string, Host>> cases = {
      {"https://MapSrv:8443/gis/", "mapsrv"},
      {"HTTP://mapsrv", "mapsrv"},
      {"HtTpS://GIS.Example.ORG/x?y#z", "gis.example.org"},
      {"mapsrv/maps", "mapsrv"},
      {"mapsrv", "mapsrv"},
      {"  http://mapsrv  ", "mapsrv"},
      {"https://user:secret@mapsrv/", "mapsrv"},
      {"http://a.example.org", "a.example.org"},
      {"http://mapsrv?x=1", "mapsrv"},
      {"HTTP://127.0.0.1:4000/", "127.0.0.1"},
      {"ftp://mapsrv/x", std::nullopt},
      {"javascript://x", std::nullopt},
      {"not a url at all", std::nullopt},
      {"http://evil;script-src*/", std::nullopt},
      {"http://", std::nullopt},
      {"", std::nullopt},
      {"http://[::1]:8080/", std::nullopt},
  };
  for (const auto& [address, host] : cases) EXPECT_EQ(host_of_address(address), host) << address;
}

TEST(ServerAddressesOf, TheHostWithItsPortOrBothStandardPorts) {
  const std::vector<std::pair<std::string, Hosts>> cases = {
      {"http://127.0.0.1:4000/maps", {"127.0.0.1:4000"}},
      {"HTTPS://MapSrv:08443/gis/", {"mapsrv:8443"}},
      {"https://user:pw@mapsrv:65535", {"mapsrv:65535"}},
      {"https://mapsrv/gis", {"mapsrv:80", "mapsrv:443"}},
      {"mapsrv", {"mapsrv:80", "mapsrv:443"}},
      {"http://mapsrv:/x", {"mapsrv:80", "mapsrv:443"}},
      {"http://mapsrv:0/", {}},
      {"http://mapsrv:65536/", {}},
      {"http://mapsrv:99999999999/", {}},
      {"http://mapsrv:80a/", {}},
      {"http://mapsrv:-1/", {}},
      {"ftp://mapsrv:21/", {}},
      {"http://[::1]:8080/", {}},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(server_addresses_of(address), expected) << address;
}

TEST(HostConfigText, WrittenPrettyWithTwoSpacesAndNoFinalLineFeed) {
  EXPECT_EQ(serialise_host_config({}), "{\n  \"hostnames\": []\n}");
  EXPECT_EQ(serialise_host_config({{"mapsrv", "gis2"}, Hosts{"mapsrv:80", "gis2:8443"}}),
            "{\n  \"hostnames\": [\n    \"mapsrv\",\n    \"gis2\"\n  ],\n"
            "  \"addresses\": [\n    \"mapsrv:80\",\n    \"gis2:8443\"\n  ]\n}");
  EXPECT_EQ(serialise_host_config({{"qu\"ote\\\x01", "\xC3\xA9"}, Hosts{}}),
            "{\n  \"hostnames\": [\n    \"qu\\\"ote\\\\\\u0001\",\n    \"\xC3\xA9\"\n  ],\n  \"addresses\": []\n}");
}

TEST(HostConfigText, AcceptedForms) {
  const std::vector<std::pair<std::string, HostConfig>> cases = {
      {R"({"hostnames": ["a", "b"]})", {{"a", "b"}, std::nullopt}},
      {" \t\r\n{\"hostnames\": []}\n", {}},
      {R"({"other": 1, "hostnames": ["a", "a"], "more": {"hostnames": 5, "addresses": 5}})",
       {{"a", "a"}, std::nullopt}},
      {R"({"addresses": ["a:1"], "hostnames": ["a"]})", {{"a"}, Hosts{"a:1"}}},
      {R"({"hostnames": ["a"], "addresses": []})", {{"a"}, Hosts{}}},
      {R"([["x", "y"]])", {{"x", "y"}, std::nullopt}},
      {R"([[]])", {}},
  };
  for (const auto& [text, config] : cases) {
    auto parsed = parse_host_config(text);
    ASSERT_TRUE(parsed) << text << ": " << parsed.error();
    EXPECT_EQ(parsed.value(), config) << text;
  }
}

TEST(HostConfigText, RefusedFormsNameTheProblemAndWhere) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{}", "missing field `hostnames` at line 1 column 2"},
      {"{\n  \"hostnames\": [\"a\"],\n  \"hostnames\": [\"b\"]\n}", "duplicate field `hostnames` at line 4 column 1"},
      {R"({"hostnames": "mapsrv"})", "invalid type: `hostnames` must be a list of strings at line 1 column 23"},
      {R"({"hostnames": ["a", 7]})", "invalid type: `hostnames` must be a list of strings at line 1 column 23"},
      {R"({"hostnames": [], "addresses": "a:1"})",
       "invalid type: `addresses` must be a list of strings at line 1 column 37"},
      {R"({"hostnames": [], "addresses": [], "addresses": []})", "duplicate field `addresses` at line 1 column 51"},
      {R"([["a"], ["b"]])", "invalid length 2, expected an array with one list of strings at line 1 column 14"},
      {R"([])", "invalid length 0, expected an array with one list of strings at line 1 column 2"},
      {R"(["a"])", "invalid type: expected a list of strings at line 1 column 5"},
      {R"("mapsrv")", "invalid type: string, expected an object with `hostnames` at line 1 column 8"},
  };
  for (const auto& [text, error] : cases) {
    auto parsed = parse_host_config(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error(), error) << text;
  }
}

TEST(HostConfigText, SyntaxErrorsCarryLineAndColumn) {
  for (const char* text : {"", "not json", "{\"hostnames\": [\"a\"]} trailing", "{\"hostnames\": [\"a\",]}"}) {
    auto parsed = parse_host_config(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_NE(parsed.error().find(" at line 1 column "), std::string::npos) << parsed.error();
    EXPECT_EQ(parsed.error().find("json.exception"), std::string::npos) << parsed.error();
  }
}

}  // namespace
