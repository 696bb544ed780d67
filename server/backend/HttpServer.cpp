#include "backend/HttpServer.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

namespace backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kIdleTimeout = std::chrono::seconds(75);
constexpr auto kBodyTimeout = std::chrono::seconds(30);
constexpr auto kDrainTimeout = std::chrono::seconds(2);
constexpr std::uint32_t kHeaderLimit = 16 * 1024;
constexpr size_t kDrainChunk = 64 * 1024;

std::string JsonMessage(const std::string& text) {
  return "{\"message\":\"" + text + "\"}";
}

}  // namespace

// One event loop per I/O thread, each with its share of the connections:
// nothing is locked between threads on the hot path.
struct HttpServer::Impl {
  Impl(int ioThreads, int workerThreads)
      : contexts(MakeContexts(ioThreads)),
        workers(static_cast<size_t>(workerThreads)),
        acceptor(*contexts.front()),
        signals(*contexts.front(), SIGINT, SIGTERM) {}

  static std::vector<std::unique_ptr<asio::io_context>> MakeContexts(int count) {
    std::vector<std::unique_ptr<asio::io_context>> list;
    for (int i = 0; i < std::max(1, count); ++i)
      list.push_back(std::make_unique<asio::io_context>(1));
    return list;
  }

  asio::io_context& NextContext() { return *contexts[next++ % contexts.size()]; }

  void Accept();

  Api* api = nullptr;
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  size_t next = 0;
  asio::thread_pool workers;
  tcp::acceptor acceptor;
  asio::signal_set signals;
};

namespace {

// One client connection: read a request, let a worker answer it, write the
// answer, and read the next while the client keeps the connection alive.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, HttpServer::Impl& server)
      : stream_(std::move(socket)), server_(server) {}

  void Start() {
    // Accepted on the listening thread; served on its own.
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
  }

 private:
  void ReadHeader() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    stream_.expires_after(kIdleTimeout);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHeader(ec); });
  }

  void OnHeader(beast::error_code ec) {
    if (ec) return OnReadError(ec);
    auto& req = parser_->get();
    const std::string_view target = req.target();
    path_ = std::string(target.substr(0, target.find('?')));
    const size_t limit = server_.api->BodyLimit(req.method_string(), path_);
    if (const auto length = parser_->content_length(); length && *length > limit)
      return Refuse(413, "The request body is larger than " + std::to_string(limit) + " bytes");
    parser_->body_limit(limit);
    if (beast::iequals(req[http::field::expect], "100-continue")) {
      continue_.emplace(http::status::continue_, req.version());
      http::async_write(stream_, *continue_,
                        [self = shared_from_this()](beast::error_code ec, size_t) {
                          if (ec) return self->Close();
                          self->ReadBody();
                        });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    stream_.expires_after(kBodyTimeout);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRequest(ec); });
  }

  void OnReadError(beast::error_code ec) {
    if (ec == http::error::body_limit) return Refuse(413, "The request body is too large");
    if (ec == http::error::header_limit) return Refuse(431, "The request headers are too large");
    if (ec.category() == http::make_error_code(http::error::bad_method).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message)
      return Refuse(400, "Malformed HTTP request");
    Close();
  }

  void OnRequest(beast::error_code ec) {
    if (ec) return OnReadError(ec);
    auto req = parser_->release();
    HttpRequest request;
    request.method = std::string(req.method_string());
    request.path = std::move(path_);
    request.authorization = std::string(req[http::field::authorization]);
    request.contentType = std::string(req[http::field::content_type]);
    request.body = std::move(req.body());
    const bool keepAlive = req.keep_alive();
    const unsigned version = req.version();
    // Reads are quick and run here; writes may hash a password or wait for
    // the single database writer, so they run on the worker pool.
    if (request.method == "GET") {
      HttpResponse answer = server_.api->Handle(request);
      return Write(std::move(answer), keepAlive, version, false);
    }
    asio::post(server_.workers, [self = shared_from_this(), request = std::move(request), keepAlive,
                                 version]() mutable {
      HttpResponse answer = self->server_.api->Handle(request);
      asio::post(self->stream_.get_executor(),
                 [self, answer = std::move(answer), keepAlive, version]() mutable {
                   self->Write(std::move(answer), keepAlive, version, false);
                 });
    });
  }

  void Write(HttpResponse answer, bool keepAlive, unsigned version, bool drainAfter) {
    response_ = {};
    response_.version(version);
    response_.result(static_cast<unsigned>(answer.status));
    response_.set(http::field::server, "majlis-backend");
    response_.set(http::field::content_type, answer.contentType);
    response_.keep_alive(keepAlive);
    response_.body() = std::move(answer.body);
    response_.prepare_payload();
    stream_.expires_after(kIdleTimeout);
    http::async_write(
        stream_, response_,
        [self = shared_from_this(), keepAlive, drainAfter](beast::error_code ec, size_t) {
          if (ec) return self->Close();
          if (drainAfter) return self->Drain();
          if (!keepAlive) return self->Close();
          self->ReadHeader();
        });
  }

  // Answers and closes without reading the rest of the request.
  void Refuse(int status, const std::string& message) {
    const unsigned version = parser_ && parser_->is_header_done() ? parser_->get().version() : 11;
    Write({status, "application/json", JsonMessage(message)}, false, version, true);
  }

  // Reads and drops what the client still sends, so that closing does not
  // reset the connection before the client has read the answer.
  void Drain() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kDrainTimeout);
    drain_.resize(kDrainChunk);
    stream_.async_read_some(asio::buffer(drain_),
                            [self = shared_from_this()](beast::error_code ec, size_t) {
                              if (ec) return self->Close();
                              self->Drain();
                            });
  }

  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
  }

  beast::tcp_stream stream_;
  HttpServer::Impl& server_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<http::response<http::empty_body>> continue_;
  http::response<http::string_body> response_;
  std::string path_;
  std::vector<char> drain_;
};

}  // namespace

