#pragma once
// The user's interface language as a name like "en-GB", from the language
// settings of the environment: LANGUAGE (its first usable entry), LC_ALL,
// LC_MESSAGES, LANG. "fr_FR.UTF-8" becomes "fr-FR"; nothing usable, "C" or
// "POSIX" gives "en-GB".
#include <functional>
#include <optional>
#include <string>

namespace folvaren {

inline constexpr const char* kDefaultLocale = "en-GB";

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

std::string locale_from_environment(const EnvLookup& lookup);
std::string get_system_locale();

// One setting turned into a language name, or nothing when it names none.
std::optional<std::string> language_name(const std::string& setting);

}  // namespace folvaren
