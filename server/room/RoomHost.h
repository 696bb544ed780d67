// The protocol state machine of majlis-roomd, apart from the sockets: it reads
// each connection's frames in arrival order, keeps the rooms, checks sender
// rights and hands the frames to send to an Outbox. Single-threaded: the
// server calls it from its one I/O thread, so relays keep arrival order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Room.h"

namespace roomd {

class Outbox {
 public:
  virtual ~Outbox() = default;
  virtual void Send(ConnectionId to, std::shared_ptr<const std::string> frame) = 0;
  virtual void Log(const std::string& line) = 0;
};

class RoomHost {
 public:
  RoomHost(Outbox& outbox, std::string region);
  ~RoomHost();

  void Opened(ConnectionId id);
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
  };
  void Handle(Connection& c, std::string_view text);
  void Hello(Connection& c, const nlohmann::json& frame);
  void Dispatch(Connection& c, const std::string& type, const nlohmann::json& frame);
  using Rooms = std::map<std::string, std::unique_ptr<Room>>;
  void Join(Connection& c, const nlohmann::json& frame);
  // An open room of the family with a free seat, or rooms_.end().
  Rooms::iterator WaitingRoomOf(const std::string& family);
  std::string NewRoomName(const std::string& family);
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
  std::map<ConnectionId, Connection> connections_;
  Rooms rooms_;
  unsigned long long familyRooms_ = 0;  // numbers the rooms opened for families
};

}  // namespace roomd
