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

// Where a request is answered: quick reads on the connection's own thread,
// writes on the worker pool, and the work that hashes a password (logins,
// registrations) on a pool of its own, so that a flood of it never holds up
// a write.
enum class Lane { kInline, kWrite, kPassword };

class Api {
 public:
  // `publicUrl` (no trailing slash) prefixes the picture URLs it hands out.
  Api(Storage& storage, const Config& config, std::string publicUrl, std::string picturesDir);
  ~Api();

  HttpResponse Handle(const HttpRequest& request);

  // Largest body accepted for a request to `path`.
  size_t BodyLimit(std::string_view method, std::string_view path) const;
  // The largest of all body limits: what may be read before the path is known.
  size_t LargestBodyLimit() const;

  static Lane LaneOf(const HttpRequest& request);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace backend
