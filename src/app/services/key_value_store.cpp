#include "app/services/key_value_store.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "base/atomic_write.h"
#include "base/io_error.h"

namespace folvaren {

Outcome<Nothing> KeyValueStore::reload() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    if (errno == ENOENT) {
      entries_ = nlohmann::json::object();
      return Nothing{};
    }
    return Failure{io_error_text(errno)};
  }
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (!parsed.is_object()) return Failure{"the store file " + file_.filename().string() + " is not a JSON object"};
  entries_ = std::move(parsed);
  return Nothing{};
}

Outcome<Nothing> KeyValueStore::save() const {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) return Failure{io_error_text(ec)};
  auto text = entries_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (auto failure = write_file_atomically(file_, text)) return Failure{*failure};
  return Nothing{};
}

nlohmann::json KeyValueStore::get(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nlohmann::json(nullptr) : *it;
}
void KeyValueStore::set(const std::string& key, nlohmann::json value) { entries_[key] = std::move(value); }
bool KeyValueStore::has(const std::string& key) const { return entries_.contains(key); }
bool KeyValueStore::erase(const std::string& key) { return entries_.erase(key) > 0; }
void KeyValueStore::clear() { entries_ = nlohmann::json::object(); }
std::size_t KeyValueStore::length() const { return entries_.size(); }

nlohmann::json KeyValueStore::keys() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [key, value] : entries_.items()) out.push_back(key);
  return out;
}
nlohmann::json KeyValueStore::values() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [key, value] : entries_.items()) out.push_back(value);
  return out;
}
nlohmann::json KeyValueStore::entries() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [key, value] : entries_.items()) out.push_back({key, value});
  return out;
}

bool is_plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

Outcome<KeyValueStore*> StoreService::open(const nlohmann::json& args) {
  auto path = args.find("path");
  if (!args.is_object() || path == args.end() || !path->is_string()) return Failure{"store: missing file name"};
  const std::string& name = path->get_ref<const std::string&>();
  if (!is_plain_file_name(name)) return Failure{"store: not a plain file name: " + name};
  if (folder_.empty()) return Failure{"store: no application data folder"};
  auto& slot = stores_[name];
  if (!slot) {
    auto store = std::make_unique<KeyValueStore>(folder_ / name);
    if (auto loaded = store->reload(); !loaded) {
      stores_.erase(name);
      return Failure{loaded.error()};
    }
    slot = std::move(store);
  }
  return slot.get();
}

Outcome<nlohmann::json> StoreService::run(const std::string& operation, const nlohmann::json& args) {
  std::lock_guard lock(mutex_);
  auto opened = open(args);
  if (!opened) return Failure{opened.error()};
  KeyValueStore& store = *opened.value();

  auto key = [&]() -> Outcome<std::string> {
    auto it = args.find("key");
    if (it == args.end() || !it->is_string()) return Failure{"store: missing key"};
    return it->get<std::string>();
  };
  auto done = [](Outcome<Nothing> outcome) -> Outcome<nlohmann::json> {
    if (!outcome) return Failure{outcome.error()};
    return nlohmann::json(nullptr);
  };

  if (operation == "load") return nlohmann::json(nullptr);
  if (operation == "reload") return done(store.reload());
  if (operation == "save") return done(store.save());
  if (operation == "clear" || operation == "reset") {
    store.clear();
    return nlohmann::json(nullptr);
  }
  if (operation == "keys") return store.keys();
  if (operation == "values") return store.values();
  if (operation == "entries") return store.entries();
  if (operation == "length") return nlohmann::json(store.length());
  auto k = key();
  if (!k) return Failure{k.error()};
  if (operation == "get") return store.get(k.value());
  if (operation == "has") return nlohmann::json(store.has(k.value()));
  if (operation == "delete") return nlohmann::json(store.erase(k.value()));
  if (operation == "set") {
    auto value = args.find("value");
    store.set(k.value(), value == args.end() ? nlohmann::json(nullptr) : *value);
    return nlohmann::json(nullptr);
  }
  return Failure{"store: unknown operation " + operation};
}

}  // namespace folvaren
