/*
 * Runs service commands through dispatch_service against a fake host and checks both ends: the
 * answer that reaches the responder and the platform calls the host was asked to make. FakeHost
 * writes those calls into one ordered list and answers from fields a test can change first. The
 * fixture gives each test a fresh host and scratch folder, so state such as the preview hold,
 * registered media or the session copy builds up only within one test. The closing test needs no
 * host: it compares the route names with the grants.
 */
#include "app/services/service_dispatcher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "../shell/fake_shell.h"
#include "../support/scratch_folder.h"
#include "app/service_commands.h"

namespace folvaren {
namespace {

using testing::FakeWindow;
using testing::RecordingResponder;
using testing::ScratchFolder;

// Records every platform call; answers from its fields.
class FakeHost : public ServiceHost {
 public:
  // store_ is built from the member home_, not from the parameter, which has been moved from by
  // then.
  explicit FakeHost(std::filesystem::path home) : home_(std::move(home)), store_(home_ / "store") {}

  const AppIdentity& identity() const override { return identity_; }
  void show_file_dialog(bool save, const nlohmann::json& options, std::shared_ptr<Responder> responder) override {
    // dump() writes compact JSON with its keys sorted, and the expected strings in the tests
    // depend on that form.
    calls.push_back(std::string(save ? "save dialog " : "open dialog ") + options.dump());
    // Resolving before returning lets call() find the answer as soon as the dispatch is over. A
    // real dialog would answer later.
    responder->resolve("/chosen");
  }
  void show_message_dialog(MessageButtons buttons, const nlohmann::json& args,
                           std::shared_ptr<Responder> responder) override {
    // The button set is recorded as its enum number, so reordering MessageButtons changes the
    // strings the dialog test expects.
    calls.push_back("message dialog " + std::to_string(static_cast<int>(buttons)) + " " + args.dump());
    responder->resolve(true);
  }
  void emit(const std::string& event, const nlohmann::json& payload) override {
    calls.push_back("emit " + event + " " + payload.dump());
  }
  Outcome<Nothing> launch_default(const std::string& uri) override {
    calls.push_back("launch " + uri);
    // The call is recorded even when launch_result is a failure, so a test can tell a refused
    // address, with no call, from a desktop that failed.
    return launch_result;
  }
  void show_item(const std::string& item_uri, const std::string& folder_uri,
                 std::shared_ptr<Responder> responder) override {
    calls.push_back("show " + item_uri + " in " + folder_uri);
    responder->resolve(nullptr);
  }
  // Plain joining without percent-encoding, so the tests can build the expected address from the
  // path in the same way.
  std::string file_uri(const std::string& path) override { return "file://" + path; }
  std::filesystem::path home_folder() override { return home_; }
  std::vector<std::string> own_arguments() override { return arguments; }
  Outcome<Nothing> spawn(const std::vector<std::string>& argv) override {
    std::string line = "spawn";
    for (const auto& arg : argv) line += " " + arg;
    calls.push_back(line);
    return spawn_result;
  }
  // Only records the code. The test process goes on, which lets a test look at what came before
  // the exit.
  void exit_soon(int code) override { calls.push_back("exit " + std::to_string(code)); }
  PreviewHold& preview_hold() override { return hold; }
  // Passes the page on to the hold, which is how a later "shell.preview.hold" can name the page
  // being shown.
  void preview_showing(const std::string& page) override { hold.showing(page); }
  SessionCopy& session_copy() override { return copy_; }
  MediaRegistry& media_registry() override { return media; }
  std::string media_address(const std::string& token) override { return "http://127.0.0.1:9/media/" + token; }
  void save_window_state() override { calls.push_back("save window state"); }
  void restore_window_state() override { calls.push_back("restore window state"); }
  StoreService& store() override { return store_; }
  void set_title(const std::string& title) override { window_title = title; }
  std::string title() override { return window_title; }
  bool is_maximized() override { return true; }
  int scale_factor() override { return 2; }
  // A logical size. With the scale factor of 2, the page is told 800 by 600.
  LogicalSize inner_size() override { return {400, 300}; }
  // A null pointer stands for a closed main window. The commands that ask for its outer size or
  // position must then refuse.
  Window* main_window() override { return window_open ? &window : nullptr; }

