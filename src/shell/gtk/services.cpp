// The shell's own services, reached from the page-side bridge under reserved
// "shell." names.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/service_commands.h"
#include "app/services/opener_targets.h"
#include "shell/gtk/dialogs.h"
#include "shell/gtk/gtk_app.h"

namespace folvaren {
namespace {

std::string text_arg(const nlohmann::json& args, const char* key) {
  auto it = args.is_object() ? args.find(key) : args.end();
  return args.is_object() && it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Outcome<Nothing> launch_default(const std::string& uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
    std::string message = error ? error->message : "cannot open " + uri;
    if (error) g_error_free(error);
    return Failure{message};
  }
  return Nothing{};
}

std::string file_uri(const std::string& path) {
  char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string out = uri ? uri : "";
  g_free(uri);
  return out;
}

Outcome<Nothing> open_url(const std::string& url) {
  auto target = url_target(url);
  if (!target) return Failure{target.error()};
  if (target.value().is_file) return launch_default(file_uri(target.value().file.string()));
  return launch_default(target.value().address);
}

Outcome<Nothing> open_path(const std::string& path) {
  auto file = file_target(path);
  if (!file) return Failure{file.error()};
  return launch_default(file_uri(file.value().string()));
}

// Shows the item selected in the desktop's file manager through its
// org.freedesktop.FileManager1 interface on the session bus; where no file
// manager offers it, opens the item's folder instead.
struct RevealCall {
  std::shared_ptr<Responder> responder;
  std::string folder_uri;
};

void settle_with_folder(RevealCall& call) {
  auto opened = launch_default(call.folder_uri);
  if (opened) {
    call.responder->resolve(nullptr);
  } else {
    call.responder->reject(opened.error());
  }
}

void on_show_items_done(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<RevealCall> call(static_cast<RevealCall*>(data));
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply) {
    g_variant_unref(reply);
    call->responder->resolve(nullptr);
    return;
  }
  g_error_free(error);
  settle_with_folder(*call);
}

void reveal_item(const std::string& path, std::shared_ptr<Responder> responder) {
  auto item = reveal_target(path);
  if (!item) return responder->reject(item.error());
  auto call = std::make_unique<RevealCall>(RevealCall{std::move(responder), file_uri(item.value().parent_path().string())});
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) return settle_with_folder(*call);
  GVariantBuilder uris;
  g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
  g_variant_builder_add(&uris, "s", file_uri(item.value().string()).c_str());
  g_dbus_connection_call(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                         "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, on_show_items_done, call.release());
  g_object_unref(bus);
}

std::vector<std::string> own_arguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

void exit_soon(int code) {
  g_idle_add(
      [](gpointer data) -> gboolean {
        std::exit(GPOINTER_TO_INT(data));
        return G_SOURCE_REMOVE;
      },
      GINT_TO_POINTER(code));
}

template <class T>
void settle(Responder& responder, const Outcome<T>& outcome) {
  if (outcome) {
    if constexpr (std::is_same_v<T, Nothing>) {
      responder.resolve(nullptr);
    } else {
      responder.resolve(outcome.value());
    }
  } else {
    responder.reject(outcome.error());
  }
}

}  // namespace

void dispatch_service(GtkRunningApp& app, const std::string& command, const nlohmann::json& args,
                      std::shared_ptr<Responder> responder) {
  namespace s = service;
  GtkWindow* window = app.gtk_window();
  const auto& identity = app.context().identity;

  if (command == s::kAppVersion) return responder->resolve(identity.version);
  if (command == s::kAppName) return responder->resolve(identity.product_name);
  if (command == s::kAppIdentifier) return responder->resolve(identity.identifier);

  if (command == s::kDialogOpen || command == s::kDialogSave) {
    return show_file_dialog(window, command == s::kDialogSave, args, std::move(responder));
  }
  if (command == s::kDialogMessage) return show_message_dialog(window, MessageButtons::Ok, args, std::move(responder));
  if (command == s::kDialogAsk) return show_message_dialog(window, MessageButtons::YesNo, args, std::move(responder));
  if (command == s::kDialogConfirm) {
    return show_message_dialog(window, MessageButtons::OkCancel, args, std::move(responder));
  }

  if (command == s::kEventEmit) {
    std::string event = text_arg(args, "event");
    if (event.empty()) return responder->reject("event: missing event name");
    app.emit(event, args.value("payload", nlohmann::json(nullptr)));
    return responder->resolve(nullptr);
  }

  if (command == s::kOpenUrl) return settle(*responder, open_url(text_arg(args, "url")));
  if (command == s::kOpenPath) return settle(*responder, open_path(text_arg(args, "path")));
  if (command == s::kRevealItem) return reveal_item(text_arg(args, "path"), std::move(responder));

  if (command == s::kProcessExit) {
    int code = args.is_object() && args.contains("code") && args["code"].is_number_integer() ? args["code"].get<int>() : 0;
    responder->resolve(nullptr);
    app.save_window_state();
    return exit_soon(code);
  }
  if (command == s::kProcessRestart) {
    std::vector<std::string> argv = own_arguments();
    std::vector<char*> raw;
    std::string self = "/proc/self/exe";
    raw.push_back(self.data());
    for (std::size_t i = 1; i < argv.size(); ++i) raw.push_back(argv[i].data());
    raw.push_back(nullptr);
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, raw.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
      std::string message = error ? error->message : "restart failed";
      if (error) g_error_free(error);
      return responder->reject(message);
    }
    responder->resolve(nullptr);
    app.save_window_state();
    return exit_soon(0);
  }

  if (command.starts_with(s::kStorePrefix)) {
    return settle(*responder, app.store_service().run(command.substr(s::kStorePrefix.size()), args));
  }

  if (command == s::kWindowSetTitle) {
    gtk_window_set_title(window, text_arg(args, "title").c_str());
    return responder->resolve(nullptr);
  }
  if (command == s::kWindowTitle) {
    const char* title = gtk_window_get_title(window);
    return responder->resolve(std::string(title ? title : ""));
  }
  if (command == s::kWindowIsMaximized) return responder->resolve(gtk_window_is_maximized(window) != FALSE);
  if (command == s::kWindowScaleFactor) return responder->resolve(gtk_widget_get_scale_factor(GTK_WIDGET(window)));
  if (command == s::kWindowInnerSize) {
    int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
    int width = 0, height = 0;
    gtk_window_get_size(window, &width, &height);
    return responder->resolve({{"width", width * scale}, {"height", height * scale}});
  }
  if (command == s::kWindowOuterSize || command == s::kWindowOuterPosition) {
    Window* main_window = app.get_window("main");
    if (main_window == nullptr) return responder->reject("window main is closed");
    if (command == s::kWindowOuterSize) {
      auto size = main_window->outer_size();
      if (!size) return responder->reject(size.error());
      return responder->resolve({{"width", size.value().width}, {"height", size.value().height}});
    }
    auto position = main_window->outer_position();
    if (!position) return responder->reject(position.error());
    return responder->resolve({{"x", position.value().x}, {"y", position.value().y}});
  }
  if (command == s::kWindowRequestClose) {
    if (Window* main_window = app.get_window("main")) (void)main_window->close();
    return responder->resolve(nullptr);
  }
  if (command == s::kWindowStateSave) {
    app.save_window_state();
    return responder->resolve(nullptr);
  }
  if (command == s::kWindowStateRestore) {
    app.restore_window_state();
    return responder->resolve(nullptr);
  }
  responder->reject(command_not_found_text(command));
}

}  // namespace folvaren
