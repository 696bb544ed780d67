// The top-N leaderboard answers, kept until the next write to the database:
// it is the hottest read, and between two writes its answer cannot change.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace backend {

class LeaderboardCache {
 public:
  // The body cached for `count`, if it was made at write generation `generation`.
  std::optional<std::string> Find(int count, std::uint64_t generation);
  void Store(int count, std::uint64_t generation, std::string body);

 private:
  struct Entry {
    std::uint64_t generation;
    std::string body;
  };
  std::mutex mutex_;
  std::map<int, Entry> entries_;
};

}  // namespace backend