  // Platform calls in the order they came, across the methods that record. Tests that compare the
  // whole list several times clear it in between. Title changes, window queries and media do not
  // appear here.
  std::vector<std::string> calls;
  Outcome<Nothing> launch_result = Nothing{};
  Outcome<Nothing> spawn_result = Nothing{};
  // The first entry is the program's own path, which a restart replaces. The two after it must
  // survive the restart.
  std::vector<std::string> arguments{"/usr/bin/tornwel-folvaren", "--automation", "/home/ana/p.folvaren"};
  std::string window_title = "Tornwel Folvaren";
  FakeWindow window;
  bool window_open = true;
  PreviewHold hold;
  // The limit is 16 bytes, so a file of 17 bytes is already too large.
  MediaRegistry media{16};

 private:
  // Must stay declared before copy_ and store_: members are initialised in order of declaration,
  // and both build their folders from it.
  std::filesystem::path home_;
  SessionCopy copy_{home_ / "sessions"};
  AppIdentity identity_{"tornwel-folvaren", "9.1.2676", "com.tornwel.folvaren", "", "", ""};
  StoreService store_;
};

// The outcome of one command. When ok is false, value holds the error text as a JSON string.
struct Answer {
  bool ok;
  nlohmann::json value;
};

// Sends one command and returns its answer. The count is checked as soon as dispatch_service
// returns, so this suits only commands that settle by then. A successful session write is awaited
// with its own responder instead. Leaving out args sends an empty object.
Answer call(ServiceHost& host, const std::string& command, const nlohmann::json& args = nlohmann::json::object()) {
  auto responder = std::make_shared<RecordingResponder>();
  dispatch_service(host, command, args, responder);
  EXPECT_EQ(responder->count, 1) << command << " must settle exactly once";
  return {responder->ok, responder->value};
}

class ServiceDispatcher : public ::testing::Test {
 protected:
  // Declared before host, since the host takes its path and must be gone before the folder is.
  ScratchFolder home;
  FakeHost host{home.path()};
};

TEST_F(ServiceDispatcher, OpenerLaunchesOnlyAllowedAddressesAndExistingFiles) {
  // A published page may lie anywhere, not only below the home folder.
  ScratchFolder elsewhere;
  const std::string page = elsewhere / "site/story.html";
  std::filesystem::create_directories(elsewhere / "site");
  std::ofstream(page) << "<html></html>";
  const std::string missing = elsewhere / "site/gone.html";
  struct Case {
    const char* command;
    nlohmann::json args;
    std::string launched;  // empty: refused with `refusal`
    std::string refusal;
  };
  // A row with an empty `launched` must be refused. The number 7 as an address is treated as an
  // empty one, so its message ends right after the colon. Revealing names two addresses, the item
  // and its folder.
  const Case cases[] = {
      {"shell.opener.open_url", {{"url", "https://example.org/a?b"}}, "launch https://example.org/a?b", ""},
      {"shell.opener.open_url", {{"url", "http://localhost:3000"}}, "launch http://localhost:3000", ""},
      {"shell.opener.open_url", {{"url", "HTTPS://example.org"}}, "launch HTTPS://example.org", ""},
      {"shell.opener.open_url", {{"url", "mailto:ana@example.org"}}, "launch mailto:ana@example.org", ""},
      {"shell.opener.open_url", {{"url", "tel:+441234"}}, "launch tel:+441234", ""},
      {"shell.opener.open_url", {{"url", "file://" + page}}, "launch file://" + page, ""},
      {"shell.opener.open_url", {{"url", "file://" + missing}}, "", "the file does not exist: " + missing},
      {"shell.opener.open_url",
       {{"url", "javascript:location='http://x'"}},
       "",
       "not an address the opener opens: javascript:location='http://x'"},
      {"shell.opener.open_url", {{"url", 7}}, "", "not an address the opener opens: "},
      {"shell.opener.open_path", {{"path", page}}, "launch file://" + page, ""},
      {"shell.opener.open_path", {{"path", missing}}, "", "the file does not exist: " + missing},
      {"shell.opener.open_path", {{"path", elsewhere.path().string()}}, "", "not a file: " + elsewhere.path().string()},
      {"shell.opener.open_path", {{"path", "site/story.html"}}, "", "not an absolute path: site/story.html"},
      {"shell.opener.reveal_item_in_dir",
       {{"path", page}},
       "show file://" + page + " in file://" + (elsewhere / "site"),
       ""},
      {"shell.opener.reveal_item_in_dir", {{"path", missing}}, "", "the file does not exist: " + missing},
      {"shell.opener.reveal_item_in_dir", {{"path", "site/index.html"}}, "", "not an absolute path: site/index.html"},
  };
  for (const auto& c : cases) {
    // The list is compared as a whole for each row, so calls from the row before must not linger.
    host.calls.clear();
    Answer answer = call(host, c.command, c.args);
    if (c.launched.empty()) {
      EXPECT_FALSE(answer.ok) << c.args;
      EXPECT_EQ(answer.value, c.refusal) << c.args;
      EXPECT_TRUE(host.calls.empty()) << c.args << " must launch nothing";
    } else {
      EXPECT_TRUE(answer.ok) << c.args;
      EXPECT_EQ(host.calls, std::vector<std::string>{c.launched}) << c.args;
    }
  }
}

TEST_F(ServiceDispatcher, RealPathsFollowEveryLinkAndAnswerNullWhereNothingIs) {
  namespace fs = std::filesystem;
  // The answers are real paths. If the scratch folder were itself reached through a link, expected
  // values built on the unresolved path would not match.
  const fs::path root = fs::canonical(home.path());
  fs::create_directories(root / "pages/story_media");
  fs::create_directories(root / "private");
  std::ofstream(root / "private/key") << "private bytes";
  std::ofstream(root / "pages/story_media/own.png") << "image";
  // What an archive can carry: links inside the page's folder to files outside it.
  fs::create_symlink("../../private/key", root / "pages/story_media/logo.png");
  // A link's target counts from the folder the link lies in. This one leads to logo.png beside it
  // and from there to private/key, two steps in all.
  fs::create_symlink("logo.png", root / "pages/story_media/chain.png");
  // Its target is never created, so the link exists but leads nowhere.
  fs::create_symlink("../../private/gone", root / "pages/story_media/dangling.png");
  fs::create_symlink("../private", root / "pages/folder_link");
  // The two links point at each other, so following them never reaches a file. The answer must be
  // null, not an error for the whole list.
  fs::create_symlink("loop_b", root / "pages/loop_a");
  fs::create_symlink("loop_a", root / "pages/loop_b");
  const std::string key = (root / "private/key").string();
  const std::string p = (root / "pages").string();
  // The fourth path leaves story_media and pages by its two ".." steps and ends at private/key.
  // The length 25 keeps the zero byte inside the string: 20 characters for "/story_media/own.png",
  // the zero byte and 4 for ".txt". Without the length the string would end at own.png, which
  // exists.
  const nlohmann::json paths = {p + "/story_media/own.png",
                                p + "/story_media/logo.png",
                                p + "/story_media/chain.png",
                                p + "/story_media/../../private/key",
                                p + "/folder_link/key",
                                p,
                                p + "/story_media/dangling.png",
                                p + "/story_media/missing.png",
                                p + "/loop_a",
                                "story_media/own.png",
                                "",
                                p + std::string("/story_media/own.png\0.txt", 25),
                                7};
  // One answer for each path, in the same order. Paths that lead nowhere, relative ones and the
  // number 7 become null and keep their place, so the caller can match the two lists by index.
  const nlohmann::json expected = {
      p + "/story_media/own.png", key, key, key, key, p, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  Answer answer = call(host, "shell.path.real_paths", {{"paths", paths}});
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.value, expected);

  // Null is for single entries. Without a list at all, here no "paths", a plain string or
  // arguments that are no object, the whole command is refused.
  for (const nlohmann::json& args : {nlohmann::json::object(), nlohmann::json{{"paths", p}}, nlohmann::json::array()}) {
    Answer refused = call(host, "shell.path.real_paths", args);
    EXPECT_FALSE(refused.ok) << args;
    EXPECT_EQ(refused.value, "paths: expected a list of paths") << args;
  }
}

TEST_F(ServiceDispatcher, MediaAreRegisteredForThePageAndReleasedWithIt) {
  const std::string clip = home / "clip.webm";
  std::ofstream(clip) << "video";
  const std::string large = home / "large.webm";
  // 17 bytes, one more than the host's registry takes.
  std::ofstream(large) << std::string(17, 'x');

  const Answer registered = call(host, "shell.media.register", {{"path", clip}});
  ASSERT_TRUE(registered.ok) << registered.value;
  EXPECT_EQ(registered.value["size"], 5);
  const std::string address = registered.value["address"];
  // Cuts the token off by length alone. The next check then proves that the part before it really
  // was the expected prefix.
  const std::string token = address.substr(std::string("http://127.0.0.1:9/media/").size());
  EXPECT_EQ(address, "http://127.0.0.1:9/media/" + token);
  EXPECT_TRUE(host.media.open(token));

  // Arguments without a path get the same text as a path to a missing file.
  const std::pair<nlohmann::json, std::string> refusals[] = {
      {{{"path", large}}, "File too large: 17 bytes, the limit is 16 bytes"},
      {{{"path", home / "missing.webm"}}, "No such file or directory (os error 2)"},
      {nlohmann::json::object(), "No such file or directory (os error 2)"},
  };
  for (const auto& [args, text] : refusals) {
    const Answer refused = call(host, "shell.media.register", args);
    EXPECT_FALSE(refused.ok) << args;
    EXPECT_EQ(refused.value, text) << args;
  }

  EXPECT_TRUE(call(host, "shell.media.release").ok);
  // Releasing makes the token useless, though the file itself is still on disk.
  EXPECT_FALSE(host.media.open(token));
}

TEST_F(ServiceDispatcher, OpenerPassesTheDesktopsFailureOn) {
  // The address is allowed, so the refusal can come only from the launch, and its text must arrive
  // unchanged.
  host.launch_result = Failure{"no program for this address"};
  Answer answer = call(host, "shell.opener.open_url", {{"url", "https://example.org"}});
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.value, "no program for this address");
}

TEST_F(ServiceDispatcher, ExitAnswersFirstThenSavesTheWindowAndEndsWithTheCode) {
  // A code counts only when it is a whole number. The text "3", the fraction 2.5 and arguments
  // that are no object all end with 0.
  const std::pair<nlohmann::json, std::string> cases[] = {
      {{{"code", 3}}, "exit 3"},   {nlohmann::json::object(), "exit 0"}, {{{"code", "3"}}, "exit 0"},
      {{{"code", 2.5}}, "exit 0"}, {nlohmann::json::array(), "exit 0"},
  };
  for (const auto& [args, exit] : cases) {
    host.calls.clear();
    EXPECT_TRUE(call(host, "shell.process.exit", args).ok) << args;
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save window state", exit})) << args;
  }
}

TEST_F(ServiceDispatcher, RestartStartsThisProgramAgainWithItsArguments) {
  EXPECT_TRUE(call(host, "shell.process.restart").ok);
  // The new program is started before the window state is saved and the exit is asked for. The
  // program's own path gives way to /proc/self/exe, and the remaining arguments follow in order.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"spawn /proc/self/exe --automation /home/ana/p.folvaren",
                                                  "save window state", "exit 0"}));

  host.calls.clear();
  host.spawn_result = Failure{"Failed to execute child process"};
  Answer answer = call(host, "shell.process.restart");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.value, "Failed to execute child process");
  // The one call is the failed spawn. Saving and exiting must not follow, or the user would be
  // left with no program running.
  EXPECT_EQ(host.calls.size(), 1u) << "a failed restart keeps running";

  // An empty argument list still gives a command that can be run.
  EXPECT_EQ(restart_command({}), std::vector<std::string>{"/proc/self/exe"});
}

