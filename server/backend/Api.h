// Every endpoint of the backend behind one call: request in, answer out.
// Never throws; a failure inside becomes a 500 answer with a JSON message.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/Config.h"
#include "backend/HttpTypes.h"
#include "backend/Storage.h"

namespace backend {

class Api {
 public:
  // `publicUrl` (no trailing slash) prefixes the picture URLs it hands out.
  Api(Storage& storage, const Config& config, std::string publicUrl, std::string picturesDir);
  ~Api();

  HttpResponse Handle(const HttpRequest& request);

  // Largest body accepted for a request to `path`.
  size_t BodyLimit(std::string_view method, std::string_view path) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace backend
