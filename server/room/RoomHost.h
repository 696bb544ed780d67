// The protocol state machine of majlis-roomd, apart from the sockets: it reads
// each connection's frames in arrival order, keeps the rooms, checks sender
// rights and hands the frames to send to an Outbox. Single-threaded: each I/O
// thread of the server has its own host and its rooms, so a room's relays keep
// arrival order; a connection joining a room of another thread is handed over
// to that thread's host with its join. In a cluster, a join for a room of another
// node is answered with that node's address (NodeDirectory).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Room.h"
#include "platform/room/RoomProtocol.h"

namespace roomd {

class RoomDirectory;
class NodeDirectory;

// What a connection takes along to the host of its room's thread.
struct HandedOver {
  bool welcomed = false;
  std::string nickname;
  std::string claimedRoom;  // the room whose directory entry its join holds
  std::string admitted;     // the room the cluster counted its join in
};

class Outbox {
 public:
  virtual ~Outbox() = default;
  virtual void Send(ConnectionId to, std::shared_ptr<const std::string> frame) = 0;
  virtual void Log(const std::string& line) = 0;
  // Moves the connection to the host of `thread`, which then handles `frame` (the join);
  // from now on its frames go there. Only hosts with a directory call it.
  virtual void HandOver(ConnectionId, int /*thread*/, HandedOver, std::string /*frame*/) {}
};

class RoomHost {
 public:
  // Without a directory the host keeps every room itself; with one, `thread` is the
  // number of the I/O thread it serves. `nodes`: the cluster's rooms, or none.
  RoomHost(Outbox& outbox, std::string region, RoomDirectory* directory = nullptr, int thread = 0,
           NodeDirectory* nodes = nullptr);
  ~RoomHost();

  void Opened(ConnectionId id);
  // A connection handed over by the host of another thread (Outbox::HandOver).
  void Adopt(ConnectionId id, HandedOver state);
  void Received(ConnectionId id, std::string_view text);
  // Frames are text; a binary message gets an error and is dropped.
  void ReceivedBinary(ConnectionId id);
  // The connection is gone (closed or dropped); its room hears it left.
  void Closed(ConnectionId id);

  int RoomCount() const { return static_cast<int>(rooms_.size()); }

 private:
  struct Connection {
    ConnectionId id = 0;
    bool welcomed = false;
    std::string nickname;
    Room* room = nullptr;
    int actor = 0;
    std::string claimedRoom;
    std::string admitted;
  };
  void Handle(Connection& c, std::string_view text);
  void Hello(Connection& c, const nlohmann::json& frame);
  void Dispatch(Connection& c, const std::string& type, const nlohmann::json& frame);
  using Rooms = std::map<std::string, std::unique_ptr<Room>>;
  void Join(Connection& c, const nlohmann::json& frame);
  // The room a join by name or by family enters on this thread (created when there is
  // none), or nullptr once the connection is handed over to the thread that holds it.
  Room* RoomToJoin(Connection& c, const std::string& name, const nlohmann::json& frame,
                   int capacity, bool& created);
  Room* FamilyRoomToJoin(Connection& c, const std::string& family, const nlohmann::json& frame,
                         int capacity, bool& created);
  // An open room of the family with a free seat, or rooms_.end().
  Rooms::iterator WaitingRoomOf(const std::string& family);
  std::string NewRoomName(const std::string& family);
  // Asks the cluster where the join goes: false when it was answered here (a
  // redirect or a refusal); otherwise `name` and `capacity` are the room's.
  bool PlaceInCluster(Connection& c, bool byFamily, std::string& name, int& capacity,
                      const nlohmann::json& frame);
  bool AddMember(Connection& c, Room& room, bool created);
  void JoinFailed(ConnectionId to, const std::string& room, room::protocol::ErrorCode code);
  void HandOver(Connection& c, int thread, const nlohmann::json& frame);
  void SettleClaim(Connection& c);
  void RemoveRoom(Room& room);
  void Leave(Connection& c, const char* reason);
  void Nickname(Connection& c, const nlohmann::json& frame);
  void SetOpen(Connection& c, const nlohmann::json& frame);
  void LoadScene(Connection& c, const nlohmann::json& frame);
  void Transfer(Connection& c, const nlohmann::json& frame);
  void Rpc(Connection& c, const nlohmann::json& frame);

  void Error(ConnectionId to, int code, const std::string& message);
  void Refuse(Connection& c, const std::string& reason);
  void SendTo(ConnectionId to, const std::shared_ptr<const std::string>& frame);
  void SendToRoom(Room& room, const std::shared_ptr<const std::string>& frame, int exceptActor = 0);

  Outbox& out_;
  std::string region_;
  RoomDirectory* directory_;
  int thread_;
  NodeDirectory* nodes_;
  std::map<ConnectionId, Connection> connections_;
  Rooms rooms_;
  unsigned long long familyRooms_ = 0;  // numbers the rooms opened for families
};

}  // namespace roomd
