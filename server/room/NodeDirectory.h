// The rooms of a cluster of majlis-roomd nodes: which node holds each room, how
// many seats are taken, whether it is open, and a family's rooms waiting for
// people. A node with no cluster has none and keeps everything to itself. Each
// I/O thread has its own directory (a connection of its own); the calls block.
#pragma once

#include <string>

namespace roomd {

struct Placement {
  enum class Kind {
    Here,         // the room lives on this node; the seat is counted, the member may join
    Elsewhere,    // on the node at `url`: the client follows it with `seat`
    Closed,       // a closed room refuses joins
    Full,         // every seat is taken or held
    Unavailable,  // the directory cannot be reached
  };
  Kind kind = Kind::Unavailable;
  std::string room;  // the room's name (a family join names the room it found)
  std::string url;   // Elsewhere: the node's address
  std::string seat;  // Elsewhere after a family join: the seat held there
  int capacity = 0;
};

class NodeDirectory {
 public:
  virtual ~NodeDirectory() = default;
  // A join by name. A room that no live node holds becomes this node's. `seat` is
  // the one a family join held for this connection, or empty; held in a room that
  // closed since, it is traded for a seat in another room of the family.
  virtual Placement Enter(const std::string& room, int capacity, const std::string& seat) = 0;
  // A join by family: the open room of the family with the most seats taken and a
  // free one, on any live node (this node among equals), or a new room here.
  // Elsewhere holds a seat there for a few seconds.
  virtual Placement EnterFamily(const std::string& family, int capacity) = 0;
  // A member of `room` on this node left (or a counted join did not go through).
  virtual void Left(const std::string& room) = 0;
  virtual void SetOpen(const std::string& room, bool open) = 0;
};

}  // namespace roomd
