/*
 * Turns backend operations into HTTP requests and their answers into typed results. A method
 * builds a WebRequest, adds its form fields and, where the call needs one, the bearer token, and
 * passes it to Send, which routes a failed answer to onError and any other to the method's own
 * lambda. That lambda parses the body where it needs it, updates the session, profile or stored
 * preferences, and calls onSuccess last. GetImage and CheckVipExpirayDate use web_ directly while
 * it exists. Awake creates web_ and OnDestroy drops it, so requests can leave only between the
 * two.
 */
#include "backend/BackendManager.h"

#include <charconv>
#include <cstdlib>

#include "backend/BackendSession.h"
#include "backend/DateText.h"
#include "backend/JsonFields.h"
#include "backend/LocalProfileStore.h"
#include "foundation/save/Prefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/http/WebRequests.h"
#include "platform/prefs/PreferenceStore.h"

using backend_json::json;
using http::WebRequest;
using http::WebResponse;

// The one live instance: Awake sets it and OnDestroy clears it.
BackendManager* BackendManager::S = nullptr;
// Not owned here. It is tested for null before each use, so operations also work while no session
// is installed; they then skip the session's update.
BackendSession* BackendManager::Session = nullptr;

namespace {

// Message for an answer that arrived without failure but whose body lacks the expected shape.
constexpr const char* kUnreadable = "The server's answer could not be read";
constexpr int kLogIndent = 4;

// A variable that is set but empty counts as unset. The text is copied into a std::string at once,
// as a later change of the environment may invalidate getenv's pointer.
std::string ServerUrlSetting() {
  const char* value = std::getenv(BackendManager::kServerUrlVariable);
  return value && *value ? value : BackendManager::kDefaultServerUrl;
}

// Request paths start with "/", so "base//" must become "base" to give "base/api/..." with a
// single slash. The empty test keeps back() defined when the text is nothing but slashes.
std::string WithoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// Changes the request in place and returns the same one, so the helpers can be nested as
// Accepting(Authorized(request, token)).
WebRequest& Authorized(WebRequest& request, const std::string& access_token) {
  return request.Header("Authorization", "Bearer " + access_token);
}
WebRequest& Accepting(WebRequest& request) {
  return request.Header("Accept", "application/json");
}

// Gives the shortest text that reads back as the same float, with a point as decimal mark in any
// locale: 0.1f gives "0.1" and 4e-7f gives "4e-07", where std::to_string would give "0.000000" for
// the latter. 32 characters hold any float in this form.
std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

// A value of a top-level object as text: strings without quotes, the rest as JSON.
std::string ValueText(const json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Logs every member unfiltered, so keep it away from answers that carry a token or a password.
// LoginByEmail has its own loop for that reason.
void LogMembers(const json& object) {
  for (const auto& [key, value] : object.items()) engine::Log::Write(key + ":" + ValueText(value));
}

// Chooses the message by the body: a JSON object supplies its own "message", while an empty or
// non-object body leaves the transport's error text.
Error MakeError(const WebResponse& response) {
  Error error{response, {}};
  if (response.body.empty()) {
    error.message = response.error;
    return error;
  }
  const json body = backend_json::ParseObject(response.body);
  if (body.is_discarded()) {
    // Not a JSON object (an HTML error page, say): the transport's text says more.
    error.message = response.error;
    return error;
  }
  backend_json::Field(body, "message", error.message);
  return error;
}

// Used once a request has succeeded, so the transport has no error text to offer; the response
// still goes into the Error.
Error Unreadable(const WebResponse& response) {
  return Error{response, kUnreadable};
}

// Calling an empty std::function throws, hence the test. It returns void so that a response lambda
// can leave with "return Fail(...)".
void Fail(const BackendManager::OnError& onError, const Error& error) {
  if (onError) onError(error);
}

std::optional<PlayerProfile> ReadProfile(const std::string& body) {
  return PlayerProfile::FromJson(body);
}

// The photo is the last of the account's pictures, when it has any.
void TakePhotoFromImages(PlayerProfile& profile) {
  // With pictures "a" and "b" the photo becomes "b"; with none, profile_photo_url keeps the value
  // read from the answer.
  if (!profile.images_urls.empty()) profile.profile_photo_url = profile.images_urls.back();
}

// Accepts the parsed value as it is, even a discarded one, and leaves the judgement to Read.
// Callers turn nullopt into an Unreadable error.
std::optional<std::vector<PlayerProfilePtr>> ReadProfiles(const json& array) {
  std::vector<PlayerProfilePtr> profiles;
  if (!backend_json::Read(array, profiles)) return std::nullopt;
  // Read leaves the products arrays unbuilt, so they are generated here before a caller sees the
  // profiles.
  for (auto& p : profiles) p->GenerateProductsArray();
  return profiles;
}

// The "data" object of a top-level answer, or a discarded value.
json DataObject(const json& top) {
  // Discarded stands for "no data" here, so callers can tell a missing member from one that is
  // present but has the wrong type.
  if (!top.is_object()) return json(json::value_t::discarded);
  auto it = top.find("data");
  if (it == top.end()) return json(json::value_t::discarded);
  // Returns a copy, which callers need because they often pass a temporary. The type is not
  // checked: "data" may be an array, as GetVIPRooms expects, or null, so each caller must test it
  // or let Read do so.
  return *it;
}

}  // namespace

BackendManager::BackendManager() : BackendManager(ServerUrlSetting()) {}

// Trimming once here lets the operations append their paths to server_url_ without further checks.
BackendManager::BackendManager(std::string serverUrl)
    : server_url_(WithoutTrailingSlash(std::move(serverUrl))) {}

// Defined here because the header only forward-declares http::WebRequests, and the unique_ptr
// needs the complete type to delete it.
BackendManager::~BackendManager() = default;

void BackendManager::Awake() {
  // A second instance destroys its own game object and returns before it touches S or creates
  // web_, so the first one keeps serving requests.
  if (S && S != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  S = this;
  web_ = std::make_unique<http::WebRequests>(gameObject().runtime());
  // Keeps the client, and with it the requests still under way, when another scene is loaded.
  gameObject().runtime().DontDestroyOnLoad(gameObject());
}

// Zero before Awake and after OnDestroy, when web_ does not exist.
int BackendManager::PendingRequests() const {
  return web_ ? web_->Pending() : 0;
}

void BackendManager::OnDestroy() {
  // A duplicate turned away by Awake must not clear S, which belongs to the first instance.
  if (S != this) return;
  // From here on Send answers with its "not running" error.
  web_.reset();
  S = nullptr;
}

// Takes everything by value and moves it on, so the callbacks outlive the caller's frame until the
// answer comes.
void BackendManager::Send(WebRequest request, OnError onError, OnResponse onResponse) {
  // Without web_ the failure is made up on the spot and onError runs before Send returns, not
  // later. The body is empty, so MakeError takes the text in none.error as the message.
  if (!web_) {
    WebResponse none;
    none.networkError = true;
    none.error = "The backend client is not running";
    Fail(onError, MakeError(none));
    return;
  }
  // onResponse is called without a test, so it must not be empty while web_ exists. The two
  // callers that pass nullptr do so only after finding web_ null.
  web_->Send(std::move(request), [onError = std::move(onError),
                                  onResponse = std::move(onResponse)](const WebResponse& response) {
    if (response.Failed())
      Fail(onError, MakeError(response));
    else
      onResponse(response);
  });
}

// ---------------------------------------------------------------- accounts and profiles

void BackendManager::Register(const std::string& username, const std::string& email,
                              const std::string& password, OnProfile onSuccess, OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/registerAccount");
  request.Field("name", username).Field("email", email).Field("password", password);
  Accepting(request);
  engine::Log::Write("username = " + username + ", email = " + email);
  // Passes onError twice: Send uses it for failed requests, the lambda's copy serves unreadable
  // answers. [=] copies the strings behind the reference parameters too, so they are still valid
  // when the answer arrives.
  Send(std::move(request), onError, [=](const WebResponse& response) {
    auto profile = ReadProfile(response.body);
    if (!profile) return Fail(onError, Unreadable(response));
    auto p = std::make_shared<PlayerProfile>(std::move(*profile));
    TakePhotoFromImages(*p);
    p->GenerateProductsArray();
    p->AddLocallySavedInfo();
    // Set last, so the password given by the caller replaces whatever the earlier steps left.
    // UpdatePlayerProfile later sends it along.
    p->password = password;
    if (onSuccess) onSuccess(p);
  });
}

void BackendManager::LoginByEmail(const std::string& email, const std::string& password,
                                  OnProfile onSuccess, OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/authenticateAccount");
  request.Field("email", email).Field("password", password);
  Accepting(request);
  // Captures this because the lambda starts a further request, GetFriends.
  Send(std::move(request), onError, [=, this](const WebResponse& response) {
    // Parsed once, for both the log and the profile.
    const json top = backend_json::ParseObject(response.body);
    if (top.is_discarded()) return Fail(onError, Unreadable(response));
    // The values of access_token and password stay out of the log; other top-level members are
    // written.
    for (const auto& [key, value] : top.items())
      if (key != "access_token" && key != "password")
        engine::Log::Write(key + ":" + ValueText(value));
    auto profile = backend_json::ProfileFromJson(top);
    if (!profile) return Fail(onError, Unreadable(response));
    auto p = std::make_shared<PlayerProfile>(std::move(*profile));
    TakePhotoFromImages(*p);
    p->GenerateProductsArray();
    // Every branch sets the ticks. An empty or unreadable date counts as this moment, so the login
    // still succeeds and the membership is not extended; only the unreadable one is logged.
    if (p->vipExpirayDate.empty()) {
      p->vipExpirayDateTicks = engine::Clock::NowTicks();
    } else if (auto ticks = ParseDateTimeTicks(p->vipExpirayDate)) {
      p->vipExpirayDateTicks = *ticks;
    } else {
      engine::Log::Write("LoginByEmail : unreadable vipExpirayDate \"" + p->vipExpirayDate +
                         "\", counted as now");
      p->vipExpirayDateTicks = engine::Clock::NowTicks();
    }
    // Logged before the caller's password is put into the profile.
    engine::Log::Write(p->ToJson(PlayerProfile::JsonForm::Logged, kLogIndent));
    p->AddLocallySavedInfo();
    p->password = password;
    // Runs on its own with no callbacks: onSuccess below does not wait for the friends, and a
    // failure to fetch them goes unreported. The list ends up in the session's profile, if there
    // is one when that answer arrives, not in p directly.
    GetFriends(p->access_token, nullptr, nullptr);
    if (onSuccess) onSuccess(p);
  });
}

// Restores a profile from a token alone. Unlike LoginByEmail it leaves profile_photo_url as the
// answer gave it and sets no password.
void BackendManager::GetLocalPlayerProfile(const std::string& access_token, OnProfile onSuccess,
                                           OnError onError) {
  auto request = WebRequest::Get(server_url_ + "/api/profileInfo");
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse& response) {
    auto profile = ReadProfile(response.body);
    if (!profile) return Fail(onError, Unreadable(response));
    auto p = std::make_shared<PlayerProfile>(std::move(*profile));
    p->GenerateProductsArray();
    // The token that was just accepted is the one kept, whatever the answer contained.
    p->access_token = access_token;
    p->AddLocallySavedInfo();
    if (onSuccess) onSuccess(p);
  });
}

