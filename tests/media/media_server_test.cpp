/*
 * Tests the HTTP server that delivers registered media on the loopback address, using real
 * sockets. The fixture shares one MediaRegistry with a running MediaServer: tests add files to the
 * registry, ask the server for /media/ followed by the token, and check the parsed reply. The
 * server has to be started before a request is built, because its port is read from the origin and
 * becomes part of the Host header.
 */
#include "media/media_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "../support/scratch_folder.h"

namespace {

using folvaren::MediaRegistry;
using folvaren::MediaServer;
using folvaren::testing::ScratchFolder;
using folvaren::testing::write_file;
namespace fs = std::filesystem;

// status stays 0 when no complete header block arrived, so a broken exchange cannot pass for an
// HTTP answer.
struct Reply {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// The caller closes the returned socket.
int connect_to(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A server that stops answering fails the test instead of hanging it.
  timeval limit{30, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// Sends `head` (the request line and headers, without the blank line) and
// reads the whole reply: the server closes each connection after its reply.
Reply request(int port, const std::string& head) {
  const int fd = connect_to(port);
  const std::string text = head + "\r\n\r\n";
  // With MSG_NOSIGNAL, sending to a closed connection returns an error; without it SIGPIPE would
  // end the whole test process.
  EXPECT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
  std::string all;
  char buffer[65536];
  // recv gives 0 once the server has closed and -1 on an error or the timeout. Either ends the
  // loop, so the text may be an incomplete reply.
  for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) all.append(buffer, static_cast<size_t>(got));
  ::close(fd);
  Reply reply;
  const auto end = all.find("\r\n\r\n");
  if (end == std::string::npos) return reply;
  // In a status line such as HTTP/1.1 206, the version takes eight characters and the space one,
  // so the code starts at position 9.
  reply.status = std::stoi(all.substr(9, 3));
  // Starts behind the status line. The last header line ends exactly at end, so the step of 2 past
  // its line break carries the position beyond end and stops the loop.
  for (std::size_t at = all.find("\r\n") + 2; at < end;) {
    const auto line_end = all.find("\r\n", at);
    const std::string line = all.substr(at, line_end - at);
    const auto colon = line.find(':');
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    reply.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    at = line_end + 2;
  }
  reply.body = all.substr(end + 4);
  return reply;
}

int open_descriptors() {
  // The server runs in this process, so its sockets and open files are counted too. The iterator's
  // own descriptor on the directory is also included, but it adds the same to every count and
  // cancels out in comparisons.
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

class MediaServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The limit of 8 MiB leaves room for the file of about 3 MiB in the streaming test. The
    // fixture keeps its own reference to the registry so that tests can add files and clear it
    // while the server runs.
    registry_ = std::make_shared<MediaRegistry>(8 * 1024 * 1024);
    server_ = std::make_unique<MediaServer>(registry_);
    auto started = server_->start();
    ASSERT_TRUE(started) << started.error();
    // An origin also has a colon after its scheme, so the search runs from the back to find the
    // one before the port.
    port_ = std::stoi(server_->origin().substr(server_->origin().rfind(':') + 1));
  }

  // The request line and Host header of a GET of `path`.
  std::string get(const std::string& path, const std::string& extra = "") const {
    // The text has no final line break because request adds it together with the blank line; extra
    // headers therefore bring their own leading line break.
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + extra;
  }
  std::string registered(const std::string& file) const { return "/media/" + registry_->add(file).value().token; }

  ScratchFolder folder_;
  std::shared_ptr<MediaRegistry> registry_;
  // Members are destroyed in reverse order, so the server goes before the fixture's registry
  // reference and the folder with the files.
  std::unique_ptr<MediaServer> server_;
  int port_ = 0;
};

TEST_F(MediaServerTest, ServesARegisteredFileWholeAtItsAddress) {
  write_file(folder_ / "clip.webm", "0123456789");
  const auto token = registry_->add(folder_ / "clip.webm").value().token;
  EXPECT_EQ(server_->address_of(token), server_->origin() + "/media/" + token);
  EXPECT_EQ(server_->origin(), "http://" + server_->host_and_port());

  const Reply reply = request(port_, get("/media/" + token));
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "0123456789");
  EXPECT_EQ(reply.headers.at("content-type"), "video/webm");
  EXPECT_EQ(reply.headers.at("content-length"), "10");
  EXPECT_EQ(reply.headers.at("accept-ranges"), "bytes");
  EXPECT_EQ(reply.headers.at("cache-control"), "no-store");

  // HEAD must announce the length that a GET would deliver while sending no body.
  const Reply head = request(port_, "HEAD /media/" + token + " HTTP/1.1\r\nHost: " + server_->host_and_port());
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.headers.at("content-length"), "10");
  EXPECT_EQ(head.body, "");
}

