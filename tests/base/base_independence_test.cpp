// src/base/ is the bottom layer: every other folder may include it, and it
// includes nothing but itself, the standard library and outside libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(BaseFolder, IncludesOnlyItsOwnHeaders) {
  const std::filesystem::path base = std::filesystem::path(FOLVAREN_SOURCE_DIR) / "src" / "base";
  const std::regex project_include(R"(^\s*#\s*include\s+"([^"]+)\")");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch match;
      if (!std::regex_search(line, match, project_include)) continue;
      EXPECT_TRUE(match[1].str().starts_with("base/"))
          << entry.path().filename().string() << ":" << number << " includes " << match[1];
    }
  }
  EXPECT_GT(files, 0) << "no sources found under " << base;
}

}  // namespace
