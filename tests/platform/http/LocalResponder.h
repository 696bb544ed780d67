// A tiny HTTP/1.1 server on 127.0.0.1 for tests: it records every request as it arrived
// (method, target, headers in order, raw body) and answers with what the test's handler
// returns, closing each connection after one answer.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_http {

struct ReceivedRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The value of the first header with this name (any case), or "" .
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
  // Names and decoded values of an urlencoded body, in order.
  std::vector<std::pair<std::string, std::string>> FormFields() const;
};

struct Reply {
  int status = 200;
  std::string reason = "OK";
  std::string body;
  std::string contentType = "application/json";
};

class LocalResponder {
 public:
  using Handler = std::function<Reply(const ReceivedRequest&)>;

  explicit LocalResponder(Handler handler);
  ~LocalResponder();

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<ReceivedRequest> Requests() const;

 private:
  void Serve();
  void HandleConnection(int fd);

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::thread thread_;
};

// A port on 127.0.0.1 that nobody listens on (bound, then released).
int UnusedPort();

}  // namespace testing_http
