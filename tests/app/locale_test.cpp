/*
 * Checks how locale_from_environment turns the language variables into a tag such as fr-FR. Each
 * row supplies its own small environment through a lookup function, so the process's real
 * variables play no part.
 */
#include "app/locale.h"

#include <gtest/gtest.h>

#include <map>

namespace folvaren {
namespace {

TEST(Locale, TakesTheFirstUsableLanguageSetting) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* expected;
  };
  // In ":C:pt_BR" the empty entry and C are passed over and pt_BR gives pt-BR. "de_AT.UTF-8@euro"
  // loses everything from the dot on. With no usable setting left, the answer is en-GB.
  const std::vector<Case> cases = {
      {{}, "en-GB"},
      {{{"LANG", "fr_FR.UTF-8"}}, "fr-FR"},
      {{{"LANGUAGE", "fr_FR:en_GB"}, {"LANG", "de_DE.UTF-8"}}, "fr-FR"},
      {{{"LANGUAGE", ":C:pt_BR"}}, "pt-BR"},
      {{{"LC_ALL", "de_AT.UTF-8@euro"}, {"LANG", "fr_FR.UTF-8"}}, "de-AT"},
      {{{"LC_MESSAGES", "nl_NL"}, {"LANG", "fr_FR"}}, "nl-NL"},
      {{{"LANG", "C"}}, "en-GB"},
      {{{"LANG", "POSIX"}}, "en-GB"},
      {{{"LANG", "C.UTF-8"}}, "en-GB"},
      {{{"LC_ALL", ""}, {"LANG", "es_ES.UTF-8"}}, "es-ES"},
      {{{"LANG", "en"}}, "en"},
      {{{"LANG", "_bad"}}, "en-GB"},
  };
  for (const auto& c : cases) {
    auto lookup = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      // An unset variable gives nullopt but a set, empty one gives "", so the row with an empty
      // LC_ALL tests a different path from an absent one.
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(locale_from_environment(lookup), c.expected) << ::testing::PrintToString(c.env);
  }
}

}  // namespace
}  // namespace folvaren
