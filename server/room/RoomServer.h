// majlis-roomd's network side: WebSocket connections spread over a pool of I/O
// threads, each thread with the RoomHost of its rooms; a room lives on one
// thread, so its relays keep one order. Beast stays inside RoomServer.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace roomd {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 0;  // 0: a free port
  std::string region = "local";
  int threads = 0;        // I/O threads; 0: one per core
  std::string redis;      // the cluster's room directory (host:port); empty: this node alone
  std::string advertise;  // this node's address for clients sent here; empty: ws://bind:port
  std::function<void(const std::string&)> log;  // one line per call
};

class RoomServer {
 public:
  explicit RoomServer(ServerOptions options);
  ~RoomServer();

  // Binds and listens; false (and a log line) when the address cannot be used.
  bool Listen();
  int Port() const;
  int Threads() const;
  // Serves until Stop on the calling thread and Threads() - 1 more.
  void Run();
  // Safe from any thread.
  void Stop();

  struct Impl;  // the sockets; defined in RoomServer.cpp

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace roomd
