#pragma once
// Whether a document type puts the document in quirks mode, where a table does
// not close an open paragraph. Limited-quirks mode changes nothing the tree
// builder does, so it counts as no quirks here.
#include <optional>
#include <string_view>

namespace folvaren::html {

struct DocumentType {
  std::string_view name;  // lower case
  std::optional<std::string_view> public_id;
  std::optional<std::string_view> system_id;
  bool force_quirks = false;
};

bool is_quirks_document_type(const DocumentType& doctype);

}  // namespace folvaren::html
