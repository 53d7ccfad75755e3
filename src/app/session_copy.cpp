/*
 * Keeps one copy of the editor's state on disk through a single writer thread fed by a one-place
 * queue. The constructor locks an id of its own, renames the newest unowned copy to that id and
 * then starts the thread. write() fills the queue, run() empties it through store(), and read()
 * combines the file with the revision counters to tell whether the copy lags behind. The mutex
 * guards the queue, the flags and the counters, while file writes and callbacks happen outside it.
 */
#include "app/session_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <system_error>
#include <vector>

#include "base/atomic_write.h"
#include "base/file_text.h"
#include "base/io_error.h"
#include "base/log.h"

namespace fs = std::filesystem;

namespace folvaren {
namespace {

std::string random_id() {
  std::random_device device;
  std::mt19937_64 rng{(static_cast<std::uint64_t>(device()) << 32) ^ device()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) id.push_back(kHex[rng() % 16]);
  return id;
}

// Whether a program still runs that holds the lock file at `path`: a lock
// file nobody holds, or none, belongs to a program that has ended.
bool held_by_a_running_program(const fs::path& path) {
  // flock conflicts between separate opens of a file, so this probe sees a lock held elsewhere. If
  // the probe gets the lock itself, closing the descriptor releases it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// A small JSON file of ours, or nothing when it is missing or damaged.
std::optional<nlohmann::json> read_json_file(const fs::path& path, std::uint64_t max_bytes) {
  // A missing file is the normal case at a first start, so it is not logged; unreadable or damaged
  // ones are.
  if (!path_exists(path)) return std::nullopt;
  auto text = read_whole_file(path, max_bytes);
  if (!text) {
    log_error("Cannot read " + displayed_path(path) + ": " + text.error());
    return std::nullopt;
  }
  auto value = nlohmann::json::parse(text.value(), nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    log_error("Ignoring a damaged copy of the editor's state: " + displayed_path(path));
    return std::nullopt;
  }
  return value;
}

// Refuses -1, 1.5 and "3" alike, so callers can read the member as an unsigned 64-bit number
// without a throw.
bool is_revision(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_number_unsigned();
}

}  // namespace

SessionCopy::SessionCopy(fs::path folder) : folder_(std::move(folder)), id_(random_id()) {
  std::error_code ec;
  if (folder_.empty()) {
    folder_failure_ = "no per-user folder to keep it in";
  } else if (fs::create_directories(folder_, ec); ec) {
    folder_failure_ = io_error_text(ec);
  } else {
    // The lock comes before the claim: a claimed copy carries this id, and without a held lock
    // another starting program would take it for an abandoned one.
    lock_fd_ = ::open(own(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_fd_ < 0 || ::flock(lock_fd_, LOCK_EX) != 0) {
      folder_failure_ = io_error_text(errno);
    } else {
      claim_left_copy();
    }
  }
  // Started last, once the members it uses are set, and also after a folder failure, so that
  // writes still get their answer.
  writer_ = std::thread([this] { run(); });
}

SessionCopy::~SessionCopy() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // run() leaves its loop only when nothing waits, so join() also covers the last queued write.
  // The lock file goes after that, while the ".json" stays for the next start.
  wake_.notify_all();
  writer_.join();
  if (lock_fd_ >= 0) {
    std::error_code ec;
    fs::remove(own(".lock"), ec);
    ::close(lock_fd_);
  }
}

fs::path SessionCopy::own(const char* extension) const { return folder_ / (id_ + extension); }

void SessionCopy::claim_left_copy() {
  std::error_code ec;
  std::optional<fs::path> newest;
  fs::file_time_type newest_time;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".json" || path.stem() == id_ || !entry.is_regular_file(ec)) continue;
    fs::path lock = path;
    if (held_by_a_running_program(lock.replace_extension(".lock"))) continue;
    const auto time = entry.last_write_time(ec);
    if (ec) continue;
    if (!newest || time > newest_time) {
      newest = path;
      newest_time = time;
    }
  }
  if (!newest) return;
  // Of two programs renaming the same file only one succeeds; the other gets an error and starts
  // without a copy. The note and the old lock file are touched only after winning.
  fs::path left = *newest;
  // Another program that starts now may take it first.
  fs::rename(left, own(".json"), ec);
  if (ec) return;
  earlier_run_ = true;
  fs::rename(left.replace_extension(".behind"), own(".behind"), ec);
  fs::remove(left.replace_extension(".lock"), ec);
}

// Holds at most one waiting request. If revision 4 is being written and 5 waits, a call with 6
// takes the place of 5, whose callback gets kSuperseded on the calling thread. After discard() the
// new request itself is answered that way.
void SessionCopy::write(std::uint64_t revision, nlohmann::json state, Done done) {
  std::optional<Pending> replaced;
  {
    std::lock_guard lock(mutex_);
    if (discarded_) {
      replaced = Pending{revision, {}, std::move(done)};
    } else {
      asked_ = std::max(asked_, revision);
      replaced = std::move(waiting_);
      waiting_ = Pending{revision, std::move(state), std::move(done)};
    }
  }
  wake_.notify_all();
  // Called without the mutex, so a callback may call write() again without deadlock.
  if (replaced && replaced->done) replaced->done(std::string(kSuperseded));
}

