#include "shell/gtk/gtk_app.h"

#include <libsoup/soup.h>

#include <filesystem>
#include <string_view>

#include "app/app_config.h"
#include "app/assets/asset_origins.h"
#include "app/close_handler.h"
#include "app/service_commands.h"
#include "app/services/window_state.h"
#include "base/log.h"
#include "bridge/ipc_envelope.h"
#include "bridge/page_script.h"
#include "csp/held_scripts_policy.h"
#include "csp/policy.h"
#include "shell/gtk/network_isolation.h"
#include "shell/gtk/script_reply.h"
#include "shell/gtk/startup_timing.h"

namespace folvaren {
namespace {

constexpr std::string_view kAppOriginPrefix = "folvaren://localhost/";

std::string host_of(const char* uri) {
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  if (parsed == nullptr) return {};
  const char* host = g_uri_get_host(parsed);
  std::string out = host ? host : "";
  g_uri_unref(parsed);
  return out;
}

void finish_with_error(WebKitURISchemeRequest* request, const char* message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

bool is_asset_address(std::string_view uri) {
  std::string scheme(uri.substr(0, uri.find(':')));
  for (char& c : scheme) c = g_ascii_tolower(c);
  return scheme == kAssetScheme;
}

// True for "about:" addresses other than a frame's own source document
// ("about:srcdoc").
bool is_blank_page(std::string_view uri) {
  std::string scheme(uri.substr(0, uri.find(':')));
  for (char& c : scheme) c = g_ascii_tolower(c);
  return scheme == "about" && !uri.substr(scheme.size()).starts_with(":srcdoc");
}

}  // namespace

GtkRunningApp::GtkRunningApp(AppContext context, AppPaths paths, std::vector<ServiceSettings> services,
                             CommandHandler handler, bool automation)
    : context_(std::move(context)),
      paths_(std::move(paths)),
      services_(std::move(services)),
      handler_(handler),
      automation_(automation),
      token_(make_session_token()),
      editor_policy_(editor_policy(context_.content_security_policy)),
      editor_file_policy_(editor_policy("")),
      preview_policy_(preview_policy(context_.content_security_policy, kAppOrigin)),
      held_preview_policy_(held_scripts_policy(preview_policy_)),
      store_service_(paths_.app_data_dir),
      media_registry_(std::make_shared<MediaRegistry>(file_limits().media_file_bytes)),
      media_server_(media_registry_),
      session_copy_(std::make_unique<SessionCopy>(paths_.app_data_dir.empty() ? std::filesystem::path()
                                                                              : paths_.app_data_dir / "sessions")) {}

GtkRunningApp::~GtkRunningApp() {
  if (content_manager_ != nullptr) g_object_unref(content_manager_);
  if (web_context_ != nullptr) g_object_unref(web_context_);
}

bool GtkRunningApp::has_service(std::size_t variant_index) const {
  for (const auto& settings : services_) {
    if (settings.index() == variant_index) return true;
  }
  return false;
}

const WindowStateServiceSettings* GtkRunningApp::window_state_settings() const {
  for (const auto& settings : services_) {
    if (auto* found = std::get_if<WindowStateServiceSettings>(&settings)) return found;
  }
  return nullptr;
}

Window* GtkRunningApp::get_window(const std::string& label) {
  if (main_window_ && view_alive_ && main_window_->label() == label) return main_window_.get();
  return nullptr;
}

void GtkRunningApp::emit(const std::string& event, const nlohmann::json& payload) {
  struct Job {
    GtkRunningApp* app;
    std::string script;
  };
  auto* job = new Job{
      this, event_dispatch_script(event, payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))};
  g_main_context_invoke(
      nullptr,
      [](gpointer data) -> gboolean {
        auto* job = static_cast<Job*>(data);
        if (job->app->view_alive_) {
          webkit_web_view_evaluate_javascript(job->app->view_, job->script.c_str(), -1, nullptr, nullptr, nullptr,
                                              nullptr, nullptr);
        }
        delete job;
        return G_SOURCE_REMOVE;
      },
      job);
}

void GtkRunningApp::install_page_scripts() {
  PageScriptSettings settings;
  settings.token = token_;
  settings.origin = kAppOrigin;
  settings.replace_dialogs = false;
  settings.open_links = false;
  for (const auto& service : services_) {
    if (auto* dialog = std::get_if<DialogServiceSettings>(&service))
      settings.replace_dialogs = dialog->replace_page_dialogs;
    if (auto* opener = std::get_if<OpenerServiceSettings>(&service)) settings.open_links = opener->handle_link_clicks;
  }
  // The relay first: the page script hands it calls from the page's first
  // script on.
  std::string relay = relay_script(settings);
  WebKitUserScript* relay_script_object =
      webkit_user_script_new_for_world(relay.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_manager_, relay_script_object);
  webkit_user_script_unref(relay_script_object);
  std::string source = page_script(settings);
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_manager_, script);
  webkit_user_script_unref(script);
}

