/*
 * Accepts TCP connections on the first event loop and deals them out in turn over the loops, each
 * connection becoming a session that lives as long as some pending handler holds it. A session
 * reads a header, settles the body limit for that path, reads the body, and has the request
 * answered inline or on one of two thread pools. The answer goes back to the session's own loop to
 * be written, and the cycle restarts if the connection is kept alive. Requests turned away early
 * are answered, drained and closed. Listen must succeed before Run, which sets the Api that the
 * sessions use.
 */
#include "backend/HttpServer.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>
#include <variant>
#include <vector>

namespace backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Covers two waits: for a request's header, idling between requests included, and for an answer to
// be written.
constexpr auto kIdleTimeout = std::chrono::seconds(75);
constexpr auto kBodyTimeout = std::chrono::seconds(30);
constexpr auto kDrainTimeout = std::chrono::seconds(2);
constexpr std::uint32_t kHeaderLimit = 16 * 1024;
constexpr size_t kDrainChunk = 64 * 1024;
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
constexpr int kBusyRetrySeconds = 1;

// Pastes the text in unescaped, so it must hold no quotes, backslashes or control characters. The
// callers here pass fixed sentences and numbers.
std::string JsonMessage(const std::string& text) {
  return "{\"message\":\"" + text + "\"}";
}

// Errors that last while the process or the system is out of descriptors or
// memory: accepting again at once would only spin.
bool IsResourceShortage(const beast::error_code& ec) {
  return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
         ec == asio::error::no_memory || ec == boost::system::errc::too_many_files_open_in_system;
}

}  // namespace

// One event loop per I/O thread, each with its share of the connections:
// nothing is locked between threads on the hot path.
struct HttpServer::Impl {
  // Counts below one are raised to one. The acceptor, its retry timer and the signals share the
  // first loop, which a single thread runs, so their handlers never overlap and acceptShort needs
  // no lock.
  explicit Impl(const ServerOptions& options)
      : contexts(MakeContexts(options.ioThreads)),
        workers(static_cast<size_t>(std::max(1, options.workerThreads))),
        passwords(static_cast<size_t>(std::max(1, options.passwordThreads))),
        maxWaitingPasswordWork(std::max(1, options.maxWaitingPasswordWork)),
        acceptor(*contexts.front()),
        acceptRetry(*contexts.front()),
        signals(*contexts.front(), SIGINT, SIGTERM) {}

  // An io_context can be neither copied nor moved, hence the pointers. The hint of 1 tells Asio
  // that one thread runs each context.
  static std::vector<std::unique_ptr<asio::io_context>> MakeContexts(int count) {
    std::vector<std::unique_ptr<asio::io_context>> list;
    for (int i = 0; i < std::max(1, count); ++i)
      list.push_back(std::make_unique<asio::io_context>(1));
    return list;
  }

  // Round robin: with three contexts the connections go to 0, 1, 2, 0 and so on. The counter is a
  // plain integer because only Accept calls this, on one thread at a time.
  asio::io_context& NextContext() { return *contexts[next++ % contexts.size()]; }

  void Accept();
  void AcceptLater(const beast::error_code& ec);

  // Null until Run sets it, before the first accept, so sessions use it without a check.
  Api* api = nullptr;
  // Must stay declared before the acceptor, the timer and the signals: members are built in
  // declaration order, and those three are built on the first context.
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  size_t next = 0;
  asio::thread_pool workers;
  asio::thread_pool passwords;
  // Raised on the I/O threads and lowered on the password threads, hence atomic. It counts running
  // requests as well as queued ones.
  std::atomic<int> waitingPasswordWork{0};
  int maxWaitingPasswordWork;
  tcp::acceptor acceptor;
  asio::steady_timer acceptRetry;
  bool acceptShort = false;  // out of descriptors: said once, until accepting works again
  asio::signal_set signals;
};

namespace {

// One client connection: read a request, let a worker answer it, write the
// answer, and read the next while the client keeps the connection alive.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, HttpServer::Impl& server)
      : stream_(std::move(socket)), server_(server) {
    // The peer may be gone already; the error code keeps that from throwing and leaves the address
    // empty.
    beast::error_code ec;
    const auto peer = stream_.socket().remote_endpoint(ec);
    if (!ec) clientAddress_ = peer.address().to_string();
  }

