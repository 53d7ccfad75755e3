#pragma once
// What the link opener may open, decided without the desktop: addresses go
// to their default program as they are; local files only when they exist.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/outcome.h"

namespace folvaren {

// An address open_url hands on: a web, mail or telephone address as it is,
// or (`is_file`) the existing regular file a file:// address names.
struct UrlTarget {
  std::string address;
  bool is_file = false;
  std::filesystem::path file;
};

// http, https, mailto and tel addresses (scheme in any letter case), and
// file:// addresses (host empty or "localhost", percent-encoded path) of
// existing regular files. Anything else fails with a text for the user.
Outcome<UrlTarget> url_target(std::string_view url);

// An absolute path of an existing regular file, wherever it lies.
Outcome<std::filesystem::path> file_target(const std::string& path);

// An absolute path of an existing file or folder, to be shown in its folder.
Outcome<std::filesystem::path> reveal_target(const std::string& path);

}  // namespace folvaren
