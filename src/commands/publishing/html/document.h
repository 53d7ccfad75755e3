#pragma once
// A page parsed by HTML's parsing algorithm, scripting enabled, into a tree
// that lives as long as this object. Texts and names of the tree point into
// the page where they are written there as parsed: the page text must
// outlive the document.
#include <string>
#include <string_view>

#include "commands/publishing/html/arena.h"
#include "commands/publishing/html/node.h"

namespace folvaren::html {

class Document {
 public:
  explicit Document(std::string_view page);
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The root element, "html"; parsing creates it when the page lacks it.
  const Node& root() const { return *root_; }

  // Bytes the tree took from the system.
  size_t tree_bytes() const { return arena_.reserved(); }

 private:
  std::string normalised_;  // the page with its line breaks as LF, when it had CRs
  Arena arena_;
  Node* root_;
};

}  // namespace folvaren::html
