// What every group of endpoints shares: the services they use, the answer
// helpers, bearer-token checks and the reading of form fields with clear
// messages. Included by the handler sources only (it brings nlohmann::json).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Config.h"
#include "backend/Credentials.h"
#include "backend/Form.h"
#include "backend/HttpTypes.h"
#include "backend/LeaderboardCache.h"
#include "backend/LoginLimiter.h"
#include "backend/PictureStore.h"
#include "backend/Router.h"
#include "backend/Storage.h"
#include "backend/TextRules.h"

namespace backend {

struct ApiContext {
  Storage& storage;
  const Config& config;
  const Credentials& credentials;
  PictureStore& pictures;
  LeaderboardCache& leaderboard;
  LoginLimiter& logins;
};

// Text that is not valid UTF-8 is replaced, never thrown on.
std::string DumpJson(const nlohmann::json& value);
HttpResponse JsonResponse(int status, const nlohmann::json& body);

// {"message": ..., "data": data}
HttpResponse DataResponse(int status, const std::string& message, nlohmann::json data);

// 429 with a Retry-After of `seconds`.
HttpResponse TooManyRequests(int seconds, const std::string& message);

std::optional<int> ParseInt32(std::string_view text);

// The account behind the request's bearer token, or the 401 answer.
struct Caller {
  std::optional<int> accountId;
  HttpResponse error;
  std::string tokenHash;  // of the token that was shown
};
Caller Authenticate(const ApiContext& ctx, const HttpRequest& request);

// Reads the fields of a form body, keeping the first problem found: a missing
// or malformed field is 400, a well-formed but unacceptable value 422.
class FieldReader {
 public:
  explicit FieldReader(const HttpRequest& request);

  std::string Text(std::string_view name, TextLimit limit);
  std::string Bytes(std::string_view name, size_t minBytes, size_t maxBytes);
  int Int(std::string_view name);
  double Float(std::string_view name);
  const std::string* Optional(std::string_view name) const;

  void Reject(int status, std::string message);
  bool Ok() const { return status_ == 0; }
  HttpResponse Error() const { return MessageResponse(status_, message_); }

 private:
  const std::string* Required(std::string_view name);

  std::optional<Form> form_;
  int status_ = 0;
  std::string message_;
};

std::optional<LeagueType> ParseLeagueType(std::string_view text);

// Adapters from plain handler functions to router handlers.
using RequestHandler = HttpResponse (*)(ApiContext&, const HttpRequest&);
using ParamsHandler = HttpResponse (*)(ApiContext&, const HttpRequest&, const PathParams&);
Handler Bind(ApiContext& ctx, RequestHandler handler);
Handler Bind(ApiContext& ctx, ParamsHandler handler);

}  // namespace backend