  void Start() {
    // Accepted on the listening thread; served on its own.
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
  }

 private:
  void ReadHeader() {
    // A Beast parser reads one message only, so each request gets a new one. The buffer is kept,
    // since it may already hold the first bytes of the next request.
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    // The parser checks a declared length as the header ends, before the path
    // is known here: it may allow the largest body, and OnHeader narrows it.
    parser_->body_limit(server_.api->LargestBodyLimit());
    stream_.expires_after(kIdleTimeout);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHeader(ec); });
  }

  // Runs between header and body, so a declared length that is too large is refused before the
  // body is read. A body sent without a length, such as a chunked one, is held to the same limit
  // by the parser while it arrives.
  void OnHeader(beast::error_code ec) {
    if (ec) return OnReadError(ec);
    auto& req = parser_->get();
    const std::string_view target = req.target();
    path_ = std::string(target.substr(0, target.find('?')));
    const size_t limit = server_.api->BodyLimit(req.method_string(), path_);
    if (const auto length = parser_->content_length(); length && *length > limit)
      return Refuse(413, "The request body is larger than " + std::to_string(limit) + " bytes");
    parser_->body_limit(limit);
    // Such a client holds its body back until it is told to go on. The interim answer comes after
    // the length check, so an oversized upload is refused without being invited.
    if (beast::iequals(req[http::field::expect], "100-continue")) {
      // Kept in a member because the write uses it after this function has returned.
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
    // Replaces the deadline set for the header; the whole body has to arrive within this one.
    stream_.expires_after(kBodyTimeout);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRequest(ec); });
  }

  // Answers only what the client can still make use of. The category test picks out Beast's HTTP
  // parsing errors; the two exceptions mean that the peer ended the connection, between messages
  // or within one. Those, like timeouts and socket errors, just close.
  void OnReadError(beast::error_code ec) {
    if (ec == http::error::body_limit) return Refuse(413, "The request body is too large");
    if (ec == http::error::header_limit) return Refuse(431, "The request headers are too large");
    if (ec.category() == http::make_error_code(http::error::bad_method).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message)
      return Refuse(400, "Malformed HTTP request");
    Close();
  }

  // Copies what the handlers need into a request free of Beast types, then picks the lane.
  // Keep-alive and version are taken out as plain values because the parsed message is gone by the
  // time a pool has answered.
  void OnRequest(beast::error_code ec) {
    if (ec) return OnReadError(ec);
    auto req = parser_->release();
    HttpRequest request;
    request.method = std::string(req.method_string());
    request.path = std::move(path_);
    request.authorization = std::string(req[http::field::authorization]);
    request.contentType = std::string(req[http::field::content_type]);
    request.body = std::move(req.body());
    request.clientAddress = clientAddress_;
    const bool keepAlive = req.keep_alive();
    const unsigned version = req.version();
    switch (Api::LaneOf(request)) {
      case Lane::kInline:
        // Runs on the I/O thread, so the other connections of this loop wait until Handle returns.
        return Write(server_.api->Handle(request), keepAlive, version, false);
      case Lane::kWrite:
        return HandleOn(server_.workers, std::move(request), keepAlive, version);
      case Lane::kPassword:
        // The queue is bounded so that a flood costs neither memory nor time.
        if (++server_.waitingPasswordWork > server_.maxWaitingPasswordWork) {
          // Counting first and testing afterwards keeps two I/O threads from both taking the last
          // place. With a limit of 16, the 17th request raises the count to 17, takes its own step
          // back and gets the 429.
          --server_.waitingPasswordWork;
          HttpResponse busy{429, "application/json",
                            JsonMessage("The server is busy with logins; try again shortly")};
          busy.headers.emplace_back("Retry-After", std::to_string(kBusyRetrySeconds));
          return Write(std::move(busy), keepAlive, version, false);
        }
        return HandleOn(server_.passwords, std::move(request), keepAlive, version,
                        &server_.waitingPasswordWork);
    }
  }

  // Answers on `pool` and writes the answer back on this connection's thread;
  // `waiting`, when given, counts the requests queued or running there.
  void HandleOn(asio::thread_pool& pool, HttpRequest request, bool keepAlive, unsigned version,
                std::atomic<int>* waiting = nullptr) {
    // The captured pointer keeps the session alive while the request waits in the pool. No read or
    // write is pending on the connection meanwhile, so requests on one connection are answered
    // strictly in order.
    asio::post(pool, [self = shared_from_this(), request = std::move(request), keepAlive, version,
                      waiting]() mutable {
      HttpResponse answer = self->server_.api->Handle(request);
      // The place is freed once the handler is done, without waiting for a slow client to take the
      // answer.
      if (waiting) --*waiting;
      // The stream is not made for use by several threads, so the pool hands the answer over
      // instead of writing it.
      asio::post(self->stream_.get_executor(),
                 [self, answer = std::move(answer), keepAlive, version]() mutable {
                   self->Write(std::move(answer), keepAlive, version, false);
                 });
    });
  }

  void Write(HttpResponse answer, bool keepAlive, unsigned version, bool drainAfter) {
    // Opening the file comes before any response is built, so a failure can still become a 404.
    // The replacement answer has no file path and falls through to the text branch.
    if (!answer.filePath.empty()) {
      // Sent from the file a piece at a time: a client that reads slowly holds
      // one small buffer, not the whole file.
      http::file_body::value_type file;
      beast::error_code ec;
      file.open(answer.filePath.c_str(), beast::file_mode::scan, ec);
      if (ec) {
        answer = {404, "application/json", JsonMessage("No such file")};
      } else {
        // The response lives in a member because the write goes on after this returns. Emplacing
        // destroys the previous one, which is finished by then: a session has one answer under way
        // at a time.
        auto& response = response_.emplace<FileResponse>();
        response.body() = std::move(file);
        return Send(response, answer, keepAlive, version, drainAfter);
      }
    }
    auto& response = response_.emplace<TextResponse>();
    response.body() = std::move(answer.body);
    Send(response, answer, keepAlive, version, drainAfter);
  }

  template <typename Response>
  void Send(Response& response, const HttpResponse& answer, bool keepAlive, unsigned version,
            bool drainAfter) {
    // The version is set before keep_alive, which depends on it: keeping a connection open needs a
    // Connection header in HTTP/1.0 but none in 1.1.
    response.version(version);
    response.result(static_cast<unsigned>(answer.status));
    response.set(http::field::server, "majlis-backend");
    response.set(http::field::content_type, answer.contentType);
    // No answer is ever to be read as another type than the one it names.
    response.set("X-Content-Type-Options", "nosniff");
    // Set replaces a field of the same name, so a handler's header overrides those above, and the
    // last of two equal names wins.
    for (const auto& [name, value] : answer.headers) response.set(name, value);
    response.keep_alive(keepAlive);
    // Derives the length header from the body, so the body must be in place before Send is called.
    response.prepare_payload();
    stream_.expires_after(kIdleTimeout);
    http::async_write(
        stream_, response,
        [self = shared_from_this(), keepAlive, drainAfter](beast::error_code ec, size_t) {
          if (ec) return self->Close();
          if (drainAfter) return self->Drain();
          if (!keepAlive) return self->Close();
          self->ReadHeader();
        });
  }

  // Answers and closes without reading the rest of the request.
  void Refuse(int status, const std::string& message) {
    // Beast writes a version as major times ten plus minor, so 11 is HTTP/1.1. It stands in when
    // the header was never read to its end.
    const unsigned version = parser_ && parser_->is_header_done() ? parser_->get().version() : 11;
    Write({status, "application/json", JsonMessage(message)}, false, version, true);
  }

  // Reads and drops what the client still sends, so that closing does not
  // reset the connection before the client has read the answer.
  void Drain() {
    beast::error_code ignored;
    // Closes only the sending side: the client sees the answer end, while its remaining bytes can
    // still be read.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kDrainTimeout);
    drain_.resize(kDrainChunk);
    stream_.async_read_some(asio::buffer(drain_),
                            [self = shared_from_this()](beast::error_code ec, size_t) {
                              // Reached at the client's end of stream, on a timeout or on another
                              // error.
                              if (ec) return self->Close();
                              self->Drain();
                            });
  }

  // Errors are ignored because the peer may have closed first. No new operation is started, so the
  // session is destroyed when the last handler lets go of it.
  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
  }

  beast::tcp_stream stream_;
  HttpServer::Impl& server_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  // The interim 100 answer, separate from the real one below.
  std::optional<http::response<http::empty_body>> continue_;
  using TextResponse = http::response<http::string_body>;
  using FileResponse = http::response<http::file_body>;
  std::variant<TextResponse, FileResponse> response_;
  std::string path_;
  std::string clientAddress_;
  // Stays empty unless a request is refused, so ordinary connections do not pay for the chunk.
  std::vector<char> drain_;
};

}  // namespace

