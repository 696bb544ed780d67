/*
 * Serves HTTP on a loopback port from one background thread, one connection at a time. The
 * constructor binds and listens before it starts the thread, so clients can connect as soon as it
 * returns. Each connection is read until its request is complete, parsed, passed to the handler,
 * recorded and then answered. Because recording comes before sending, a client that has its answer
 * will find its request in Requests(). The handler runs on the server thread, so state it shares
 * with the test needs its own synchronisation.
 */
#include "LocalResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace testing_http {

namespace {

// The longest an idle Serve waits before it looks at stop_ again, which bounds how long the
// destructor blocks.
constexpr int kPollMs = 20;

int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, and getsockname below reads back which one it was.
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

std::string Decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the percent sign, so a cut-off "%2" at the end is copied as it
    // stands. "%26" becomes '&'.
    if (text[i] == '%' && i + 2 < text.size()) {
      out.push_back(static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i] == '+' ? ' ' : text[i]);
    }
  }
  return out;
}

}  // namespace

std::string ReceivedRequest::Header(const std::string& name) const {
  for (const auto& [n, v] : headers)
    if (strcasecmp(n.c_str(), name.c_str()) == 0) return v;
  return {};
}

// Header() returns "" both for an absent header and for an empty one; this tells them apart.
bool ReceivedRequest::HasHeader(const std::string& name) const {
  for (const auto& [n, v] : headers)
    if (strcasecmp(n.c_str(), name.c_str()) == 0) return true;
  return false;
}

std::vector<std::pair<std::string, std::string>> ReceivedRequest::FormFields() const {
  std::vector<std::pair<std::string, std::string>> fields;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    const size_t eq = pair.find('=');
    // Pairs are split before decoding, so an encoded '&' or '=' stays inside its value. Only the
    // first '=' separates: "a=b=c" gives "a" and "b=c", and a pair without one becomes a name with
    // an empty value.
    fields.emplace_back(Decode(pair.substr(0, eq)),
                        eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
    start = end + 1;
  }
  return fields;
}

LocalResponder::LocalResponder(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = BindLoopback(port_);
  ::listen(listenFd_, 16);
  thread_ = std::thread([this] { Serve(); });
}

LocalResponder::~LocalResponder() {
  // The thread must have ended before the socket is closed, or Serve could poll a descriptor that
  // is closed or already reused. The join also waits for a handler that is still running.
  stop_ = true;
  thread_.join();
  ::close(listenFd_);
}

std::vector<ReceivedRequest> LocalResponder::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LocalResponder::Serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // A timeout or an error leads back to the check of stop_.
    if (::poll(&p, 1, kPollMs) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd >= 0) HandleConnection(fd);
  }
}

void LocalResponder::HandleConnection(int fd) {
  std::string data;
  char buffer[4096];
  size_t headerEnd = std::string::npos;
  size_t contentLength = 0;
  while (true) {
    // The 4 is the blank line's "\r\n\r\n". With headerEnd at 100 and a length of 5, reading stops
    // at 109 bytes. Without a Content-Length the request ends at the blank line.
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    data.append(buffer, static_cast<size_t>(n));
    if (headerEnd == std::string::npos &&
        (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      // Header names may come in any case, so the length is searched in a lower-cased copy; the 15
      // below is the length of "content-length:".
      std::string lower = data.substr(0, headerEnd);
      for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (auto at = lower.find("content-length:"); at != std::string::npos)
        contentLength = std::strtoul(lower.c_str() + at + 15, nullptr, 10);
    }
  }
  ReceivedRequest request;
  if (headerEnd != std::string::npos) {
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, which leaves two characters for the target.
    const size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
    request.method = requestLine.substr(0, sp1);
    request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
      size_t end = head.find("\r\n", pos);
      if (end == std::string::npos) end = head.size();
      const std::string line = head.substr(pos, end - pos);
      const size_t colon = line.find(':');
      std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      request.headers.emplace_back(line.substr(0, colon), value);
      pos = end + 2;
    }
    request.body = data.substr(headerEnd + 4, contentLength);
  }
  // The handler runs outside the lock, so a slow one does not block Requests().
  const Reply reply = handler_(request);
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
  if (!reply.body.empty()) out += "Content-Type: " + reply.contentType + "\r\n";
  out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
  out += reply.body;
  size_t sent = 0;
  while (sent < out.size()) {
    // MSG_NOSIGNAL turns a client that has gone away into an error return; otherwise SIGPIPE could
    // end the test process. One send may take only part of the data, hence the loop.
    const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::close(fd);
}

int UnusedPort() {
  int port = 0;
  const int fd = BindLoopback(port);
  ::close(fd);
  return port;
}

}  // namespace testing_http
