#pragma once
// The running application on GTK: the web context and its two origins, the
// web view with the page-side bridge, window "main" and the services.
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/services/key_value_store.h"
#include "app/session_copy.h"
#include "media/media_registry.h"
#include "media/media_server.h"
#include "shell/gtk/gtk_main_window.h"
#include "shell/gtk/network_isolation.h"
#include "shell/gtk/web_process_watchdog.h"
#include "shell/running_app.h"
#include "shell/shell_builder.h"

namespace folvaren {

class GtkRunningApp : public RunningApp {
 public:
  GtkRunningApp(AppContext context, AppPaths paths, std::vector<ServiceSettings> services, CommandHandler handler,
                bool automation);
  ~GtkRunningApp() override;

  // Creates the web context, the web view and window "main" (shown).
  Outcome<Nothing> create_main_window();

  const AppPaths& paths() const override { return paths_; }
  SharedState& state() override { return state_; }
  Window* get_window(const std::string& label) override;
  void emit(const std::string& event, const nlohmann::json& payload) override;

  const AppContext& context() const { return context_; }
  GtkWindow* gtk_window() const { return main_window_ ? main_window_->gtk_window() : nullptr; }
  StoreService& store_service() { return store_service_; }
  bool has_service(std::size_t variant_index) const;
  const WindowStateServiceSettings* window_state_settings() const;

  // The preview's page is held after the editor was restarted, or the
  // editor asked to hold its scripts, until the author asks to see it as
  // written.
  PreviewHold& preview_hold() { return watchdog_ ? watchdog_->hold() : no_hold_; }
  bool preview_scripts_held() const { return watchdog_ && watchdog_->hold().scripts_held(); }
  void preview_showing(const std::string& page) {
    if (watchdog_) watchdog_->page_shown(page);
  }
  // The copy of the editor's state that a restart, or the next start after
  // an end without the editor's leave, brings back.
  SessionCopy& session_copy() { return *session_copy_; }

  // The media of the page the editor shows, served to the web view by
  // address (media/).
  MediaRegistry& media_registry() { return *media_registry_; }
  const MediaServer& media_server() const { return media_server_; }

  // Window state: written when window "main" closes, applied before it shows.
  void save_window_state();
  void restore_window_state();

 private:
  static void on_asset_request(WebKitURISchemeRequest* request, gpointer self);
  static gboolean on_script_message(WebKitUserContentManager* manager, JSCValue* message,
                                    WebKitScriptMessageReply* reply, gpointer self);
  static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession* session, gpointer self);
  static GtkWidget* on_create_view(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static void on_destroy(GtkWidget* widget, gpointer self);
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static gboolean on_load_failed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);

  void install_page_scripts();
  // A close request of window "main": held while the editor does not answer,
  // and the second such ends the program, its copy kept for the next start.
  void on_close_request(WindowEvent& event);
  void end_program();
  // Loads the editor's page in the view; after a restart of its process, a
  // close that was announced to the old editor is forgotten, and no medium
  // the old editor registered is served any longer.
  void load_editor();
  void reload_editor();
  bool shows_own_origin() const;
  // Whether an address of the asset scheme is answered with a page.
  bool shows_a_page(const char* uri) const;
  void handle_message(const std::string& text, const std::shared_ptr<Responder>& responder);

  AppContext context_;
  AppPaths paths_;
  SharedState state_;
  std::vector<ServiceSettings> services_;
  CommandHandler handler_;
  bool automation_;
  std::string token_;
  // The policies served with the files of the two origins.
  std::string editor_policy_;
  std::string editor_file_policy_;
  std::string preview_policy_;
  std::string held_preview_policy_;
  StoreService store_service_;
  std::shared_ptr<MediaRegistry> media_registry_;
  MediaServer media_server_;

  NetworkIsolation network_isolation_;
  WebKitWebContext* web_context_ = nullptr;
  WebKitUserContentManager* content_manager_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::unique_ptr<GtkMainWindow> main_window_;
  std::unique_ptr<WebProcessWatchdog> watchdog_;
  PreviewHold no_hold_;
  std::unique_ptr<SessionCopy> session_copy_;
  // The window closed as the editor asked (its exit confirmed): no copy of
  // its state is kept for the next start.
  bool closed_as_asked_ = false;
  bool view_alive_ = false;
  // The address of the load the shell itself started and the web view has
  // not yet asked about; empty once it has.
  std::string own_load_;
};

// The shell's own services (dialogs, opener, process, store, window, events,
// application information). `command` has been checked against the grants.
void dispatch_service(GtkRunningApp& app, const std::string& command, nlohmann::json args,
                      const std::shared_ptr<Responder>& responder);

}  // namespace folvaren
