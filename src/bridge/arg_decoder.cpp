/*
 * Looks arguments up by key and checks their JSON type, turning a mismatch into a failure value.
 * The typed readers go through member, which refuses a bytes payload, a non-object and a missing
 * key, so they only have to test the value found. The failures share one wording that names the
 * key and the command. The decoder refers to the arguments without copying them, so they must
 * outlive it.
 */
#include "bridge/arg_decoder.h"

#include "base/json_reader.h"

namespace folvaren {
namespace {

std::string type_mismatch(const char* expected, const nlohmann::json& value) {
  return std::string("type must be ") + expected + ", but is " + value.type_name();
}

}  // namespace

Failure ArgDecoder::invalid(const std::string& key, const std::string& cause) const {
  return Failure{"invalid args `" + key + "` for command `" + command_ + "`: " + cause};
}

// The pointer leads into the caller's arguments and is usable only while they are neither moved
// nor changed.
Outcome<const nlohmann::json*> ArgDecoder::member(const std::string& key) const {
  if (std::holds_alternative<BytesPayload>(args_)) {
    return invalid(
        key, "command " + command_ + " expected a value for key " + key + " but the IPC call used a bytes payload");
  }
  const auto& object = std::get<nlohmann::json>(args_);
  if (!object.is_object()) return invalid(key, type_mismatch("object", object));
  auto it = object.find(key);
  if (it == object.end()) return invalid(key, "command " + command_ + " missing required key " + key);
  return &*it;
}

Outcome<std::string> ArgDecoder::text(const std::string& key) const {
  auto found = member(key);
  if (!found) return Failure{found.error()};
  const nlohmann::json& value = *found.value();
  if (!value.is_string()) return invalid(key, type_mismatch("string", value));
  return value.get<std::string>();
}

Outcome<std::vector<std::string>> ArgDecoder::texts(const std::string& key) const {
  auto found = member(key);
  if (!found) return Failure{found.error()};
  const nlohmann::json& value = *found.value();
  if (!value.is_array()) return invalid(key, type_mismatch("array", value));
  std::vector<std::string> out;
  out.reserve(value.size());
  for (const auto& element : value) {
    // One wrong element fails the whole list; the text names that element's type, not its
    // position.
    if (!element.is_string()) return invalid(key, type_mismatch("string", element));
    out.push_back(element.get<std::string>());
  }
  return out;
}

Outcome<std::vector<Transfer>> ArgDecoder::transfers(const std::string& key) const {
  auto found = member(key);
  if (!found) return Failure{found.error()};
  const nlohmann::json& value = *found.value();
  if (!value.is_array()) return invalid(key, type_mismatch("array", value));
  std::vector<Transfer> out;
  out.reserve(value.size());
  // An element's conversion reports a bad shape by throwing; it becomes an ordinary failure here,
  // and the elements read so far are dropped.
  try {
    for (const auto& element : value) out.push_back(element.get<Transfer>());
  } catch (const nlohmann::json::exception& error) {
    return invalid(key, json_reader_message(error));
  }
  return out;
}

Outcome<std::uint64_t> ArgDecoder::count(const std::string& key, std::uint64_t fallback) const {
  // Only a key missing from a real object takes the fallback: a null value, a bytes payload or a
  // non-object still fails below.
  if (const auto* object = std::get_if<nlohmann::json>(&args_);
      object && object->is_object() && !object->contains(key)) {
    return fallback;
  }
  auto found = member(key);
  if (!found) return Failure{found.error()};
  const nlohmann::json& value = *found.value();
  // Accepts an integer in unsigned or signed storage: 5 passes, while -1 and 2.0 are refused.
  const bool whole = value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
  if (!whole) return invalid(key, type_mismatch("a whole number of at least 0", value));
  return value.get<std::uint64_t>();
}

}  // namespace folvaren
