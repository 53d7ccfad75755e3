/*
 * Maps a command name to the routine that decodes its arguments, runs the command body and settles
 * the call. handle_command looks the name up in a constant table and runs the routine on the
 * calling thread; entries wrapped in in_file_order only queue their work for the file thread, and
 * the install config time goes to the worker pool. Decoding stops at the first bad argument, which
 * rejects the call, so the routine then returns without settling it again. A standard exception
 * becomes a rejection on whichever thread the body ran.
 */
#include "bridge/handle_command.h"

#include <array>
#include <exception>
#include <utility>

#include "app/app_config.h"
#include "app/close_handler.h"
#include "app/locale.h"
#include "bridge/arg_decoder.h"
#include "bridge/async_runtime.h"
#include "commands/colocate.h"
#include "commands/files.h"
#include "commands/install_config.h"
#include "commands/publish.h"
#include "commands/template_store.h"
#include "csp/hosts.h"
#include "interface_names.h"
#include "themes/theme_watcher.h"
#include "themes/themes.h"

namespace folvaren {
namespace {

using nlohmann::json;

// ---- encodings ----

json encode(const std::string& text) { return text; }
json encode(const std::vector<std::string>& texts) { return texts; }
json encode(const TimeMap& times) {
  // Starting from an object makes an empty map arrive as {} rather than null.
  json out = json::object();
  for (const auto& [path, seconds] : times) out[path] = seconds;
  return out;
}
json encode(std::uint64_t count) { return count; }
json encode(const json& value) { return value; }
// A command without a result still resolves, with null.
json encode(const Nothing&) { return nullptr; }
json encode(const ColocateResult& result) { return result.to_json(); }
json encode(const ThemeFileResult& result) { return result.to_json(); }

// The two sides of an outcome map onto the promise: a value resolves it, and the failure text
// rejects it unchanged.
template <class T>
void settle(CommandCall& call, const Outcome<T>& outcome) {
  if (outcome) {
    call.responder->resolve(encode(outcome.value()));
  } else {
    call.responder->reject(outcome.error());
  }
}

// A text answer is handed on, not copied: it may be a medium of many megabytes.
void settle(CommandCall& call, Outcome<std::string>&& outcome) {
  if (outcome) {
    // encode takes a const reference and would copy the text; the rvalue value() lets json take
    // over its buffer.
    call.responder->resolve(json(std::move(outcome).value()));
  } else {
    call.responder->reject(outcome.error());
  }
}

// For bodies that return a plain value instead of an Outcome, and so have no failure text to pass
// on.
template <class T>
void resolve(CommandCall& call, const T& value) {
  call.responder->resolve(encode(value));
}

// Decodes one argument; on failure rejects the call and returns false.
template <class T>
bool decoded(CommandCall& call, const Outcome<T>& outcome, T& out) {
  if (!outcome) {
    call.responder->reject(outcome.error());
    return false;
  }
  out = outcome.value();
  return true;
}

// Fetches shared state by its type. When there is none, the call is rejected here and the empty
// pointer tells the routine to stop; otherwise the shared pointer keeps the object alive while the
// routine uses it.
template <class T>
std::shared_ptr<T> record(CommandCall& call, const char* what) {
  auto found = call.app.state().get<T>();
  if (!found) call.responder->reject(std::string("state not managed: ") + what);
  return found;
}

// ---- one routine per command ----

void run_new_def(CommandCall& call) {
  if (auto templates = record<TemplateSet>(call, "template set")) settle(call, new_def(*templates));
}

// The argument is decoded before the template set is fetched, so a bad argument is what gets
// reported when both would fail.
void run_open_template(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::string name;
  if (!decoded(call, args.text("name"), name)) return;
  if (auto templates = record<TemplateSet>(call, "template set")) settle(call, open_template(*templates, name));
}

// Page files are read whole, media range by range (`offset` and `length`
// in bytes, the whole file without them); each refused above the configured
// limit for its kind.
void run_open_file(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::string file_path;
  if (!decoded(call, args.text("filePath"), file_path)) return;
  settle(call, open_file(file_path, file_limits().page_file_bytes));
}

void run_open_file_b64(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::string file_path;
  ByteRange range;
  if (!decoded(call, args.text("filePath"), file_path)) return;
  // Each bound has its own fallback, so either may be absent: `offset` 100 alone gives a range of
  // offset 100 and length kNoSizeLimit.
  if (!decoded(call, args.count("offset", 0), range.offset)) return;
  if (!decoded(call, args.count("length", kNoSizeLimit), range.length)) return;
  settle(call, open_file_b64(file_path, file_limits().media_file_bytes, range));
}

// The body is a template argument, so each instance is a plain function that fits the route table;
// save_def and publish share this decoding and differ only in the body called.
template <Outcome<std::string> (*Body)(const std::string&, const std::string&)>
void run_with_data_and_file_path(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::string data;
  std::string file_path;
  if (!decoded(call, args.text("data"), data)) return;
  if (!decoded(call, args.text("filePath"), file_path)) return;
  settle(call, Body(data, file_path));
}

void run_remove_files(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::vector<std::string> file_paths;
  if (!decoded(call, args.texts("filePaths"), file_paths)) return;
  // The body returns no Outcome, so only bad arguments or an exception reject this call.
  resolve(call, remove_files(file_paths));
}

void run_list_directory(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::string path;
  if (!decoded(call, args.text("path"), path)) return;
  settle(call, list_directory(path));
}

void run_get_files_mod_time(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::vector<std::string> file_paths;
  if (!decoded(call, args.texts("filePaths"), file_paths)) return;
  resolve(call, get_files_mod_time(file_paths));
}

void run_get_cli_args(CommandCall& call) { resolve(call, get_cli_args()); }

void run_colocate_media(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::vector<Transfer> transfers;
  if (!decoded(call, args.transfers("transfers"), transfers)) return;
  resolve(call, colocate_media(transfers));
}

void run_get_themes_dir(CommandCall& call) { resolve(call, get_themes_dir(call.app.paths())); }

void run_list_theme_files(CommandCall& call) { settle(call, list_theme_files(call.app.paths())); }

void run_read_theme_file(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::string theme;
  if (!decoded(call, args.text("theme"), theme)) return;
  settle(call, read_theme_file(call.app.paths(), theme));
}

void run_watch_theme(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::string theme;
  if (!decoded(call, args.text("theme"), theme)) return;
  if (auto watcher = record<ThemeWatcher>(call, "theme watcher")) {
    settle(call, watch_theme(*watcher, call.app.paths(), call.app, theme));
  }
}

void run_get_active_csp_hosts(CommandCall& call) { settle(call, get_active_csp_hosts(call.app.paths())); }

void run_update_csp_hosts(CommandCall& call) {
  ArgDecoder args(call.name, call.args);
  std::vector<std::string> urls;
  if (!decoded(call, args.texts("urls"), urls)) return;
  settle(call, update_csp_hosts(call.app.paths(), urls));
}

void run_read_install_config(CommandCall& call) { settle(call, read_install_config(call.app.paths())); }

void run_install_config_mtime(CommandCall& call) {
  // The paths are copied and the responder is shared, because `call` may be gone by the time the
  // task runs.
  spawn_task([paths = call.app.paths(), responder = call.responder]() {
    // An Outcome has no empty state, so it starts as a failure that the result or the caught
    // exception's text replaces.
    Outcome<std::uint64_t> outcome = Failure{""};
    // An exception has to be caught inside the task: the pool swallows whatever escapes, and the
    // call would then stay unsettled.
    try {
      outcome = install_config_mtime(paths);
    } catch (const std::exception& error) {
      outcome = Failure{error.what()};
    }
    if (outcome) {
      responder->resolve(outcome.value());
    } else {
      responder->reject(outcome.error());
    }
  });
}

void run_cancel_exit(CommandCall& call) {
  if (auto handler = record<CloseHandler>(call, "close handler")) {
    cancel_exit(*handler);
    resolve(call, Nothing{});
  }
}

void run_confirm_exit(CommandCall& call) {
  // Runs before the answer, so an exception from it rejects the call instead of following a
  // resolve.
  confirm_exit(call.app);
  resolve(call, Nothing{});
}

void run_load_config(CommandCall& call) { settle(call, load_config()); }

void run_get_system_locale(CommandCall& call) { resolve(call, get_system_locale()); }

// Runs a file command on the file thread: a slow disk, a huge file or a
// special file never holds up the main thread, and file commands still run in
// the order they arrive (a save, then the copies of its media).
template <void (*Run)(CommandCall&)>
void in_file_order(CommandCall& call) {
  // The arguments are moved, so a large save is not copied, and call.args must not be read after
  // this. The application is captured by address and has to outlive the queued task.
  run_in_file_order(
      [name = call.name, args = std::move(call.args), app = &call.app, responder = call.responder]() mutable {
        // Run gets a call of its own with the same parts. An ArgDecoder inside Run refers to these
        // args, which live until the task ends.
        CommandCall queued{std::move(name), std::move(args), *app, responder};
        // handle_command has returned by the time this runs, so its own catch cannot turn an
        // exception into an answer.
        try {
          Run(queued);
        } catch (const std::exception& error) {
          responder->reject(std::string(error.what()));
        }
      });
}

// Plain function pointers and string views let the whole table be a compile-time constant, which
// the check after it needs.
struct Route {
  std::string_view name;
  void (*run)(CommandCall&);
};

// The size comes from command::kAll, so a surplus row does not compile. Wrapping a routine in
// in_file_order puts it in the one sequence shared by the file commands; an unwrapped one starts
// at once on the calling thread and may overtake file commands still queued.
constexpr std::array<Route, command::kAll.size()> kRoutes{{
    {command::kNewDef, run_new_def},
    {command::kOpenTemplate, run_open_template},
    {command::kOpenFile, in_file_order<run_open_file>},
    {command::kOpenFileB64, in_file_order<run_open_file_b64>},
    {command::kSaveDef, in_file_order<run_with_data_and_file_path<save_def>>},
    {command::kPublish, in_file_order<run_with_data_and_file_path<publish>>},
    {command::kRemoveFiles, in_file_order<run_remove_files>},
    {command::kListDirectory, in_file_order<run_list_directory>},
    {command::kGetFilesModTime, in_file_order<run_get_files_mod_time>},
    {command::kGetCliArgs, run_get_cli_args},
    {command::kColocateMedia, in_file_order<run_colocate_media>},
    {command::kGetThemesDir, run_get_themes_dir},
    {command::kListThemeFiles, run_list_theme_files},
    {command::kReadThemeFile, run_read_theme_file},
    {command::kWatchTheme, run_watch_theme},
    {command::kGetActiveCspHosts, run_get_active_csp_hosts},
    {command::kUpdateCspHosts, run_update_csp_hosts},
    {command::kReadInstallConfig, run_read_install_config},
    {command::kInstallConfigMtime, run_install_config_mtime},
    {command::kCancelExit, run_cancel_exit},
    {command::kConfirmExit, run_confirm_exit},
    {command::kLoadConfig, run_load_config},
    {command::kGetSystemLocale, run_get_system_locale},
}};

// The table follows interface/names.json, name for name and in its order.
static_assert([] {
  for (std::size_t i = 0; i < kRoutes.size(); ++i) {
    // A row left out at the end leaves a value-initialized slot whose `run` is null, and two
    // swapped rows fail the name comparison; either stops the build.
    if (kRoutes[i].run == nullptr || kRoutes[i].name != command::kAll[i]) return false;
  }
  return true;
}());

// The names get static storage of their own, so the span from command_names stays valid for the
// whole run and follows the table without a second list to maintain.
constexpr std::array<std::string_view, kRoutes.size()> kNames = [] {
  std::array<std::string_view, kRoutes.size()> names{};
  for (std::size_t i = 0; i < kRoutes.size(); ++i) names[i] = kRoutes[i].name;
  return names;
}();

}  // namespace

std::span<const std::string_view> command_names() { return kNames; }

// True means that the name was found, not that the call is settled: queued commands answer later,
// from another thread. False leaves the responder untouched, so the caller can still reject the
// unknown name.
bool handle_command(CommandCall& call) {
  for (const Route& route : kRoutes) {
    if (route.name != call.name) continue;
    try {
      route.run(call);
    } catch (const std::exception& error) {
      // A body that throws (out of memory, a library fault) still answers.
      call.responder->reject(std::string(error.what()));
    }
    return true;
  }
  return false;
}

}  // namespace folvaren