Outcome<Nothing> GtkRunningApp::create_main_window() {
  // The page's media come from the media server: the pages may show
  // pictures and videos from it, and nothing else of it.
  if (auto started = media_server_.start(); !started) return started;
  editor_policy_ = with_media_source(editor_policy_, media_server_.origin());
  preview_policy_ = with_media_source(preview_policy_, media_server_.origin());
  held_preview_policy_ = held_scripts_policy(preview_policy_);

  web_context_ = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(web_context_, kAssetScheme, on_asset_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAssetScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAssetScheme);
  if (auto isolated = network_isolation_.apply(web_context_, context_.map_servers, media_server_.host_and_port());
      !isolated) {
    return isolated;
  }
  if (automation_) {
    webkit_web_context_set_automation_allowed(web_context_, TRUE);
    g_signal_connect(web_context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }

  content_manager_ = webkit_user_content_manager_new();
  // The handler exists only in the bridge's own script world: no frame and no
  // script of a page can post to it.
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(content_manager_, "ipc", kBridgeWorld)) {
    return Failure{"cannot register the script message handler"};
  }
  g_signal_connect(content_manager_, "script-message-with-reply-received::ipc", G_CALLBACK(on_script_message), this);
  install_page_scripts();
  if (startup_timing_requested()) install_startup_timing(content_manager_);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager",
                                       content_manager_, "is-controlled-by-automation", automation_ ? TRUE : FALSE,
                                       nullptr));
  switch_off_speculative_connections(webkit_web_view_get_settings(view_));
  g_signal_connect(view_, "create", G_CALLBACK(on_create_view), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(on_load_failed), this);
  watchdog_ = std::make_unique<WebProcessWatchdog>(
      view_, [this] { reload_editor(); },
      [this] {
        if (view_alive_) gtk_window_close(main_window_->gtk_window());
      },
      web_memory_limit_from_environment());

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), context_.window.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), context_.window.width, context_.window.height);
  const WindowIcon& icon = context_.icon;
  if (!icon.rgba.empty()) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height,
                                                 icon.width * 4, nullptr, nullptr);
    gtk_window_set_icon(GTK_WINDOW(window), pixbuf);
    g_object_unref(pixbuf);
  }
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view_));
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
  main_window_ = std::make_unique<GtkMainWindow>(context_.window.label, GTK_WINDOW(window));
  view_alive_ = true;
  main_window_->on_window_event([this](WindowEvent& event) {
    if (event.kind() == WindowEvent::Kind::CloseRequested) on_close_request(event);
  });
  if (window_state_settings() != nullptr) {
    main_window_->on_closing([this] { save_window_state(); });
    restore_window_state();
  }

  if (startup_timing_requested()) report_load_requested();
  load_editor();
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  return Nothing{};
}

void GtkRunningApp::on_close_request(WindowEvent& event) {
  // The editor's own close (its exit confirmed): it has just answered, and
  // it leaves nothing to bring back.
  if (main_window_->close_asked_by_program()) {
    closed_as_asked_ = true;
    return;
  }
  closed_as_asked_ = false;
  switch (watchdog_->on_close_request()) {
    case HangWatch::Close::kPass: break;
    case HangWatch::Close::kHold:
      // A close while the editor owes an answer waits for it or for the
      // restart: the editor may hold unsaved work.
      event.prevent_close();
      break;
    case HangWatch::Close::kEndProgram:
      event.prevent_close();
      end_program();
      break;
  }
}

void GtkRunningApp::end_program() {
  log_error(
      "The editor does not answer and the window was asked to close again: the program ends; "
      "the editor's copy of the page is kept for the next start.");
  closed_as_asked_ = false;
  if (window_state_settings() != nullptr) save_window_state();
  // Out of the close request's own handling, which the window is still in.
  g_idle_add(
      [](gpointer window) -> gboolean {
        gtk_widget_destroy(GTK_WIDGET(window));
        return G_SOURCE_REMOVE;
      },
      main_window_->gtk_window());
}

void GtkRunningApp::load_editor() {
  media_registry_->clear();
  std::string page = std::string(kAppOrigin) + context_.window.page;
  own_load_ = page;
  webkit_web_view_load_uri(view_, page.c_str());
}

