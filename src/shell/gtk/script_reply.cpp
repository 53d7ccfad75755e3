#include "shell/gtk/script_reply.h"

#include <string>

#include "bridge/ipc_envelope.h"

namespace folvaren {
namespace {

struct Delivery {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  std::string envelope;
};

gboolean deliver(gpointer data) {
  auto* delivery = static_cast<Delivery*>(data);
  JSCValue* value = jsc_value_new_from_json(delivery->context, delivery->envelope.c_str());
  // The text may be a medium of many megabytes: not kept beside its value.
  std::string().swap(delivery->envelope);
  if (value == nullptr) value = jsc_value_new_null(delivery->context);
  webkit_script_message_reply_return_value(delivery->reply, value);
  g_object_unref(value);
  webkit_script_message_reply_unref(delivery->reply);
  g_object_unref(delivery->context);
  delete delivery;
  return G_SOURCE_REMOVE;
}

}  // namespace

ScriptReplyResponder::ScriptReplyResponder(WebKitScriptMessageReply* reply, JSCContext* context)
    : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}

ScriptReplyResponder::~ScriptReplyResponder() {
  // A call nobody answered still settles, so the page's promise never hangs.
  settle(false, "the call was dropped without an answer");
}

void ScriptReplyResponder::settle(bool ok, nlohmann::json value) {
  if (settled_.exchange(true)) return;
  auto* delivery = new Delivery{reply_, context_, ipc_reply_text(ok, std::move(value))};
  // Runs at once on the main thread, otherwise queued to it.
  g_main_context_invoke(nullptr, deliver, delivery);
}

}  // namespace folvaren