// Keeps one accept pending and renews it after each connection. The new socket belongs to the loop
// picked here, though this handler runs on the acceptor's. An error other than a shortage concerns
// a single connection and is passed over.
void HttpServer::Impl::Accept() {
  acceptor.async_accept(NextContext(), [this](beast::error_code ec, tcp::socket socket) {
    if (!acceptor.is_open()) return;
    if (IsResourceShortage(ec)) return AcceptLater(ec);
    if (!ec) {
      if (acceptShort) std::cerr << "majlis-backend: accepting connections again\n";
      acceptShort = false;
      // Start posts a handler that holds the session, which keeps it alive after this temporary
      // pointer is gone.
      std::make_shared<Session>(std::move(socket), *this)->Start();
    }
    Accept();
  });
}

// The waiting connection stays in the backlog; trying again at once would
// find the same shortage and spin.
void HttpServer::Impl::AcceptLater(const beast::error_code& ec) {
  if (!acceptShort)
    std::cerr << "majlis-backend: cannot accept connections (" << ec.message()
              << "); trying again every " << kAcceptRetry.count() << " ms\n";
  acceptShort = true;
  acceptRetry.expires_after(kAcceptRetry);
  acceptRetry.async_wait([this](beast::error_code waitError) {
    if (!waitError && acceptor.is_open()) Accept();
  });
}

