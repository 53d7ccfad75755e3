// The theme watch against real inotify and real threads.
#include "themes/theme_watcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <thread>

#include "temp_app.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using folvaren::EventEmitter;
using folvaren::ThemeWatcher;
using folvaren::watch_theme;
using folvaren::testing::TempApp;

namespace {

// The watch calls emit from its own thread while the test thread waits or counts, so received_ is
// touched only under mutex_.
class RecordingEmitter final : public EventEmitter {
 public:
  void emit(const std::string& event, const nlohmann::json& payload) override {
    std::lock_guard lock(mutex_);
    received_.push_back({event, payload});
    arrived_.notify_all();
  }
  // Waits until `count` events have come or the time is up; returns them all.
  std::vector<std::pair<std::string, nlohmann::json>> wait_for(size_t count, std::chrono::milliseconds limit = 3s) {
    std::unique_lock lock(mutex_);
    // The predicate also catches events that arrived before the wait began. When the time is up
    // the list may be shorter than count, so callers check its size before they index it.
    arrived_.wait_for(lock, limit, [&] { return received_.size() >= count; });
    return received_;
  }
  size_t count() {
    std::lock_guard lock(mutex_);
    return received_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::pair<std::string, nlohmann::json>> received_;
};

// Linux lists one entry per thread of the process in this folder, so a difference between two
// calls shows threads started or joined in between.
size_t thread_count() { return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator{}); }

class ThemeWatchTest : public ::testing::Test {
 protected:
  // Both sheets must exist before a watch starts, since asking for a theme without a file stops
  // the watch instead.
  void SetUp() override {
    app.write(app.user_themes() / "default.css", "body { color: black; }");
    app.write(app.user_themes() / "dark.css", "body { color: white; }");
  }
  // Past the quiet time that follows the start of a watch.
  static void settle() { std::this_thread::sleep_for(300ms); }

