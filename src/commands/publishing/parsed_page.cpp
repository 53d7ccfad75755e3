#include "commands/publishing/parsed_page.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace folvaren {

namespace {

// Blocks are whole huge pages: the parser touches some ten bytes of tree per
// byte of page, and faulting that in 4 KiB pages costs more than parsing.
constexpr size_t kHugePage = size_t{2} << 20;

size_t whole_huge_pages(size_t size) { return (size + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void ParsedPage::FreeBlock::operator()(char* block) const { std::free(block); }

ParsedPage::ParsedPage(std::string_view html, RawTexts raw_texts) : options_(kGumboDefaultOptions) {
  if (raw_texts == RawTexts::kLifted) {
    lifted_ = lift_raw_texts(html);
    if (!lifted_.texts.empty()) html = lifted_.markup;
  }
  arena_.block_size = whole_huge_pages(std::max<size_t>(html.size() * 12, kHugePage));
  options_.max_errors = 0;  // errors are not used, and each copies the open-element stack
  options_.allocator = &ParsedPage::allocate;
  options_.deallocator = &ParsedPage::release;
  options_.userdata = &arena_;
  output_ = gumbo_parse_with_options(&options_, html.data(), html.size());
}

const std::string* ParsedPage::lifted_text_of(const GumboElement& element) {
  if (lifted_.texts.empty() || element.tag_namespace != GUMBO_NAMESPACE_HTML) return nullptr;
  const char* start = element.original_tag.data;
  const char* markup = lifted_.markup.data();
  if (start < markup || start >= markup + lifted_.markup.size()) return nullptr;
  const auto offset = static_cast<size_t>(start - markup);
  auto found = std::lower_bound(lifted_.texts.begin(), lifted_.texts.end(), offset,
                                [](const LiftedText& text, size_t at) { return text.tag_offset < at; });
  if (found == lifted_.texts.end() || found->tag_offset != offset || found->tag_length != element.original_tag.length) {
    return nullptr;
  }
  found->placed = true;
  return &found->text;
}

bool ParsedPage::every_lift_confirmed() const {
  return std::all_of(lifted_.texts.begin(), lifted_.texts.end(), [](const LiftedText& text) { return text.placed; });
}

// Nothing to free node by node: the arena's blocks go with it.
ParsedPage::~ParsedPage() = default;

void* ParsedPage::allocate(void* userdata, size_t size) {
  constexpr size_t kAlign = alignof(std::max_align_t);
  auto& arena = *static_cast<Arena*>(userdata);
  size = (size + kAlign - 1) & ~(kAlign - 1);
  if (size > arena.left) {
    const size_t block = whole_huge_pages(std::max(size, arena.block_size));
    // Left uninitialised, as malloc would; huge pages where the system allows.
    char* memory = static_cast<char*>(std::aligned_alloc(kHugePage, block));
    if (memory == nullptr) throw std::bad_alloc();
    ::madvise(memory, block, MADV_HUGEPAGE);
    arena.blocks.emplace_back(memory);
    arena.next = memory;
    arena.left = block;
  }
  void* memory = arena.next;
  arena.next += size;
  arena.left -= size;
  return memory;
}

}  // namespace folvaren
