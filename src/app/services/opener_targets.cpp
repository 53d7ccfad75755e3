/*
 * Checks an address or path and returns what may be opened, without opening it. url_target sorts
 * addresses by scheme and takes file addresses apart into a decoded local path, which then passes
 * the same existing_file test that file_target uses. Failures carry a text that names the refused
 * input.
 */
#include "app/services/opener_targets.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace fs = std::filesystem;

namespace folvaren {
namespace {

// tolower needs a value in the unsigned char range, so the lambda takes its argument as one.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns "%20" into 2 * 16 + 0 = 32, a space. A broken escape fails the whole text instead of being
// kept as written.
std::optional<std::string> percent_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: in "a%2" the sign is at 1, and 1 + 2 reaches the size 3.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char decoded = static_cast<char>(high * 16 + low);
    if (decoded == '\0') return std::nullopt;
    out += decoded;
    i += 2;
  }
  return out;
}

// The local path a file:// address names, or nothing.
std::optional<std::string> file_address_path(std::string_view url) {
  // Cuts by length alone, so the caller must have matched the scheme already, in any letter case.
  std::string_view rest = url.substr(std::string_view("file://").size());
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string host = lower(rest.substr(0, slash));
  if (!host.empty() && host != "localhost") return std::nullopt;
  rest = rest.substr(slash);
  // Query and fragment are cut before decoding, so an encoded "%23" or "%3F" remains part of the
  // file name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  return percent_decoded(rest);
}

Outcome<fs::path> existing_file(const fs::path& path, const std::string& shown) {
  std::error_code ec;
  // status() follows symbolic links, so a link to a regular file passes.
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return Failure{"the file does not exist: " + shown};
  if (!fs::is_regular_file(status)) return Failure{"not a file: " + shown};
  return path;
}

}  // namespace

Outcome<UrlTarget> url_target(std::string_view url) {
  const std::string lowered = lower(url.substr(0, std::min<std::size_t>(url.size(), 8)));
  for (const char* scheme : {"http://", "https://", "mailto:", "tel:"}) {
    if (lowered.rfind(scheme, 0) == 0) return UrlTarget{std::string(url), false, {}};
  }
  if (lowered.rfind("file://", 0) == 0) {
    auto path = file_address_path(url);
    if (!path || path->empty() || (*path)[0] != '/') return Failure{"not a local file address: " + std::string(url)};
    auto file = existing_file(*path, *path);
    if (!file) return Failure{file.error()};
    return UrlTarget{std::string(url), true, file.value()};
  }
  return Failure{"not an address the opener opens: " + std::string(url)};
}

Outcome<fs::path> file_target(const std::string& path) {
  const fs::path item(path);
  if (!item.is_absolute()) return Failure{"not an absolute path: " + path};
  return existing_file(item, path);
}

Outcome<fs::path> reveal_target(const std::string& path) {
  const fs::path item(path);
  if (!item.is_absolute()) return Failure{"not an absolute path: " + path};
  std::error_code ec;
  if (!fs::exists(item, ec) || ec) return Failure{"the file does not exist: " + path};
  return item;
}

}  // namespace folvaren