TEST_F(ServiceDispatcher, EventsNeedANameAndCarryTheirPayload) {
  EXPECT_TRUE(call(host, "shell.event.emit", {{"event", "probe"}, {"payload", {{"n", 1}}}}).ok);
  EXPECT_TRUE(call(host, "shell.event.emit", {{"event", "bare"}}).ok);
  // An event without a payload is still sent, with null in its place.
  EXPECT_EQ(host.calls, (std::vector<std::string>{R"(emit probe {"n":1})", "emit bare null"}));

  // A missing, empty or non-text name and arguments that are no object share one refusal.
  for (const nlohmann::json& args : {nlohmann::json::object(), nlohmann::json{{"event", ""}},
                                     nlohmann::json{{"event", 5}}, nlohmann::json::array()}) {
    Answer answer = call(host, "shell.event.emit", args);
    EXPECT_FALSE(answer.ok) << args;
    EXPECT_EQ(answer.value, "event: missing event name") << args;
  }
}

TEST_F(ServiceDispatcher, DialogsGetTheirButtons) {
  // The answers are not looked at here. What matters is which dialog each command opens and that
  // its arguments arrive whole. Message, ask and confirm share one host method and differ in the
  // button number, 0, 1 and 2.
  call(host, "shell.dialog.open", {{"title", "Open"}});
  call(host, "shell.dialog.save", {{"title", "Save"}});
  call(host, "shell.dialog.message", {{"message", "m"}});
  call(host, "shell.dialog.ask", {{"message", "a"}});
  call(host, "shell.dialog.confirm", {{"message", "c"}});
  EXPECT_EQ(host.calls, (std::vector<std::string>{
                            R"(open dialog {"title":"Open"})",
                            R"(save dialog {"title":"Save"})",
                            R"(message dialog 0 {"message":"m"})",
                            R"(message dialog 1 {"message":"a"})",
                            R"(message dialog 2 {"message":"c"})",
                        }));
}

