/*
 * Gives a test its own folder tree and points AppPaths into it, so the code under test works on
 * real files without touching a real installation. The constructor clears and rebuilds the tree,
 * tests then fill it through write and may redirect the public paths, and the destructor removes
 * everything under root.
 */
#pragma once
// A throw-away installation for tests: <tmp>/install (the executable's folder)
// and <tmp>/appdata (the per-user base), removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/app_paths.h"

namespace folvaren::testing {

class TempApp {
 public:
  TempApp() {
    // Outside a running test there is no current test info, so a TempApp must be created inside a
    // test or its fixture.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() /
           ("folvaren-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "install");
    paths = AppPaths::at(root / "appdata", root / "install");
  }
  ~TempApp() {
    std::error_code ec;
    // Give back any permission a test took away, so everything can go.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // The entry gets its permissions before the iterator moves on, because that step opens the
      // folder; one set to perms::none could otherwise not be entered.
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ec);
    }
    std::filesystem::remove_all(root, ec);
  }

  std::filesystem::path user_themes() const { return paths.app_data_dir / "themes"; }
  std::filesystem::path installed_themes() const { return paths.resource_dir / "themes"; }

  static void write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::filesystem::path root;
  AppPaths paths;
};

}  // namespace folvaren::testing
