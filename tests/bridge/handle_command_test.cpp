/*
 * Runs handle_command against a FakeApp and records each answer in a RecordingResponder. The
 * returned bool tells whether the name is a known command; the result itself arrives through the
 * responder, possibly later and from another thread. Tests of such commands therefore wait before
 * they look at the answer. The cases cover name matching, argument errors, the order of file
 * commands, size limits and the two-step exit.
 */
#include "bridge/handle_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "../shell/fake_shell.h"
#include "app/app_config.h"
#include "app/close_handler.h"
#include "base/file_text.h"
#include "commands/template_store.h"
#include "themes/theme_watcher.h"

namespace folvaren {
namespace {

using nlohmann::json;
using testing::FakeApp;
using testing::RecordingResponder;

// Every test gets its own folder tree and a fresh app, so state such as a requested exit does not
// carry over.
class HandleCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("folvaren-bridge-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "appdata");
    std::filesystem::create_directories(root_ / "install");
    app_ = std::make_unique<FakeApp>(AppPaths::at(root_ / "appdata", root_ / "install"));
    // These objects are registered before any command runs, because the test that calls every name
    // runs the bodies of commands without arguments too.
    app_->state().manage(std::make_shared<TemplateSet>());
    app_->state().manage(std::make_shared<ThemeWatcher>());
    install_close_handler(app_->window, *app_);
  }
  void TearDown() override {
    // The app goes first, so nothing it owns outlives the folders it was given.
    app_.reset();
    std::filesystem::remove_all(root_);
  }

  // The responder is shared because a command may settle it after call has returned. A true
  // handled says nothing about success or about being finished.
  struct Result {
    bool handled;
    std::shared_ptr<RecordingResponder> responder;
  };

  // Returns without waiting, so a test can check that an answer is still outstanding.
  Result call(const std::string& name, CommandArgs args = json::object()) {
    auto responder = std::make_shared<RecordingResponder>();
    CommandCall command{name, std::move(args), *app_, responder};
    bool handled = handle_command(command);
    return {handled, responder};
  }

  std::filesystem::path root_;
  std::unique_ptr<FakeApp> app_;
};

TEST_F(HandleCommandTest, HandlesExactlyTheTwentyThreeNames) {
  // Adding or removing a command means changing this number as well.
  ASSERT_EQ(command_names().size(), 23u);
  for (std::string_view name : command_names()) {
    // An argument object without keys: commands with arguments stop at decoding,
    // the others run their bodies; every call is settled exactly once.
    auto result = call(std::string(name), json::object());
    EXPECT_TRUE(result.handled) << name;
    EXPECT_TRUE(result.responder->wait()) << name;
    EXPECT_EQ(result.responder->count, 1) << name;
  }
}

// Names match exactly: case, surrounding spaces and shortened forms all count as different. The
// responder stays untouched, so the caller can still answer the call itself.
TEST_F(HandleCommandTest, LeavesOtherNamesUnsettled) {
  for (const char* name :
       {"Load_config", "load_config ", " load_config", "", "LOAD_CONFIG", "load", "shell.app.version"}) {
    auto result = call(name);
    EXPECT_FALSE(result.handled) << name;
    EXPECT_EQ(result.responder->count, 0) << name;
  }
  EXPECT_EQ(command_not_found_text("Load_config"), "Command Load_config not found");
}

// The texts are compared in full. The two save_def cases also fix the decoding order: with no keys
// the complaint is about data, and filePath is named once data is present. One wrong element, as
// in ["a", 1], rejects the whole list.
TEST_F(HandleCommandTest, RejectsUndecodableArgumentsWithTheirText) {
  struct Case {
    const char* command;
    CommandArgs args;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"save_def", json{{"data", "x"}},
       "invalid args `filePath` for command `save_def`: command save_def missing required key filePath"},
      {"save_def", json::object(),
       "invalid args `data` for command `save_def`: command save_def missing required key data"},
      {"publish", json{{"filePath", "/tmp/x.html"}},
       "invalid args `data` for command `publish`: command publish missing required key data"},
      {"open_template", json::object(),
       "invalid args `name` for command `open_template`: command open_template missing required key name"},
      {"read_theme_file", json{{"theme", 7}},
       "invalid args `theme` for command `read_theme_file`: type must be string, but is number"},
      {"get_files_mod_time", json{{"filePaths", "a.folvaren"}},
       "invalid args `filePaths` for command `get_files_mod_time`: type must be array, but is string"},
      {"remove_files", json{{"filePaths", json::array({"a", 1})}},
       "invalid args `filePaths` for command `remove_files`: type must be string, but is number"},
      {"update_csp_hosts", json{{"urls", nullptr}},
       "invalid args `urls` for command `update_csp_hosts`: type must be array, but is null"},
      {"open_file", json{{"filePath", true}},
       "invalid args `filePath` for command `open_file`: type must be string, but is boolean"},
      {"list_directory", json::array({"/tmp"}),
       "invalid args `path` for command `list_directory`: type must be object, but is array"},
      {"open_file_b64", BytesPayload{{1, 2, 3}},
       "invalid args `filePath` for command `open_file_b64`: command open_file_b64 expected a value for key filePath "
       "but the IPC call used a bytes payload"},
      {"colocate_media", json{{"transfers", json::object()}},
       "invalid args `transfers` for command `colocate_media`: type must be array, but is object"},
  };
  for (const auto& c : cases) {
    auto result = call(c.command, c.args);
    EXPECT_TRUE(result.handled) << c.command;
    ASSERT_TRUE(result.responder->wait()) << c.command;
    ASSERT_EQ(result.responder->count, 1) << c.command;
    EXPECT_FALSE(result.responder->ok) << c.command;
    EXPECT_EQ(result.responder->value, json(c.text)) << c.command;
  }
}

