// The client of the backend's REST interface. Every operation sends one request to
// server_url + its path and later calls at most one of its callbacks on the main thread:
// onError with an Error when the transport fails or the status is 400 or above, else
// onSuccess after the operation's effects. Absent callbacks are skipped. Operations run
// independently; none retries, times out or can be cancelled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/AdminLeagueInfo.h"
#include "backend/Error.h"
#include "backend/JoinLeagueData.h"
#include "backend/LeagueType.h"
#include "backend/MapMarker.h"
#include "backend/PlayerProfile.h"
#include "backend/RoomInfo.h"
#include "economy/Product.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handles.h"

class BackendSession;

namespace http {
class WebRequests;
struct WebRequest;
struct WebResponse;
}  // namespace http

class BackendManager : public engine::Component {
 public:
  using OnError = std::function<void(const Error&)>;
  using OnDone = std::function<void()>;
  using OnProfile = std::function<void(PlayerProfilePtr)>;
  using OnProfiles = std::function<void(std::vector<PlayerProfilePtr>)>;

  static constexpr const char* kDefaultServerUrl = "http://127.0.0.1:8080";
  static constexpr const char* kServerUrlVariable = "MAJLIS_BACKEND_URL";

  // The base URL from MAJLIS_BACKEND_URL, else the local reference backend.
  BackendManager();
  explicit BackendManager(std::string serverUrl);
  ~BackendManager() override;

  static BackendManager* S;
  // The session that successful operations update; Bundle installs itself.
  static BackendSession* Session;

  const std::string& server_url() const { return server_url_; }
  // Requests sent whose callbacks have not run yet (a tool waits for them before it ends).
  int PendingRequests() const;
  engine::Event<PlayerProfilePtr> OnUpdatePlayerProfile;
  // How the room controller joins an organiser's league room; the application wires it.
  std::function<void()> JoinAdminLeagueRoom;

  // Accounts and profiles.
  void Register(const std::string& username, const std::string& email, const std::string& password,
                OnProfile onSuccess, OnError onError);
  void LoginByEmail(const std::string& email, const std::string& password, OnProfile onSuccess,
                    OnError onError);
  void GetLocalPlayerProfile(const std::string& access_token, OnProfile onSuccess, OnError onError);
  void GetPlayerProfile(int playerId, OnProfile onSuccess, OnError onError);
  void UpdatePlayerProfile(const std::string& access_token, PlayerProfilePtr playerProfile,
                           OnDone onSuccess, OnError onError);

  // Leaderboards.
  void GetLeaderoard(int count, OnProfiles onSuccess, OnError onError);
  void GetLeaderboardAroundPlayer(int playerId, int radius, OnProfiles onSuccess, OnError onError);

  // Leagues.
  void JoinLeague(LeagueType leagueType, const std::string& access_token,
                  std::function<void(JoinLeagueData)> onSuccess, OnError onError);
  void FinishLeague(const std::vector<int>& winner_ids, const std::string& room_code,
                    const std::string& access_token, OnDone onSuccess, OnError onError);
  void GetLeagueRoom(const std::string& access_token, std::function<void(std::string)> onSuccess,
                     OnError onError);
  void LeaveLeague(LeagueType leagueType, const std::string& access_token, OnDone onSuccess,
                   OnError onError);
  void GetLeaguePlayersCount(const std::string& access_token, std::function<void(int)> onSuccess,
                             OnError onError);
  void JoinAdminLeague(const std::string& access_token, const std::string& leagueCode,
                       OnDone onSuccess, OnError onError);
  void GetAdminLeagues(const std::string& access_token,
                       std::function<void(AdminLeagueInfo)> onSuccess, OnError onError);

  // VIP rooms and membership.
  void CreateVIPRoom(const std::string& access_token, const RoomInfo& roomInfo, OnDone onSuccess,
                     OnError onError);
  void GetVIPRooms(const std::string& access_token,
                   std::function<void(std::vector<RoomInfo>)> onSuccess, OnError onError);
  void CheckVipExpirayDate(const std::string& access_token, OnDone onSuccess, OnError onError);

  // Pictures.
  void GetImage(const std::string& imageUrl, std::function<void(engine::Sprite)> onSuccess,
                OnError onError);
  // Sends the account's token too, so the server can tie the picture to the account.
  void UploadFile(const std::string& access_token, const std::string& fileData, OnDone onSuccess,
                  OnError onError);
  // fileData: the PNG already encoded in Base64.
  void AddUserImage(const std::string& access_token, const std::string& fileData, OnDone onSuccess,
                    OnError onError);

  // Map markers.
  void SaveMarker(const std::string& access_token, const MapMarker& marker, OnDone onSuccess,
                  OnError onError);
  void GetMarkers(const std::string& access_token,
                  std::function<void(std::vector<MapMarker>)> onSuccess, OnError onError);

  // Friends.
  void AddFriend(const std::string& access_token, int friend_id, OnDone onSuccess, OnError onError);
  void RemoveFriend(const std::string& access_token, int friend_id, OnDone onSuccess,
                    OnError onError);
  void GetFriends(const std::string& access_token, OnProfiles onSuccess, OnError onError);

  // Store.
  void CheckCoupon(const std::string& access_token, const std::string& couponCode, OnDone onSuccess,
                   OnError onError);
  void AddDiscountProduct(const std::string& access_token, Product product, int price,
                          const std::string& couponCode, OnDone onSuccess, OnError onError);
  void GetNotifications(const std::string& access_token, OnDone onSuccess, OnError onError);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using OnResponse = std::function<void(const http::WebResponse&)>;
  // Sends `request`; a failure goes to onError, a success to `onResponse`.
  void Send(http::WebRequest request, OnError onError, OnResponse onResponse);

  std::string server_url_;
  std::unique_ptr<http::WebRequests> web_;
};
