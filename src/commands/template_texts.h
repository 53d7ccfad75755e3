#pragma once
// The built-in template texts, generated at build time from templates/ by
// cmake/templates.cmake. The arrays live in read-only data; each view spans one
// whole text, without a terminating NUL.
#include <array>
#include <cstddef>
#include <string_view>

namespace folvaren {

struct TemplateText {
  std::string_view name;
  std::string_view text;
};

inline constexpr std::size_t kTemplateCount = 13;

// In the order the template store inserts them: "blank", "head", "page", then
// the ten block templates.
extern const std::array<TemplateText, kTemplateCount> kTemplateTexts;

}  // namespace folvaren
