// Maps method and path to a handler. A "{}" segment of a pattern matches any
// one non-empty path segment, handed to the handler in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/HttpTypes.h"

namespace backend {

using PathParams = std::vector<std::string>;
using Handler = std::function<HttpResponse(const HttpRequest&, const PathParams&)>;

class Router {
 public:
  void Add(std::string method, std::string pattern, Handler handler);

  // 404 for an unknown path, 405 for a known path with another method.
  HttpResponse Dispatch(const HttpRequest& request) const;

 private:
  struct Route {
    std::string method;
    std::vector<std::string> segments;
    Handler handler;
  };
  std::vector<Route> routes_;
};

// {"message": text} with `status`.
HttpResponse MessageResponse(int status, const std::string& text);

}  // namespace backend