void GtkRunningApp::reload_editor() {
  if (!view_alive_) return;
  if (auto close_handler = state_.get<CloseHandler>()) cancel_exit(*close_handler);
  load_editor();
}

void GtkRunningApp::on_destroy(GtkWidget*, gpointer self) {
  auto* app = static_cast<GtkRunningApp*>(self);
  app->view_alive_ = false;
  app->watchdog_->stop();
  if (app->closed_as_asked_) app->session_copy_->discard();
  // The only window is gone: the event loop ends.
  gtk_main_quit();
}

GtkWidget* GtkRunningApp::on_create_view(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  // The interface never opens a second web view; links to the web open in the
  // system's browser through the opener.
  return nullptr;
}

gboolean GtkRunningApp::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                         gpointer self) {
  auto* app = static_cast<GtkRunningApp*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (uri == nullptr) return FALSE;
    // Stopped before any request goes out: a page in the preview that moves
    // a frame or the whole window to a web address would otherwise send that
    // address (and whatever it carries) off the machine, or show a local
    // service's page. Only the map servers' own addresses may be shown.
    bool refused = refused_web_address(uri, app->context_.map_servers);
    // The application's own documents are shown only where the shell loads
    // them, in the window, and again when the editor reloads itself. Any
    // other navigation to them (a frame, or the window moved by a script of
    // the preview) would put content of the editor's origin, and with it the
    // bridge, where the preview's scripts decide what happens.
    // Of the application's own files only its pages may become documents, in
    // the window or in a frame. The engine does not apply frame-ancestors to
    // documents of this scheme: this is where a file that is not a page (the
    // preview's script, say, shown as a document of the preview's origin) is
    // kept out of frames.
    refused = refused || (is_asset_address(uri) && !app->shows_a_page(uri));
    if (!refused && std::string_view(uri).starts_with(kAppOriginPrefix)) {
      const bool own_load = app->own_load_ == uri;
      app->own_load_.clear();
      refused = !own_load && webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_RELOAD;
    }
    // An empty page would replace the editor without a response to refuse;
    // a frame that is refused one stays on its first, empty, page anyway.
    refused = refused || is_blank_page(uri);
    if (!refused) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response_decision)) return FALSE;
  // The window only ever shows the application itself: a dropped file or a
  // stray link must not replace the editor (and its unsaved work).
  const char* uri = webkit_uri_response_get_uri(webkit_response_policy_decision_get_response(response_decision));
  if (uri != nullptr && std::string_view(uri).starts_with(kAppOriginPrefix)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

gboolean GtkRunningApp::on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer) {
  // A refused or failed load of the window leaves the editor as it is: no
  // error page takes its place (and its unsaved work with it).
  return TRUE;
}

void GtkRunningApp::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* app = static_cast<GtkRunningApp*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, app->context_.identity.product_name.c_str());
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), self);
}

WebKitWebView* GtkRunningApp::on_automation_create_view(WebKitAutomationSession*, gpointer self) {
  return static_cast<GtkRunningApp*>(self)->view_;
}

