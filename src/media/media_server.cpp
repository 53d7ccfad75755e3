#include "media/media_server.h"

#include <libsoup/soup.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <string_view>
#include <thread>

namespace folvaren {
namespace {

// Read and sent a piece at a time: a slow reader holds one piece per request.
constexpr std::uint64_t kPieceBytes = std::uint64_t{256} * 1024;
constexpr std::string_view kMediaPrefix = "/media/";

// The rest of a response body still to read and send.
struct BodyStream {
  int fd = -1;
  std::uint64_t offset = 0;
  std::uint64_t left = 0;
};

void append_next_piece(SoupServerMessage* message, BodyStream& stream) {
  SoupMessageBody* body = soup_server_message_get_response_body(message);
  if (stream.left == 0) {
    soup_message_body_complete(body);
    return;
  }
  const auto want = static_cast<std::size_t>(std::min(stream.left, kPieceBytes));
  auto* buffer = static_cast<guchar*>(g_malloc(want));
  ssize_t got = -1;
  do {
    got = ::pread(stream.fd, buffer, want, static_cast<off_t>(stream.offset));
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    // The file shrank or cannot be read: the response ends short (and its
    // connection closes), so the client sees a broken body rather than
    // bytes that are not the file's.
    g_free(buffer);
    stream.left = 0;
    soup_message_body_complete(body);
    return;
  }
  stream.offset += static_cast<std::uint64_t>(got);
  stream.left -= static_cast<std::uint64_t>(got);
  soup_message_body_append_take(body, buffer, static_cast<gsize>(got));
}

void on_wrote_piece(SoupServerMessage* message, gpointer data) {
  append_next_piece(message, *static_cast<BodyStream*>(data));
  soup_server_message_unpause(message);
}

void on_finished(SoupServerMessage*, gpointer data) {
  auto* stream = static_cast<BodyStream*>(data);
  ::close(stream->fd);
  delete stream;
}

// Every answer closes its connection: a response the file ends short of
// then reads as broken, and nothing waits on a connection kept open.
void close_after(SoupMessageHeaders* response) {
  soup_message_headers_replace(response, "Cache-Control", "no-store");
  soup_message_headers_replace(response, "Connection", "close");
}

void refuse(SoupServerMessage* message, guint status) {
  soup_server_message_set_status(message, status, nullptr);
  close_after(soup_server_message_get_response_headers(message));
}

}  // namespace

struct MediaServer::Loop {
  GMainContext* context = nullptr;
  GMainLoop* main_loop = nullptr;
  SoupServer* server = nullptr;
  std::thread thread;
  std::shared_ptr<const MediaRegistry> registry;
  int port = 0;

  static void on_request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
    static_cast<Loop*>(self)->serve(message, path != nullptr ? path : "");
  }

  // The request's own host and port must be the server's: a page cannot
  // reach it by a name of its own that leads to the loopback address.
  bool addressed_to_us(SoupServerMessage* message) const {
    GUri* uri = soup_server_message_get_uri(message);
    const char* host = uri != nullptr ? g_uri_get_host(uri) : nullptr;
    return host != nullptr && std::strcmp(host, "127.0.0.1") == 0 && g_uri_get_port(uri) == port;
  }

