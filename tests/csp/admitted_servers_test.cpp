#include "csp/admitted_servers.h"

#include <gtest/gtest.h>

namespace {

using folvaren::AdmittedServers;
using folvaren::HostConfig;
using folvaren::is_plain_host;
using folvaren::refused_web_address;
using Hosts = std::vector<std::string>;

TEST(AdmittedServers, EachStoredHostOnItsStoredPortsOnly) {
  const AdmittedServers servers(HostConfig{{"127.0.0.1", "MapSrv", "gis2"},
                                           Hosts{"127.0.0.1:4000", "mapsrv:443", "MAPSRV:8080", "mapsrv:443",
                                                 "other:80", "gis2:0", "gis2:65536", "gis2:x", "gis2"}});
  EXPECT_EQ(servers.direct_hosts(), (Hosts{"127.0.0.1:4000", "mapsrv:443", "mapsrv:8080"}));
  const std::vector<std::tuple<std::string, int, bool>> cases = {
      {"127.0.0.1", 4000, true}, {"127.0.0.1", 4001, false}, {"127.0.0.2", 4000, false}, {"mapsrv", 443, true},
      {"MapSrv", 8080, true},    {"mapsrv", 80, false},      {"sub.mapsrv", 443, false}, {"other", 80, false},
      {"gis2", 80, false},       {"localhost", 4000, false}, {"", 4000, false},
  };
  for (const auto& [host, port, admitted] : cases)
    EXPECT_EQ(servers.admits(host, port), admitted) << host << ":" << port;
}

TEST(RefusedWebAddress, WebAddressesGoOnlyToAnAdmittedHostAndPort) {
  const AdmittedServers servers(HostConfig{{"127.0.0.1", "mapsrv"}, Hosts{"127.0.0.1:4000", "mapsrv:443"}});
  const std::vector<std::pair<std::string, bool>> cases = {
      {"http://127.0.0.1:4000/maps", false},
      {"WS://127.0.0.1:4000/socket", false},
      {"https://MapSrv/gis", false},
      {"wss://mapsrv/socket", false},
      {"http://127.0.0.1/", true},
      {"http://127.0.0.1:4001/", true},
      {"http://mapsrv/gis", true},
      {"http://localhost:4000/", true},
      {"http://[::1]:4000/", true},
      {"https://127.0.0.2:4000/", true},
      {"http://user@127.0.0.1:4000/", false},
      {"http://127.0.0.1:4000 x/", true},  // cannot be read
      {"folvaren://preview/src/preview/iframe/index.html", false},
      {"about:srcdoc", false},
      {"data:text/html,x", false},
  };
  for (const auto& [uri, refused] : cases) EXPECT_EQ(refused_web_address(uri, servers), refused) << uri;
}

TEST(AdmittedServers, AFileWithoutAddressesAdmitsTheKnownPortsOfItsHostsElseTheStandardOnes) {
  // The older file keeps host names only; the installer's addresses name
  // ports for some of them.
  const AdmittedServers servers(HostConfig{{"127.0.0.1", "Maps.Example.org", "127.0.0.1", "gis2"}, std::nullopt},
                                {"http://127.0.0.1:4000/maps", "https://127.0.0.1:4443", "http://gis2/x",
                                 "http://other:9000/", "ftp://maps.example.org:21/", "not an address"});
  EXPECT_EQ(servers.direct_hosts(), (Hosts{"127.0.0.1:4000", "127.0.0.1:4443", "gis2:80", "gis2:443",
                                           "maps.example.org:80", "maps.example.org:443"}));
  const std::vector<std::tuple<std::string, int, bool>> cases = {
      {"127.0.0.1", 4000, true},       {"127.0.0.1", 4443, true},
      {"127.0.0.1", 80, false},        {"127.0.0.1", 9, false},
      {"127.0.0.1", 22, false},        {"maps.example.org", 443, true},
      {"MAPS.example.org", 80, true},  {"maps.example.org", 8443, false},
      {"maps.example.org", 21, false}, {"gis2", 443, true},
      {"gis2", 8080, false},           {"other", 9000, false},
      {"localhost", 80, false},
  };
  for (const auto& [host, port, admitted] : cases)
    EXPECT_EQ(servers.admits(host, port), admitted) << host << ":" << port;
  EXPECT_TRUE(AdmittedServers(HostConfig{}).direct_hosts().empty());
  EXPECT_TRUE(AdmittedServers(HostConfig{{}, std::nullopt}, {"http://127.0.0.1:4000/"}).direct_hosts().empty());
}

TEST(AdmittedServers, NamesAProxyResolverWouldReadAsOtherHostsAreLeftOut) {
  // A proxy resolver reads "." as every host, "0.1" as the end of 127.0.0.1,
  // "10.0.0.0/8" as a range and "*.x" as every name under x.
  for (const std::string bad : {".", "..", ".example.org", "example.org.", "a..b", "0.1", "127.1", "1.2.3.4.5",
                                "01.2.3.4", "1.2.3.256", "10.0.0.0/8", "*.x", "[::1]", "a_b", "", "x;y"}) {
    EXPECT_FALSE(is_plain_host(bad)) << bad;
    const AdmittedServers servers(HostConfig{{bad}, Hosts{bad + ":80"}});
    EXPECT_TRUE(servers.direct_hosts().empty()) << bad;
    EXPECT_TRUE(AdmittedServers(HostConfig{{bad}, std::nullopt}).direct_hosts().empty()) << bad;
  }
  for (const char* good : {"mapsrv", "gis-2.example.org", "127.0.0.1", "255.255.255.255", "a1.b2", "x.1a"}) {
    EXPECT_TRUE(is_plain_host(good)) << good;
  }
}

}  // namespace
