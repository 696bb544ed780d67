// What a finished web request gives back.
#pragma once

#include <string>

namespace http {

struct WebResponse {
  bool networkError = false;  // no response: connection, name resolution, TLS, ...
  long status = 0;            // HTTP status, 0 without a response
  std::string error;          // the transport's error text ("" on a 2xx/3xx answer)
  std::string body;

  bool HttpError() const { return status >= 400; }
  bool Failed() const { return networkError || HttpError(); }
};

}  // namespace http
