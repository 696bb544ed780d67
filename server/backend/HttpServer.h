// The HTTP/1.1 front of the backend: asynchronous keep-alive connections on
// I/O threads (Boost.Beast on Asio). Each request is answered on its lane
// (Api.h): reads on the I/O thread, writes on a worker pool, password work on
// a bounded pool of its own, so that no kind of request stalls another.
#pragma once

#include <memory>
#include <string>

#include "backend/Api.h"

namespace backend {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  unsigned short port = 0;  // 0 picks a free port
  int ioThreads = 1;
  int workerThreads = 1;
  int passwordThreads = 1;
  // Password work waiting beyond this is refused with 429 at once.
  int maxWaitingPasswordWork = 16;
};

class HttpServer {
 public:
  // Binds and listens; nullptr with `error` set when that fails. Connections
  // wait in the backlog until Run.
  static std::unique_ptr<HttpServer> Listen(const ServerOptions& options, std::string& error);
  ~HttpServer();

  unsigned short Port() const;

  // Serves with `api` until SIGINT or SIGTERM arrives or Stop() is called.
  void Run(Api& api);
  void Stop();

  struct Impl;

 private:
  explicit HttpServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
