// Leagues, admin leagues and VIP rooms.
#include <algorithm>
#include <cstdint>

#include "backend/Handlers.h"
#include "backend/LeagueRules.h"
#include "backend/ProfileJson.h"

namespace backend {
namespace {

constexpr TextLimit kRoomCodeLimit{1, 64};
constexpr Seconds kSecondsPerMinute = 60;

const char* TypeName(LeagueType type) {
  return type == LeagueType::FAST ? "FAST" : "NORMAL";
}

// The shape shared by joining a league and asking for the current room, so the client reads both
// alike.
nlohmann::json SeatJson(const LeagueSeat& seat) {
  return {{"room_code", seat.roomCode}, {"league_started", seat.started}};
}

// A failure is recorded in the reader as well as returned, so callers check fields.Ok() and may
// then dereference the type.
std::optional<LeagueType> ReadType(FieldReader& fields) {
  const std::string text = fields.Text("type", {1, 16});
  if (!fields.Ok()) return std::nullopt;
  const auto type = ParseLeagueType(text);
  if (!type) fields.Reject(422, "type must be FAST or NORMAL");
  return type;
}

// Like the other handlers, this authenticates first and reads the form afterwards, so a caller who
// is not logged in learns nothing about the fields. When there is no account id, the caller
// carries the finished error answer.
HttpResponse JoinLeague(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  const auto type = ReadType(fields);
  if (!fields.Ok()) return fields.Error();
  const auto joined = ctx.storage.JoinLeague(*caller.accountId, *type);
  // On a conflict the value describes the seat already held, whose type may differ from the one
  // asked for; the message names the held one.
  if (joined.status == StoreStatus::kConflict)
    return MessageResponse(409, std::string("You are already in a ") + TypeName(joined.value.type) +
                                    " league; leave it first");
  return DataResponse(200, "Joined the league", SeatJson(joined.value));
}

// "[17,42]": the ids of the winners, at most one team, each once. Every id is
// recorded as a winner, so a longer list (the whole table) is refused.
std::optional<std::vector<int>> ParseWinners(const std::string& text) {
  // With exceptions turned off, bad JSON yields a discarded value, which is not an array and so
  // fails the next test.
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  // An empty array passes: "[]" gives an empty list, and storage decides what that means for the
  // room.
  if (!parsed.is_array() || parsed.size() > static_cast<size_t>(kPlayersPerLeagueTeam))
    return std::nullopt;
  std::vector<int> ids;
  for (const auto& item : parsed) {
    // Refuses 17.0, "17" and true; only JSON integers count as ids.
    if (!item.is_number_integer()) return std::nullopt;
    // Read into a wider type so that the range can be checked before narrowing: 2147483648 is
    // refused here instead of turning into some other id.
    const auto id = item.get<long long>();
    if (id <= 0 || id > INT32_MAX) return std::nullopt;
    // "[17,17]" is refused, so one player cannot fill both winners' places.
    if (std::find(ids.begin(), ids.end(), static_cast<int>(id)) != ids.end()) return std::nullopt;
    ids.push_back(static_cast<int>(id));
  }
  return ids;
}

HttpResponse FinishLeague(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  // Two bytes is the length of "[]", the shortest array there is.
  const std::string winnersText = fields.Bytes("winners_ids", 2, 128);
  const std::string roomCode = fields.Text("room_code", kRoomCodeLimit);
  if (!fields.Ok()) return fields.Error();
  const auto winners = ParseWinners(winnersText);
  if (!winners)
    return MessageResponse(422, "winners_ids must be a JSON array of the winners' ids (at most 2)");
  // The form and the JSON have been checked by now; membership of the room and the state of the
  // match are for storage to judge. A status without a case of its own is reported as a wrong list
  // of winners.
  switch (ctx.storage.FinishLeague(*caller.accountId, roomCode, *winners)) {
    case StoreStatus::kOk:
      return MessageResponse(200, "League match recorded");
    case StoreStatus::kNotFound:
      return MessageResponse(404, "No league room with this code");
    case StoreStatus::kForbidden:
      return MessageResponse(403, "You are not a player of this league room");
    case StoreStatus::kNotStarted:
      return MessageResponse(409, "This league match has not started");
    default:
      return MessageResponse(422, "winners_ids must list players of this room");
  }
}

HttpResponse LeagueRoom(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  const auto seat = ctx.storage.CurrentLeagueRoom(*caller.accountId);
  if (!seat) return MessageResponse(404, "You are not in a league");
  return DataResponse(200, "Your league room", SeatJson(*seat));
}

// Leaving needs no seat to be found first: once the fields are accepted the answer is 200.
HttpResponse LeaveLeague(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  const auto type = ReadType(fields);
  if (!fields.Ok()) return fields.Error();
  ctx.storage.LeaveLeague(*caller.accountId, *type);
  // The VIP room screen leaves its room through this endpoint too.
  ctx.storage.DropVipRooms(*caller.accountId);
  return MessageResponse(200, "Left the league");
}

HttpResponse PlayerCount(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  const auto seat = ctx.storage.CurrentLeagueRoom(*caller.accountId);
  // Having no seat is an ordinary answer here, a count of 0, whereas LeagueRoom answers 404 for
  // it.
  return DataResponse(200, "Players in your league room",
                      {{"count", seat ? seat->playerCount : 0}});
}

// A league is still open at the very second of its end. An end date that ParseDate cannot read
// counts as not ended, so such a league stays listed and can be joined.
bool HasEnded(const AdminLeague& league, Seconds now) {
  const auto end = ParseDate(league.endDate);
  return end && *end < now;
}

HttpResponse JoinAdminLeague(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  const std::string code = fields.Text("code", kRoomCodeLimit);
  if (!fields.Ok()) return fields.Error();
  const auto& leagues = ctx.config.adminLeagues;
  // Codes are compared exactly, and the first league in the configuration wins if two share one.
  const auto it = std::find_if(leagues.begin(), leagues.end(),
                               [&](const AdminLeague& l) { return l.code == code; });
  if (it == leagues.end()) return MessageResponse(404, "No admin league with this code");
  const Seconds now = NowSeconds();
  if (HasEnded(*it, now)) return MessageResponse(409, "This league has ended");
  ctx.storage.JoinAdminLeague(*caller.accountId, code, now);
  return MessageResponse(200, "Joined " + it->title);
}

// Uses the same test as JoinAdminLeague, so an ended league is neither listed nor joinable. The
// time is read once so that the whole list is judged at one moment.
HttpResponse AdminLeagues(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  const Seconds now = NowSeconds();
  nlohmann::json list = nlohmann::json::array();
  for (const auto& l : ctx.config.adminLeagues) {
    if (HasEnded(l, now)) continue;
    list.push_back({{"title", l.title},
                    {"code", l.code},
                    {"image", l.image},
                    {"start_date", l.startDate},
                    {"end_date", l.endDate}});
  }
  return DataResponse(200, "Admin leagues", list);
}

// Rooms drop off the list once they have waited this long.
Seconds VipRoomCutoff(const ApiContext& ctx, Seconds now) {
  // With a lifetime of 30 minutes and now at 10000, the cutoff is 10000 - 30 * 60 = 8200.
  return now - ctx.config.vipRoomTtlMinutes * kSecondsPerMinute;
}

// An empty result means the caller may go on; otherwise it holds the answer to send. The account
// is read afresh on each call, so a membership that has run out is noticed on the next request.
std::optional<HttpResponse> RequireVip(ApiContext& ctx, int accountId, Seconds now) {
  const auto account = ctx.storage.FindAccount(accountId);
  if (!account) return MessageResponse(404, "No such account");
  if (!IsVip(*account, now)) return MessageResponse(403, "You are not a VIP member");
  return std::nullopt;
}

HttpResponse CreateVipRoom(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  VipRoom room;
  room.roomCode = fields.Text("room_code", kRoomCodeLimit);
  room.tableCover = fields.Int("table_cover");
  room.cardCover = fields.Int("card_cover");
  room.tax = fields.Int("tax");
  room.prizeAmount = fields.Int("prize_amount");
  // The range checks run only while the reader is still good, so an earlier field error is the one
  // reported and no unread number is judged.
  if (fields.Ok() && (room.tax < 0 || room.prizeAmount < 0))
    fields.Reject(422, "tax and prize_amount must not be negative");
  if (fields.Ok() && (room.tableCover < -1 || room.cardCover < -1))
    fields.Reject(422, "table_cover and card_cover must be -1 or an index");
  if (!fields.Ok()) return fields.Error();
  // One reading of the clock serves the membership check, the new room and the cutoff, so they
  // cannot disagree.
  const Seconds now = NowSeconds();
  if (auto refused = RequireVip(ctx, *caller.accountId, now)) return *refused;
  // Storage gets the cutoff that VipRooms lists by, along with the time of creation.
  if (ctx.storage.CreateVipRoom(*caller.accountId, room, now, VipRoomCutoff(ctx, now)) ==
      StoreStatus::kConflict)
    return MessageResponse(409, "A VIP room with this code is already open");
  return MessageResponse(201, "VIP room created");
}

HttpResponse VipRooms(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  const Seconds now = NowSeconds();
  // Membership is checked for looking as well as for creating, before any room is read.
  if (auto refused = RequireVip(ctx, *caller.accountId, now)) return *refused;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& listing : ctx.storage.VipRooms(VipRoomCutoff(ctx, now))) {
    const VipRoom& r = listing.room;
    list.push_back({{"room_code", r.roomCode},
                    {"prize_amount", r.prizeAmount},
                    {"tax", r.tax},
                    {"card_cover", r.cardCover},
                    {"table_cover", r.tableCover},
                    {"player_profiles_json", PublicProfilesJson(listing.players, ctx.pictures)}});
  }
  return DataResponse(200, "VIP rooms", list);
}

}  // namespace

// The VIP room routes carry "League" in their paths. There is none for leaving a VIP room, since
// /api/leaveLeague does that too.
void AddLeagueRoutes(Router& router, ApiContext& ctx) {
  router.Add("POST", "/api/joinLeague", Bind(ctx, JoinLeague));
  router.Add("POST", "/api/finishLeague", Bind(ctx, FinishLeague));
  router.Add("GET", "/api/room-code", Bind(ctx, LeagueRoom));
  router.Add("POST", "/api/leaveLeague", Bind(ctx, LeaveLeague));
  router.Add("GET", "/api/player-count", Bind(ctx, PlayerCount));
  router.Add("POST", "/api/joinAdminLeague", Bind(ctx, JoinAdminLeague));
  router.Add("GET", "/api/getAdminLeagues", Bind(ctx, AdminLeagues));
  router.Add("POST", "/api/createVipLeague", Bind(ctx, CreateVipRoom));
  router.Add("GET", "/api/getVipLeague", Bind(ctx, VipRooms));
}

}  // namespace backend