TEST_F(ServiceDispatcher, ApplicationAndWindowAnswers) {
  // inner_size is the host's logical 400 by 300 times the scale factor 2, so 800 by 600.
  const std::pair<const char*, nlohmann::json> answers[] = {
      {"shell.app.version", "9.1.2676"},
      {"shell.app.name", "tornwel-folvaren"},
      {"shell.app.identifier", "com.tornwel.folvaren"},
      {"shell.window.title", "Tornwel Folvaren"},
      {"shell.window.is_maximized", true},
      {"shell.window.scale_factor", 2},
      {"shell.window.inner_size", {{"width", 800}, {"height", 600}}},
  };
  for (const auto& [command, expected] : answers) {
    Answer answer = call(host, command);
    EXPECT_TRUE(answer.ok) << command;
    EXPECT_EQ(answer.value, expected) << command;
  }

  EXPECT_TRUE(call(host, "shell.window.set_title", {{"title", "story.folvaren"}}).ok);
  EXPECT_EQ(host.window_title, "story.folvaren");

  // Outer size and position come from the window object, not from the host's own methods, and are
  // passed on unscaled. A position may be negative.
  host.window.size = PhysicalSize{1600, 1200};
  host.window.position = PhysicalPosition{-10, 20};
  EXPECT_EQ(call(host, "shell.window.outer_size").value, (nlohmann::json{{"width", 1600}, {"height", 1200}}));
  EXPECT_EQ(call(host, "shell.window.outer_position").value, (nlohmann::json{{"x", -10}, {"y", 20}}));
  // The window can be open and still fail to tell its size. That text is passed on, unlike the
  // fixed message for a closed window below.
  host.window.size = Failure{"no frame yet"};
  EXPECT_EQ(call(host, "shell.window.outer_size").value, "no frame yet");

  EXPECT_TRUE(call(host, "shell.window.request_close").ok);
  EXPECT_EQ(host.window.close_requests, 1);

  host.window_open = false;
  for (const char* command : {"shell.window.outer_size", "shell.window.outer_position"}) {
    Answer answer = call(host, command);
    EXPECT_FALSE(answer.ok) << command;
    EXPECT_EQ(answer.value, "window main is closed") << command;
  }
  EXPECT_TRUE(call(host, "shell.window.request_close").ok) << "closing a closed window is no failure";
}

