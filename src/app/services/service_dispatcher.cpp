/*
 * Routes a shell command from the web interface to the handler that carries it out on the
 * ServiceHost. dispatch_service sends store commands to the store by prefix and finds the others
 * in kRoutes; a handler reads its JSON arguments and answers through the Responder. Most answer
 * before they return, while dialogs, revealing an item and session writes pass the shared
 * responder on. Exceptions thrown during the call become rejections.
 */
#include "app/services/service_dispatcher.h"

#include <array>
#include <exception>
#include <type_traits>

#include "app/service_commands.h"
#include "app/services/opener_targets.h"
#include "app/services/real_paths.h"

namespace folvaren {
namespace {

using Reply = std::shared_ptr<Responder>;

// Missing arguments, a missing key and a value that is not text all give the empty string, so
// handlers cannot tell them from an empty text.
std::string text_arg(const nlohmann::json& args, const char* key) {
  auto it = args.is_object() ? args.find(key) : args.end();
  return args.is_object() && it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class T>
void settle(Responder& responder, const Outcome<T>& outcome) {
  if (outcome) {
    // Nothing carries no value to send, so success without a result is answered as null. The
    // choice is made at compile time because the other branch would have to turn Nothing into
    // JSON.
    if constexpr (std::is_same_v<T, Nothing>) {
      responder.resolve(nullptr);
    } else {
      responder.resolve(outcome.value());
    }
  } else {
    responder.reject(outcome.error());
  }
}

// Launches what a rule allowed, or answers the rule's refusal.
void launch(ServiceHost& host, Responder& responder, const Outcome<std::string>& uri) {
  // A refusal ends here and nothing is launched; otherwise the answer is the outcome of the launch
  // itself.
  if (!uri) return responder.reject(uri.error());
  settle(responder, host.launch_default(uri.value()));
}

void app_version(ServiceHost& host, nlohmann::json&, const Reply& reply) { reply->resolve(host.identity().version); }
void app_name(ServiceHost& host, nlohmann::json&, const Reply& reply) { reply->resolve(host.identity().product_name); }
void app_identifier(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  reply->resolve(host.identity().identifier);
}

// The flag passed to the host tells saving (true) from opening (false). The responder goes along,
// so the host gives the answer.
void dialog_open(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  host.show_file_dialog(false, args, reply);
}
void dialog_save(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  host.show_file_dialog(true, args, reply);
}
void dialog_message(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  host.show_message_dialog(MessageButtons::Ok, args, reply);
}
void dialog_ask(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  host.show_message_dialog(MessageButtons::YesNo, args, reply);
}
void dialog_confirm(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  host.show_message_dialog(MessageButtons::OkCancel, args, reply);
}

void event_emit(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  std::string event = text_arg(args, "event");
  if (event.empty()) return reply->reject("event: missing event name");
  // args is known to be an object here, since text_arg found a name in it; value() would throw on
  // anything else. A missing payload is sent as null.
  host.emit(event, args.value("payload", nlohmann::json(nullptr)));
  reply->resolve(nullptr);
}

void open_url(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  // A missing url arrives as empty text, which matches no scheme and is refused.
  launch(host, *reply, url_to_open(host, text_arg(args, "url")));
}
void open_path(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  launch(host, *reply, path_to_open(host, text_arg(args, "path")));
}
void reveal_item(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  auto item = reveal_target(text_arg(args, "path"));
  if (!item) return reply->reject(item.error());
  // The host gets the item's address and that of its parent folder, both as file URIs.
  host.show_item(host.file_uri(item.value().string()), host.file_uri(item.value().parent_path().string()), reply);
}

void real_paths(ServiceHost&, nlohmann::json& args, const Reply& reply) { settle(*reply, real_paths_answer(args)); }

// {path}: registers the medium for the page shown and answers {address,
// size}; the address serves that file alone until the page changes.
void media_register(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  auto registered = host.media_registry().add(text_arg(args, "path"));
  // A medium the registry refuses is answered with its reason, and no address is formed.
  if (!registered) return reply->reject(registered.error());
  reply->resolve(
      nlohmann::json{{"address", host.media_address(registered.value().token)}, {"size", registered.value().size}});
}

// Another page comes: every address given out so far stops answering.
void media_release(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  host.media_registry().clear();
  reply->resolve(nullptr);
}

void process_exit(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  int code =
      args.is_object() && args.contains("code") && args["code"].is_number_integer() ? args["code"].get<int>() : 0;
  // The answer is given before the exit is asked for, and the window state is saved while the
  // program still runs.
  reply->resolve(nullptr);
  host.save_window_state();
  host.exit_soon(code);
}

void process_restart(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  // The new process is started first: if that fails, the caller gets the error and this instance
  // keeps running.
  auto started = host.spawn(restart_command(host.own_arguments()));
  if (!started) return reply->reject(started.error());
  reply->resolve(nullptr);
  host.save_window_state();
  host.exit_soon(0);
}

void store_operation(ServiceHost& host, const std::string& command, const nlohmann::json& args, Responder& reply) {
  // The store sees only the operation, such as "get", with the shared prefix removed. The caller
  // must have checked the prefix, as it is cut by length.
  settle(reply, host.store().run(command.substr(service::kStorePrefix.size()), args));
}

void preview_scripts_held(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  // True at either level of the hold, scripts or page; preview_hold gives the level, cause and
  // page.
  reply->resolve(host.preview_hold().scripts_held());
}
void preview_run_scripts(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  // Lifts the whole hold, not only that of the scripts, and forgets cause and blamed page.
  host.preview_hold().lift();
  reply->resolve(nullptr);
}
void preview_hold_scripts(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  // Answers null even if a hold was in place already, in which case nothing changes.
  host.preview_hold().hold_scripts();
  reply->resolve(nullptr);
}
void preview_hold(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  reply->resolve(host.preview_hold().to_json());
}
void preview_showing(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  host.preview_showing(text_arg(args, "page"));
  reply->resolve(nullptr);
}

// args: {revision: a whole number above 0, state: the JSON text of the
// editor's state (kept as it is, so its members keep their order) or, from
// an older editor, the state itself}. Answers null
// once written, "superseded" when a newer copy came first; rejects with the
// failure text.
void session_write(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  auto revision = args.is_object() ? args.find("revision") : args.end();
  auto state = args.is_object() ? args.find("state") : args.end();
  // The order of the tests matters: the iterators are looked into only after they are known to
  // point at a member. Revisions below 1 are refused here, so the cast to unsigned further down
  // gets a positive number.
  if (!args.is_object() || revision == args.end() || !revision->is_number_integer() ||
      revision->get<std::int64_t>() < 1 || state == args.end() || !(state->is_string() || state->is_object())) {
    return reply->reject("session: expected {revision, state}");
  }
  // The state is moved out of args, which is possible because dispatch_service owns its copy; args
  // must not be read for it afterwards.
  host.session_copy().write(static_cast<std::uint64_t>(revision->get<std::int64_t>()), std::move(*state),
                            [reply](std::optional<std::string> failure) {
                              if (!failure) return reply->resolve(nullptr);
                              // Being overtaken by a newer copy is a normal result, so it resolves
                              // with the marker text; this test must precede the general
                              // rejection.
                              if (*failure == SessionCopy::kSuperseded) return reply->resolve(*failure);
                              reply->reject(*failure);
                            });
}
void session_read(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  reply->resolve(host.session_copy().read());
}
void window_set_title(ServiceHost& host, nlohmann::json& args, const Reply& reply) {
  // A missing title is passed on as empty text.
  host.set_title(text_arg(args, "title"));
  reply->resolve(nullptr);
}
void window_title(ServiceHost& host, nlohmann::json&, const Reply& reply) { reply->resolve(host.title()); }
void window_is_maximized(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  reply->resolve(host.is_maximized());
}
void window_scale_factor(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  reply->resolve(host.scale_factor());
}
void window_inner_size(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  // The host gives the inner size in logical units, and the answer is multiplied by the scale: 800
  // by 600 at scale 2 is answered as 1600 by 1200.
  int scale = host.scale_factor();
  LogicalSize size = host.inner_size();
  reply->resolve({{"width", size.width * scale}, {"height", size.height * scale}});
}
void window_outer_size(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  Window* window = host.main_window();
  // Without a main window there is nothing to measure, so the call is rejected; the outer size is
  // passed on without scaling.
  if (window == nullptr) return reply->reject("window main is closed");
  auto size = window->outer_size();
  if (!size) return reply->reject(size.error());
  reply->resolve({{"width", size.value().width}, {"height", size.value().height}});
}
void window_outer_position(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  Window* window = host.main_window();
  // The same rule as for the outer size: no window, no position.
  if (window == nullptr) return reply->reject("window main is closed");
  auto position = window->outer_position();
  if (!position) return reply->reject(position.error());
  reply->resolve({{"x", position.value().x}, {"y", position.value().y}});
}
void window_request_close(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  // The result of close() is dropped on purpose, and a window that is already gone is no error, so
  // the answer is null either way.
  if (Window* window = host.main_window()) (void)window->close();
  reply->resolve(nullptr);
}
void window_state_save(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  host.save_window_state();
  reply->resolve(nullptr);
}
void window_state_restore(ServiceHost& host, nlohmann::json&, const Reply& reply) {
  host.restore_window_state();
  reply->resolve(nullptr);
}

// Ties a command name to its handler. All handlers share one signature, so those that need no
// arguments or no host leave the parameter unnamed.
struct Route {
  std::string_view name;
  void (*run)(ServiceHost&, nlohmann::json&, const Reply&);
};

// Searched from the top for an exact name. The list is separate from kGranted, so a new service
// meant for the web interface needs an entry in both.
constexpr std::array kRoutes{
    Route{service::kAppVersion, app_version},
    Route{service::kAppName, app_name},
    Route{service::kAppIdentifier, app_identifier},
    Route{service::kDialogOpen, dialog_open},
    Route{service::kDialogSave, dialog_save},
    Route{service::kDialogMessage, dialog_message},
    Route{service::kDialogAsk, dialog_ask},
    Route{service::kDialogConfirm, dialog_confirm},
    Route{service::kEventEmit, event_emit},
    Route{service::kOpenUrl, open_url},
    Route{service::kOpenPath, open_path},
    Route{service::kRevealItem, reveal_item},
    Route{service::kRealPaths, real_paths},
    Route{service::kMediaRegister, media_register},
    Route{service::kMediaRelease, media_release},
    Route{service::kProcessExit, process_exit},
    Route{service::kProcessRestart, process_restart},
    Route{service::kPreviewScriptsHeld, preview_scripts_held},
    Route{service::kPreviewRunScripts, preview_run_scripts},
    Route{service::kPreviewHoldScripts, preview_hold_scripts},
    Route{service::kPreviewHold, preview_hold},
    Route{service::kPreviewShowing, preview_showing},
    Route{service::kSessionWrite, session_write},
    Route{service::kSessionRead, session_read},
    Route{service::kWindowSetTitle, window_set_title},
    Route{service::kWindowTitle, window_title},
    Route{service::kWindowIsMaximized, window_is_maximized},
    Route{service::kWindowScaleFactor, window_scale_factor},
    Route{service::kWindowInnerSize, window_inner_size},
    Route{service::kWindowOuterSize, window_outer_size},
    Route{service::kWindowOuterPosition, window_outer_position},
    Route{service::kWindowRequestClose, window_request_close},
    Route{service::kWindowStateSave, window_state_save},
    Route{service::kWindowStateRestore, window_state_restore},
};

// Derived from kRoutes at compile time, so the names cannot drift from the routes. The extra last
// element is the store prefix, which stands for all store commands and is not itself a full
// command name.
constexpr auto kRouteNames = [] {
  std::array<std::string_view, kRoutes.size() + 1> names{};
  for (std::size_t i = 0; i < kRoutes.size(); ++i) names[i] = kRoutes[i].name;
  names[kRoutes.size()] = service::kStorePrefix;
  return names;
}();

}  // namespace

// Web, mail and telephone addresses as they are; file addresses and paths
// of existing files wherever they lie (a published page may be written
// anywhere), as the desktop's file URI.
Outcome<std::string> url_to_open(ServiceHost& host, const std::string& url) {
  auto target = url_target(url);
  if (!target) return Failure{target.error()};
  // Only a file address is rebuilt, from its decoded and checked path; the others go on as the
  // caller wrote them.
  if (target.value().is_file) return host.file_uri(target.value().file.string());
  return target.value().address;
}

Outcome<std::string> path_to_open(ServiceHost& host, const std::string& path) {
  // Requires an existing regular file, so a folder is refused here, although reveal_item accepts
  // one.
  auto file = file_target(path);
  if (!file) return Failure{file.error()};
  return host.file_uri(file.value().string());
}

std::vector<std::string> restart_command(const std::vector<std::string>& own_arguments) {
  // /proc/self/exe leads to the running program's own binary, however it was called. {"app",
  // "--x", "f"} becomes {"/proc/self/exe", "--x", "f"}.
  std::vector<std::string> argv{"/proc/self/exe"};
  // The size test keeps begin() + 1 within range when the argument list is empty.
  if (own_arguments.size() > 1) argv.insert(argv.end(), own_arguments.begin() + 1, own_arguments.end());
  return argv;
}

// The span points at static data, so it stays valid for the whole run.
std::span<const std::string_view> service_route_names() { return kRouteNames; }

void dispatch_service(ServiceHost& host, const std::string& command, nlohmann::json args,
                      const std::shared_ptr<Responder>& responder) {
  try {
    // Store commands have no routes of their own, so the prefix is tested before the table is
    // searched.
    if (command.starts_with(service::kStorePrefix)) return store_operation(host, command, args, *responder);
    for (const Route& route : kRoutes) {
      if (route.name == command) return route.run(host, args, responder);
    }
    // Reached only when no route matched, as a match returns from inside the loop.
    responder->reject(command_not_found_text(command));
  } catch (const std::exception& error) {
    // Arguments of an unexpected shape reach the caller as a failure, not a crash.
    responder->reject(std::string(error.what()));
  }
}

}  // namespace folvaren