// The list is an array, so the failure lies in its entry. The rest of the message comes from the
// reader, so just the prefix is compared.
TEST_F(HandleCommandTest, TransferOfTheWrongFormIsRejectedWithTheReadersMessage) {
  auto result = call("colocate_media", json{{"transfers", json::array({json{{"from", 1}}})}});
  ASSERT_TRUE(result.responder->wait());
  ASSERT_EQ(result.responder->count, 1);
  EXPECT_FALSE(result.responder->ok);
  EXPECT_TRUE(result.responder->value.get<std::string>().starts_with(
      "invalid args `transfers` for command `colocate_media`: "));
}

TEST_F(HandleCommandTest, IgnoresExtraMembersAndNeverReadsAppFromJson) {
  // Set beforehand so that clearing it is visible. The "app" member of 42 must not stand in for
  // the real app whose flag is checked.
  app_->state().get<CloseHandler>()->exit_requested = true;
  auto result = call("cancel_exit", json{{"app", 42}, {"other", "x"}});
  // Read without waiting, so this command has to settle before handle_command returns.
  EXPECT_TRUE(result.responder->ok);
  EXPECT_EQ(result.responder->value, json(nullptr));
  EXPECT_FALSE(app_->state().get<CloseHandler>()->exit_requested);

  auto args = call("get_cli_args", json{{"unexpected", json::array()}});
  EXPECT_TRUE(args.responder->ok);
  EXPECT_TRUE(args.responder->value.is_array());
}

TEST_F(HandleCommandTest, AnswersTheConfigurationAndTheLocale) {
  auto config = call("load_config");
  ASSERT_TRUE(config.responder->ok);
  EXPECT_EQ(config.responder->value["crs"][0]["resolutions"].size(), 21u);
  EXPECT_EQ(config.responder->value["view"]["window"]["minWidth"], 960);

  auto locale = call("get_system_locale");
  ASSERT_TRUE(locale.responder->ok);
  EXPECT_TRUE(locale.responder->value.is_string());
}

TEST_F(HandleCommandTest, AsyncCommandReturnsAtOnceAndSettlesEachCallLater) {
  auto first = call("install_config_mtime");
  auto second = call("install_config_mtime");
  EXPECT_TRUE(first.handled);
  EXPECT_TRUE(second.handled);
  ASSERT_TRUE(first.responder->wait());
  ASSERT_TRUE(second.responder->wait());
  EXPECT_EQ(first.responder->count, 1);
  EXPECT_EQ(second.responder->count, 1);
  // The outcome may be a time or an error text, but two calls in the same surroundings have to
  // agree.
  EXPECT_EQ(first.responder->ok, second.responder->ok);
  EXPECT_TRUE(first.responder->ok ? first.responder->value.is_number_unsigned() : first.responder->value.is_string());
}