void SessionCopy::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_.has_value() || stopping_; });
    // Reached with nothing waiting only when stopping; a request still queued at that point is
    // written first.
    if (!waiting_) break;
    Pending pending = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    lock.unlock();
    auto failure = store(pending);
    // Frees the state, which can be large, before the callback runs.
    pending.state = nullptr;
    lock.lock();
    writing_ = false;
    if (failure) {
      last_failure_ = *failure;
    } else {
      written_ = std::max(written_, pending.revision);
      last_failure_.clear();
      // From here the file holds this run's own state, no longer the one taken over.
      earlier_run_ = false;
    }
    // Signalled before the callback, so flush() and discard() can return while it has yet to run.
    idle_.notify_all();
    lock.unlock();
    if (pending.done) pending.done(failure);
    lock.lock();
  }
}

std::optional<std::string> SessionCopy::store(const Pending& pending) {
  // Set only in the constructor before the thread starts, which is why it is read without the
  // mutex.
  if (!folder_failure_.empty()) return folder_failure_;
  nlohmann::json copy = nlohmann::json::object();
  copy["revision"] = pending.revision;
  copy["state"] = pending.state;
  // Invalid UTF-8 is replaced; the default handler would throw, and an exception leaving the
  // writer thread ends the program.
  std::string text = copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // read() passes the same limit. An oversized state leaves the previous copy in place and only
  // adds a note.
  if (text.size() > kMaxBytes) {
    std::string failure = "the copy is too large (" + std::to_string(text.size()) + " bytes)";
    note_behind(pending.revision, failure);
    return failure;
  }
  if (auto failed = write_file_atomically(own(".json"), text)) {
    note_behind(pending.revision, *failed);
    return failed;
  }
  std::error_code ec;
  // A note from an earlier failure no longer holds once a copy is written.
  fs::remove(own(".behind"), ec);
  return std::nullopt;
}

void SessionCopy::note_behind(std::uint64_t revision, const std::string& failure) {
  const nlohmann::json note = {{"revision", revision}, {"failure", failure}};
  // Best effort: a disk that took no copy may take no note either; the
  // running program still knows.
  (void)write_file_atomically(own(".behind"), note.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

nlohmann::json SessionCopy::read() {
  // copied stays 0 without a usable copy, so a note of revision 1 or above then counts as newer.
  nlohmann::json answer = {{"copy", nullptr}, {"earlierRun", false}, {"behind", nullptr}};
  std::uint64_t copied = 0;
  if (folder_failure_.empty()) {
    if (auto stored = read_json_file(own(".json"), kMaxBytes)) {
      auto state = stored->find("state");
      if (is_revision(*stored, "revision") && state != stored->end() && (state->is_string() || state->is_object())) {
        copied = (*stored)["revision"].get<std::uint64_t>();
        answer["copy"] = {{"revision", copied}, {"state", std::move(*state)}};
      }
    }
  }
  std::lock_guard lock(mutex_);
  answer["earlierRun"] = earlier_run_ && !answer["copy"].is_null();
  // A failure known in memory comes first: asked 7, written 5 and a failure text report 7 as
  // behind. Without a text the gap only means a write is still on its way.
  if (asked_ > written_ && !last_failure_.empty()) {
    answer["behind"] = {{"revision", asked_}, {"failure", last_failure_}};
  } else if (!folder_failure_.empty()) {
    if (asked_ > 0) answer["behind"] = {{"revision", asked_}, {"failure", folder_failure_}};
  } else if (auto note = read_json_file(own(".behind"), std::uint64_t{64} * 1024)) {
    auto failure = note->find("failure");
    // Also serves a note taken over from an ended program. With a copy of revision 5, a note for 6
    // is reported and one for 5 is ignored.
    if (is_revision(*note, "revision") && (*note)["revision"].get<std::uint64_t>() > copied && failure != note->end() &&
        failure->is_string()) {
      answer["behind"] = {{"revision", (*note)["revision"]}, {"failure", *failure}};
    }
  }
  return answer;
}

void SessionCopy::discard() {
  std::optional<Pending> dropped;
  {
    std::unique_lock lock(mutex_);
    // The order matters: refuse new writes, drop the waiting one, wait out the one under way, then
    // delete. Deleting earlier would let the writer put the file back.
    discarded_ = true;
    dropped = std::move(waiting_);
    waiting_.reset();
    idle_.wait(lock, [this] { return !writing_; });
  }
  if (dropped && dropped->done) dropped->done(std::string(kSuperseded));
  if (!folder_failure_.empty()) return;
  std::error_code ec;
  fs::remove(own(".json"), ec);
  fs::remove(own(".behind"), ec);
}

void SessionCopy::flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !writing_ && !waiting_; });
}

}  // namespace folvaren
