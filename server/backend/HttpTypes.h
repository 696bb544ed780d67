// The HTTP request and answer as the handlers see them, free of any network
// library so that only the server's own source includes Beast.
#pragma once

#include <string>

namespace backend {

struct HttpRequest {
  std::string method;  // "GET", "POST", ...
  std::string path;    // target without its query string
  std::string authorization;
  std::string contentType;
  std::string body;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

}  // namespace backend