// A responder whose first settlement waits until the test lets it go: it
// stands for a file command that takes long (a slow disk, a huge file).
class HeldResponder : public RecordingResponder {
 public:
  // Blocks the thread that settles the command, which holds up whatever is queued behind it.
  void resolve(nlohmann::json value) override {
    wait_for_release();
    RecordingResponder::resolve(std::move(value));
  }
  void reject(nlohmann::json value) override {
    wait_for_release();
    RecordingResponder::reject(std::move(value));
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  void wait_for_release() {
    std::unique_lock lock(mutex_);
    // The condition makes a release that came before the wait count too, and guards against
    // spurious wake-ups. The lock is dropped on return, before the base class records the answer.
    changed_.wait(lock, [this] { return released_; });
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_. It never goes back to false, so later settlements pass straight through.
  bool released_ = false;
};

TEST_F(HandleCommandTest, FileCommandsLeaveTheCallersThreadAndKeepTheirOrder) {
  const auto page = (root_ / "page.folvaren").string();
  auto held = std::make_shared<HeldResponder>();
  // This save occupies the file commands until release is called, which makes the order of the
  // next two observable.
  CommandCall slow{"save_def", json{{"data", "first"}, {"filePath", page}}, *app_, held};
  // Run on the caller's thread, the held settlement would never return.
  ASSERT_TRUE(handle_command(slow));

  auto save = call("save_def", json{{"data", "second"}, {"filePath", page}});
  auto read = call("open_file", json{{"filePath", page}});
  // Zero here is certain rather than a matter of timing, because the command ahead cannot finish
  // yet.
  EXPECT_EQ(save.responder->count, 0) << "waits behind the first file command";
  EXPECT_EQ(read.responder->count, 0);

  held->release();
  ASSERT_TRUE(held->wait());
  // Waiting for the read is enough: the second save was queued before it, so its count can be
  // checked directly afterwards.
  ASSERT_TRUE(read.responder->wait());
  EXPECT_TRUE(held->ok);
  EXPECT_EQ(save.responder->count, 1);
  EXPECT_EQ(read.responder->value, json("second")) << "the read ran after both saves";
}

// Pages and media have separate limits, and each command must apply its own.
TEST_F(HandleCommandTest, FileReadsAreRefusedAboveTheConfiguredLimitOfTheirKind) {
  // Sparse files just above each limit: refused by their size, never read.
  const FileLimits& limits = file_limits();
  struct Case {
    const char* command;
    std::uint64_t limit;
  };
  for (const auto& c : {Case{"open_file", limits.page_file_bytes}, Case{"open_file_b64", limits.media_file_bytes}}) {
    const auto file = root_ / "big";
    { std::ofstream create(file); }
    // One byte over is the smallest size to be refused. The stream above is already closed, and
    // opening it emptied the file left by the previous case.
    std::filesystem::resize_file(file, c.limit + 1);
    auto result = call(c.command, json{{"filePath", file.string()}});
    ASSERT_TRUE(result.responder->wait()) << c.command;
    EXPECT_FALSE(result.responder->ok) << c.command;
    EXPECT_EQ(result.responder->value, json(too_large_text(c.limit + 1, c.limit))) << c.command;
  }
}

// The first call finds no announced exit, so it emits the event and leaves the window open. That
// announcement is what lets the second call close the window, without a second event.
TEST_F(HandleCommandTest, ConfirmExitClosesMainOnlyAfterAnAnnouncedExit) {
  auto idle = call("confirm_exit");
  EXPECT_TRUE(idle.responder->ok);
  EXPECT_EQ(app_->window.closed, 0);
  ASSERT_EQ(app_->events.size(), 1u);
  EXPECT_EQ(app_->events[0].first, "app-exit-requested");

  auto announced = call("confirm_exit");
  EXPECT_TRUE(announced.responder->ok);
  EXPECT_EQ(app_->window.closed, 1);
  EXPECT_EQ(app_->events.size(), 1u);
}

// A missing window is not an error: the command still resolves.
TEST_F(HandleCommandTest, ConfirmExitWithoutWindowDoesNothing) {
  app_->window_present = false;
  auto result = call("confirm_exit");
  EXPECT_TRUE(result.responder->ok);
  EXPECT_EQ(app_->window.close_requests, 0);
}

}  // namespace
}  // namespace folvaren
