#pragma once
// A Responder that settles a page's postMessage promise. It may be settled
// from any thread; the reply itself is always delivered on the main thread.
#include <webkit2/webkit2.h>

#include <atomic>
#include <utility>

#include "bridge/command_call.h"

namespace folvaren {

class ScriptReplyResponder : public Responder {
 public:
  // Takes its own references to `reply` and to the message's JS context.
  ScriptReplyResponder(WebKitScriptMessageReply* reply, JSCContext* context);
  ~ScriptReplyResponder() override;

  void resolve(nlohmann::json value) override { settle(true, std::move(value)); }
  void reject(nlohmann::json value) override { settle(false, std::move(value)); }
  bool settled() const { return settled_.load(); }

 private:
  void settle(bool ok, nlohmann::json value);

  std::atomic<bool> settled_{false};
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

}  // namespace folvaren
