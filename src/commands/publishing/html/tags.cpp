#include "commands/publishing/html/tags.h"

#include <algorithm>
#include <array>
#include <utility>

namespace folvaren::html {
namespace {

constexpr std::string_view kNames[] = {
    "",
#define FOLVAREN_TAG_NAME(name) #name,
    FOLVAREN_HTML_TAGS(FOLVAREN_TAG_NAME)
#undef FOLVAREN_TAG_NAME
};

constexpr size_t kTagCount = std::size(kNames);

// Names sorted for binary search; "annotation_xml" is spelt with a hyphen.
struct SortedNames {
  std::array<std::pair<std::string_view, Tag>, kTagCount - 1> entries{};
  constexpr SortedNames() {
    for (size_t i = 1; i < kTagCount; ++i) {
      std::string_view name = kNames[i];
      if (name == "annotation_xml") name = "annotation-xml";
      if (name == "template_") name = "template";
      entries[i - 1] = {name, static_cast<Tag>(i)};
    }
    std::sort(entries.begin(), entries.end());
  }
};

constexpr SortedNames kSorted;

}  // namespace

Tag tag_of(std::string_view name) {
  if (name.empty() || name.size() > 14) return Tag::kOther;
  auto found = std::lower_bound(kSorted.entries.begin(), kSorted.entries.end(), name,
                                [](const auto& entry, std::string_view n) { return entry.first < n; });
  return found != kSorted.entries.end() && found->first == name ? found->second : Tag::kOther;
}

std::string_view name_of(Tag tag) {
  if (tag == Tag::annotation_xml) return "annotation-xml";
  if (tag == Tag::template_) return "template";
  return kNames[static_cast<size_t>(tag)];
}

}  // namespace folvaren::html
