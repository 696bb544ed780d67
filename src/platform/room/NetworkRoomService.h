// The room service over the network: a WebSocket client of majlis-roomd
// (docs/room-protocol.md). Network I/O runs inside Poll on the main thread, so
// every callback and message arrives there, in the server's order. Offline
// mode is the OfflineRoomService itself, held inside and used while it is on.
//
// Delivery: All runs here at once and on the others when the server relays it;
// AllViaServer runs everywhere, this device included, in the server's order;
// Others runs everywhere but here; MasterClient on the master only (at once
// when this device is the master).
//
// In a cluster, a join may be answered with the address of the node that holds
// the room: the service connects there and joins again, unseen by the callbacks.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/room/OfflineRoomService.h"
#include "platform/room/RoomService.h"

namespace room {

// The room server's address: MAJLIS_ROOM_SERVER, or a local majlis-roomd.
std::string RoomServerUrl();
inline constexpr const char* kDefaultRoomServerUrl = "ws://127.0.0.1:7350";

class NetworkRoomService : public RoomService {
 public:
  explicit NetworkRoomService(std::string url);
  ~NetworkRoomService() override;

  // Installs a network service for `url` as the process's room service and returns it.
  static NetworkRoomService& InstallFor(const std::string& url);

  const std::string& Url() const { return url_; }
  // The node connected to now: Url(), or the node a join was sent on to.
  const std::string& NodeUrl() const { return nodeUrl_; }

  void Connect() override;
  void Disconnect() override;
  bool IsConnected() const override;
  bool OfflineMode() const override { return offline_; }
  void OfflineMode(bool on) override;
  std::string Region() const override;

  void JoinOrCreateRoom(const std::string& name, const RoomOptions& options) override;
  void JoinOrCreateRoomOfFamily(const std::string& family, const RoomOptions& options) override;
  void LeaveRoom() override;
  bool InRoom() const override;
  std::string RoomName() const override;
  int PlayerCount() const override;
  void SetRoomOpen(bool open) override;
  std::vector<Member> Members() const override;
  int LocalActor() const override;
  bool IsMasterClient() const override;
  int MasterActor() const override;
  std::string LocalNickname() const override;
  void LocalNickname(const std::string& nickname) override;
  void LoadLevel(int sceneIndex) override;
  void AutomaticallySyncScene(bool on) override { syncScene_ = on; }

  int Register(NetworkView& view, int requestedId) override;
  void Unregister(NetworkView& view) override;
  int Owner(int viewId) const override;
  void TransferOwnership(int viewId, int actorNumber) override;
  void Send(RoomMessage& message) override;

  void Poll() override;

 private:
  struct Link;  // the WebSocket and its I/O
  class Forwarder;

  // Sends a join frame naming the room (`key` "room") or its family ("family").
  void Join(const char* key, const std::string& name, const RoomOptions& options);
  // A new link to `url` that starts with hello; false for an address that is no ws:// URL.
  bool OpenLink(const std::string& url);
  // Joins `room` again on the node at `url`, with the seat held there, if any.
  void FollowRedirect(const std::string& url, const std::string& room, const std::string& seat);
  void HandleFrame(const std::string& text);
  void ConnectionLost(std::string cause);
  void ResetRoom();
  void SyncScene(int scene);
  void Later(std::function<void(RoomCallbacks&)> call);
  const Member* FindMember(int actor) const;

  std::string url_;
  std::string nodeUrl_;
  std::unique_ptr<Link> link_;
  OfflineRoomService offlineService_;
  std::unique_ptr<Forwarder> forwarder_;
  bool offline_ = false;
  bool welcomed_ = false;
  bool syncScene_ = false;
  std::string region_;
  std::string nickname_;
  int joinCapacity_ = 0;    // the last join's maxPlayers, for the join a redirect repeats
  int redirects_ = 0;       // followed for the last join
  bool following_ = false;  // the link is new after a redirect: its welcome is no news

  // Room state as the server last told it.
  bool inRoom_ = false;
  std::string roomName_;
  int localActor_ = 0;
  int masterActor_ = 0;
  std::vector<Member> members_;
  std::map<int, int> owners_;
  int nextRunTimeId_ = 0;
  int loadedScene_ = -1;  // the last scene loaded for the room, so a sync does not load it twice
  // A synced scene loads at the end of the frame: the frames after it wait for its objects.
  bool sceneLoading_ = false;

  std::deque<std::function<void(RoomCallbacks&)>> pending_;
};

}  // namespace room
