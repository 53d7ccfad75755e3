/*
 * Maps element names to tags and back, using a lookup table built at compile time. The names come
 * from the same macro list as the enum, after an empty entry for kOther, so a name's index is its
 * tag's value.
 */
#include "commands/publishing/html/tags.h"

#include <array>

namespace folvaren::html {
namespace {

constexpr std::string_view kNames[] = {"",
#define FOLVAREN_TAG_NAME(name) #name,
                                       FOLVAREN_HTML_TAGS(FOLVAREN_TAG_NAME)
#undef FOLVAREN_TAG_NAME
};

constexpr size_t kTagCount = std::size(kNames);

// Tags by length and first letter: a lookup compares a name with a few
// candidates at most.
struct Buckets {
  // The length of "annotation-xml"; a longer name in the list needs a larger value.
  static constexpr size_t kLongest = 14;
  std::array<std::array<std::array<Tag, 8>, 26>, kLongest + 1> tags{};
  constexpr Buckets() {
    for (size_t i = 1; i < kTagCount; ++i) {
      const std::string_view name = spelling(i);
      auto& bucket = tags[name.size()][static_cast<size_t>(name[0] - 'a')];
      size_t k = 0;
      while (bucket[k] != Tag::kOther) ++k;
      bucket[k] = static_cast<Tag>(i);
    }
  }
  // A hyphen and a keyword cannot be enumerators, so these two are spelled differently in the
  // list.
  static constexpr std::string_view spelling(size_t i) {
    const std::string_view name = kNames[i];
    if (name == "annotation_xml") return "annotation-xml";
    if (name == "template_") return "template";
    return name;
  }
};

constexpr Buckets kBuckets;

}  // namespace

Tag tag_of(std::string_view name) {
  // These tests keep both indexes below inside the table.
  if (name.empty() || name.size() > Buckets::kLongest || name[0] < 'a' || name[0] > 'z') return Tag::kOther;
  for (Tag tag : kBuckets.tags[name.size()][static_cast<size_t>(name[0] - 'a')]) {
    if (tag == Tag::kOther) break;
    if (Buckets::spelling(static_cast<size_t>(tag)) == name) return tag;
  }
  return Tag::kOther;
}

std::string_view name_of(Tag tag) { return Buckets::spelling(static_cast<size_t>(tag)); }

}  // namespace folvaren::html
