#include "commands/install_config.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../themes/temp_app.h"

namespace fs = std::filesystem;
using namespace folvaren;
using folvaren::testing::TempApp;
using nlohmann::json;

namespace {

fs::path servers_file(const TempApp& app) { return app.paths.resource_dir / "config" / "servers.json"; }

void set_mtime(const fs::path& path, time_t seconds, long nanoseconds) {
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(InstallConfig, MissingFileGivesTheDefaultAndTimeZero) {
  TempApp app;
  EXPECT_EQ(read_install_config(app.paths).value(), json::parse(R"({"webmap": []})"));
  EXPECT_EQ(install_config_mtime(app.paths).value(), 0u);
  fs::create_directories(servers_file(app).parent_path());
  EXPECT_EQ(read_install_config(app.paths).value(), json::parse(R"({"webmap": []})"));
  EXPECT_EQ(install_config_mtime(app.paths).value(), 0u);
}

TEST(InstallConfig, AnyJsonValueIsPassedOn) {
  const std::vector<std::pair<std::string, json>> cases = {
      {R"({"webmap": [{"name": "City", "url": "https://gis.example/", "extra": true}]})",
       json::parse(R"({"webmap": [{"name": "City", "url": "https://gis.example/", "extra": true}]})")},
      {"[]", json::array()},
      {"\"text\"", "text"},
      {" 42 \n", 42},
      {R"({"other": 1})", json::parse(R"({"other": 1})")},
      {R"({"a": 1, "a": 2})", json::parse(R"({"a": 2})")},
  };
  for (const auto& [text, value] : cases) {
    TempApp app;
    app.write(servers_file(app), text);
    auto read = read_install_config(app.paths);
    ASSERT_TRUE(read) << text << ": " << read.error();
    EXPECT_EQ(read.value(), value) << text;
  }
}

TEST(InstallConfig, BadFiles) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "Failed to parse install config: syntax error while parsing value"},
      {"{} {}", "Failed to parse install config: syntax error while parsing value"},
      {"", "Failed to parse install config: syntax error while parsing value"},
      {"{\"name\": \"\xE9\"}", "Failed to read install config: stream did not contain valid UTF-8"},
  };
  for (const auto& [text, start] : cases) {
    TempApp app;
    app.write(servers_file(app), text);
    auto read = read_install_config(app.paths);
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.error().rfind(start, 0), 0u) << read.error();
    if (read.error().find("parse") != std::string::npos) {
      EXPECT_NE(read.error().find(" at line 1 column "), std::string::npos) << read.error();
    }
  }
}

TEST(InstallConfig, AFolderNamedServersJsonCannotBeReadButHasATime) {
  TempApp app;
  fs::create_directories(servers_file(app));
  set_mtime(servers_file(app), 1700000000, 0);
  EXPECT_EQ(read_install_config(app.paths).error(), "Failed to read install config: Is a directory (os error 21)");
  EXPECT_EQ(install_config_mtime(app.paths).value(), 1700000000u);
}

TEST(InstallConfig, ModificationTimeInWholeSeconds) {
  TempApp app;
  app.write(servers_file(app), "{}");
  set_mtime(servers_file(app), 12, 900000000);
  EXPECT_EQ(install_config_mtime(app.paths).value(), 12u);
  set_mtime(servers_file(app), -5, 0);
  EXPECT_EQ(install_config_mtime(app.paths).error(), "Failed to get modification time: other error");
}

TEST(InstallConfig, NoExecutableFolder) {
  TempApp app;
  app.paths.resource_dir.clear();
  EXPECT_EQ(read_install_config(app.paths).error(), "Failed to get executable directory");
  EXPECT_EQ(install_config_mtime(app.paths).error(), "Failed to get executable directory");
}

}  // namespace
