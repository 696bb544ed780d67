// The room service as the application sees it: connection, offline mode,
// rooms joined or created by name, members, the master client, networked
// objects with owners, remote procedure calls and scene loading for a room.
// Offline mode delivers everything locally at once; the network client of
// majlis-roomd implements the same interface. Callbacks arrive on the main
// thread (Poll runs once a frame).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/room/MessageEvent.h"
#include "platform/room/RoomMessage.h"

namespace room {

class NetworkView;

struct Member {
  int actorNumber = 0;
  std::string nickname;
};

struct RoomOptions {
  int maxPlayers = 4;
};

// The service's callbacks; NetworkManager and ConnectionInfoMenu implement them.
class RoomCallbacks {
 public:
  virtual ~RoomCallbacks() = default;
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(const std::string& cause) {}
  virtual void OnCreatedRoom() {}
  virtual void OnCreateRoomFailed(int code, const std::string& message) {}
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRoomFailed(int code, const std::string& message) {}
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEnteredRoom(const Member& member) {}
  virtual void OnPlayerLeftRoom(const Member& member) {}
  virtual void OnMasterClientSwitched(const Member& newMaster) {}
};

class RoomService {
 public:
  virtual ~RoomService() = default;

  // The service of this process (offline until something else is installed).
  static RoomService& Get() { return installed_ ? *installed_ : InstallDefault(); }
  static void Install(std::unique_ptr<RoomService> service);

  // Connection.
  virtual void Connect() = 0;
  virtual void Disconnect() = 0;
  virtual bool IsConnected() const = 0;
  virtual bool OfflineMode() const = 0;
  virtual void OfflineMode(bool on) = 0;  // switching on reports a connection to the master
  virtual std::string Region() const = 0;

  // Rooms.
  virtual void JoinOrCreateRoom(const std::string& name, const RoomOptions& options) = 0;
  // Joins an open room of `family` that waits for people, or creates one; the
  // room's own name is known once joined. Offline, the local room is the family.
  virtual void JoinOrCreateRoomOfFamily(const std::string& family, const RoomOptions& options) {
    JoinOrCreateRoom(family, options);
  }
  virtual void LeaveRoom() = 0;
  virtual bool InRoom() const = 0;
  virtual std::string RoomName() const = 0;
  virtual int PlayerCount() const = 0;
  virtual void SetRoomOpen(bool open) = 0;          // a closed room refuses joins
  virtual std::vector<Member> Members() const = 0;  // in the room's order
  virtual int LocalActor() const = 0;
  virtual bool IsMasterClient() const = 0;
  virtual int MasterActor() const = 0;
  virtual std::string LocalNickname() const = 0;
  virtual void LocalNickname(const std::string& nickname) = 0;
  // Loads a scene here and, when automatic scene sync is on and this is the master, on every
  // member.
  virtual void LoadLevel(int sceneIndex) = 0;
  virtual void AutomaticallySyncScene(bool on) = 0;

  // Networked objects.
  // Returns the view's id: `requestedId`, or a fresh one when it is 0.
  virtual int Register(NetworkView& view, int requestedId) = 0;
  virtual void Unregister(NetworkView& view) = 0;
  virtual int Owner(int viewId) const = 0;
  // Owner(viewId) == LocalActor(), asked for by the table many times a turn.
  virtual bool OwnedHere(int viewId) const { return Owner(viewId) == LocalActor(); }
  virtual void TransferOwnership(int viewId, int actorNumber) = 0;
  // Sends a call from this device following the target's delivery rule, its sender set to
  // this device's actor; what the service keeps of it, it copies.
  virtual void Send(RoomMessage& message) = 0;

  // Pumps the service; runs callbacks and delivers arrived messages.
  virtual void Poll() = 0;

  void AddCallbacks(RoomCallbacks* target);
  void RemoveCallbacks(RoomCallbacks* target);
  // Raised for every message this device applies, after its handler ran (transcripts).
  MessageEvent OnMessageApplied;
  // Raised just before a message's handler runs, while the table still shows what it
  // changes (transcripts name the card a message moves). Refused messages raise it too.
  MessageEvent OnMessageApplying;

 protected:
  // Runs each registered callback target; safe against targets removed meanwhile.
  void ForEachCallback(const std::function<void(RoomCallbacks&)>& call);
  // Delivers a message to its local view, if any, then raises OnMessageApplied.
  void Deliver(const RoomMessage& message);
  NetworkView* FindView(int viewId) const;
  void AddView(NetworkView& view, int viewId);
  void RemoveView(const NetworkView& view);

 private:
  // The slow road of Get, out of line so that the usual one stays a load and a test.
  static RoomService& InstallDefault();
  // Read on every message and ownership check; set by Install before the old service goes.
  static inline RoomService* installed_ = nullptr;

  struct RegisteredView {
    int id;  // kept beside the view: a message's lookup reads no view
    NetworkView* view;
  };
  void Reindex();
  std::vector<RegisteredView> views_;  // in the order they came
  // Open addressing by id over views_ (null: free), a power of two at least twice as many;
  // the first view of an id is the one found. Built again whenever views_ changes. Never
  // empty (one free place before the first view): its size less one is indexMask_.
  std::vector<const RegisteredView*> index_ = std::vector<const RegisteredView*>(1);
  size_t indexMask_ = 0;
  std::vector<RoomCallbacks*> callbacks_;
};

}  // namespace room
