/*
 * Edits content security policies as plain text. rewrite_policy adds the stored hosts to the
 * directives that takes_stored_hosts picks, while preview_policy, with_media_source and
 * editor_policy each derive a variant for one use. All four walk the text alike: take the part up
 * to the next ';', trim it, and stop once no ';' is left. No state is kept between calls, and the
 * input is never changed.
 */
#include "csp/policy.h"

#include <array>
#include <cctype>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace folvaren {
namespace {

// The cast is needed because isalnum is undefined for negative values, which a byte of 0x80 or
// above can give as a plain char.
bool is_ascii_alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Length of the white-space character (Unicode White_Space) that ends or
// starts the text at the given side, or 0.
size_t leading_space(std::string_view s) {
  if (s.empty()) return 0;
  const char c = s.front();
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  static constexpr std::array<std::string_view, 18> kWide = {
      "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
      "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
      "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F"};
  for (auto w : kWide) {
    if (s.substr(0, w.size()) == w) return w.size();
  }
  return s.substr(0, 3) == "\xE3\x80\x80" ? 3 : 0;
}

size_t trailing_space(std::string_view s) {
  for (size_t n = 1; n <= 3 && n <= s.size(); ++n) {
    // A suffix counts only when a space character fills it exactly, so the last byte of some other
    // multi-byte character is not cut off.
    if (leading_space(s.substr(s.size() - n)) == n) return n;
  }
  return 0;
}

std::string_view trim(std::string_view s) {
  while (size_t n = leading_space(s)) s.remove_prefix(n);
  while (size_t n = trailing_space(s)) s.remove_suffix(n);
  return s;
}

bool takes_stored_hosts(std::string_view directive) {
  for (std::string_view name : {"connect-src", "script-src", "frame-src", "style-src"}) {
    // This is a case-sensitive prefix test, so "script-src-elem" and "style-src-attr" take the
    // hosts as well.
    if (directive.substr(0, name.size()) == name) return true;
  }
  return false;
}

}  // namespace

bool is_host_name(std::string_view name) {
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
    const auto inside = name.substr(1, name.size() - 2);
    for (char c : inside) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    return inside.find(':') != std::string_view::npos;
  }
  if (name.empty()) return false;
  for (char c : name) {
    if (!is_ascii_alnum(c) && c != '.' && c != '-') return false;
  }
  return true;
}

// The leading space lets the text be appended straight to a directive. ":*" admits every port;
// AdmittedServers is what narrows them.
std::string host_sources(const std::string& host) { return " http://" + host + ":* https://" + host + ":*"; }

