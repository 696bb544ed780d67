// A small synchronous HTTP/1.1 client for the backend tests, on one
// keep-alive connection that it reopens when the server closed it.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace backend_test {

struct Reply {
  int status = 0;  // 0 when the connection failed
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of header `name` (any letter case), or "".
  std::string Header(const std::string& name) const;

  nlohmann::json Json() const;
  // The "message" of a JSON body, or "" when it has none.
  std::string Message() const;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

struct FilePart {
  std::string name;
  std::string data;
  std::string fileName;  // empty for a data section
  std::string contentType;
};

class TestHttpClient {
 public:
  // `sourceAddress` (a loopback address such as 127.0.0.7) makes the client
  // connect from there, so that a test can play many clients.
  explicit TestHttpClient(unsigned short port, std::string sourceAddress = "");
  ~TestHttpClient();

  Reply Get(const std::string& path, const std::string& token = "");
  // application/x-www-form-urlencoded, fields percent-encoded in order.
  Reply PostForm(const std::string& path, const Fields& fields, const std::string& token = "");
  Reply PostMultipart(const std::string& path, const std::vector<FilePart>& parts,
                      const std::string& token = "");
  Reply Send(const std::string& method, const std::string& path, const std::string& body,
             const std::string& contentType, const std::string& token);

  // Sends `bytes` as they are on a new connection and returns what comes
  // back until the server closes it or `waitMs` passes without more data.
  std::string RawExchange(const std::string& bytes, int waitMs = 1000);

 private:
  struct Connection;
  unsigned short port_;
  std::string sourceAddress_;
  std::unique_ptr<Connection> connection_;
};

std::string FormEncode(const Fields& fields);

}  // namespace backend_test