// Sends no token, as it can ask for any player by id.
void BackendManager::GetPlayerProfile(int playerId, OnProfile onSuccess, OnError onError) {
  auto request =
      WebRequest::Get(server_url_ + "/api/leaderboard/users/" + std::to_string(playerId));
  Accepting(request);
  Send(std::move(request), onError, [=](const WebResponse& response) {
    auto profile = ReadProfile(response.body);
    if (!profile) return Fail(onError, Unreadable(response));
    auto p = std::make_shared<PlayerProfile>(std::move(*profile));
    p->GenerateProductsArray();
    // Locally saved details belong to the player stored on this device. Without the id comparison
    // another player's profile would be given them. The test of own comes first because nothing
    // may be stored yet.
    if (auto own = LocalProfileStore::Load(); own && own->id == p->id) p->AddLocallySavedInfo();
    if (onSuccess) onSuccess(p);
  });
}

void BackendManager::UpdatePlayerProfile(const std::string& access_token,
                                         PlayerProfilePtr playerProfile, OnDone onSuccess,
                                         OnError onError) {
  // The one case where neither callback runs: a caller that waits for either must not pass null.
  if (!playerProfile) {
    engine::Log::Write("UpdatePlayerProfile : no profile to send");
    return;
  }
  // The fields are read now, while the request is built; changes made to the profile after this
  // call are not sent.
  const PlayerProfile& p = *playerProfile;
  auto request = WebRequest::PostForm(server_url_ + "/api/updateProfileInfo");
  request.Field("name", p.name)
      .Field("email", p.email)
      .Field("money", std::to_string(p.money))
      .Field("jewelery", std::to_string(p.jewelery))
      .Field("totalMoney", std::to_string(p.totalMoney))
      .Field("products", p.products)
      .Field("league_points", std::to_string(p.league_points))
      .Field("winCount", std::to_string(p.winCount))
      .Field("loseCount", std::to_string(p.loseCount))
      .Field("withdrawCount", std::to_string(p.withdrawCount))
      .Field("vipExpirayDate", p.VipExpirayDateString())
      .Field("fcm_token", p.fcm_token);
  // Left out when empty, so that a profile without a known password does not submit an empty one.
  if (!p.password.empty()) request.Field("password", p.password);
  Accepting(Authorized(request, access_token));
  // The captured pointer keeps the profile alive until the answer. Listeners get that same object,
  // before onSuccess runs; the answer's body is not read.
  Send(std::move(request), onError, [=, this](const WebResponse&) {
    OnUpdatePlayerProfile.Invoke(playerProfile);
    if (onSuccess) onSuccess();
  });
}

