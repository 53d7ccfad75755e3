// The platform calls behind the shell's own services; the rules and the table
// of names are in app/services/service_dispatcher.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/services/service_dispatcher.h"
#include "shell/gtk/dialogs.h"
#include "shell/gtk/gtk_app.h"

namespace folvaren {
namespace {

// Fails with GLib's own message where there is one, otherwise with a text naming the URI.
Outcome<Nothing> launch_default_program(const std::string& uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
    std::string message = error ? error->message : "cannot open " + uri;
    if (error) g_error_free(error);
    return Failure{message};
  }
  return Nothing{};
}

// A ShowItems call in flight: where to fall back to, and whom to answer.
struct ShowItemCall {
  // Kept here because show_item has returned long before the bus answers.
  std::shared_ptr<Responder> responder;
  std::string folder_uri;
  void open_folder();
};

// When this runs out the call finishes with an error, and on_show_items_done opens the folder
// instead.
constexpr int kShowItemTimeoutMs = 10000;

void on_show_items_done(GObject* source, GAsyncResult* result, gpointer data);

// Adapter between the dispatcher's rules and GTK. dispatch_service makes one on the stack for each
// command, so work that finishes later must not keep a pointer to it; ShowItemCall therefore
// carries its own responder and folder.
class GtkServiceHost : public ServiceHost {
 public:
  explicit GtkServiceHost(GtkRunningApp& app) : app_(app), window_(app.gtk_window()) {}

  const AppIdentity& identity() const override { return app_.context().identity; }

  void show_file_dialog(bool save, const nlohmann::json& options, std::shared_ptr<Responder> responder) override {
    // The qualifier picks the free function; the bare name would find this method.
    folvaren::show_file_dialog(window_, save, options, std::move(responder));
  }
  void show_message_dialog(MessageButtons buttons, const nlohmann::json& args,
                           std::shared_ptr<Responder> responder) override {
    folvaren::show_message_dialog(window_, buttons, args, std::move(responder));
  }

  void emit(const std::string& event, const nlohmann::json& payload) override { app_.emit(event, payload); }

  Outcome<Nothing> launch_default(const std::string& uri) override { return launch_default_program(uri); }

  // Asks the desktop's file manager (org.freedesktop.FileManager1 on the
  // session bus) to show the item selected; without one, opens the folder.
  void show_item(const std::string& item_uri, const std::string& folder_uri,
                 std::shared_ptr<Responder> responder) override {
    // Owned here until the bus call is sent, so the early return below frees it.
    auto call = std::make_unique<ShowItemCall>(ShowItemCall{std::move(responder), folder_uri});
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return call->open_folder();
    GVariantBuilder uris;
    g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
    g_variant_builder_add(&uris, "s", item_uri.c_str());
    // "(ass)" is an array of strings followed by one string; g_variant_new consumes the builder,
    // so it needs no clearing. release() hands the record to on_show_items_done, which deletes it.
    g_dbus_connection_call(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                           "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr,
                           G_DBUS_CALL_FLAGS_NONE, kShowItemTimeoutMs, nullptr, on_show_items_done, call.release());
    // Drops only our own reference; the pending call holds one until it finishes.
    g_object_unref(bus);
  }

  std::string file_uri(const std::string& path) override {
    // GLib gives null for a path that is not absolute, and the caller then gets an empty string.
    char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string out = uri ? uri : "";
    g_free(uri);
    return out;
  }

  std::filesystem::path home_folder() override {
    const char* home = g_get_home_dir();
    return home ? home : "";
  }

  // The kernel separates arguments with NUL bytes. For "app\0--x\0" the loop cuts at 3 and then at
  // 7, giving "app" and "--x", and stops with start at 8. Empty arguments in between are kept, and
  // an unreadable file gives an empty list.
  std::vector<std::string> own_arguments() override {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start < all.size()) {
      std::size_t end = all.find('\0', start);
      // Text without a closing NUL still counts as a last argument.
      if (end == std::string::npos) end = all.size();
      args.push_back(all.substr(start, end - start));
      start = end + 1;
    }
    return args;
  }

  Outcome<Nothing> spawn(const std::vector<std::string>& argv) override {
    // GLib wants mutable, null-terminated char pointers. `raw` points into these copies, so
    // `owned` must not be changed before the spawn.
    std::vector<std::string> owned = argv;
    std::vector<char*> raw;
    raw.reserve(owned.size() + 1);
    for (std::string& arg : owned) raw.push_back(arg.data());
    raw.push_back(nullptr);
    GError* error = nullptr;
    // G_SPAWN_DEFAULT does not search PATH, so argv[0] has to be a path to the program.
    if (!g_spawn_async(nullptr, raw.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
      std::string message = error ? error->message : "restart failed";
      if (error) g_error_free(error);
      return Failure{message};
    }
    return Nothing{};
  }

  void exit_soon(int code) override {
    // The exit waits for the main loop, so the current command returns first. Idle sources also
    // rank below default priority, which lets a reply already queued for the main thread go out.
    g_idle_add(
        [](gpointer data) -> gboolean {
          std::exit(GPOINTER_TO_INT(data));
          return G_SOURCE_REMOVE;
        },
        GINT_TO_POINTER(code));
  }

  PreviewHold& preview_hold() override { return app_.preview_hold(); }
  void preview_showing(const std::string& page) override { app_.preview_showing(page); }
  SessionCopy& session_copy() override { return app_.session_copy(); }

  MediaRegistry& media_registry() override { return app_.media_registry(); }
  std::string media_address(const std::string& token) override { return app_.media_server().address_of(token); }

  void save_window_state() override { app_.save_window_state(); }
  void restore_window_state() override { app_.restore_window_state(); }

  StoreService& store() override { return app_.store_service(); }

  void set_title(const std::string& title) override { gtk_window_set_title(window_, title.c_str()); }
  std::string title() override {
    const char* title = gtk_window_get_title(window_);
    return title ? title : "";
  }
  bool is_maximized() override { return gtk_window_is_maximized(window_) != FALSE; }
  int scale_factor() override { return gtk_widget_get_scale_factor(GTK_WIDGET(window_)); }
  // The size is in logical pixels: a width of 800 at scale factor 2 covers 1600 device pixels.
  LogicalSize inner_size() override {
    LogicalSize size;
    gtk_window_get_size(window_, &size.width, &size.height);
    return size;
  }
  Window* main_window() override { return app_.get_window("main"); }

 private:
  GtkRunningApp& app_;
  GtkWindow* window_;
};

// Settles the responder either way: null when the folder opened, the launch error when it did not.
void ShowItemCall::open_folder() {
  auto opened = launch_default_program(folder_uri);
  if (opened) {
    responder->resolve(nullptr);
  } else {
    responder->reject(opened.error());
  }
}

// Takes back the record released by show_item and frees it on both paths. Exactly one of `reply`
// and `error` is set, so the error needs no null check.
void on_show_items_done(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<ShowItemCall> call(static_cast<ShowItemCall*>(data));
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply != nullptr) {
    g_variant_unref(reply);
    call->responder->resolve(nullptr);
    return;
  }
  // Having no file manager on the bus, a refusal and a timeout all end here.
  g_error_free(error);
  call->open_folder();
}

}  // namespace

// The inner call passes a GtkServiceHost, which selects the dispatcher's overload rather than this
// one. The host is gone when this returns, while the shared responder may live on for a later
// answer.
void dispatch_service(GtkRunningApp& app, const std::string& command, nlohmann::json args,
                      const std::shared_ptr<Responder>& responder) {
  GtkServiceHost host(app);
  dispatch_service(host, command, std::move(args), responder);
}

}  // namespace folvaren
