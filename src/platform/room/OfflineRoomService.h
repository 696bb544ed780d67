// The room service in its offline mode only: one device, a local room, every
// message delivered here at once (a message to Others reaches nobody).
#pragma once

#include <deque>
#include <functional>
#include <map>

#include "platform/room/RoomService.h"

namespace room {

// State is a few flags, the owner table and a queue of callbacks. The caller must keep calling
// Poll, or no RoomCallbacks method is ever reached. The getters read the flags directly, so InRoom
// is already true after a successful join request, before OnJoinedRoom arrives.
class OfflineRoomService : public RoomService {
 public:
  void Connect() override;
  void Disconnect() override;
  bool IsConnected() const override { return connected_; }
  bool OfflineMode() const override { return offline_; }
  void OfflineMode(bool on) override;
  std::string Region() const override { return "local"; }

  void JoinOrCreateRoom(const std::string& name, const RoomOptions& options) override;
  void LeaveRoom() override;
  bool InRoom() const override { return inRoom_; }
  // Keeps the last room's name after leaving; InRoom tells whether it is current.
  std::string RoomName() const override { return roomName_; }
  int PlayerCount() const override { return inRoom_ ? 1 : 0; }
  void SetRoomOpen(bool open) override { roomOpen_ = open; }
  std::vector<Member> Members() const override;
  int LocalActor() const override { return kLocalActor; }
  // Holds outside a room too, in step with MasterActor.
  bool IsMasterClient() const override { return true; }
  int MasterActor() const override { return kLocalActor; }
  std::string LocalNickname() const override { return nickname_; }
  void LocalNickname(const std::string& nickname) override { nickname_ = nickname; }
  void LoadLevel(int sceneIndex) override;
  // There is no other device whose scene could follow this one.
  void AutomaticallySyncScene(bool) override {}

  int Register(NetworkView& view, int requestedId) override;
  void Unregister(NetworkView& view) override;
  int Owner(int viewId) const override;
  bool OwnedHere(int viewId) const override;
  void TransferOwnership(int viewId, int actorNumber) override;
  void Send(RoomMessage& message) override;

  void Poll() override;

  // Differs from 0, which a view's CurrentSender gives outside a handler.
  static constexpr int kLocalActor = 1;

 private:
  // Queues a callback for the next Poll, so that a caller is not called back from inside its own
  // request.
  void Later(std::function<void(RoomCallbacks&)> call);

  bool connected_ = false;
  bool offline_ = false;
  bool inRoom_ = false;
  bool roomOpen_ = true;
  std::string roomName_;
  std::string nickname_;
  // View id to actor, filled by TransferOwnership alone; unregistering a view leaves its entry.
  std::map<int, int> owners_;
  // The last run-time id given out, raised before use.
  int nextViewId_ = 1000;
  std::deque<std::function<void(RoomCallbacks&)>> pending_;
};

}  // namespace room
