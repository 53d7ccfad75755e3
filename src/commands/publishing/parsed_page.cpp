#include "commands/publishing/parsed_page.h"

#include <algorithm>
#include <cstddef>

namespace folvaren {

ParsedPage::ParsedPage(std::string_view html) : options_(kGumboDefaultOptions) {
  options_.max_errors = 0;  // errors are not used, and each copies the open-element stack
  options_.allocator = &ParsedPage::allocate;
  options_.deallocator = &ParsedPage::release;
  options_.userdata = &arena_;
  output_ = gumbo_parse_with_options(&options_, html.data(), html.size());
}

// Nothing to free node by node: the arena's blocks go with it.
ParsedPage::~ParsedPage() = default;

void* ParsedPage::allocate(void* userdata, size_t size) {
  constexpr size_t kBlock = 1 << 20;
  constexpr size_t kAlign = alignof(std::max_align_t);
  auto& arena = *static_cast<Arena*>(userdata);
  size = (size + kAlign - 1) & ~(kAlign - 1);
  if (size > arena.left) {
    const size_t block = std::max(size, kBlock);
    arena.blocks.emplace_back(new char[block]);  // left uninitialised, as malloc would
    arena.next = arena.blocks.back().get();
    arena.left = block;
  }
  void* memory = arena.next;
  arena.next += size;
  arena.left -= size;
  return memory;
}

}  // namespace folvaren
