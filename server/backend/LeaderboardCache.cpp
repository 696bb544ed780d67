/*
 * Holds one body per requested count, stamped with its write generation, under one mutex; an entry
 * of another generation is a miss until Store replaces it.
 */
#include "backend/LeaderboardCache.h"

namespace backend {

std::optional<std::string> LeaderboardCache::Find(int count, std::uint64_t generation) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(count);
  if (it == entries_.end() || it->second.generation != generation) return std::nullopt;
  return it->second.body;
}

void LeaderboardCache::Store(int count, std::uint64_t generation, std::string body) {
  std::lock_guard lock(mutex_);
  entries_[count] = {generation, std::move(body)};
}

}  // namespace backend