// ---------------------------------------------------------------- leaderboards

void BackendManager::GetLeaderoard(int count, OnProfiles onSuccess, OnError onError) {
  auto request = WebRequest::Get(server_url_ + "/api/leaderboard/top/" + std::to_string(count));
  Accepting(request);
  Send(std::move(request), onError, [=](const WebResponse& response) {
    // The list is the top-level value, so ParseObject, which accepts only objects, does not fit.
    // With exceptions turned off, broken text gives a discarded value instead of a throw.
    auto profiles = ReadProfiles(json::parse(response.body, nullptr, false));
    if (!profiles) return Fail(onError, Unreadable(response));
    if (onSuccess) onSuccess(std::move(*profiles));
  });
}

void BackendManager::GetLeaderboardAroundPlayer(int playerId, int radius, OnProfiles onSuccess,
                                                OnError onError) {
  // Player 7 with radius 5 asks for ".../between/7/5".
  auto request = WebRequest::Get(server_url_ + "/api/leaderboard/between/" +
                                 std::to_string(playerId) + "/" + std::to_string(radius));
  Accepting(request);
  Send(std::move(request), onError, [=](const WebResponse& response) {
    auto profiles = ReadProfiles(json::parse(response.body, nullptr, false));
    if (!profiles) return Fail(onError, Unreadable(response));
    if (onSuccess) onSuccess(std::move(*profiles));
  });
}

