/*
 * Keeps JSON stores in memory and merges their changes into files that several processes may
 * write. StoreService::run picks the store named in the arguments, opening it on first use, and
 * carries out one operation under its mutex. Each KeyValueStore holds the current entries beside a
 * record of what changed, and save() replays that record on a fresh read of the file. A lock file
 * keeps the read, merge and write of different processes apart.
 */
#include "app/services/key_value_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/atomic_write.h"
#include "base/file_text.h"
#include "base/io_error.h"

namespace folvaren {

namespace {

// A missing file counts as an empty store, while damaged content must never be merged or silently
// overwritten by a merge; hence separate states.
enum class FileState { kMissing, kSound, kDamaged };

struct ReadStore {
  FileState state = FileState::kMissing;
  nlohmann::json entries = nlohmann::json::object();
};

// Reads a store file without ever waiting on a special file. I/O failures are
// failures; content that is not a JSON object is a damaged file.
Outcome<ReadStore> read_store(const std::filesystem::path& file) {
  auto text = read_whole_file(file);
  if (!text) {
    // Existence is asked only after the read failed, to tell an absent file from one that is there
    // but cannot be read.
    if (!path_exists(file)) return ReadStore{};
    return Failure{text.error()};
  }
  // With exceptions off, malformed text yields a discarded value, which is not an object; an empty
  // file is therefore damaged, not an empty store.
  auto parsed = nlohmann::json::parse(text.value(), nullptr, false);
  if (!parsed.is_object()) return ReadStore{FileState::kDamaged, nlohmann::json::object()};
  return ReadStore{FileState::kSound, std::move(parsed)};
}

std::string damaged_text(const std::filesystem::path& file) {
  return "the store file " + file.filename().string() + " is not a JSON object";
}

// Holds an exclusive lock on "<folder>/.<name>.lock" while saves of the same
// store by several processes read, merge and write the file.
class SaveLock {
 public:
  explicit SaveLock(const std::filesystem::path& file) {
    // The lock sits on a file of its own because flock belongs to the opened file, not the name:
    // open() renames the store file away, and a lock on it would go along.
    const auto lock_path = file.parent_path() / ("." + file.filename().string() + ".lock");
    fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      // A signal can interrupt the wait, so it is taken up again.
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~SaveLock() {
    // Closing the descriptor releases the lock; the lock file itself stays in the folder.
    if (fd_ >= 0) ::close(fd_);
  }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

std::filesystem::path damaged_copy_name(const std::filesystem::path& file) {
  auto candidate = std::filesystem::path(file.string() + ".damaged");
  // rename() replaces an existing target, so a taken name must be passed over. The symlink test
  // also counts a link whose target is missing.
  for (int n = 2; path_exists(candidate) || std::filesystem::is_symlink(candidate); ++n) {
    candidate = std::filesystem::path(file.string() + ".damaged-" + std::to_string(n));
  }
  return candidate;
}

Outcome<Nothing> KeyValueStore::reload() {
  auto read = read_store(file_);
  // Both failures return before any member changes, so entries and unsaved changes survive a
  // failed reload.
  if (!read) return Failure{read.error()};
  if (read.value().state == FileState::kDamaged) return Failure{damaged_text(file_)};
  entries_ = std::move(read.value().entries);
  changed_.clear();
  cleared_ = false;
  return Nothing{};
}

Outcome<std::string> KeyValueStore::open() {
  auto read = read_store(file_);
  if (!read) return Failure{read.error()};
  changed_.clear();
  cleared_ = false;
  if (read.value().state != FileState::kDamaged) {
    entries_ = std::move(read.value().entries);
    return std::string();
  }
  SaveLock lock(file_);
  const auto kept = damaged_copy_name(file_);
  // Moving the file aside keeps its content and leaves the store's own name free for the next
  // save.
  if (::rename(file_.c_str(), kept.c_str()) != 0) return Failure{damaged_text(file_) + ": " + io_error_text(errno)};
  entries_ = nlohmann::json::object();
  return kept.filename().string();
}

Outcome<Nothing> KeyValueStore::save() {
  std::error_code ec;
  // The folder must exist before SaveLock, which creates its lock file there.
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) return Failure{io_error_text(ec)};
  SaveLock lock(file_);
  nlohmann::json merged = nlohmann::json::object();
  // After clear() the old content does not matter, so it is not read; even a damaged file can then
  // be replaced.
  if (!cleared_) {
    auto read = read_store(file_);
    if (!read) return Failure{read.error()};
    if (read.value().state == FileState::kDamaged) return Failure{damaged_text(file_)};
    merged = std::move(read.value().entries);
  }
  // With {"a":1,"b":2,"c":5} on disk and changes a=3 and b deleted, the result is {"a":3,"c":5},
  // whoever wrote c.
  for (const auto& [key, value] : changed_) {
    if (value) {
      merged[key] = *value;
    } else {
      merged.erase(key);
    }
  }
  // Bytes that are not valid UTF-8 are written as the replacement character; the default handler
  // would throw.
  auto text = merged.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (auto failure = write_file_atomically(file_, text)) return Failure{*failure};
  // The change record is dropped only once the write succeeded, so a failed save can be repeated
  // without losing anything.
  entries_ = std::move(merged);
  changed_.clear();
  cleared_ = false;
  return Nothing{};
}

nlohmann::json KeyValueStore::get(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nlohmann::json(nullptr) : *it;
}
void KeyValueStore::set(const std::string& key, nlohmann::json value) {
  // The copy must come first, since the next line moves the value away.
  changed_[key] = value;
  entries_[key] = std::move(value);
}
bool KeyValueStore::has(const std::string& key) const { return entries_.contains(key); }
bool KeyValueStore::erase(const std::string& key) {
  // The deletion is recorded even if the key is not in memory, because another instance may have
  // put it in the file.
  changed_[key] = std::nullopt;
  return entries_.erase(key) > 0;
}
void KeyValueStore::clear() {
  entries_ = nlohmann::json::object();
  // Earlier changes are void now; those made after this are applied to an empty object by save().
  changed_.clear();
  cleared_ = true;
}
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

// Keeps a store inside its folder. A NUL is refused because C calls would end the name there.
bool is_plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

Outcome<KeyValueStore*> StoreService::open(const nlohmann::json& args, std::string* kept_as) {
  auto path = args.find("path");
  if (!args.is_object() || path == args.end() || !path->is_string()) return Failure{"store: missing file name"};
  const std::string& name = path->get_ref<const std::string&>();
  if (!is_plain_file_name(name)) return Failure{"store: not a plain file name: " + name};
  if (folder_.empty()) return Failure{"store: no application data folder"};
  // Indexing creates an empty slot, which must be erased again if opening fails, so that the next
  // call starts afresh.
  auto& slot = stores_[name];
  if (!slot) {
    auto store = std::make_unique<KeyValueStore>(folder_ / name);
    auto opened = store->open();
    if (!opened) {
      stores_.erase(name);
      return Failure{opened.error()};
    }
    if (kept_as != nullptr) *kept_as = opened.value();
    slot = std::move(store);
  }
  // The pointer stays valid when other stores are added, as the map owns each store through a
  // unique_ptr.
  return slot.get();
}

Outcome<nlohmann::json> StoreService::run(const std::string& operation, const nlohmann::json& args) {
  // Held for the whole operation, file access included; the stores have no locking of their own.
  std::lock_guard lock(mutex_);
  std::string kept_as;
  auto opened = open(args, &kept_as);
  if (!opened) return Failure{opened.error()};
  KeyValueStore& store = *opened.value();

  // Called only after the operations that need no key, so an unknown operation without a key is
  // reported as a missing key.
  auto key = [&]() -> Outcome<std::string> {
    auto it = args.find("key");
    if (it == args.end() || !it->is_string()) return Failure{"store: missing key"};
    return it->get<std::string>();
  };
  auto done = [](const Outcome<Nothing>& outcome) -> Outcome<nlohmann::json> {
    if (!outcome) return Failure{outcome.error()};
    return nlohmann::json(nullptr);
  };

  // A damaged file found by this opening is reported to the caller once.
  if (operation == "load") {
    if (kept_as.empty()) return nlohmann::json(nullptr);
    return nlohmann::json{{"damaged", true}, {"keptAs", kept_as}};
  }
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
  // An absent key and a stored null both answer null here; "has" tells them apart.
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