TEST_F(ServiceDispatcher, ThePreviewIsHeldUntilTheAuthorLiftsTheHold) {
  // Asks through the dispatcher each time, so each check sees the state after the commands before
  // it.
  const auto state = [&] { return call(host, "shell.preview.hold").value; };
  EXPECT_EQ(state(), (nlohmann::json{{"held", "none"}, {"cause", nullptr}, {"page", nullptr}}));
  // The page must be reported before the hold is read, since the hold's answer repeats this text
  // as its "page".
  EXPECT_TRUE(call(host, "shell.preview.showing", {{"page", "\"Harbour\" (harbour.folvaren)"}}).ok);
  EXPECT_TRUE(call(host, "shell.preview.hold_scripts").ok);
  EXPECT_EQ(call(host, "shell.preview.scripts_held").value, true);
  EXPECT_EQ(state(),
            (nlohmann::json{{"held", "scripts"}, {"cause", "asked"}, {"page", "\"Harbour\" (harbour.folvaren)"}}));
  EXPECT_TRUE(call(host, "shell.preview.run_scripts").ok);
  EXPECT_EQ(call(host, "shell.preview.scripts_held").value, false);
  EXPECT_EQ(state()["held"], "none");
}

TEST_F(ServiceDispatcher, TheSessionCopyIsWrittenAndReadBack) {
  const nlohmann::json state = {{"definition", {{"title", "Harbour"}}}, {"unsavedChanges", true}};
  // Each of these breaks one rule: nothing given, no state, a negative revision, a state that is a
  // number, a state that is a list. They are refused at once, so call() can be used.
  for (const nlohmann::json& wrong :
       {nlohmann::json::object(), nlohmann::json{{"revision", 1}}, nlohmann::json{{"revision", -1}, {"state", state}},
        nlohmann::json{{"revision", 1}, {"state", 5}}, nlohmann::json{{"revision", 1}, {"state", {1, 2}}}}) {
    Answer refused = call(host, "shell.session.write", wrong);
    EXPECT_FALSE(refused.ok) << wrong;
    EXPECT_EQ(refused.value, "session: expected {revision, state}") << wrong;
  }
  auto responder = std::make_shared<RecordingResponder>();
  dispatch_service(host, "shell.session.write", {{"revision", 7}, {"state", state}}, responder);
  // The write's answer is waited for before its count is read. call() would check the count
  // straight after the dispatch.
  ASSERT_TRUE(responder->wait());
  EXPECT_EQ(responder->count, 1);
  EXPECT_TRUE(responder->ok);
  EXPECT_EQ(
      call(host, "shell.session.read").value,
      (nlohmann::json{{"copy", {{"revision", 7}, {"state", state}}}, {"earlierRun", false}, {"behind", nullptr}}));

  // The editor's text comes back as it was written, its members in their
  // order, not sorted.
  const std::string text = R"({"definition":{"triggers":{"trigger-3":{},"trigger-1":{},"trigger-10":{}}}})";
  auto text_written = std::make_shared<RecordingResponder>();
  // The state goes in as text here, not as an object. A JSON object of this library sorts its keys
  // and would give trigger-1, trigger-10, trigger-3, while a string keeps trigger-3 first.
  dispatch_service(host, "shell.session.write", {{"revision", 8}, {"state", text}}, text_written);
  ASSERT_TRUE(text_written->wait());
  EXPECT_TRUE(text_written->ok);
  EXPECT_EQ(call(host, "shell.session.read").value["copy"], (nlohmann::json{{"revision", 8}, {"state", text}}));
}

