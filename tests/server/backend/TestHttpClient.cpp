/*
 * Sends requests over one kept-open connection and turns the answers into Reply values. Get,
 * PostForm and PostMultipart only prepare a body and content type; Send does the connecting,
 * writing, reading and retrying, and reports failure as status 0 instead of throwing. RawExchange
 * goes around all this with a plain socket, for bytes that an HTTP library would not produce. The
 * calls block and share one connection, so each thread needs a client of its own.
 */
#include "TestHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

namespace backend_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Part data is not searched for this text, so a test file must not contain it.
constexpr const char* kBoundary = "majlis-test-boundary-7f3a";
constexpr size_t kMaxResponseBody = 64 * 1024 * 1024;

}  // namespace

nlohmann::json Reply::Json() const {
  // With exceptions off, a body that is not JSON yields a discarded value, for which `is_object()`
  // is false.
  return nlohmann::json::parse(body, nullptr, false);
}

std::string Reply::Message() const {
  const auto j = Json();
  return j.is_object() && j.contains("message") && j["message"].is_string()
             ? j["message"].get<std::string>()
             : std::string();
}

std::string Reply::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (beast::iequals(key, name)) return value;
  return {};
}

// Encodes all bytes except letters, digits and "-_.~", so a space becomes %20 and "a@b" becomes
// a%40b.
std::string FormEncode(const Fields& fields) {
  auto encode = [](const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be invalid for `isalnum` and would index `kHex` out
    // of range.
    for (unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
    return out;
  };
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += encode(name) + "=" + encode(value);
  }
  return body;
}

// Defined here so that the header needs no Boost includes. `ioc` must stay before `stream`, which
// is built on it and must be destroyed first.
struct TestHttpClient::Connection {
  asio::io_context ioc;
  beast::tcp_stream stream{ioc};
  beast::flat_buffer buffer;
  bool open = false;
};

TestHttpClient::TestHttpClient(unsigned short port, std::string sourceAddress)
    : port_(port),
      sourceAddress_(std::move(sourceAddress)),
      connection_(std::make_unique<Connection>()) {}

// Defaulted here, where Connection is complete, since the unique_ptr has to delete it.
TestHttpClient::~TestHttpClient() = default;

Reply TestHttpClient::Get(const std::string& path, const std::string& token) {
  return Send("GET", path, "", "", token);
}

Reply TestHttpClient::PostForm(const std::string& path, const Fields& fields,
                               const std::string& token) {
  return Send("POST", path, FormEncode(fields), "application/x-www-form-urlencoded", token);
}

Reply TestHttpClient::PostMultipart(const std::string& path, const std::vector<FilePart>& parts,
                                    const std::string& token) {
  std::string body;
  for (const auto& part : parts) {
    // A part is a boundary line, its headers, an empty line and the data; after the last one the
    // boundary is closed with two more dashes.
    body += std::string("--") + kBoundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + part.name + "\"";
    if (!part.fileName.empty()) body += "; filename=\"" + part.fileName + "\"";
    body += "\r\n";
    if (!part.contentType.empty()) body += "Content-Type: " + part.contentType + "\r\n";
    body += "\r\n" + part.data + "\r\n";
  }
  body += std::string("--") + kBoundary + "--\r\n";
  return Send("POST", path, body, std::string("multipart/form-data; boundary=") + kBoundary, token);
}

Reply TestHttpClient::Send(const std::string& method, const std::string& path,
                           const std::string& body, const std::string& contentType,
                           const std::string& token) {
  Connection& c = *connection_;
  http::request<http::string_body> req{http::string_to_verb(method), path, 11};
  req.set(http::field::host, "127.0.0.1");
  req.set(http::field::accept, "application/json");
  if (!token.empty()) req.set(http::field::authorization, "Bearer " + token);
  if (!contentType.empty()) req.set(http::field::content_type, contentType);
  req.body() = body;
  req.prepare_payload();
  // One retry on a fresh connection covers a keep-alive connection the server closed.
  for (int attempt = 0; attempt < 2; ++attempt) {
    beast::error_code ec;
    // Also true after a failed attempt, so the old socket and any unread bytes are dropped before
    // connecting again.
    if (!c.open) {
      c.stream.close();
      c.buffer.clear();
      if (!sourceAddress_.empty()) {
        c.stream.socket().open(tcp::v4(), ec);
        // Port 0 lets the kernel choose the port, and only the source address is fixed. It must be
        // bound before connecting.
        if (!ec) c.stream.socket().bind({asio::ip::make_address(sourceAddress_), 0}, ec);
        if (ec) return {};
      }
      c.stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ec);
      if (ec) return {};
      c.open = true;
    }
    http::write(c.stream, req, ec);
    // A parser reads one message only, so each attempt gets a new one.
    http::response_parser<http::string_body> parser;
    parser.body_limit(kMaxResponseBody);
    if (!ec) http::read(c.stream, c.buffer, parser, ec);
    if (ec) {
      c.open = false;
      continue;
    }
    auto res = parser.release();
    // The server announced that it will close, so the next call reconnects at once and does not
    // spend its first attempt on a dead connection.
    if (!res.keep_alive()) c.open = false;
    Reply reply{static_cast<int>(res.result_int()),
                std::string(res[http::field::content_type]),
                std::move(res.body()),
                {}};
    for (const auto& field : res)
      reply.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    return reply;
  }
  return {};
}

// Uses neither the kept connection nor `sourceAddress_`. An empty result can mean a failed
// connection as well as a silent server.
std::string TestHttpClient::RawExchange(const std::string& bytes, int waitMs) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port_);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string received;
  // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
  // the test program.
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
    pollfd p{fd, POLLIN, 0};
    char buffer[4096];
    // `waitMs` limits each wait for more data, not the whole exchange.
    while (poll(&p, 1, waitMs) > 0) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      received.append(buffer, static_cast<size_t>(n));
    }
  }
  close(fd);
  return received;
}

}  // namespace backend_test