// Each step runs only if the one before succeeded, so the message carries the first error.
std::unique_ptr<HttpServer> HttpServer::Listen(const ServerOptions& options, std::string& error) {
  auto impl = std::make_unique<Impl>(options);
  beast::error_code ec;
  const auto address = asio::ip::make_address(options.bind, ec);
  if (ec) {
    error = "bad bind address " + options.bind + ": " + ec.message();
    return nullptr;
  }
  const tcp::endpoint endpoint(address, options.port);
  impl->acceptor.open(endpoint.protocol(), ec);
  // Lets a restarted server bind while connections of its predecessor still linger in TIME_WAIT.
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

// Pool jobs use the sessions and the contexts, so both pools are joined before impl_ is destroyed.
// After a finished Run the joins return at once.
HttpServer::~HttpServer() {
  Stop();
  impl_->workers.join();
  impl_->passwords.join();
}

unsigned short HttpServer::Port() const {
  // Asks the socket instead of the options, so the port the system picked for 0 is reported.
  return impl_->acceptor.local_endpoint().port();
}

// The calling thread runs the first loop and returns once it is stopped, so only the other loops
// get threads. Nothing restarts a stopped context, so a server runs once.
void HttpServer::Run(Api& api) {
  impl_->api = &api;
  impl_->Accept();
  impl_->signals.async_wait([this](beast::error_code, int) { Stop(); });
  using Guard = asio::executor_work_guard<asio::io_context::executor_type>;
  std::vector<Guard> guards;
  // Without a guard, run() returns as soon as a loop has no work, and a loop that has no
  // connection yet would end at once.
  for (auto& context : impl_->contexts) guards.emplace_back(context->get_executor());
  std::vector<std::thread> threads;
  for (size_t i = 1; i < impl_->contexts.size(); ++i)
    threads.emplace_back([context = impl_->contexts[i].get()] { context->run(); });
  impl_->contexts.front()->run();
  for (auto& t : threads) t.join();
  // Jobs already queued still run to their end, so accepted writes are carried out, but the
  // stopped loops no longer send their answers.
  impl_->workers.join();
  impl_->passwords.join();
}

// Stopping a context is allowed from any thread. It does not wait: handlers in progress finish,
// and queued ones are left unrun.
void HttpServer::Stop() {
  for (auto& context : impl_->contexts) context->stop();
}

}  // namespace backend
