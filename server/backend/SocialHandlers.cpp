// Friends, notifications and map markers.
#include "backend/Handlers.h"
#include "backend/ProfileJson.h"

namespace backend {
namespace {

constexpr TextLimit kLabelLimit{0, 128};
constexpr int kNotificationsShown = 50;

// Adds the friend on the caller's side only; the other player's list stays as it is. The caller
// comes from Authenticate and not from a field, so a request can change no other player's list.
HttpResponse AddFriend(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  const int friendId = fields.Int("friend_id");
  // Compared only once the field has been read well, so that a missing or malformed id keeps its
  // own error.
  if (fields.Ok() && friendId == *caller.accountId)
    fields.Reject(422, "You cannot add yourself as a friend");
  if (!fields.Ok()) return fields.Error();
  // The account is loaded for its name, which goes into the notice the new friend receives.
  const auto me = ctx.storage.FindAccount(*caller.accountId);
  if (!me) return MessageResponse(404, "No such account");
  switch (ctx.storage.AddFriend(*caller.accountId, friendId, me->name + " added you as a friend",
                                NowSeconds())) {
    case StoreStatus::kNotFound:
      return MessageResponse(404, "No player with this id");
    // Adding the same friend twice is answered with 200, so a client may repeat the request.
    case StoreStatus::kConflict:
      return MessageResponse(200, "Already a friend");
    default:
      return MessageResponse(200, "Friend added");
  }
}

// The answer is the same when the id was not in the list: the DELETE in storage then matches no
// row.
HttpResponse RemoveFriend(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  const int friendId = fields.Int("friend_id");
  if (!fields.Ok()) return fields.Error();
  ctx.storage.RemoveFriend(*caller.accountId, friendId);
  return MessageResponse(200, "Friend removed");
}

// Friends are shown in the public form, so their e-mail and push token stay out of the answer.
HttpResponse Friends(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  return DataResponse(
      200, "Friends",
      {{"friends", PublicProfilesJson(ctx.storage.Friends(*caller.accountId), ctx.pictures)}});
}

// Storage returns the newest notifications first and stops at kNotificationsShown; older ones stay
// stored but are not sent.
HttpResponse Notifications(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : ctx.storage.Notifications(*caller.accountId, kNotificationsShown))
    list.push_back({{"id", n.id}, {"text", n.text}, {"created_at", FormatIsoUtc(n.createdAt)}});
  return DataResponse(200, "Notifications", list);
}

HttpResponse SaveMarker(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  MapMarker marker;
  marker.x = fields.Float("x");
  marker.y = fields.Float("y");
  marker.label = fields.Text("label", kLabelLimit);
  // Checked once after all three reads and before the write, so a marker with a bad field is never
  // stored.
  if (!fields.Ok()) return fields.Error();
  ctx.storage.AddMarker(*caller.accountId, marker);
  return MessageResponse(201, "Marker saved");
}

HttpResponse Markers(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& m : ctx.storage.Markers(*caller.accountId))
    list.push_back({{"x", m.x}, {"y", m.y}, {"label", m.label}});
  return DataResponse(200, "Markers", list);
}

}  // namespace

// None of these patterns has a "{}" segment: the handlers take their input from the request's
// fields and the authenticated caller, not from the path.
void AddSocialRoutes(Router& router, ApiContext& ctx) {
  router.Add("POST", "/api/addFriend", Bind(ctx, AddFriend));
  router.Add("POST", "/api/removeFriend", Bind(ctx, RemoveFriend));
  router.Add("GET", "/api/getFriends", Bind(ctx, Friends));
  router.Add("GET", "/api/getNotifications", Bind(ctx, Notifications));
  router.Add("POST", "/api/setMark", Bind(ctx, SaveMarker));
  router.Add("GET", "/api/getMarks", Bind(ctx, Markers));
}

}  // namespace backend
