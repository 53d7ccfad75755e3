#include "commands/publishing/html/document.h"

#include <algorithm>

#include "commands/publishing/html/tokenizer.h"
#include "commands/publishing/html/tree_builder.h"

namespace folvaren::html {

// The tree takes about one node per twenty bytes of a typical page: a first
// block of a quarter of the page's size saves most of the block doubling.
Document::Document(std::string_view page) : arena_(std::max<size_t>(page.size() / 4, 64 << 10)) {
  const std::string_view text = normalise_line_breaks(page, normalised_);
  root_ = TreeBuilder(text, arena_).build();
}

}  // namespace folvaren::html
