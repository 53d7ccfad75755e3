/*
 * Minifies a page and writes it in one atomic step; the path is checked first, so a refused one
 * costs no minifying and writes nothing.
 */
#include "commands/publish.h"

#include "base/atomic_write.h"
#include "base/path_argument.h"
#include "commands/publishing/html_writer.h"

namespace folvaren {

Outcome<std::string> publish(const std::string& data, const std::string& file_path) {
  if (auto refused = refuse_nul_path(file_path)) return Failure{*refused};
  const std::string page = minify_html_document(data);
  if (auto error = write_file_atomically(file_path, page)) return Failure{*error};
  return std::string("File published successfully");
}

}  // namespace folvaren
