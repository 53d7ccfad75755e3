#pragma once
// The copy of the editor's state that brings the author's page back when the
// editor is loaded again (its web process was ended or lost) and, when the
// program ended without the editor's leave (closed while the editor did not
// answer, or killed), at the next start.
//
// Each running program keeps its copy in a file of its own in `folder`,
// "<id>.json", beside "<id>.lock", which it holds locked while it runs. A
// copy whose lock nobody holds was left by a program that has ended; the
// next program takes the newest such copy over as it starts. Copies are
// written whole with an atomic write on a thread of their own: a newer copy
// asked for while one is written replaces the one still waiting. A copy that
// could not be written leaves "<id>.behind", which says so to whoever reads
// the copy, also after a restart.
//
// The file's text: {"revision": N, "state": "<the state's JSON text>"} (a
// copy written by an older editor holds the state itself, an object). The
// text is kept as the editor wrote it: an object held here would have its
// members sorted. Nothing here trusts it: a damaged or foreign copy reads as
// none, and the editor reads the text as untrusted too.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

namespace folvaren {

class SessionCopy {
 public:
  // Told on the writer's thread how a write ended: nothing when written,
  // the failure text otherwise, kSuperseded when a newer copy took its place
  // before it was written.
  using Done = std::function<void(std::optional<std::string> failure)>;
  static constexpr const char* kSuperseded = "superseded";
  // The largest copy written, in bytes of its text (pages are far smaller).
  static constexpr std::size_t kMaxBytes = std::size_t{256} * 1024 * 1024;

  // Locks this program's own copy in `folder` (created when missing) and
  // takes over the newest copy an ended program left there. Without a folder
  // (no per-user folder), every write fails.
  explicit SessionCopy(std::filesystem::path folder);
  // Finishes the write under way and the one waiting, and ends the thread.
  ~SessionCopy();
  SessionCopy(const SessionCopy&) = delete;
  SessionCopy& operator=(const SessionCopy&) = delete;

  // Writes `state` as the copy of revision `revision` (the editor counts up).
  void write(std::uint64_t revision, nlohmann::json state, Done done);

  // What a reload of the editor brings back: {"copy": {"revision", "state"}
  // or null, "earlierRun": whether the copy was left by a program that has
  // ended, "behind": {"revision", "failure"} or null: the latest revision
  // asked for that could not be written, when it is newer than the copy}.
  nlohmann::json read();

  // The editor was left as the author asked: nothing is to come back at the
  // next start. Waits for the write under way; later writes are dropped.
  void discard();

  // Waits until no write is under way or waiting (tests).
  void flush();

 private:
  struct Pending {
    std::uint64_t revision = 0;
    nlohmann::json state;
    Done done;
  };

  void run();
  std::optional<std::string> store(const Pending& pending);
  void note_behind(std::uint64_t revision, const std::string& failure);
  void claim_left_copy();
  std::filesystem::path own(const char* extension) const;

  std::filesystem::path folder_;
  std::string id_;
  int lock_fd_ = -1;
  bool earlier_run_ = false;
  std::string folder_failure_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Pending> waiting_;
  bool writing_ = false;
  bool stopping_ = false;
  bool discarded_ = false;
  // The latest revision asked for, and the latest written.
  std::uint64_t asked_ = 0;
  std::uint64_t written_ = 0;
  std::string last_failure_;
  std::thread writer_;
};

}  // namespace folvaren
