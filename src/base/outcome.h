#pragma once
// The result of a command body: a value, or the failure text that reaches the
// web interface unchanged. Nothing is thrown across the bridge.
#include <string>
#include <utility>
#include <variant>

namespace folvaren {

struct Failure {
  std::string text;
};

// A body with no result value returns Outcome<Nothing>.
struct Nothing {};

template <class T>
class Outcome {
 public:
  Outcome(T value) : state_(std::move(value)) {}            // NOLINT: implicit on purpose
  Outcome(Failure failure) : state_(std::move(failure)) {}  // NOLINT

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<T>(state_); }
  T& value() & { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const std::string& error() const { return std::get<Failure>(state_).text; }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace folvaren
