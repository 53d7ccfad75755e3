#pragma once
// Serves the registered media (MediaRegistry) to the web view over HTTP on
// the loopback address, on a port of its own and a thread of its own, with
// byte ranges, so that a video is read as it plays instead of whole. The web
// view's media player streams only from web addresses, never from the
// application's own scheme. An address is the server's origin, "/media/"
// and a registration's token; a request for anything else, with any other
// method than GET or HEAD, or naming another host (a name made to lead to
// the loopback address) is refused. Nothing is written.
#include <memory>
#include <string>

#include "base/outcome.h"
#include "media/media_registry.h"

namespace folvaren {

class MediaServer {
 public:
  explicit MediaServer(std::shared_ptr<const MediaRegistry> registry);
  ~MediaServer();
  MediaServer(const MediaServer&) = delete;
  MediaServer& operator=(const MediaServer&) = delete;

  // Binds a free port of 127.0.0.1 and starts serving; once.
  Outcome<Nothing> start();

  // "http://127.0.0.1:<port>" once started, else empty.
  const std::string& origin() const { return origin_; }
  // "127.0.0.1:<port>", the host and port the web view reaches it by.
  std::string host_and_port() const;
  // The address of a registration's token.
  std::string address_of(const std::string& token) const { return origin_ + "/media/" + token; }

 private:
  struct Loop;
  std::shared_ptr<const MediaRegistry> registry_;
  std::unique_ptr<Loop> loop_;
  std::string origin_;
  int port_ = 0;
};

}  // namespace folvaren
