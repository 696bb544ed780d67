/*
 * Ties the shared services, the settings and the route table together and answers requests through
 * them. Handle passes a request to the router, whose handlers were registered with the shared
 * context when State was built; a std::exception on the way is logged and becomes a 500. BodyLimit
 * and LaneOf judge a request by its method and path without dispatching it.
 */
#include "backend/Api.h"

#include <algorithm>
#include <iostream>

#include "backend/Handlers.h"

namespace backend {
namespace {

constexpr size_t kMultipartOverhead = 16 * 1024;

}  // namespace

struct Api::State {
  State(Storage& storage, const Config& config, std::string publicUrl, std::string picturesDir)
      : config(config),
        credentials({config.passwordOps, config.passwordMemKiB * 1024}),
        pictures(std::move(picturesDir), std::move(publicUrl)),
        logins({config.loginFailuresPerEmail, config.loginFailuresPerAddress,
                std::chrono::seconds(config.loginWindowSeconds)}),
        context{storage, this->config, credentials, pictures, leaderboard, logins} {
    AddAccountRoutes(router, context);
    AddLeagueRoutes(router, context);
    AddSocialRoutes(router, context);
    AddStoreRoutes(router, context);
    AddPictureRoutes(router, context);
  }

  // Declaration order is construction order: context binds references to the members above it, and
  // the routes are added with context, so both come after what they use. The context refers to
  // this copy of the settings, not to the constructor's argument.
  Config config;
  Credentials credentials;
  PictureStore pictures;
  LeaderboardCache leaderboard;
  LoginLimiter logins;
  ApiContext context;
  Router router;
};

Api::Api(Storage& storage, const Config& config, std::string publicUrl, std::string picturesDir)
    : state_(
          std::make_unique<State>(storage, config, std::move(publicUrl), std::move(picturesDir))) {}

// Defined here because unique_ptr needs the complete State to delete it.
Api::~Api() = default;

HttpResponse Api::Handle(const HttpRequest& request) {
  try {
    return state_->router.Dispatch(request);
  } catch (const std::exception& e) {
    // The text names the failing step, never a request's values.
    std::cerr << "majlis-backend: " << request.method << " " << request.path
              << " failed: " << e.what() << "\n";
    return MessageResponse(500, "Internal server error");
  }
}

// With the default maxPictureBytes of 2097152 an upload may hold 2097152 / 3 * 4 + 4 = 2796204
// bytes of Base64, plus 16384 for the rest of the body. The + 4 covers the last group, which the
// integer division drops.
size_t Api::BodyLimit(std::string_view method, std::string_view path) const {
  const Config& c = state_->config;
  if (!IsUploadPath(method, path)) return c.maxBodyBytes;
  // Base64 text grows the picture by a third.
  return c.maxPictureBytes / 3 * 4 + 4 + kMultipartOverhead;
}

size_t Api::LargestBodyLimit() const {
  return std::max(state_->config.maxBodyBytes, BodyLimit("POST", "/"));
}

Lane Api::LaneOf(const HttpRequest& request) {
  if (request.method == "GET") return Lane::kInline;
  return HashesPassword(request.method, request.path) ? Lane::kPassword : Lane::kWrite;
}

}  // namespace backend
