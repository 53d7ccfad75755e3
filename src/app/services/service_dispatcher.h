#pragma once
// The shell's own services (application information, dialogs, events, opener,
// real paths, the page's media, process, key-value store, window, window state) as one table of
// names and handlers. The rules live here, free of any toolkit: which addresses
// and paths the opener accepts, how exit codes are read, what a restart starts.
// The shell supplies the platform calls through ServiceHost.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_context.h"
#include "app/preview_hold.h"
#include "app/services/key_value_store.h"
#include "app/session_copy.h"
#include "base/outcome.h"
#include "bridge/command_call.h"
#include "media/media_registry.h"
#include "shell/window.h"

namespace folvaren {

enum class MessageButtons { Ok, YesNo, OkCancel };

struct LogicalSize {
  int width = 0;
  int height = 0;
};

// What the services need from the window shell; nothing here decides.
class ServiceHost {
 public:
  virtual ~ServiceHost() = default;

  virtual const AppIdentity& identity() const = 0;

  // options: {title, defaultPath, filters: [{name, extensions}]}; answers the
  // chosen path or null.
  virtual void show_file_dialog(bool save, const nlohmann::json& options, std::shared_ptr<Responder> responder) = 0;
  // args: {message, title, kind}; answers null for Ok, otherwise whether the
  // user agreed.
  virtual void show_message_dialog(MessageButtons buttons, const nlohmann::json& args,
                                   std::shared_ptr<Responder> responder) = 0;

  virtual void emit(const std::string& event, const nlohmann::json& payload) = 0;

  // Opens `uri` with the desktop's default program.
  virtual Outcome<Nothing> launch_default(const std::string& uri) = 0;
  // Shows the item at `item_uri` selected in the desktop's file manager where
  // the desktop offers that, otherwise opens `folder_uri`; settles `responder`.
  virtual void show_item(const std::string& item_uri, const std::string& folder_uri,
                         std::shared_ptr<Responder> responder) = 0;
  // The file URI of an absolute path.
  virtual std::string file_uri(const std::string& path) = 0;
  // The user's home folder (empty when unknown).
  virtual std::filesystem::path home_folder() = 0;

  // The arguments this process was started with, the program first.
  virtual std::vector<std::string> own_arguments() = 0;
  // Starts a program without waiting for it.
  virtual Outcome<Nothing> spawn(const std::vector<std::string>& argv) = 0;
  // Ends the process with `code` once the current main-loop turn is over.
  virtual void exit_soon(int code) = 0;

  // How much of the preview's page is held (after the editor was restarted
  // because the page stopped it answering, or at the editor's asking: the
  // page kept reloading itself); lifting the hold shows the preview's next
  // documents as written.
  virtual PreviewHold& preview_hold() = 0;
  // The editor names the page its preview shows now.
  virtual void preview_showing(const std::string& page) = 0;
  // The copy of the editor's state that a restart brings back.
  virtual SessionCopy& session_copy() = 0;

  // The media of the page the editor shows (media/media_registry) and the
  // address the web view reads a registered medium by.
  virtual MediaRegistry& media_registry() = 0;
  virtual std::string media_address(const std::string& token) = 0;

  virtual void save_window_state() = 0;
  virtual void restore_window_state() = 0;

  virtual StoreService& store() = 0;

  // The main window's toolkit face (title, maximized state, scale, logical
  // client size) and the program's window interface, null once closed.
  virtual void set_title(const std::string& title) = 0;
  virtual std::string title() = 0;
  virtual bool is_maximized() = 0;
  virtual int scale_factor() = 0;
  virtual LogicalSize inner_size() = 0;
  virtual Window* main_window() = 0;
};

// Runs the service `command` (already checked against the grants) and settles
// `responder`. An unknown name is rejected with the shell's not-found text.
// The arguments are taken over: the copy of the editor's state goes on to
// its writer without being copied again.
void dispatch_service(ServiceHost& host, const std::string& command, nlohmann::json args,
                      const std::shared_ptr<Responder>& responder);

// The names the dispatcher answers; the store's operations share one prefix
// route, listed here as that prefix.
std::span<const std::string_view> service_route_names();

// The opener's rules (app/services/opener_targets), each answering the URI
// to launch or the refusal text.
Outcome<std::string> url_to_open(ServiceHost& host, const std::string& url);
Outcome<std::string> path_to_open(ServiceHost& host, const std::string& path);

// The program and arguments a restart starts: this executable again, with the
// arguments this process was given.
std::vector<std::string> restart_command(const std::vector<std::string>& own_arguments);

}  // namespace folvaren
