// majlis-roomd's network side: a WebSocket listener on one I/O thread that
// feeds every connection's text frames to a RoomHost and writes its replies.
// Beast stays inside RoomServer.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace roomd {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 0;  // 0: a free port
  std::string region = "local";
  std::function<void(const std::string&)> log;  // one line per call
};

class RoomServer {
 public:
  explicit RoomServer(ServerOptions options);
  ~RoomServer();

  // Binds and listens; false (and a log line) when the address cannot be used.
  bool Listen();
  int Port() const;
  // Serves until Stop; call from one thread.
  void Run();
  // Safe from any thread.
  void Stop();

  struct Impl;  // the sockets; defined in RoomServer.cpp

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace roomd
