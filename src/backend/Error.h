// A failed backend operation: the finished request and the text for the user.
#pragma once

#include <string>

#include "platform/http/WebResponse.h"

struct Error {
  http::WebResponse request;
  std::string message;
};
