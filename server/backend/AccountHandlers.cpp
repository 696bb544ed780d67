// Registration, login, the own profile and its update, the VIP check and the
// leaderboards.
#include "backend/Handlers.h"
#include "backend/Products.h"
#include "backend/ProfileJson.h"

namespace backend {
namespace {

// Shared by the route table and HashesPassword, so the two cannot drift apart.
constexpr std::string_view kRegisterPath = "/api/registerAccount";
constexpr std::string_view kLoginPath = "/api/authenticateAccount";
constexpr TextLimit kNameLimit{1, 40};
constexpr TextLimit kEmailLimit{3, 254};
constexpr TextLimit kTokenLimit{0, 4096};
constexpr size_t kMinPassword = 6;
constexpr size_t kMaxPassword = 256;
constexpr int kMaxLeaderboard = 100;
constexpr int kMaxRadius = 50;
constexpr Seconds kSecondsPerDay = 86400;

// The form is checked only while no field has failed, so an earlier rejection is not followed by a
// second one here.
std::string ReadEmail(FieldReader& fields) {
  std::string email = fields.Text("email", kEmailLimit);
  if (fields.Ok() && !LooksLikeEmail(email))
    fields.Reject(422, "email is not a valid e-mail address");
  return email;
}

// Every name in a comma-separated product list must be a product.
bool ValidProducts(const std::string& products) {
  if (products.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t comma = products.find(',', start);
    // For the last name comma is npos, and the oversized length makes substr stop at the end of
    // the text. "a,b" checks "a" and then "b"; a trailing comma makes an empty name be looked up
    // as well.
    if (!IsKnownProduct(std::string_view(products).substr(start, comma - start))) return false;
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Empty text and a "never" date both mean no expiry. A bad date returns nothing too, so callers
// must look at fields.Ok() to tell the cases apart.
std::optional<Seconds> ReadVipDate(FieldReader& fields) {
  const std::string text = fields.Text("vipExpirayDate", {0, 40});
  if (!fields.Ok() || text.empty() || IsNeverDate(text)) return std::nullopt;
  const auto date = ParseDate(text);
  if (!date)
    fields.Reject(422, "vipExpirayDate must be a date such as 5-3-2025 or 2025-03-05T00:00:00");
  return date;
}

// Ends both registration and login: issues a new token and answers with the profile. Storage
// receives only the token's hash, so the token itself can be handed out only in this answer.
HttpResponse SessionAnswer(ApiContext& ctx, int status, int accountId) {
  const std::string token = Credentials::NewToken();
  ctx.storage.AddToken(accountId, Credentials::HashToken(token),
                       NowSeconds() + ctx.config.tokenTtlSeconds);
  const auto account = ctx.storage.FindAccount(accountId);
  if (!account) return MessageResponse(404, "No such account");
  nlohmann::json profile = OwnProfileJson(*account, ctx.pictures);
  profile["access_token"] = token;
  return JsonResponse(status, profile);
}

HttpResponse Register(ApiContext& ctx, const HttpRequest& request) {
  FieldReader fields(request);
  NewAccount account;
  account.name = fields.Text("name", kNameLimit);
  account.email = ReadEmail(fields);
  const std::string password = fields.Bytes("password", kMinPassword, kMaxPassword);
  // All fields are checked before the password is hashed, so a bad request does not cost a hash.
  if (!fields.Ok()) return fields.Error();
  const auto hash = ctx.credentials.HashPassword(password);
  if (!hash) return MessageResponse(500, "Could not secure the password, try again");
  account.passwordHash = *hash;
  account.createdAt = NowSeconds();
  account.money = ctx.config.startingMoney;
  const auto created = ctx.storage.CreateAccount(account);
  // The duplicate is reported by the insert itself, so there is no earlier lookup that another
  // registration could overtake.
  if (created.status == StoreStatus::kConflict)
    return MessageResponse(409, "This e-mail is already registered");
  return SessionAnswer(ctx, 201, created.value);
}

// Asks the limiter first, then looks up the account and verifies the password. An unknown e-mail
// and a wrong password count as the same failure and get the same answer.
HttpResponse Login(ApiContext& ctx, const HttpRequest& request) {
  FieldReader fields(request);
  // The limit is in bytes here, up to four per UTF-8 character: 254 * 4 = 1016.
  const std::string email = fields.Bytes("email", 0, kEmailLimit.maxChars * 4);
  const std::string password = fields.Bytes("password", 0, kMaxPassword);
  if (!fields.Ok()) return fields.Error();
  const std::string key = EmailKey(email);
  // Comes before the hash, so a caller who must wait does not cost one.
  if (const auto wait = ctx.logins.RetryAfter(key, request.clientAddress))
    return TooManyRequests(
        *wait, "Too many failed logins; try again in " + std::to_string(*wait) + " seconds");
  // An e-mail that is not valid text names no account, but still costs a hash.
  const bool plausible = !CheckText("email", email, kEmailLimit);
  const auto login = plausible ? ctx.storage.FindLogin(email) : std::nullopt;
  // The lines after this block dereference login, so the check has to fail whenever no account was
  // found.
  if (!ctx.credentials.VerifyPassword(login ? login->passwordHash : std::string(), password)) {
    ctx.logins.RecordFailure(key, request.clientAddress);
    return MessageResponse(401, "Wrong e-mail or password");
  }
  ctx.storage.RecordLogin(login->id, NowSeconds());
  return SessionAnswer(ctx, 200, login->id);
}

HttpResponse ProfileInfo(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  const auto account = ctx.storage.FindAccount(*caller.accountId);
  if (!account) return MessageResponse(404, "No such account");
  return JsonResponse(200, OwnProfileJson(*account, ctx.pictures));
}

// A new password replaces the stored hash only when it differs from the old one.
std::optional<std::string> NewPasswordHash(ApiContext& ctx, FieldReader& fields, int accountId) {
  // A missing or empty password means keep the old one. Nothing is returned for a rejected
  // password either; the difference is recorded in fields, which the caller checks afterwards.
  const std::string* password = fields.Optional("password");
  if (!password || password->empty() || !fields.Ok()) return std::nullopt;
  if (password->size() < kMinPassword || password->size() > kMaxPassword) {
    fields.Reject(422, "password must be " + std::to_string(kMinPassword) + " to " +
                           std::to_string(kMaxPassword) + " bytes long");
    return std::nullopt;
  }
  const auto stored = ctx.storage.PasswordHash(accountId);
  // Hashing the same password again would give a hash to store, and the update would look like a
  // password change.
  if (stored && ctx.credentials.VerifyPassword(*stored, *password)) return std::nullopt;
  auto hash = ctx.credentials.HashPassword(*password);
  if (!hash) fields.Reject(500, "Could not secure the password, try again");
  return hash;
}

// Collects every field into one change and stores it with a single call, so a rejected field
// leaves the account as it was.
HttpResponse UpdateProfile(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  ProfileChange change;
  change.name = fields.Text("name", kNameLimit);
  change.email = ReadEmail(fields);
  change.money = fields.Int("money");
  change.jewelery = fields.Int("jewelery");
  change.totalMoney = fields.Int("totalMoney");
  change.products = fields.Text("products", {0, 1024});
  if (fields.Ok() && !ValidProducts(change.products))
    fields.Reject(422, "products must be product names separated by commas");
  change.leaguePoints = fields.Int("league_points");
  change.winCount = fields.Int("winCount");
  change.loseCount = fields.Int("loseCount");
  change.withdrawCount = fields.Int("withdrawCount");
  change.vipExpiry = ReadVipDate(fields);
  change.fcmToken = fields.Text("fcm_token", kTokenLimit);
  // Read after the other fields because it may verify and hash: NewPasswordHash does neither once
  // a field has been rejected.
  change.passwordHash = NewPasswordHash(ctx, fields, *caller.accountId);
  change.keepTokenHash = caller.tokenHash;
  if (!fields.Ok()) return fields.Error();
  switch (ctx.storage.UpdateAccount(*caller.accountId, change)) {
    case StoreStatus::kOk:
      break;
    case StoreStatus::kConflict:
      return MessageResponse(409, "This e-mail is already registered");
    default:
      return MessageResponse(404, "No such account");
  }
  // Answers from storage rather than from the request, so the client sees the profile as it was
  // stored.
  return ProfileInfo(ctx, request);
}

// Removes only the token this request came with; other tokens of the account are not touched here.
HttpResponse Logout(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  ctx.storage.RemoveToken(caller.tokenHash);
  return MessageResponse(200, "Logged out");
}

HttpResponse CheckVip(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  const auto account = ctx.storage.FindAccount(*caller.accountId);
  if (!account) return MessageResponse(404, "No such account");
  if (!IsVip(*account, NowSeconds())) return MessageResponse(403, "You are not a VIP member");
  // The expiry can be dereferenced because IsVip is false for an account without one.
  return JsonResponse(200, {{"message", "VIP membership is active"},
                            {"vipExpirayDate", FormatIsoLocal(*account->vipExpiry)}});
}

// Both bounds are included. Text that is not a number and a number out of range give the same
// empty result, so callers answer both with one message.
std::optional<int> RangedParam(const std::string& text, int minimum, int maximum) {
  const auto value = ParseInt32(text);
  if (!value || *value < minimum || *value > maximum) return std::nullopt;
  return value;
}

HttpResponse Top(ApiContext& ctx, const HttpRequest&, const PathParams& params) {
  const auto count = RangedParam(params[0], 1, kMaxLeaderboard);
  if (!count) return MessageResponse(422, "count must be 1 to " + std::to_string(kMaxLeaderboard));
  // The generation is read first, so a write during the query leaves the entry stale.
  const std::uint64_t generation = ctx.storage.WriteGeneration();
  // A cached body is asked for by count and generation together. As counts run from 1 to 100, at
  // most 100 different lists are requested.
  if (auto body = ctx.leaderboard.Find(*count, generation)) return {200, "application/json", *body};
  HttpResponse answer =
      JsonResponse(200, PublicProfilesJson(ctx.storage.TopAccounts(*count), ctx.pictures));
  ctx.leaderboard.Store(*count, generation, answer.body);
  return answer;
}

HttpResponse Around(ApiContext& ctx, const HttpRequest&, const PathParams& params) {
  const auto id = ParseInt32(params[0]);
  const auto radius = RangedParam(params[1], 0, kMaxRadius);
  if (!id) return MessageResponse(400, "The player id must be a whole number");
  if (!radius) return MessageResponse(422, "radius must be 0 to " + std::to_string(kMaxRadius));
  // An empty list is taken to mean an unknown id, which relies on the player being part of his own
  // list even with radius 0.
  auto around = ctx.storage.AccountsAround(*id, *radius);
  if (around.empty()) return MessageResponse(404, "No player with this id");
  return JsonResponse(200, PublicProfilesJson(around, ctx.pictures));
}

// The leaderboard routes do not authenticate a caller, so they answer with the public form of a
// profile, not the one ProfileInfo gives its owner.
HttpResponse PlayerById(ApiContext& ctx, const HttpRequest&, const PathParams& params) {
  const auto id = ParseInt32(params[0]);
  if (!id) return MessageResponse(400, "The player id must be a whole number");
  const auto account = ctx.storage.FindAccount(*id);
  if (!account) return MessageResponse(404, "No player with this id");
  return JsonResponse(200, PublicProfileJson(*account, ctx.pictures));
}

}  // namespace

// Matches the exact method and path, so a GET on either path or a path with a trailing slash is
// false.
bool HashesPassword(std::string_view method, std::string_view path) {
  return method == "POST" && (path == kRegisterPath || path == kLoginPath);
}

// Membership lasts one day past the stored moment: an expiry of 1,000,000 still counts at
// 1,086,399 and no longer at 1,086,400. An account without an expiry is not a VIP.
bool IsVip(const Account& account, Seconds now) {
  return account.vipExpiry && *account.vipExpiry > now - kSecondsPerDay;
}

// Each {} in a path becomes one entry of the handler's params, in order: for "between" the player
// id is params[0] and the radius params[1], so swapping them in the path would swap their meaning
// in Around.
void AddAccountRoutes(Router& router, ApiContext& ctx) {
  router.Add("POST", std::string(kRegisterPath), Bind(ctx, Register));
  router.Add("POST", std::string(kLoginPath), Bind(ctx, Login));
  router.Add("GET", "/api/profileInfo", Bind(ctx, ProfileInfo));
  router.Add("POST", "/api/updateProfileInfo", Bind(ctx, UpdateProfile));
  router.Add("POST", "/api/logout", Bind(ctx, Logout));
  router.Add("POST", "/api/checkVipExpirayDate", Bind(ctx, CheckVip));
  router.Add("GET", "/api/leaderboard/top/{}", Bind(ctx, Top));
  router.Add("GET", "/api/leaderboard/between/{}/{}", Bind(ctx, Around));
  router.Add("GET", "/api/leaderboard/users/{}", Bind(ctx, PlayerById));
}

}  // namespace backend
