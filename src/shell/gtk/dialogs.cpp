/*
 * Shows GTK file and message dialogs without blocking and reports the user's choice as JSON. Each
 * show function builds its dialog from the JSON it is given, connects a heap-allocated
 * PendingDialog to the response signal and returns at once. The response handler later resolves
 * the responder, deletes that record and releases the dialog, so it must run only once per dialog.
 */
#include "shell/gtk/dialogs.h"

#include <filesystem>
#include <string>

namespace folvaren {
namespace {

// A non-object, a missing key and a value that is not a string all give an empty string, which
// callers treat as "not given".
std::string text_member(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Carries the responder from the show function to the response handler, which owns and deletes it.
// File dialogs leave buttons at its default and never read it.
struct PendingDialog {
  std::shared_ptr<Responder> responder;
  MessageButtons buttons = MessageButtons::Ok;
};

void add_filters(GtkFileChooser* chooser, const nlohmann::json& options) {
  auto filters = options.is_object() ? options.find("filters") : options.end();
  if (!options.is_object() || filters == options.end() || !filters->is_array()) return;
  for (const auto& entry : *filters) {
    if (!entry.is_object()) continue;
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, text_member(entry, "name").c_str());
    auto extensions = entry.find("extensions");
    if (extensions != entry.end() && extensions->is_array()) {
      for (const auto& extension : *extensions) {
        if (!extension.is_string()) continue;
        std::string ext = extension.get<std::string>();
        // "png" becomes "*.png". A lone "*" is kept as it is, since "*.*" would hide names without
        // a dot.
        gtk_file_filter_add_pattern(filter, ext == "*" ? "*" : ("*." + ext).c_str());
      }
    }
    // The chooser takes over the filter's floating reference, so there is nothing to release here.
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

void on_file_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<PendingDialog*>(data);
  // Stays null when the user cancels, closes the dialog, or the choice has no local path.
  nlohmann::json answer = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (char* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      answer = std::string(path);
      g_free(path);
    }
  }
  pending->responder->resolve(answer);
  delete pending;
  // A native dialog is not a widget: the reference from its creation is held until here and
  // dropped with unref, not destroy.
  g_object_unref(dialog);
}

void on_message_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<PendingDialog*>(data);
  if (pending->buttons == MessageButtons::Ok) {
    pending->responder->resolve(nullptr);
  } else {
    // Closing the dialog without a button arrives as another response code and so answers false,
    // like No or Cancel.
    pending->responder->resolve(response == GTK_RESPONSE_YES || response == GTK_RESPONSE_OK);
  }
  delete pending;
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

}  // namespace

void show_file_dialog(GtkWindow* parent, bool save, const nlohmann::json& options,
                      std::shared_ptr<Responder> responder) {
  std::string title = text_member(options, "title");
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      title.empty() ? (save ? "Save" : "Open") : title.c_str(), parent,
      save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, save ? "_Save" : "_Open", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  add_filters(chooser, options);
  std::string default_path = text_member(options, "defaultPath");
  if (!default_path.empty()) {
    std::filesystem::path path(default_path);
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined is handled as a file
    // path.
    if (std::filesystem::is_directory(path, ec)) {
      gtk_file_chooser_set_current_folder(chooser, path.c_str());
    } else {
      // Saving with "/home/a/page.html" opens /home/a and proposes "page.html", which need not
      // exist; opening preselects the file only if it exists.
      if (path.has_parent_path()) gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
      if (save) {
        gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
      } else if (std::filesystem::exists(path, ec)) {
        gtk_file_chooser_set_filename(chooser, path.c_str());
      }
    }
  }
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  g_signal_connect(dialog, "response", G_CALLBACK(on_file_response), new PendingDialog{std::move(responder)});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void show_message_dialog(GtkWindow* parent, MessageButtons buttons, const nlohmann::json& args,
                         std::shared_ptr<Responder> responder) {
  std::string kind = text_member(args, "kind");
  // An unknown or missing kind, like "info", picks the icon by the buttons: information for Ok, a
  // question otherwise.
  GtkMessageType type = kind == "error"                 ? GTK_MESSAGE_ERROR
                        : kind == "warning"             ? GTK_MESSAGE_WARNING
                        : buttons == MessageButtons::Ok ? GTK_MESSAGE_INFO
                                                        : GTK_MESSAGE_QUESTION;
  GtkButtonsType shown = buttons == MessageButtons::Ok      ? GTK_BUTTONS_OK
                         : buttons == MessageButtons::YesNo ? GTK_BUTTONS_YES_NO
                                                            : GTK_BUTTONS_OK_CANCEL;
  // The message goes through "%s" so that a percent sign in it is not read as a format directive.
  GtkWidget* dialog =
      gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                             type, shown, "%s", text_member(args, "message").c_str());
  std::string title = text_member(args, "title");
  gtk_window_set_title(GTK_WINDOW(dialog), title.empty() ? "Tornwel Folvaren" : title.c_str());
  auto* pending = new PendingDialog{std::move(responder), buttons};
  g_signal_connect(dialog, "response", G_CALLBACK(on_message_response), pending);
  gtk_widget_show(dialog);
}

}  // namespace folvaren