// ---------------------------------------------------------------- leagues

void BackendManager::JoinLeague(LeagueType leagueType, const std::string& access_token,
                                std::function<void(JoinLeagueData)> onSuccess, OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/joinLeague");
  request.Field("type", LeagueTypeName(leagueType));
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse& response) {
    engine::Log::Write("JoinLeague_Coroutine : response = " + response.body);
    const json data = DataObject(backend_json::ParseObject(response.body));
    // An answer without "data" may explain itself in "message", so MakeError passes that on. Data
    // that is present but does not fit counts as unreadable below.
    if (data.is_discarded()) return Fail(onError, MakeError(response));
    JoinLeagueData joined;
    if (!backend_json::Read(data, joined)) return Fail(onError, Unreadable(response));
    if (onSuccess) onSuccess(std::move(joined));
  });
}

void BackendManager::FinishLeague(const std::vector<int>& winner_ids, const std::string& room_code,
                                  const std::string& access_token, OnDone onSuccess,
                                  OnError onError) {
  // Builds a JSON array as the text of one form field: ids 3 and 8 give "[3,8]", no ids give "[]".
  // The comma goes before every id but the first.
  std::string winners = "[";
  for (size_t i = 0; i < winner_ids.size(); ++i)
    winners += (i ? "," : "") + std::to_string(winner_ids[i]);
  winners += "]";
  auto request = WebRequest::PostForm(server_url_ + "/api/finishLeague");
  request.Field("winners_ids", winners).Field("room_code", room_code);
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse&) {
    if (onSuccess) onSuccess();
  });
}

