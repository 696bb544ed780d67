/*
 * Records under one mutex which thread holds each room name, and counts rooms per thread to place
 * new ones. Claim and Reserve add entries; an unsettled claim makes Release refuse, and a
 * successful Release takes the entry and its count away together.
 */
#include "RoomDirectory.h"

#include <algorithm>

namespace roomd {

RoomDirectory::RoomDirectory(int threads) : roomsPerThread_(std::max(threads, 1), 0) {}

int RoomDirectory::Claim(const std::string& name, int here) {
  std::lock_guard lock(mutex_);
  auto it = rooms_.find(name);
  if (it == rooms_.end()) {
    const int thread = LeastBusy(here);
    ++roomsPerThread_[thread];
    it = rooms_.emplace(name, Entry{thread, 0}).first;
  }
  ++it->second.claims;
  return it->second.thread;
}

bool RoomDirectory::Reserve(const std::string& name, int thread) {
  std::lock_guard lock(mutex_);
  // The count may rise only once the name was really added, or a refused name would leave it too
  // high.
  if (!rooms_.emplace(name, Entry{thread, 0}).second) return false;
  ++roomsPerThread_[thread];
  return true;
}

int RoomDirectory::FamilyThread(const std::string& family, int here) {
  std::lock_guard lock(mutex_);
  auto it = families_.find(family);
  if (it == families_.end()) it = families_.emplace(family, LeastBusy(here)).first;
  return it->second;
}

// The caller holds `mutex_`. The strict comparison keeps `here` on a tie: with counts 2, 1, 1,
// thread 2 stays at 2, while thread 0 gets 1.
int RoomDirectory::LeastBusy(int here) const {
  int thread = here;
  for (int t = 0; t < static_cast<int>(roomsPerThread_.size()); ++t)
    if (roomsPerThread_[t] < roomsPerThread_[thread]) thread = t;
  return thread;
}

void RoomDirectory::Settle(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (auto it = rooms_.find(name); it != rooms_.end()) --it->second.claims;
}

bool RoomDirectory::Release(const std::string& name) {
  std::lock_guard lock(mutex_);
  auto it = rooms_.find(name);
  if (it == rooms_.end()) return true;
  if (it->second.claims > 0) return false;
  --roomsPerThread_[it->second.thread];
  rooms_.erase(it);
  return true;
}

}  // namespace roomd
