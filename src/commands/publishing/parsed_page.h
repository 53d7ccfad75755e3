#pragma once
// A page parsed into an HTML tree. The tree's memory comes from an arena that
// is released in one piece: the parser allocates many small nodes and strings,
// and freeing them one by one costs as much as a good part of the parse.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gumbo.h>

#include "commands/publishing/raw_text_lift.h"

namespace folvaren {

class ParsedPage {
 public:
  enum class RawTexts {
    kInTree,  // the parser reads script and style contents itself
    kLifted,  // they are lifted out first (see raw_text_lift.h)
  };
  explicit ParsedPage(std::string_view html, RawTexts raw_texts = RawTexts::kInTree);
  ~ParsedPage();
  ParsedPage(const ParsedPage&) = delete;
  ParsedPage& operator=(const ParsedPage&) = delete;

  // The root element, "html"; the parser creates it when the input lacks it.
  const GumboNode& root() const { return *output_->root; }

  // The lifted contents of a script or style element, or nullptr when its
  // contents are in the tree. Marks the lift as confirmed.
  const std::string* lifted_text_of(const GumboElement& element);

  // True when the parse found an element at every lifted start tag, so the
  // tree with the lifted texts is the tree of the page as given.
  bool every_lift_confirmed() const;

 private:
  struct FreeBlock {
    void operator()(char* block) const;
  };
  struct Arena {
    size_t block_size;
    std::vector<std::unique_ptr<char, FreeBlock>> blocks;
    char* next = nullptr;
    size_t left = 0;
  };
  static void* allocate(void* arena, size_t size);
  static void release(void*, void*) {}

  LiftedPage lifted_;
  Arena arena_;
  GumboOptions options_;
  GumboOutput* output_;
};

}  // namespace folvaren