  void serve(SoupServerMessage* message, std::string_view path) const {
    const std::string_view method = soup_server_message_get_method(message);
    const bool head = method == SOUP_METHOD_HEAD;
    if (!head && method != SOUP_METHOD_GET) return refuse(message, SOUP_STATUS_METHOD_NOT_ALLOWED);
    if (!addressed_to_us(message)) return refuse(message, SOUP_STATUS_MISDIRECTED_REQUEST);
    if (!path.starts_with(kMediaPrefix)) return refuse(message, SOUP_STATUS_NOT_FOUND);
    auto opened = registry->open(path.substr(kMediaPrefix.size()));
    if (!opened) return refuse(message, SOUP_STATUS_NOT_FOUND);
    const MediaRegistry::Opened& file = opened.value();
    const auto size = static_cast<goffset>(file.size);

    SoupMessageHeaders* request = soup_server_message_get_request_headers(message);
    SoupMessageHeaders* response = soup_server_message_get_response_headers(message);
    goffset start = 0;
    goffset end = size - 1;
    guint status = SOUP_STATUS_OK;
    SoupRange* ranges = nullptr;
    int count = 0;
    // A range the server cannot read (another unit, a malformed one) is
    // ignored and the whole file sent; of several ranges only the first is.
    if (size > 0 && soup_message_headers_get_ranges(request, size, &ranges, &count) && count > 0) {
      start = ranges[0].start;
      end = std::min<goffset>(ranges[0].end, size - 1);
      soup_message_headers_free_ranges(request, ranges);
      if (start < 0 || start > end) {
        ::close(file.fd);
        refuse(message, SOUP_STATUS_REQUESTED_RANGE_NOT_SATISFIABLE);
        soup_message_headers_replace(response, "Content-Range", ("bytes */" + std::to_string(size)).c_str());
        return;
      }
      status = SOUP_STATUS_PARTIAL_CONTENT;
      soup_message_headers_set_content_range(response, start, end, size);
    }
    soup_server_message_set_status(message, status, nullptr);
    soup_message_headers_set_content_type(response, file.media_type.c_str(), nullptr);
    soup_message_headers_replace(response, "Accept-Ranges", "bytes");
    close_after(response);
    // Never a document that runs anything, should the engine ever show one.
    soup_message_headers_replace(response, "Content-Security-Policy", "default-src 'none'; sandbox");
    soup_message_headers_set_content_length(response, size == 0 ? 0 : end - start + 1);
    if (head || size == 0) {
      ::close(file.fd);
      return;
    }
    auto* stream =
        new BodyStream{file.fd, static_cast<std::uint64_t>(start), static_cast<std::uint64_t>(end - start + 1)};
    soup_message_body_set_accumulate(soup_server_message_get_response_body(message), FALSE);
    g_signal_connect(message, "wrote-chunk", G_CALLBACK(on_wrote_piece), stream);
    g_signal_connect(message, "finished", G_CALLBACK(on_finished), stream);
    append_next_piece(message, *stream);
  }

  // Runs on the server's thread: binds, reports the port (0: failed) and
  // serves until quit.
  void run(std::promise<Outcome<int>>& bound) {
    g_main_context_push_thread_default(context);
    server = soup_server_new("server-header", nullptr, nullptr);
    soup_server_add_handler(server, nullptr, on_request, this, nullptr);
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
    GError* error = nullptr;
    const bool listening = soup_server_listen(server, address, static_cast<SoupServerListenOptions>(0), &error);
    g_object_unref(address);
    g_object_unref(loopback);
    if (!listening) {
      bound.set_value(Failure{std::string("cannot serve media: ") + (error != nullptr ? error->message : "no port")});
      if (error != nullptr) g_error_free(error);
    } else {
      GSList* listeners = soup_server_get_listeners(server);
      GSocketAddress* local =
          listeners != nullptr ? g_socket_get_local_address(G_SOCKET(listeners->data), nullptr) : nullptr;
      port = local != nullptr ? g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(local)) : 0;
      if (local != nullptr) g_object_unref(local);
      g_slist_free(listeners);
      bound.set_value(port);
      g_main_loop_run(main_loop);
    }
    soup_server_disconnect(server);
    g_object_unref(server);
    server = nullptr;
    // Requests still under way end with their connections.
    while (g_main_context_iteration(context, FALSE)) {
    }
    g_main_context_pop_thread_default(context);
  }
};

MediaServer::MediaServer(std::shared_ptr<const MediaRegistry> registry) : registry_(std::move(registry)) {}

MediaServer::~MediaServer() {
  if (!loop_) return;
  if (loop_->thread.joinable()) {
    g_main_context_invoke(
        loop_->context,
        [](gpointer data) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(data));
          return G_SOURCE_REMOVE;
        },
        loop_->main_loop);
    loop_->thread.join();
  }
  g_main_loop_unref(loop_->main_loop);
  g_main_context_unref(loop_->context);
}

Outcome<Nothing> MediaServer::start() {
  if (loop_) return Failure{"the media server has started already"};
  loop_ = std::make_unique<Loop>();
  loop_->registry = registry_;
  loop_->context = g_main_context_new();
  loop_->main_loop = g_main_loop_new(loop_->context, FALSE);
  std::promise<Outcome<int>> bound;
  auto port = bound.get_future();
  loop_->thread = std::thread([loop = loop_.get(), &bound] { loop->run(bound); });
  Outcome<int> got = port.get();
  if (!got) {
    loop_->thread.join();
    return Failure{got.error()};
  }
  port_ = got.value();
  origin_ = "http://" + host_and_port();
  return Nothing{};
}

std::string MediaServer::host_and_port() const { return "127.0.0.1:" + std::to_string(port_); }

}  // namespace folvaren
