#include "RoomServer.h"

#include <utility>  // before Asio: its awaitable.hpp needs std::exchange

#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "RedisDirectory.h"
#include "RoomDirectory.h"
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
constexpr int kSessionShards = 64;

// The I/O thread running now (-1 on any other thread).
thread_local int tThread = -1;

class Session;

// Every open connection by id, for the hosts of all threads; sharded so that
// threads relaying at once seldom wait for each other.
class SessionTable {
 public:
  void Add(ConnectionId id, std::shared_ptr<Session> session) {
    Shard& s = ShardOf(id);
    std::lock_guard lock(s.mutex);
    s.sessions[id] = std::move(session);
  }
  void Remove(ConnectionId id) {
    Shard& s = ShardOf(id);
    std::lock_guard lock(s.mutex);
    s.sessions.erase(id);
  }
  std::shared_ptr<Session> Find(ConnectionId id) {
    Shard& s = ShardOf(id);
    std::lock_guard lock(s.mutex);
    auto it = s.sessions.find(id);
    return it == s.sessions.end() ? nullptr : it->second;
  }
  void Clear() {
    for (Shard& s : shards_) {
      std::lock_guard lock(s.mutex);
      s.sessions.clear();
    }
  }

 private:
  struct Shard {
    std::mutex mutex;
    std::unordered_map<ConnectionId, std::shared_ptr<Session>> sessions;
  };
  Shard& ShardOf(ConnectionId id) { return shards_[static_cast<size_t>(id) % kSessionShards]; }
  std::array<Shard, kSessionShards> shards_;
};

}  // namespace

// One I/O thread: its sockets, its rooms (a RoomHost) and the Outbox the host writes to.
struct Worker : Outbox {
  Worker(RoomServer::Impl& s, int index);

  void Send(ConnectionId to, std::shared_ptr<const std::string> frame) override;
  void Log(const std::string& line) override;
  void HandOver(ConnectionId id, int thread, HandedOver state, std::string frame) override;

  // Handles one frame of `id` on this thread, then lets its session read the next.
  void Handle(ConnectionId id, const std::string& text, bool binary);

  RoomServer::Impl& server;
  const int index;
  asio::io_context io{1};
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  std::unique_ptr<NodeDirectory> nodes;  // before the host, which uses it
  RoomHost host;
  bool handedOver = false;  // during Handle: the frame went on to another thread
};

struct RoomServer::Impl {
  explicit Impl(ServerOptions o)
      : options(std::move(o)),
        threads(options.threads > 0 ? options.threads
                                    : std::max(1, int(std::thread::hardware_concurrency()))),
        directory(threads),
        node(MakeNode()),
        workers(MakeWorkers()) {}
  ~Impl() { sessions.Clear(); }

  void Log(const std::string& line) {
    std::lock_guard lock(logMutex);
    if (options.log) options.log(line);
  }
  std::vector<std::unique_ptr<Worker>> MakeWorkers() {
    std::vector<std::unique_ptr<Worker>> made;
    for (int t = 0; t < threads; ++t) made.push_back(std::make_unique<Worker>(*this, t));
    return made;
  }
  std::unique_ptr<RedisNode> MakeNode() {
    if (options.redis.empty() || !ParseRedisAddress(options.redis, redisAddress)) return nullptr;
    return std::make_unique<RedisNode>(redisAddress, [this](const std::string& l) { Log(l); });
  }
  void Accept();
  Worker& Next() { return *workers[nextWorker++ % workers.size()]; }

  ServerOptions options;
  const int threads;
  RoomDirectory directory;
  RedisAddress redisAddress;
  std::unique_ptr<RedisNode> node;  // in a cluster; before the workers, whose directories it makes
  std::vector<std::unique_ptr<Worker>> workers;  // before the sessions: they use the io_contexts
  SessionTable sessions;
  std::mutex logMutex;
  tcp::acceptor acceptor{workers.front()->io};
  asio::signal_set signals{workers.front()->io, SIGINT, SIGTERM};
  ConnectionId lastId = 0;  // accepts run on the first thread only
  size_t nextWorker = 0;
};

namespace {

// One WebSocket connection, served by the thread that accepted it. Its frames go to
// the host that holds its state (its room's thread once it joined), one at a time:
// the next is read when that host has handled this one, so a connection's frames
// keep their order wherever they are handled.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, ConnectionId id, Worker& worker)
      : ws_(std::move(socket)), id_(id), worker_(worker), host_(worker.index) {}

  ConnectionId Id() const { return id_; }