void BackendManager::GetLeagueRoom(const std::string& access_token,
                                   std::function<void(std::string)> onSuccess, OnError onError) {
  auto request = WebRequest::Get(server_url_ + "/api/room-code");
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse& response) {
    const json top = backend_json::ParseObject(response.body);
    if (top.is_discarded()) return Fail(onError, Unreadable(response));
    LogMembers(top);
    const json data = DataObject(top);
    // Covers a missing "data" as well as an array or null, before LogMembers and Field rely on an
    // object.
    if (!data.is_object()) return Fail(onError, Unreadable(response));
    LogMembers(data);
    std::string roomCode;
    if (!backend_json::Field(data, "room_code", roomCode))
      return Fail(onError, Unreadable(response));
    if (onSuccess) onSuccess(std::move(roomCode));
  });
}

void BackendManager::LeaveLeague(LeagueType leagueType, const std::string& access_token,
                                 OnDone onSuccess, OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/leaveLeague");
  request.Field("type", LeagueTypeName(leagueType));
  Authorized(request, access_token);
  // The status alone decides; the body is not looked at.
  Send(std::move(request), onError, [=](const WebResponse&) {
    if (onSuccess) onSuccess();
  });
}

void BackendManager::GetLeaguePlayersCount(const std::string& access_token,
                                           std::function<void(int)> onSuccess, OnError onError) {
  auto request = WebRequest::Get(server_url_ + "/api/player-count");
  Authorized(request, access_token);
  Send(std::move(request), onError, [=](const WebResponse& response) {
    const json data = DataObject(backend_json::ParseObject(response.body));
    // end() marks "no count" for both a non-object and an object without the member, so one test
    // below handles them.
    auto count = data.is_object() ? data.find("count") : data.end();
    if (!data.is_object() || count == data.end()) return Fail(onError, Unreadable(response));
    // The count may come as a number or as its decimal text.
    const std::string text = ValueText(*count);
    int value = 0;
    // The whole text must be used up: 12 and "12" both give 12, while 12.5 stops at the point and
    // is refused. Empty text and numbers too large for int set ec and are refused too.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
      return Fail(onError, Unreadable(response));
    if (onSuccess) onSuccess(value);
  });
}

void BackendManager::JoinAdminLeague(const std::string& access_token, const std::string& leagueCode,
                                     OnDone onSuccess, OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/joinAdminLeague");
  request.Field("code", leagueCode);
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=, this](const WebResponse&) {
    // The session is marked before the room is joined, so code run by JoinAdminLeagueRoom already
    // finds the flag set. The hook is read when the answer arrives, so it may be wired after the
    // request was sent.
    if (Session) Session->SessionAdminLeague(true);
    if (JoinAdminLeagueRoom) JoinAdminLeagueRoom();
    if (onSuccess) onSuccess();
  });
}

void BackendManager::GetAdminLeagues(const std::string& access_token,
                                     std::function<void(AdminLeagueInfo)> onSuccess,
                                     OnError onError) {
  auto request = WebRequest::Get(server_url_ + "/api/getAdminLeagues");
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse& response) {
    const json top = backend_json::ParseObject(response.body);
    if (top.is_discarded()) return Fail(onError, Unreadable(response));
    LogMembers(top);
    std::vector<AdminLeagueInfo> leagues;
    if (!backend_json::Read(DataObject(top), leagues)) return Fail(onError, Unreadable(response));
    // Neither callback runs here, so callers must not count on one to end a waiting state.
    if (leagues.empty()) {
      // No league open: the league screen stays as it is.
      engine::Log::Write("GetAdminLeagues : no league");
      return;
    }
    // Only the first league is used, however many the answer lists; the session gets it before the
    // caller does.
    if (Session) Session->SessionAdminLeagueInfo(leagues.front());
    if (onSuccess) onSuccess(leagues.front());
  });
}

