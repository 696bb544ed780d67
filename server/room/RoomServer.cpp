#include "RoomServer.h"

#include <utility>  // before Asio: its awaitable.hpp needs std::exchange

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <map>

#include "RoomHost.h"
#include "platform/room/RoomProtocol.h"

namespace roomd {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// A peer that stops reading is dropped before its backlog eats the server's memory.
constexpr size_t kMaxQueuedFrames = 4096;

class Session;

}  // namespace

struct RoomServer::Impl : Outbox {
  explicit Impl(ServerOptions o) : options(std::move(o)), host(*this, options.region) {}

  void Send(ConnectionId to, std::shared_ptr<const std::string> frame) override;
  void Log(const std::string& line) override {
    if (options.log) options.log(line);
  }
  void Accept();
  void Forget(ConnectionId id);

  ServerOptions options;
  asio::io_context io{1};
  tcp::acceptor acceptor{io};
  asio::signal_set signals{io, SIGINT, SIGTERM};
  RoomHost host;
  std::map<ConnectionId, std::shared_ptr<Session>> sessions;
  ConnectionId lastId = 0;
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, ConnectionId id, RoomServer::Impl& server)
      : ws_(std::move(socket)), id_(id), server_(server) {}

  void Start() {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(room::protocol::kHardFrameBytes);
    ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->Close();
      self->server_.host.Opened(self->id_);
      self->opened_ = true;
      self->Read();
    });
  }

  void Send(std::shared_ptr<const std::string> frame) {
    if (closed_) return;
    if (queue_.size() >= kMaxQueuedFrames) {
      server_.Log("dropping connection " + std::to_string(id_) + ": it does not read");
      beast::get_lowest_layer(ws_).close();
      return;
    }
    queue_.push_back(std::move(frame));
    if (queue_.size() == 1) Write();
  }

 private:
  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Close();
      if (self->ws_.got_text())
        self->server_.host.Received(self->id_, beast::buffers_to_string(self->buffer_.data()));
      else
        self->server_.host.ReceivedBinary(self->id_);
      self->buffer_.consume(self->buffer_.size());
      self->Read();
    });
  }

  void Write() {
    ws_.text(true);
    ws_.async_write(asio::buffer(*queue_.front()),
                    [self = shared_from_this()](beast::error_code ec, size_t) {
                      if (ec) return self->Close();
                      self->queue_.pop_front();
                      if (!self->queue_.empty()) self->Write();
                    });
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    queue_.clear();
    auto keep = shared_from_this();
    server_.Forget(id_);
    if (opened_) server_.host.Closed(id_);
  }

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::shared_ptr<const std::string>> queue_;
  ConnectionId id_;
  RoomServer::Impl& server_;
  bool opened_ = false;
  bool closed_ = false;
};

}  // namespace

void RoomServer::Impl::Send(ConnectionId to, std::shared_ptr<const std::string> frame) {
  if (auto it = sessions.find(to); it != sessions.end()) it->second->Send(std::move(frame));
}

void RoomServer::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (!ec) {
      socket.set_option(tcp::no_delay(true));
      auto session = std::make_shared<Session>(std::move(socket), ++lastId, *this);
      sessions[lastId] = session;
      session->Start();
    }
    Accept();
  });
}

void RoomServer::Impl::Forget(ConnectionId id) {
  sessions.erase(id);
}

RoomServer::RoomServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
RoomServer::~RoomServer() = default;

bool RoomServer::Listen() {
  beast::error_code ec;
  const auto address = asio::ip::make_address(impl_->options.bind, ec);
  if (ec) {
    impl_->Log("bad bind address " + impl_->options.bind + ": " + ec.message());
    return false;
  }
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(impl_->options.port));
  auto& a = impl_->acceptor;
  if (a.open(endpoint.protocol(), ec); !ec)
    a.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) a.bind(endpoint, ec);
  if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    impl_->Log("cannot listen on " + impl_->options.bind + ":" +
               std::to_string(impl_->options.port) + ": " + ec.message());
    return false;
  }
  impl_->signals.async_wait([this](beast::error_code ec, int) {
    if (!ec) Stop();
  });
  impl_->Accept();
  return true;
}

int RoomServer::Port() const {
  beast::error_code ec;
  return impl_->acceptor.local_endpoint(ec).port();
}

void RoomServer::Run() {
  impl_->io.run();
}

void RoomServer::Stop() {
  impl_->io.stop();
}

}  // namespace roomd