  void Start() {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(room::protocol::kHardFrameBytes);
    ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->Close();
      self->worker_.host.Opened(self->id_);
      self->opened_ = true;
      self->Read();
    });
  }

  // From any thread.
  void Send(std::shared_ptr<const std::string> frame) {
    if (tThread == worker_.index) return Queue(std::move(frame));
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(frame));
    if (flushPosted_) return;
    flushPosted_ = true;
    asio::post(worker_.io, [self = shared_from_this()] { self->Flush(); });
  }

  // The host on `thread` handled the last frame; from any thread.
  void Handled(int thread) {
    if (tThread == worker_.index) return Continue(thread);
    asio::post(worker_.io, [self = shared_from_this(), thread] { self->Continue(thread); });
  }

 private:
  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Close();
      std::string text = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      self->Dispatch(std::move(text), !self->ws_.got_text());
    });
  }

  void Dispatch(std::string text, bool binary) {
    handling_ = true;
    Worker& host = *worker_.server.workers[host_];
    if (&host == &worker_) return host.Handle(id_, text, binary);
    asio::post(host.io, [&host, id = id_, text = std::move(text), binary] {
      host.Handle(id, text, binary);
    });
  }

  void Continue(int thread) {
    host_ = thread;
    handling_ = false;
    if (closed_)
      PostClosed();
    else
      Read();
  }

  void Flush() {
    std::vector<std::shared_ptr<const std::string>> frames;
    {
      std::lock_guard lock(mutex_);
      frames.swap(incoming_);
      flushPosted_ = false;
    }
    for (auto& f : frames) Queue(std::move(f));
  }

  void Queue(std::shared_ptr<const std::string> frame) {
    if (closed_) return;
    if (queue_.size() >= kMaxQueuedFrames) {
      worker_.Log("dropping connection " + std::to_string(id_) + ": it does not read");
      beast::get_lowest_layer(ws_).close();
      return;
    }
    queue_.push_back(std::move(frame));
    if (queue_.size() == 1) Write();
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
    // A frame still being handled may hand the connection over: its host hears of
    // the close once it is done.
    if (!handling_) PostClosed();
  }

  void PostClosed() {
    worker_.server.sessions.Remove(id_);
    if (!opened_) return;
    opened_ = false;
    Worker& host = *worker_.server.workers[host_];
    asio::post(host.io, [&host, id = id_] { host.host.Closed(id); });
  }

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::shared_ptr<const std::string>> queue_;
  ConnectionId id_;
  Worker& worker_;
  int host_;               // the thread whose host holds this connection
  bool handling_ = false;  // a frame is with the host
  bool opened_ = false;
  bool closed_ = false;
  std::mutex mutex_;  // guards what other threads hand in
  std::vector<std::shared_ptr<const std::string>> incoming_;
  bool flushPosted_ = false;
};

}  // namespace

Worker::Worker(RoomServer::Impl& s, int i)
    : server(s),
      index(i),
      nodes(s.node ? s.node->Directory() : nullptr),
      host(*this, s.options.region, &s.directory, i, nodes.get()) {}

void Worker::Send(ConnectionId to, std::shared_ptr<const std::string> frame) {
  if (auto session = server.sessions.Find(to)) session->Send(std::move(frame));
}

void Worker::Log(const std::string& line) {
  server.Log(line);
}

void Worker::HandOver(ConnectionId id, int thread, HandedOver state, std::string frame) {
  handedOver = true;
  Worker& to = *server.workers[thread];
  asio::post(to.io, [&to, id, state = std::move(state), frame = std::move(frame)]() mutable {
    to.host.Adopt(id, std::move(state));
    to.Handle(id, frame, false);
  });
}

void Worker::Handle(ConnectionId id, const std::string& text, bool binary) {
  handedOver = false;
  if (binary)
    host.ReceivedBinary(id);
  else
    host.Received(id, text);
  if (handedOver) return;  // the next thread lets the session go on
  if (auto session = server.sessions.Find(id)) session->Handled(index);
}

void RoomServer::Impl::Accept() {
  Worker& worker = Next();
  acceptor.async_accept(worker.io, [this, &worker](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (!ec) {
      socket.set_option(tcp::no_delay(true));
      auto session = std::make_shared<Session>(std::move(socket), ++lastId, worker);
      sessions.Add(session->Id(), session);
      asio::post(worker.io, [session] { session->Start(); });
    }
    Accept();
  });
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
  if (!impl_->options.redis.empty() && !impl_->node) {
    impl_->Log("bad redis address " + impl_->options.redis);
    return false;
  }
  if (impl_->node) {
    const std::string url = impl_->options.advertise.empty()
                                ? "ws://" + impl_->options.bind + ":" + std::to_string(Port())
                                : impl_->options.advertise;
    if (!impl_->node->Start(url)) return false;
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

int RoomServer::Threads() const {
  return impl_->threads;
}

void RoomServer::Run() {
  std::vector<std::thread> others;
  auto serve = [this](int t) {
    tThread = t;
    impl_->workers[t]->io.run();
    tThread = -1;
  };
  for (int t = 1; t < impl_->threads; ++t) others.emplace_back(serve, t);
  serve(0);
  for (auto& th : others) th.join();
}

void RoomServer::Stop() {
  for (auto& w : impl_->workers) w->io.stop();
}

}  // namespace roomd
