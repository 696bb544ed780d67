// The cluster's room directory in Redis (NodeDirectory) and this node's entry
// there. Every change is one Lua script, so Redis runs it whole: two nodes never
// fill one seat twice or open two rooms of a family where one has room.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "NodeDirectory.h"

namespace roomd {

struct RedisAddress {
  std::string host;
  int port = 6379;
};
// "host:port", "host" or "redis://host[:port]"; false for anything else.
bool ParseRedisAddress(const std::string& text, RedisAddress& out);

// This node in Redis: its entry (its address) is renewed every second by a thread
// of its own and lapses a few seconds after the node dies; the same thread clears
// the rooms of nodes whose entry lapsed, so new joins go to live nodes only.
class RedisNode {
 public:
  using LogFn = std::function<void(const std::string&)>;
  RedisNode(RedisAddress redis, LogFn log);
  ~RedisNode();  // removes this node and its rooms from the directory

  // Registers the node at `url` (the address clients are sent to) and starts
  // renewing; false (and a log line) when Redis cannot be reached.
  bool Start(std::string url);
  // A directory for one I/O thread, with its own connection.
  std::unique_ptr<NodeDirectory> Directory() const;
  const std::string& Id() const { return id_; }

  static constexpr int kEntryLifeMs = 3000;
  static constexpr int kRenewMs = 1000;

 private:
  void Renew();

  RedisAddress redis_;
  std::string url_;
  std::string id_;
  LogFn log_;
  std::thread renewer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace roomd
