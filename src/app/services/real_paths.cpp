/*
 * Resolves a list of paths through the file system, one answer per element. A path that cannot be
 * resolved becomes null in its place instead of failing the list, so the caller can match answers
 * to questions by position.
 */
#include "app/services/real_paths.h"

#include <cstdlib>
#include <memory>

#include "base/file_text.h"
#include "base/path_argument.h"

namespace folvaren {

std::optional<std::string> real_path_of(const std::string& path) {
  if (path.empty() || path.front() != '/' || refuse_nul_path(path)) return std::nullopt;
  // Given a null buffer, realpath allocates the result with malloc, hence the free deleter.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  std::string real(resolved.get());
  if (!is_valid_utf8(real)) return std::nullopt;
  return real;
}

Outcome<nlohmann::json> real_paths_answer(const nlohmann::json& args) {
  const auto paths = args.is_object() ? args.find("paths") : args.end();
  if (!args.is_object() || paths == args.end() || !paths->is_array()) return Failure{"paths: expected a list of paths"};
  auto answer = nlohmann::json::array();
  for (const auto& path : *paths) {
    const auto real = path.is_string() ? real_path_of(path.get<std::string>()) : std::nullopt;
    answer.push_back(real ? nlohmann::json(*real) : nlohmann::json(nullptr));
  }
  return answer;
}

}  // namespace folvaren
