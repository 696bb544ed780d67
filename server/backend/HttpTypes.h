// The HTTP request and answer as the handlers see them, free of any network
// library so that only the server's own source includes Beast.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace backend {

struct HttpRequest {
  std::string method;  // "GET", "POST", ...
  std::string path;    // target without its query string
  std::string authorization;
  std::string contentType;
  std::string body;
  std::string clientAddress;  // the peer's IP address, for per-client limits
};

struct HttpResponse {
  HttpResponse(int status = 200, std::string contentType = "application/json",
               std::string body = {})
      : status(status), contentType(std::move(contentType)), body(std::move(body)) {}

  int status;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // besides the usual ones
  std::string filePath;  // when set, the file is sent in pieces instead of `body`
};

}  // namespace backend