  // The fixture's members outlive the test body, so a ThemeWatcher local to the body is destroyed,
  // and its threads joined, while the emitter they call still exists.
  TempApp app;
  RecordingEmitter emitter;
};

TEST_F(ThemeWatchTest, SavingTheFileSendsItsWholeTextOnce) {
  ThemeWatcher record;
  ASSERT_TRUE(watch_theme(record, app.paths, emitter, "default"));
  settle();
  // write truncates the file before filling it, so one save can raise several modifications. The
  // finished text must still arrive, and only once.
  app.write(app.user_themes() / "default.css", "body { color: navy; }\nh1 { color: teal; }\n");
  auto events = emitter.wait_for(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "theme_file_changed");
  EXPECT_EQ(events[0].second, "body { color: navy; }\nh1 { color: teal; }\n");
  // Longer than the quiet time and the read delay together, so a second event from the same save
  // would show in the count.
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(emitter.count(), 1u);
}

TEST_F(ThemeWatchTest, RenamingOntoTheFileCountsButOtherFilesAndRecreationDoNot) {
  ThemeWatcher record;
  ASSERT_TRUE(watch_theme(record, app.paths, emitter, "default"));
  settle();
  app.write(app.user_themes() / "dark.css", "changed");
  app.write(app.user_themes() / "sub" / "default.css", "changed");
  // Removing the file and creating it again empty changes its text against the baseline. Silence
  // therefore shows that these kinds of event are ignored, not that the text was found unchanged.
  // The open call writes nothing, so it causes no modification.
  fs::remove(app.user_themes() / "default.css");
  ::close(::open((app.user_themes() / "default.css").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(emitter.count(), 0u);

  app.write(app.user_themes() / "default.css.tmp", "saved by rename");
  // The rename puts a different inode under the watched name, which a watch tied to the old file
  // itself would miss.
  fs::rename(app.user_themes() / "default.css.tmp", app.user_themes() / "default.css");
  auto events = emitter.wait_for(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].second, "saved by rename");
}

TEST_F(ThemeWatchTest, SwitchingThemesMovesTheWatchAndLeavesOneNotifier) {
  // Counted before the first watch, because the process may already have other threads.
  const size_t idle = thread_count();
  ThemeWatcher record;
  ASSERT_TRUE(watch_theme(record, app.paths, emitter, "default"));
  const size_t watching = thread_count();
  EXPECT_EQ(watching, idle + 2);  // the notifier and the file watcher
  // Asking for the same theme again must not add a second pair of threads, which would send each
  // change twice.
  ASSERT_TRUE(watch_theme(record, app.paths, emitter, "default"));
  EXPECT_EQ(thread_count(), watching);
  ASSERT_TRUE(watch_theme(record, app.paths, emitter, "dark"));
  EXPECT_EQ(thread_count(), watching);
  settle();

  // The old theme's file is changed first and given time to be reported, so an event from a watch
  // left behind could not hide behind the new theme's event.
  app.write(app.user_themes() / "default.css", "old theme changed");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(emitter.count(), 0u);
  app.write(app.user_themes() / "dark.css", "new theme changed");
  auto events = emitter.wait_for(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].second, "new theme changed");
}

TEST_F(ThemeWatchTest, ThemesWithoutAFileOrWithAForbiddenNameStopTheWatch) {
  const size_t idle = thread_count();
  ThemeWatcher record;
  // "../themes/default" would lead back to the existing default.css, so only a check on the name
  // itself can refuse it. The explicit length 8 keeps the trailing NUL, which a plain C string
  // would lose.
  for (const std::string& theme : std::vector<std::string>{"missing", "../themes/default", "a\\default", "c:default",
                                                           std::string("default\0", 8)}) {
    // Each round starts from a running watch, so falling back to the idle count proves that the
    // refused theme ended it.
    ASSERT_TRUE(watch_theme(record, app.paths, emitter, "default"));
    auto result = watch_theme(record, app.paths, emitter, theme);
    // Having nothing to watch counts as success; only the thread count shows that the watch is
    // gone.
    EXPECT_TRUE(result) << theme;
    EXPECT_EQ(thread_count(), idle) << theme;
  }
  settle();
  app.write(app.user_themes() / "default.css", "changed");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(emitter.count(), 0u);
}

TEST_F(ThemeWatchTest, DestroyingTheRecordJoinsItsThreads) {
  const size_t idle = thread_count();
  {
    ThemeWatcher record;
    ASSERT_TRUE(watch_theme(record, app.paths, emitter, "default"));
    settle();
    app.write(app.user_themes() / "default.css", "changed just before shutdown");
    // 10 ms is shorter than the 40 ms read delay, so the destructor is likely to meet a change
    // still in progress. Whether its event got out is left open; the count just must not grow
    // afterwards.
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(thread_count(), idle);
  const size_t after_shutdown = emitter.count();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(emitter.count(), after_shutdown);
}

TEST_F(ThemeWatchTest, StoppingAtShutdownJoinsItsThreadsWhileTheRecordIsStillShared) {
  const size_t idle = thread_count();
  ThemeWatcher record;
  ASSERT_TRUE(watch_theme(record, app.paths, emitter, "default"));
  settle();
  EXPECT_GT(thread_count(), idle);
  // Unlike the test above, the record stays alive here, so the threads must end through this call
  // and not through the destructor.
  stop_theme_watch(record);
  EXPECT_EQ(thread_count(), idle);
  app.write(app.user_themes() / "default.css", "changed after shutdown");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(emitter.count(), 0u);
  stop_theme_watch(record);  // a second stop is harmless
}

TEST_F(ThemeWatchTest, FailsWhenTheThemeFolderCannotBeHad) {
  ThemeWatcher record;
  ASSERT_TRUE(watch_theme(record, app.paths, emitter, "default"));
  // The new base lies below "blocked", which the next line makes a regular file, so the theme
  // folder cannot be created.
  app.paths.app_data_dir = app.root / "blocked" / "app";
  app.write(app.root / "blocked", "a file where a folder should be");
  // Taken while the first watch still runs, which is why its two threads are subtracted below.
  const size_t before = thread_count();
  auto result = watch_theme(record, app.paths, emitter, "default");
  ASSERT_FALSE(result);
  // rfind with position 0 tests for a prefix; the rest of the message holds a path that differs
  // from run to run.
  EXPECT_EQ(result.error().rfind("Failed to create directory '", 0), 0u) << result.error();
  EXPECT_EQ(thread_count(), before - 2);  // the previous watch has ended
}

}  // namespace
