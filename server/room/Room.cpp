/*
 * Keeps a room's members and works out who owns each networked object. Members are appended, so
 * the front one is the oldest and the master needs no field of its own.
 */
#include "Room.h"

#include <algorithm>

#include "platform/room/RoomProtocol.h"

namespace roomd {

Room::Room(std::string name, int capacity, std::string family)
    : name_(std::move(name)), family_(std::move(family)), capacity_(capacity) {}

// The pointer goes into the vector, so it is good only until the next Add or Remove.
RoomMember* Room::Find(int actor) {
  for (auto& m : members_)
    if (m.actor == actor) return &m;
  return nullptr;
}

// Numbers start at 1, which leaves 0 free for "nobody" in Master().
int Room::Add(std::string nickname, ConnectionId connection) {
  members_.push_back({++lastActor_, std::move(nickname), connection});
  return lastActor_;
}

void Room::Remove(int actor) {
  std::erase_if(members_, [actor](const RoomMember& m) { return m.actor == actor; });
  std::erase_if(owners_, [actor](const auto& entry) { return entry.second == actor; });
}

int Room::Owner(int viewId) const {
  if (auto it = owners_.find(viewId); it != owners_.end()) return it->second;
  return room::protocol::DefaultOwner(viewId, Master(), [this](int actor) {
    return std::any_of(members_.begin(), members_.end(),
                       [actor](const RoomMember& m) { return m.actor == actor; });
  });
}

}  // namespace roomd
