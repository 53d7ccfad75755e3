#pragma once
// The web interface's key-value stores: one JSON object per file in the
// application data folder (the editor's is "settings.bin"). Changes stay in
// memory until save(), which replaces the file atomically.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "base/outcome.h"

namespace folvaren {

class KeyValueStore {
 public:
  explicit KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {}

  // Reads the file; a missing file is an empty store, an unreadable or
  // malformed one is a failure and leaves the entries as they were.
  Outcome<Nothing> reload();
  Outcome<Nothing> save() const;

  nlohmann::json get(const std::string& key) const;  // null when absent
  void set(const std::string& key, nlohmann::json value);
  bool has(const std::string& key) const;
  bool erase(const std::string& key);
  void clear();
  nlohmann::json keys() const;
  nlohmann::json values() const;
  nlohmann::json entries() const;  // [[key, value], ...]
  std::size_t length() const;

 private:
  std::filesystem::path file_;
  nlohmann::json entries_ = nlohmann::json::object();
};

// Runs one store operation of the web interface ("load", "get", "set", ...)
// with its JSON arguments {"path": FILE, "key": K, "value": V}. Store files
// live in `folder`; a path that is not a plain file name is refused.
class StoreService {
 public:
  explicit StoreService(std::filesystem::path folder) : folder_(std::move(folder)) {}
  Outcome<nlohmann::json> run(const std::string& operation, const nlohmann::json& args);

 private:
  Outcome<KeyValueStore*> open(const nlohmann::json& args);

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<KeyValueStore>> stores_;
};

// A store file name: no folder part, not "." or "..", not empty.
bool is_plain_file_name(const std::string& name);

}  // namespace folvaren
