/*
 * Plays the room server's part on a single device. Requests change the state flags at once, but
 * their callbacks wait in pending_ until Poll runs them in the order they were queued. Messages
 * skip that queue: Send runs the handler before it returns. Outside offline mode, connecting and
 * joining only queue a failure callback.
 */
#include "platform/room/OfflineRoomService.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/room/NetworkView.h"

namespace room {

void OfflineRoomService::Later(std::function<void(RoomCallbacks&)> call) {
  pending_.push_back(std::move(call));
}

void OfflineRoomService::Connect() {
  if (offline_) {
    connected_ = true;
    Later([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
  } else {
    Later([](RoomCallbacks& c) { c.OnDisconnected("NoRoomServer"); });
  }
}

void OfflineRoomService::Disconnect() {
  const bool was = connected_;
  connected_ = false;
  inRoom_ = false;
  // Only a live connection is reported as lost. A room left this way gives no OnLeftRoom.
  if (was) Later([](RoomCallbacks& c) { c.OnDisconnected("DisconnectByClientLogic"); });
}

void OfflineRoomService::OfflineMode(bool on) {
  // Setting the mode it already has must not drop the room or announce a connection again.
  if (offline_ == on) return;
  offline_ = on;
  connected_ = on;
  inRoom_ = false;
  if (on) Later([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
}

void OfflineRoomService::JoinOrCreateRoom(const std::string& name, const RoomOptions&) {
  if (!offline_) {
    Later([](RoomCallbacks& c) { c.OnJoinRoomFailed(32758, "no room server: play offline"); });
    return;
  }
  inRoom_ = true;
  roomOpen_ = true;
  roomName_ = name;
  Later([](RoomCallbacks& c) { c.OnCreatedRoom(); });
  Later([](RoomCallbacks& c) { c.OnJoinedRoom(); });
}

void OfflineRoomService::LeaveRoom() {
  if (!inRoom_) return;
  inRoom_ = false;
  Later([](RoomCallbacks& c) { c.OnLeftRoom(); });
}

std::vector<Member> OfflineRoomService::Members() const {
  if (!inRoom_) return {};
  return {{kLocalActor, nickname_}};
}

void OfflineRoomService::LoadLevel(int sceneIndex) {
  engine::Runtime::Current().LoadScene(sceneIndex);
}

int OfflineRoomService::Register(NetworkView& view, int requestedId) {
  // Run-time ids start at 1001, inside the block that DefaultOwner assigns to actor 1; a nonzero
  // request is used as it stands.
  const int id = requestedId != 0 ? requestedId : ++nextViewId_;
  AddView(view, id);
  return id;
}

void OfflineRoomService::Unregister(NetworkView& view) { RemoveView(view); }

int OfflineRoomService::Owner(int viewId) const {
  // Only transferred views have an entry; the rest belong to the local actor.
  auto it = owners_.find(viewId);
  return it == owners_.end() ? kLocalActor : it->second;
}

bool OfflineRoomService::OwnedHere(int viewId) const {
  // With no transfers at all the answer is known without a search.
  return owners_.empty() || Owner(viewId) == kLocalActor;
}

void OfflineRoomService::TransferOwnership(int viewId, int actorNumber) { owners_[viewId] = actorNumber; }

void OfflineRoomService::Send(RoomMessage& message) {
  if (message.target == RpcTarget::Others) return;  // nobody else is here
  // Stamped before delivery, because the view exposes it to the handler through CurrentSender.
  message.sender = kLocalActor;
  Deliver(message);
}

void OfflineRoomService::Poll() {
  while (!pending_.empty()) {
    // Taken off the queue before it runs, since a callback may queue more. Those run in this same
    // Poll, as the loop tests the queue again.
    auto call = std::move(pending_.front());
    pending_.pop_front();
    ForEachCallback(call);
  }
}

}  // namespace room
