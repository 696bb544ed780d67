// Which I/O thread holds each room (and each family of rooms) of majlis-roomd,
// safe across threads. A room
// lives on one thread for its whole life, so its relays keep one order; a join
// claims its room's entry until the thread holding it has handled the join, so
// a room is never dropped while somebody is on the way in.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace roomd {

class RoomDirectory {
 public:
  explicit RoomDirectory(int threads);

  // The thread that holds room `name`. A new room goes to the thread with the
  // fewest rooms, `here` among equals. Every call must be followed by Settle.
  int Claim(const std::string& name, int here);
  // The claimed join was handled, whatever its outcome.
  void Settle(const std::string& name);
  // Takes `name` for a room opened on `thread` by a family join; false when a room
  // of that name exists (or is on its way) anywhere.
  bool Reserve(const std::string& name, int thread);
  // The thread that holds every room of `family`, placed like a new room the first time.
  int FamilyThread(const std::string& family, int here);
  // The room on `thread` has no members left: true when it may go (no join is
  // on the way), and then the entry is gone.
  bool Release(const std::string& name);

 private:
  struct Entry {
    int thread = 0;
    int claims = 0;
  };
  std::mutex mutex_;
  int LeastBusy(int here) const;

  std::map<std::string, Entry, std::less<>> rooms_;
  std::map<std::string, int, std::less<>> families_;
  std::vector<int> roomsPerThread_;
};

}  // namespace roomd
