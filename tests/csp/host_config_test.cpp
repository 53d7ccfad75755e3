#include "csp/host_config.h"

#include <gtest/gtest.h>

namespace {

using folvaren::host_of_address;
using folvaren::parse_host_config;
using folvaren::serialise_host_config;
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

TEST(HostConfigText, WrittenPrettyWithTwoSpacesAndNoFinalLineFeed) {
  EXPECT_EQ(serialise_host_config({}), "{\n  \"hostnames\": []\n}");
  EXPECT_EQ(serialise_host_config({"mapsrv", "gis2"}), "{\n  \"hostnames\": [\n    \"mapsrv\",\n    \"gis2\"\n  ]\n}");
  EXPECT_EQ(serialise_host_config({"qu\"ote\\\x01", "\xC3\xA9"}),
            "{\n  \"hostnames\": [\n    \"qu\\\"ote\\\\\\u0001\",\n    \"\xC3\xA9\"\n  ]\n}");
}

TEST(HostConfigText, AcceptedForms) {
  const std::vector<std::pair<std::string, Hosts>> cases = {
      {R"({"hostnames": ["a", "b"]})", {"a", "b"}},
      {" \t\r\n{\"hostnames\": []}\n", {}},
      {R"({"other": 1, "hostnames": ["a", "a"], "more": {"hostnames": 5}})", {"a", "a"}},
      {R"([["x", "y"]])", {"x", "y"}},
      {R"([[]])", {}},
  };
  for (const auto& [text, hosts] : cases) {
    auto parsed = parse_host_config(text);
    ASSERT_TRUE(parsed) << text << ": " << parsed.error();
    EXPECT_EQ(parsed.value(), hosts) << text;
  }
}

TEST(HostConfigText, RefusedFormsNameTheProblemAndWhere) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{}", "missing field `hostnames` at line 1 column 2"},
      {"{\n  \"hostnames\": [\"a\"],\n  \"hostnames\": [\"b\"]\n}", "duplicate field `hostnames` at line 4 column 1"},
      {R"({"hostnames": "mapsrv"})", "invalid type: `hostnames` must be a list of strings at line 1 column 23"},
      {R"({"hostnames": ["a", 7]})", "invalid type: `hostnames` must be a list of strings at line 1 column 23"},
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