// ---------------------------------------------------------------- VIP rooms and membership

void BackendManager::CreateVIPRoom(const std::string& access_token, const RoomInfo& roomInfo,
                                   OnDone onSuccess, OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/createVipLeague");
  // The room's player profiles are not sent; only its settings are.
  request.Field("room_code", roomInfo.room_code)
      .Field("table_cover", std::to_string(roomInfo.table_cover))
      .Field("card_cover", std::to_string(roomInfo.card_cover))
      .Field("tax", std::to_string(roomInfo.tax))
      .Field("prize_amount", std::to_string(roomInfo.prize_amount));
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse&) {
    if (onSuccess) onSuccess();
  });
}

void BackendManager::GetVIPRooms(const std::string& access_token,
                                 std::function<void(std::vector<RoomInfo>)> onSuccess,
                                 OnError onError) {
  auto request = WebRequest::Get(server_url_ + "/api/getVipLeague");
  Authorized(request, access_token);
  Send(std::move(request), onError, [=](const WebResponse& response) {
    std::vector<RoomInfo> rooms;
    // Read for RoomInfo also builds the products arrays of the players in each room, so the
    // profiles are ready for use.
    if (!backend_json::Read(DataObject(backend_json::ParseObject(response.body)), rooms))
      return Fail(onError, Unreadable(response));
    if (onSuccess) onSuccess(std::move(rooms));
  });
}

void BackendManager::CheckVipExpirayDate(const std::string& access_token, OnDone onSuccess,
                                         OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/checkVipExpirayDate");
  Accepting(Authorized(request, access_token));
  // Send takes its "not running" branch here, so the null response handler is never called.
  if (!web_) return Send(std::move(request), onError, nullptr);
  // Bypasses Send so that a failure can also log the raw body, after onError has run. Success
  // means only that the status was accepted; no date is read from the answer.
  web_->Send(std::move(request), [=](const WebResponse& response) {
    if (response.Failed()) {
      Fail(onError, MakeError(response));
      engine::Log::Write(response.body);
      return;
    }
    if (onSuccess) onSuccess();
  });
}

// ---------------------------------------------------------------- pictures

void BackendManager::GetImage(const std::string& imageUrl,
                              std::function<void(engine::Sprite)> onSuccess, OnError onError) {
  // imageUrl is used as given, without server_url_ in front and without the account's token.
  if (!web_) return Send(WebRequest::Get(imageUrl), onError, nullptr);
  // GetPicture delivers a sprite next to the response, which Send's handler has no parameter for.
  web_->GetPicture(imageUrl, [=](const WebResponse& response, const engine::Sprite& picture) {
    if (response.Failed()) {
      engine::Log::Write("ERROR >>> " + response.error);
      return Fail(onError, MakeError(response));
    }
    if (onSuccess) onSuccess(picture);
  });
}

void BackendManager::UploadFile(const std::string& access_token, const std::string& fileData,
                                OnDone onSuccess, OnError onError) {
  auto request = WebRequest::PostMultipart(server_url_);
  request.Section(
      http::MultipartSection::File("image", fileData, "userImage", "multipart/form-data"));
  Authorized(request, access_token);
  Send(std::move(request), onError, [=](const WebResponse&) {
    if (onSuccess) onSuccess();
  });
}

void BackendManager::AddUserImage(const std::string& access_token, const std::string& fileData,
                                  OnDone onSuccess, OnError onError) {
  auto request = WebRequest::PostMultipart(server_url_ + "/api/addUserImage");
  // The prefix makes this a data URL, so fileData must be bare Base64; text that already has the
  // prefix would carry it twice.
  request.Section(http::MultipartSection::Data("image", "data:image/png;base64," + fileData));
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse&) {
    if (onSuccess) onSuccess();
  });
}

// ---------------------------------------------------------------- map markers

void BackendManager::SaveMarker(const std::string& access_token, const MapMarker& marker,
                                OnDone onSuccess, OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/setMark");
  // FloatText rather than std::to_string, which would round the position to six decimals.
  request.Field("x", FloatText(marker.x))
      .Field("y", FloatText(marker.y))
      .Field("label", marker.label);
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse&) {
    if (onSuccess) onSuccess();
  });
}