TEST_F(MediaServerTest, AnswersByteRanges) {
  write_file(folder_ / "clip.webm", "0123456789");
  const std::string path = registered(folder_ / "clip.webm");
  struct Case {
    std::string range;
    int status;
    std::string body;
    std::string content_range;
  };
  // Both ends of a range are inclusive, so 2-5 gives four bytes. A missing end or one past the
  // file becomes the last byte, 9, and -3 means the last three bytes. Of several ranges the first
  // is answered. A start at the size, 10, gives 416 with the size, while a reversed range or an
  // unknown unit is ignored and the whole file comes with 200.
  const Case cases[] = {
      {"bytes=2-5", 206, "2345", "bytes 2-5/10"},  {"bytes=7-", 206, "789", "bytes 7-9/10"},
      {"bytes=-3", 206, "789", "bytes 7-9/10"},    {"bytes=8-100", 206, "89", "bytes 8-9/10"},
      {"bytes=0-0,4-5", 206, "0", "bytes 0-0/10"}, {"bytes=10-", 416, "", "bytes */10"},
      {"bytes=5-2", 200, "0123456789", ""},        {"pages=1-2", 200, "0123456789", ""},
  };
  for (const Case& c : cases) {
    Reply reply = request(port_, get(path, "\r\nRange: " + c.range));
    EXPECT_EQ(reply.status, c.status) << c.range;
    EXPECT_EQ(reply.body, c.body) << c.range;
    // Indexing yields an empty string for an absent header, so the empty expectation stands for a
    // reply without Content-Range. Indexing may insert, which is why reply is not const here.
    EXPECT_EQ(reply.headers["content-range"], c.content_range) << c.range;
  }
}

TEST_F(MediaServerTest, RefusesWhatIsNotARegisteredMediumAskedOfItself) {
  write_file(folder_ / "clip.webm", "video");
  write_file(folder_ / "secret.txt", "private");
  const std::string path = registered(folder_ / "clip.webm");
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port_);
  const std::pair<std::string, int> cases[] = {
      {"POST " + path + " HTTP/1.1\r\n" + host + "\r\nContent-Length: 0", 405},
      {"PUT " + path + " HTTP/1.1\r\n" + host + "\r\nContent-Length: 0", 405},
      {"GET " + path + " HTTP/1.1\r\nHost: localhost:" + std::to_string(port_), 421},
      {"GET " + path + " HTTP/1.1\r\nHost: story.example:" + std::to_string(port_), 421},
      {"GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1", 421},
      {get("/media/0123456789abcdef0123456789abcdef"), 404},
      {get("/media/"), 404},
      {get(path + "/"), 404},
      {get("/media/" + (folder_ / "secret.txt")), 404},
      {get("/media/../secret.txt"), 404},
      {get("/"), 404},
  };
  for (const auto& [head, status] : cases) {
    const Reply reply = request(port_, head);
    EXPECT_EQ(reply.status, status) << head;
    EXPECT_EQ(reply.body.find("video"), std::string::npos) << head;
  }
  registry_->clear();
  // The registry is consulted on each request, so clearing it withdraws an address without
  // restarting the server.
  EXPECT_EQ(request(port_, get(path)).status, 404);
}

TEST_F(MediaServerTest, StreamsALargeFileAndSurvivesReadersThatLeaveEarly) {
  std::string bytes;
  // Running numbers make the content differ from place to place, so a lost, repeated or shifted
  // block shows up in the comparison; a single filler character would hide a shift.
  for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i) bytes += std::to_string(i) + ",";
  write_file(folder_ / "large.webm", bytes);
  const std::string path = registered(folder_ / "large.webm");
  // Counted with the server already running, so that what it holds open permanently belongs to the
  // baseline.
  const int before = open_descriptors();

  for (int i = 0; i < 5; ++i) {
    const int fd = connect_to(port_);
    const std::string text = get(path) + "\r\n\r\n";
    ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    char some[4096];
    // Waiting for the first bytes makes sure that the server is already answering, so closing the
    // socket now breaks the connection in the middle of a reply.
    EXPECT_GT(::recv(fd, some, sizeof some, 0), 0);
    ::close(fd);
  }
  const Reply whole = request(port_, get(path));
  EXPECT_EQ(whole.status, 200);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 3 MiB; the sizes are
  // shown instead.
  EXPECT_TRUE(whole.body == bytes) << whole.body.size() << " of " << bytes.size() << " bytes";
  const Reply tail = request(port_, get(path, "\r\nRange: bytes=2000000-"));
  EXPECT_TRUE(tail.body == bytes.substr(2000000));
  // The files of the readers that left are closed once the server has seen them go.
  for (int i = 0; i < 100 && open_descriptors() > before; ++i) ::usleep(20000);
  EXPECT_LE(open_descriptors(), before);
}

}  // namespace
