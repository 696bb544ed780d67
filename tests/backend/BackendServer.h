// A real majlis-backend on 127.0.0.1 with a free port, its own database and a small
// config (an open admin league, a coupon, cheap password hashing); stopped at the end.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace testing_backend {

class BackendServer {
 public:
  static constexpr const char* kLeagueCode = "CUP1";
  static constexpr const char* kCoupon = "SAVE30";

  explicit BackendServer(const std::string& executable);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  bool Running() const { return port_ > 0; }
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testing_backend