void HttpServer::Impl::Accept() {
  acceptor.async_accept(NextContext(), [this](beast::error_code ec, tcp::socket socket) {
    if (!acceptor.is_open()) return;
    if (!ec) std::make_shared<Session>(std::move(socket), *this)->Start();
    Accept();
  });
}

std::unique_ptr<HttpServer> HttpServer::Listen(const ServerOptions& options, std::string& error) {
  auto impl = std::make_unique<Impl>(options.ioThreads, options.workerThreads);
  beast::error_code ec;
  const auto address = asio::ip::make_address(options.bind, ec);
  if (ec) {
    error = "bad bind address " + options.bind + ": " + ec.message();
    return nullptr;
  }
  const tcp::endpoint endpoint(address, options.port);
  impl->acceptor.open(endpoint.protocol(), ec);
  if (!ec) impl->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) impl->acceptor.bind(endpoint, ec);
  if (!ec) impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    error = "cannot listen on " + options.bind + ":" + std::to_string(options.port) + ": " +
            ec.message();
    return nullptr;
  }
  return std::unique_ptr<HttpServer>(new HttpServer(std::move(impl)));
}

HttpServer::HttpServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

HttpServer::~HttpServer() {
  Stop();
  impl_->workers.join();
}

unsigned short HttpServer::Port() const {
  return impl_->acceptor.local_endpoint().port();
}

void HttpServer::Run(Api& api) {
  impl_->api = &api;
  impl_->Accept();
  impl_->signals.async_wait([this](beast::error_code, int) { Stop(); });
  using Guard = asio::executor_work_guard<asio::io_context::executor_type>;
  std::vector<Guard> guards;
  for (auto& context : impl_->contexts) guards.emplace_back(context->get_executor());
  std::vector<std::thread> threads;
  for (size_t i = 1; i < impl_->contexts.size(); ++i)
    threads.emplace_back([context = impl_->contexts[i].get()] { context->run(); });
  impl_->contexts.front()->run();
  for (auto& t : threads) t.join();
  impl_->workers.join();
}

void HttpServer::Stop() {
  for (auto& context : impl_->contexts) context->stop();
}

}  // namespace backend
