#pragma once
// A page parsed into an HTML tree. The tree's memory comes from an arena that
// is released in one piece: the parser allocates many small nodes and strings,
// and freeing them one by one costs as much as a good part of the parse.
#include <memory>
#include <string_view>
#include <vector>

#include <gumbo.h>

namespace folvaren {

class ParsedPage {
 public:
  explicit ParsedPage(std::string_view html);
  ~ParsedPage();
  ParsedPage(const ParsedPage&) = delete;
  ParsedPage& operator=(const ParsedPage&) = delete;

  // The root element, "html"; the parser creates it when the input lacks it.
  const GumboNode& root() const { return *output_->root; }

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

  Arena arena_;
  GumboOptions options_;
  GumboOutput* output_;
};

}  // namespace folvaren
