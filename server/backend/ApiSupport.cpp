/*
 * Holds the steps an endpoint goes through: find the account behind the bearer token, read typed
 * form fields, build a JSON answer. Authenticate and FieldReader report a bad request as a ready
 * HTTP answer instead of throwing. FieldReader remembers the first problem and still returns a
 * fallback or the raw value, so a handler can read its fields in a row but must check Ok() before
 * using them.
 */
#include "backend/ApiSupport.h"

#include <charconv>
#include <cmath>

namespace backend {
namespace {

constexpr std::string_view kBearer = "Bearer ";

}  // namespace

std::string DumpJson(const nlohmann::json& value) {
  // The first three arguments repeat the library's defaults just to reach the fourth; the default
  // strict handler would throw on invalid UTF-8.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

HttpResponse JsonResponse(int status, const nlohmann::json& body) {
  return {status, "application/json", DumpJson(body)};
}

HttpResponse DataResponse(int status, const std::string& message, nlohmann::json data) {
  return JsonResponse(status, {{"message", message}, {"data", std::move(data)}});
}

HttpResponse TooManyRequests(int seconds, const std::string& message) {
  HttpResponse answer = MessageResponse(429, message);
  answer.headers.emplace_back("Retry-After", std::to_string(seconds));
  return answer;
}

std::optional<int> ParseInt32(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character it cannot use, so ptr must reach the end: "12abc"
  // fails here, as do "+5" and "2147483648", which overflows an int.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

Caller Authenticate(const ApiContext& ctx, const HttpRequest& request) {
  const std::string_view header = request.authorization;
  if (header.empty()) return {std::nullopt, MessageResponse(401, "Missing access token"), {}};
  // The prefix is matched case-sensitively, and a header that ends right after it carries no
  // token.
  if (header.substr(0, kBearer.size()) != kBearer || header.size() == kBearer.size())
    return {
        std::nullopt, MessageResponse(401, "The Authorization header must be Bearer <token>"), {}};
  std::string hash = Credentials::HashToken(header.substr(kBearer.size()));
  const auto owner = ctx.storage.TokenOwner(hash, NowSeconds());
  if (!owner) return {std::nullopt, MessageResponse(401, "Invalid or expired access token"), {}};
  return {owner, {}, std::move(hash)};
}

FieldReader::FieldReader(const HttpRequest& request) : form_(Form::Parse(request.body)) {
  // Later reads find no form and report a missing field, but this message stands because it came
  // first.
  if (!form_) Reject(400, "The body is not valid form encoding");
}

void FieldReader::Reject(int status, std::string message) {
  if (status_ != 0) return;
  status_ = status;
  message_ = std::move(message);
}

const std::string* FieldReader::Optional(std::string_view name) const {
  return form_ ? form_->Find(name) : nullptr;
}

const std::string* FieldReader::Required(std::string_view name) {
  const std::string* value = Optional(name);
  if (!value) Reject(400, "Missing field: " + std::string(name));
  return value;
}

std::string FieldReader::Text(std::string_view name, TextLimit limit) {
  const std::string* value = Required(name);
  if (!value) return {};
  if (auto problem = CheckText(name, *value, limit)) Reject(422, *problem);
  return *value;
}

std::string FieldReader::Bytes(std::string_view name, size_t minBytes, size_t maxBytes) {
  const std::string* value = Required(name);
  if (!value) return {};
  if (value->size() < minBytes || value->size() > maxBytes)
    Reject(422, std::string(name) + " must be " + std::to_string(minBytes) + " to " +
                    std::to_string(maxBytes) + " bytes long");
  return *value;
}

int FieldReader::Int(std::string_view name) {
  const std::string* value = Required(name);
  if (!value) return 0;
  const auto number = ParseInt32(*value);
  if (!number) Reject(400, std::string(name) + " must be a whole number");
  // Zero is also returned for a missing or malformed number, so only Ok() tells those from a real
  // 0.
  return number.value_or(0);
}

double FieldReader::Float(std::string_view name) {
  const std::string* value = Required(name);
  if (!value) return 0;
  double number = 0;
  const char* end = value->data() + value->size();
  // from_chars also reads "inf" and "nan", hence the isfinite test; "1e3" passes as 1000.
  const auto [ptr, ec] = std::from_chars(value->data(), end, number);
  if (value->empty() || ec != std::errc() || ptr != end || !std::isfinite(number)) {
    Reject(400, std::string(name) + " must be a number");
    return 0;
  }
  return number;
}

std::optional<LeagueType> ParseLeagueType(std::string_view text) {
  if (text == "FAST") return LeagueType::FAST;
  if (text == "NORMAL") return LeagueType::NORMAL;
  return std::nullopt;
}

Handler Bind(ApiContext& ctx, RequestHandler handler) {
  // The handler keeps a reference to ctx, so the context must outlive the router that holds the
  // handler.
  return [&ctx, handler](const HttpRequest& r, const PathParams&) { return handler(ctx, r); };
}

Handler Bind(ApiContext& ctx, ParamsHandler handler) {
  return [&ctx, handler](const HttpRequest& r, const PathParams& p) { return handler(ctx, r, p); };
}

}  // namespace backend
