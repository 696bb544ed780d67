// A real redis-server on a free loopback port, its files in a scratch folder,
// for the length of a test; stopped and its folder removed on every road.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace roomd_test {

class RedisProcess {
 public:
  RedisProcess();  // starts it and waits until it accepts connections; throws when it cannot
  ~RedisProcess();
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  bool Launch();
  void Stop();

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace roomd_test