TEST_F(ServiceDispatcher, StoreOperationsReachTheStoreByTheirSuffix) {
  const nlohmann::json file = {{"path", "settings.bin"}};
  EXPECT_TRUE(call(host, "shell.store.load", file).ok);
  EXPECT_TRUE(call(host, "shell.store.set", {{"path", "settings.bin"}, {"key", "k"}, {"value", 4}}).ok);
  // The value is readable straight after the set, with no save in between.
  EXPECT_EQ(call(host, "shell.store.get", {{"path", "settings.bin"}, {"key", "k"}}).value, 4);
  // A store path that climbs out with ".." is refused.
  Answer escape = call(host, "shell.store.load", {{"path", "../x.bin"}});
  EXPECT_FALSE(escape.ok);
}

TEST_F(ServiceDispatcher, WindowStateAndUnknownNames) {
  // These two names have routes, yet is_granted denies them to the main window. The dispatcher
  // itself does not check grants.
  EXPECT_TRUE(call(host, "shell.window_state.save").ok);
  EXPECT_TRUE(call(host, "shell.window_state.restore").ok);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save window state", "restore window state"}));

  Answer unknown = call(host, "shell.window.fly");
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.value, "Command shell.window.fly not found");
}

TEST(ServiceRoutes, EveryGrantedServiceHasARouteAndNoRouteIsUnnamed) {
  // The set drops repeated names, so a smaller size than the list's shows that a name occurs
  // twice.
  std::set<std::string_view> routes(service_route_names().begin(), service_route_names().end());
  EXPECT_EQ(routes.size(), service_route_names().size()) << "a name is routed twice";
  for (std::string_view name : routes) {
    EXPECT_TRUE(name.starts_with("shell.")) << name;
    // The store has a single route for its prefix, which is no full command name, so its
    // operations are checked one by one below. The window state routes are left out because they
    // are not granted to the main window.
    if (name == service::kStorePrefix || name.starts_with("shell.window_state.")) continue;
    EXPECT_TRUE(service::is_granted(name, "main", true)) << name << " is routed but granted to nobody";
  }
  for (std::string_view operation : service::kStoreOperations) {
    EXPECT_TRUE(service::is_granted(std::string(service::kStorePrefix) + std::string(operation), "main", true))
        << operation;
  }
}

}  // namespace
}  // namespace folvaren