void GtkRunningApp::on_asset_request(WebKitURISchemeRequest* request, gpointer self) {
  auto* app = static_cast<GtkRunningApp*>(self);
  const std::optional<AssetOrigin> origin = asset_origin_of_host(host_of(webkit_uri_scheme_request_get_uri(request)));
  if (!origin) {
    finish_with_error(request, "unknown host");
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  const EmbeddedAsset* asset = resolve_for_origin(app->context_.assets, *origin, path ? path : "/");
  if (asset == nullptr) {
    finish_with_error(request, "not found");
    return;
  }
  std::optional<std::string> body = decompress_asset(*asset);
  if (!body) {
    finish_with_error(request, "damaged asset");
    return;
  }
  gsize size = body->size();
  GBytes* bytes = g_bytes_new_take(g_memdup2(body->data(), size), size);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  std::string media_type(media_type_for(asset->path));
  webkit_uri_scheme_response_set_content_type(response, media_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", media_type.c_str());
  // Every file carries a policy, not only the pages: any of them can be made
  // a document (in a frame, say), and a document without a policy could load
  // and send anything. The preview's files carry the preview's policy. The
  // editor's pages carry the editor's; its other files (the document model's
  // worker among them, which compiles templates as it runs) refuse only
  // every frame: in the window the shell shows nothing but the editor's page.
  // While the page's scripts are held, the preview's files carry the
  // policy that runs none of them.
  const std::string& preview = app->preview_scripts_held() ? app->held_preview_policy_ : app->preview_policy_;
  const std::string& policy = *origin == AssetOrigin::kPreview ? preview
                              : is_html_type(media_type)       ? app->editor_policy_
                                                               : app->editor_file_policy_;
  soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

bool GtkRunningApp::shows_a_page(const char* uri) const {
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  if (parsed == nullptr) return false;
  const char* host = g_uri_get_host(parsed);
  const bool page = serves_page(context_.assets, host ? host : "", g_uri_get_path(parsed));
  g_uri_unref(parsed);
  return page;
}

bool GtkRunningApp::shows_own_origin() const {
  const char* uri = view_alive_ ? webkit_web_view_get_uri(view_) : nullptr;
  return uri != nullptr && std::string_view(uri).starts_with(kAppOriginPrefix);
}

gboolean GtkRunningApp::on_script_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                          gpointer self) {
  auto* app = static_cast<GtkRunningApp*>(self);
  auto responder = std::make_shared<ScriptReplyResponder>(reply, jsc_value_get_context(message));
  if (!jsc_value_is_string(message)) {
    responder->reject(kRefusedMessageText);
    return TRUE;
  }
  char* text = jsc_value_to_string(message);
  std::string owned = text ? text : "";
  g_free(text);
  app->handle_message(owned, responder);
  return TRUE;
}

void GtkRunningApp::handle_message(const std::string& text, const std::shared_ptr<Responder>& responder) {
  // Only the editor's main thread posts to the bridge: it runs.
  watchdog_->saw_life();
  auto request = parse_ipc_message(text, token_);
  if (!request || !shows_own_origin()) {
    responder->reject(kRefusedMessageText);
    return;
  }
  IpcRequest& call = request.value();
  if (service::is_service_command(call.command)) {
    if (!service::is_granted(call.command, main_window_->label(), true)) {
      responder->reject(std::string(service::not_allowed_prefix()) + call.command);
      return;
    }
    auto* args = std::get_if<nlohmann::json>(&call.args);
    dispatch_service(*this, call.command, args ? std::move(*args) : nlohmann::json::object(), responder);
    return;
  }
  CommandCall command{call.command, std::move(call.args), *this, responder};
  if (handler_ == nullptr || !handler_(command)) responder->reject(command_not_found_text(call.command));
}

void GtkRunningApp::save_window_state() {
  const WindowStateServiceSettings* settings = window_state_settings();
  if (settings == nullptr || paths_.app_data_dir.empty() || !main_window_) return;
  auto file = paths_.app_data_dir / settings->file_name;
  WindowStates states = read_window_states(file);
  SavedWindowState& state = states[main_window_->label()];
  GtkWindow* window = main_window_->gtk_window();
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  bool fullscreen = gdk_window && (gdk_window_get_state(gdk_window) & GDK_WINDOW_STATE_FULLSCREEN);
  bool maximized = gtk_window_is_maximized(window);
  if (!maximized && !fullscreen) {
    if (settings->size) gtk_window_get_size(window, &state.width, &state.height);
    if (settings->position) gtk_window_get_position(window, &state.x, &state.y);
  }
  if (settings->maximized) state.maximized = maximized;
  if (settings->fullscreen) state.fullscreen = fullscreen;
  if (settings->visible) state.visible = gtk_widget_get_visible(GTK_WIDGET(window));
  if (settings->decorations) state.decorated = gtk_window_get_decorated(window);
  if (state.width <= 0 || state.height <= 0) gtk_window_get_size(window, &state.width, &state.height);
  auto written = write_window_states(file, states);
  if (!written) log_error("Failed to save window state: " + written.error());
}

void GtkRunningApp::restore_window_state() {
  const WindowStateServiceSettings* settings = window_state_settings();
  if (settings == nullptr || paths_.app_data_dir.empty() || !main_window_) return;
  WindowStates states = read_window_states(paths_.app_data_dir / settings->file_name);
  auto found = states.find(main_window_->label());
  if (found == states.end()) return;
  const SavedWindowState& state = found->second;
  GtkWindow* window = main_window_->gtk_window();
  if (settings->size) gtk_window_set_default_size(window, state.width, state.height);
  if (settings->position) gtk_window_move(window, state.x, state.y);
  if (settings->decorations) gtk_window_set_decorated(window, state.decorated);
  if (settings->maximized && state.maximized) gtk_window_maximize(window);
  if (settings->fullscreen && state.fullscreen) gtk_window_fullscreen(window);
  // A window saved hidden would never come back into view: it opens visible.
}

}  // namespace folvaren
