#pragma once
// The web interface's key-value stores: one JSON object per file in the
// application data folder (the editor's is "settings.bin"). Changes stay in
// memory until save(), which merges them into the file and replaces it
// atomically. Several instances of the program share the files.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/outcome.h"

namespace folvaren {

class KeyValueStore {
 public:
  explicit KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {}

  // Reads the file; a missing file is an empty store, an unreadable or
  // malformed one is a failure and leaves the entries as they were. Changes
  // not yet saved are dropped.
  Outcome<Nothing> reload();

  // Opens the store for the first time: like reload(), but a file whose
  // content is damaged (not a JSON object) is renamed aside and the store
  // starts empty. Returns the name the damaged file was kept under, or the
  // empty text when the file was sound or missing.
  Outcome<std::string> open();

  // Writes the keys changed since the last load or save into the file as it
  // is now on disk, so keys another instance of the program saved meanwhile
  // are kept; then holds what was written. A clear() replaces the whole file.
  Outcome<Nothing> save();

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
  // Keys set (a value) or deleted (nullopt) since the last load or save.
  std::map<std::string, std::optional<nlohmann::json>> changed_;
  bool cleared_ = false;
};

// The name under which a damaged store file is kept: "<name>.damaged", or
// "<name>.damaged-2", "-3", ... when that is taken.
std::filesystem::path damaged_copy_name(const std::filesystem::path& file);

// Runs one store operation of the web interface ("load", "get", "set", ...)
// with its JSON arguments {"path": FILE, "key": K, "value": V}. Store files
// live in `folder`; a path that is not a plain file name is refused.
class StoreService {
 public:
  explicit StoreService(std::filesystem::path folder) : folder_(std::move(folder)) {}
  Outcome<nlohmann::json> run(const std::string& operation, const nlohmann::json& args);

 private:
  // The store named in args, opened on first use; `kept_as` receives the name
  // a damaged file was kept under when this call opened it.
  Outcome<KeyValueStore*> open(const nlohmann::json& args, std::string* kept_as = nullptr);

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<KeyValueStore>> stores_;
};

// A store file name: no folder part, not "." or "..", not empty.
bool is_plain_file_name(const std::string& name);

}  // namespace folvaren
