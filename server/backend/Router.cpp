/*
 * Compares request paths with registered patterns segment by segment. Add splits a pattern once,
 * Dispatch splits each request path the same way, and the first route in order of registration
 * that fits both path and method gets the request.
 */
#include "backend/Router.h"

#include "backend/ApiSupport.h"

namespace backend {
namespace {

constexpr const char* kParam = "{}";

// "/api/x/" gives "api", "x" and an empty last part, which is dropped, so it matches like
// "/api/x"; "/" gives no parts.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 1;  // paths begin with "/"
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (!parts.empty() && parts.back().empty()) parts.pop_back();
  return parts;
}

bool Match(const std::vector<std::string>& pattern, const std::vector<std::string>& path,
           PathParams& params) {
  if (pattern.size() != path.size()) return false;
  // Clears what an earlier, failed match may have left, as Dispatch reuses one vector for all
  // routes.
  params.clear();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == kParam) {
      if (path[i].empty()) return false;
      params.push_back(path[i]);
    } else if (pattern[i] != path[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

HttpResponse MessageResponse(int status, const std::string& text) {
  return {status, "application/json", DumpJson(nlohmann::json{{"message", text}})};
}

void Router::Add(std::string method, std::string pattern, Handler handler) {
  routes_.push_back({std::move(method), Split(pattern), std::move(handler)});
}

HttpResponse Router::Dispatch(const HttpRequest& request) const {
  const auto path = Split(request.path.empty() ? "/" : request.path);
  PathParams params;
  bool pathKnown = false;
  for (const auto& route : routes_) {
    if (!Match(route.segments, path, params)) continue;
    if (route.method == request.method) return route.handler(request, params);
    // The search goes on, since a later route may have the same path with the right method.
    pathKnown = true;
  }
  if (pathKnown) return MessageResponse(405, "Method " + request.method + " is not allowed here");
  return MessageResponse(404, "No such endpoint: " + request.path);
}

}  // namespace backend
