/*
 * Takes the interface language from the environment by passing each candidate setting through
 * language_name. LANGUAGE is read as a colon-separated list whose unusable entries are skipped;
 * after that the first non-empty variable settles the result, even if that is only the default.
 */
#include "app/locale.h"

#include <cctype>
#include <cstdlib>

namespace folvaren {

std::optional<std::string> language_name(const std::string& setting) {
  std::string name = setting.substr(0, setting.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  for (char& c : name) {
    // Runs before the character test, which would refuse the underscore.
    if (c == '_') c = '-';
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return std::nullopt;
  }
  if (name.front() == '-' || name.back() == '-') return std::nullopt;
  return name;
}

std::string locale_from_environment(const EnvLookup& lookup) {
  if (auto list = lookup("LANGUAGE")) {
    std::size_t start = 0;
    while (start <= list->size()) {
      std::size_t end = list->find(':', start);
      if (end == std::string::npos) end = list->size();
      if (auto name = language_name(list->substr(start, end - start))) return *name;
      // After the last entry start becomes size() + 1, which ends the loop.
      start = end + 1;
    }
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto value = lookup(variable);
    if (!value || value->empty()) continue;
    // The first variable that is set decides, as it does for the C library.
    return language_name(*value).value_or(kDefaultLocale);
  }
  return kDefaultLocale;
}

std::string get_system_locale() {
  return locale_from_environment([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

}  // namespace folvaren
