// The lower folders of src/ include only the folders below them: base/ only
// itself; commands/, csp/, media/ and themes/ only base/ and themselves. The upper
// folders (app/, bridge/, shell/) compose them and may include any of these.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

TEST(FolderLayers, LowerFoldersIncludeOnlyTheFoldersBelowThem) {
  const std::filesystem::path src = std::filesystem::path(FOLVAREN_SOURCE_DIR) / "src";
  const std::regex project_include(R"(^\s*#\s*include\s+"([^"/]+)/[^"]+\")");
  const std::pair<std::string, std::set<std::string>> layers[] = {
      {"base", {"base"}},           {"commands", {"base", "commands"}}, {"csp", {"base", "csp"}},
      {"media", {"base", "media"}}, {"themes", {"base", "themes"}},
  };
  for (const auto& [folder, allowed] : layers) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src / folder)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, project_include)) continue;
        EXPECT_TRUE(allowed.contains(match[1].str())) << std::filesystem::relative(entry.path(), src).string() << ":"
                                                      << number << " includes " << match[1] << "/";
      }
    }
    EXPECT_GT(files, 0) << "no sources under src/" << folder;
  }
}

}  // namespace