std::string rewrite_policy(const std::string& policy, const std::vector<std::string>& stored_hosts) {
  std::string stored;
  for (const auto& host : stored_hosts) {
    if (is_host_name(host)) stored += host_sources(host);
  }
  // Without a usable host the policy is returned exactly as given, with its spacing untouched.
  if (stored.empty()) return policy;

  std::string result;
  std::string_view rest = policy;
  for (bool first = true;; first = false) {
    const auto end = rest.find(';');
    const std::string_view piece = trim(rest.substr(0, end));
    // Empty pieces keep their place here, so "a;" comes out as "a; ".
    if (!first) result += "; ";
    result += piece;
    if (takes_stored_hosts(piece)) result += stored;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return result;
}

namespace {

std::vector<std::string> split_sources(std::string_view directive) {
  std::vector<std::string> words;
  std::istringstream in{std::string(directive)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool is_host_source(const std::string& source) {
  return (source.starts_with("http://") || source.starts_with("https://")) && source.find('/', 8) == std::string::npos;
}

}  // namespace

std::string preview_policy(const std::string& policy, const std::string& editor_origin) {
  std::vector<std::vector<std::string>> directives;
  std::string_view rest = policy;
  for (;;) {
    const auto end = rest.find(';');
    auto words = split_sources(trim(rest.substr(0, end)));
    if (!words.empty()) directives.push_back(std::move(words));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }

  // hosts keeps the order of first appearance for the output, while seen answers the duplicate
  // checks here and in the img-src step below.
  std::vector<std::string> hosts;
  std::set<std::string> seen;
  for (const auto& words : directives) {
    // Browsers honour the first directive of a name, so an old one left in would outrank the one
    // appended at the end.
    if (words[0] == "form-action" || words[0] == "frame-ancestors") continue;
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (is_host_source(words[i]) && seen.insert(words[i]).second) hosts.push_back(words[i]);
    }
  }

  std::string result;
  bool has_img_src = false;
  for (const auto& words : directives) {
    if (words[0] == "form-action" || words[0] == "frame-ancestors") continue;
    if (!result.empty()) result += "; ";
    result += words[0];
    const bool images = words[0] == "img-src";
    has_img_src = has_img_src || images;
    for (std::size_t i = 1; i < words.size(); ++i) {
      // Bare schemes would admit every host on the web.
      if (images && (words[i] == "http:" || words[i] == "https:" || words[i] == "*")) continue;
      // These sources are added again from hosts after the loop; without the skip they would
      // appear twice.
      if (images && seen.count(words[i]) != 0) continue;
      result += " " + words[i];
    }
    if (images) {
      for (const auto& host : hosts) result += " " + host;
    }
  }
  // With H as a host source, "connect-src H" becomes "connect-src H; img-src 'self' data: blob: H"
  // before the two closing directives are added.
  if (!has_img_src) {
    result += std::string(result.empty() ? "" : "; ") + "img-src 'self' data: blob:";
    for (const auto& host : hosts) result += " " + host;
  }
  // The result cannot be empty here, since an img-src was either copied or just added, so the
  // separator always has something before it.
  result += "; form-action 'none'; frame-ancestors " + editor_origin;
  return result;
}

std::string with_media_source(const std::string& policy, const std::string& origin) {
  std::vector<std::string> directives;
  std::vector<std::string> defaults;
  bool has_img_src = false;
  bool has_media_src = false;
  std::string_view rest = policy;
  for (;;) {
    const auto end = rest.find(';');
    auto words = split_sources(trim(rest.substr(0, end)));
    if (!words.empty()) {
      const bool media = words[0] == "img-src" || words[0] == "media-src";
      std::string directive = words[0];
      // 'none' with another source beside it would be a list that says two things.
      for (std::size_t i = 1; i < words.size(); ++i) {
        if (!media || words[i] != "'none'") directive += " " + words[i];
      }
      // The default sources are kept for the directives that may have to be added after the loop.
      if (words[0] == "default-src") defaults.assign(words.begin() + 1, words.end());
      if (media) {
        (words[0] == "img-src" ? has_img_src : has_media_src) = true;
        directive += " " + origin;
      }
      directives.push_back(std::move(directive));
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  // A new img-src or media-src replaces the fallback to default-src, so it must repeat those
  // sources. With origin O, "default-src 'self'" gains "img-src 'self' O" and "media-src 'self'
  // O"; a default of 'none' leaves just O in each.
  for (const auto& [present, name] : {std::pair{has_img_src, "img-src"}, std::pair{has_media_src, "media-src"}}) {
    if (present) continue;
    std::string directive = name;
    for (const auto& source : defaults) {
      if (source != "'none'") directive += " " + source;
    }
    directive += " ";
    directive += origin;
    directives.push_back(std::move(directive));
  }
  std::string result;
  for (const auto& directive : directives) result += (result.empty() ? "" : "; ") + directive;
  return result;
}

std::string editor_policy(const std::string& policy) {
  std::string result;
  std::string_view rest = policy;
  for (;;) {
    const auto end = rest.find(';');
    const std::string_view piece = trim(rest.substr(0, end));
    // An existing frame-ancestors is dropped so that the one appended below is the one that
    // counts. Empty pieces go too: "a;;b" gives "a; b; frame-ancestors 'none'".
    if (!piece.empty() && !piece.starts_with("frame-ancestors")) {
      if (!result.empty()) result += "; ";
      result += piece;
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return result + (result.empty() ? "" : "; ") + "frame-ancestors 'none'";
}

}  // namespace folvaren