void BackendManager::GetMarkers(const std::string& access_token,
                                std::function<void(std::vector<MapMarker>)> onSuccess,
                                OnError onError) {
  auto request = WebRequest::Get(server_url_ + "/api/getMarks");
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse& response) {
    std::vector<MapMarker> markers;
    // Here "data" is itself the list of markers, unlike GetFriends, where the list sits one level
    // deeper.
    if (!backend_json::Read(DataObject(backend_json::ParseObject(response.body)), markers))
      return Fail(onError, Unreadable(response));
    if (onSuccess) onSuccess(std::move(markers));
  });
}

// ---------------------------------------------------------------- friends

void BackendManager::AddFriend(const std::string& access_token, int friend_id, OnDone onSuccess,
                               OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/addFriend");
  request.Field("friend_id", std::to_string(friend_id));
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse&) {
    // The local list changes only after the server has accepted the friend. The profile is looked
    // up now, not when the request was sent, so it is the session's current one that changes.
    if (auto own = Session ? Session->SessionProfile() : nullptr) own->AddFriend(friend_id);
    if (onSuccess) onSuccess();
  });
}

void BackendManager::RemoveFriend(const std::string& access_token, int friend_id, OnDone onSuccess,
                                  OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/removeFriend");
  request.Field("friend_id", std::to_string(friend_id));
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse&) {
    // A refused removal leaves the friend in the local list.
    if (auto own = Session ? Session->SessionProfile() : nullptr) own->RemoveFriend(friend_id);
    if (onSuccess) onSuccess();
  });
}

void BackendManager::GetFriends(const std::string& access_token, OnProfiles onSuccess,
                                OnError onError) {
  auto request = WebRequest::Get(server_url_ + "/api/getFriends");
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse& response) {
    const json data = DataObject(backend_json::ParseObject(response.body));
    // data is const, and operator[] on a const object with a missing key is undefined, so contains
    // must be tested first.
    auto friends =
        data.is_object() && data.contains("friends") ? ReadProfiles(data["friends"]) : std::nullopt;
    if (!friends) return Fail(onError, Unreadable(response));
    // Must come before the move below, which may leave the vector empty.
    if (auto own = Session ? Session->SessionProfile() : nullptr)
      own->GenerateFriendsArray(*friends);
    if (onSuccess) onSuccess(std::move(*friends));
  });
}

// ---------------------------------------------------------------- store

void BackendManager::CheckCoupon(const std::string& access_token, const std::string& couponCode,
                                 OnDone onSuccess, OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/checkCoupon");
  request.Field("coupon", couponCode);
  Accepting(Authorized(request, access_token));
  // A refused coupon never gets here, so the stored code stays as it was.
  Send(std::move(request), onError, [=](const WebResponse&) {
    // Written straight to the store: no listener waits for the coupon.
    prefs::PreferenceStore::Get().SetString(Orvane::Save::ToString(Orvane::Save::Prefs::CouponCode),
                                            couponCode);
    if (onSuccess) onSuccess();
  });
}

void BackendManager::AddDiscountProduct(const std::string& access_token, Product product, int price,
                                        const std::string& couponCode, OnDone onSuccess,
                                        OnError onError) {
  auto request = WebRequest::PostForm(server_url_ + "/api/addProduct");
  request.Field("coupon", couponCode)
      .Field("product", ProductName(product))
      .Field("price", std::to_string(price));
  Accepting(Authorized(request, access_token));
  // Neither the session nor a profile is changed; the caller learns only that the server accepted
  // the product.
  Send(std::move(request), onError, [=](const WebResponse&) {
    if (onSuccess) onSuccess();
  });
}

void BackendManager::GetNotifications(const std::string& access_token, OnDone onSuccess,
                                      OnError onError) {
  auto request = WebRequest::Get(server_url_ + "/api/getNotifications");
  Accepting(Authorized(request, access_token));
  Send(std::move(request), onError, [=](const WebResponse&) {
    if (onSuccess) onSuccess();
  });
}
