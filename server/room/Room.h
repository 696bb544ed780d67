// One room of majlis-roomd: members in join order with actor numbers that are
// never reused, the master client (the oldest member), the open flag, the
// scene loaded for the room and the explicit owners of networked objects.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace roomd {

using ConnectionId = long;

struct RoomMember {
  int actor = 0;
  std::string nickname;
  ConnectionId connection = 0;
};

class Room {
 public:
  // `family` is the family a join-or-create opened the room for, or empty.
  Room(std::string name, int capacity, std::string family = {});

  const std::string& Name() const { return name_; }
  const std::string& Family() const { return family_; }
  bool Open() const { return open_; }
  void Open(bool open) { open_ = open; }
  bool Full() const { return static_cast<int>(members_.size()) >= capacity_; }
  bool Empty() const { return members_.empty(); }
  int Master() const { return members_.empty() ? 0 : members_.front().actor; }
  int Scene() const { return scene_; }
  void Scene(int scene) { scene_ = scene; }
  const std::vector<RoomMember>& Members() const { return members_; }
  RoomMember* Find(int actor);

  // Adds a member and returns its actor number.
  int Add(std::string nickname, ConnectionId connection);
  // Removes a member; the objects it owned fall back to their default owner.
  void Remove(int actor);

  int Owner(int viewId) const;
  void SetOwner(int viewId, int actor) { owners_[viewId] = actor; }
  const std::map<int, int>& ExplicitOwners() const { return owners_; }

 private:
  std::string name_;
  std::string family_;
  int capacity_;
  bool open_ = true;
  int scene_ = -1;
  int lastActor_ = 0;
  std::vector<RoomMember> members_;
  std::map<int, int> owners_;
};

}  // namespace roomd
