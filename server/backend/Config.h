// Settings of one backend run, read from the optional --config JSON file.
// Unknown keys are refused so that a misspelt setting cannot pass unnoticed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/Dates.h"

namespace backend {

struct AdminLeague {
  std::string title;
  std::string code;
  std::string image;
  std::string startDate;
  std::string endDate;
};

struct Coupon {
  std::string code;
  std::optional<Seconds> expires;  // none = never
};

struct Config {
  std::vector<AdminLeague> adminLeagues;
  std::vector<Coupon> coupons;
  int startingMoney = 4000;
  std::int64_t tokenTtlSeconds = 30LL * 24 * 3600;
  int vipRoomTtlMinutes = 60;
  size_t maxBodyBytes = 64 * 1024;
  size_t maxPictureBytes = 2 * 1024 * 1024;
  int maxPictureSide = 4096;  // pixels, either way
  int picturesPerAccount = 4;
  // argon2id cost; the defaults are libsodium's "interactive" level.
  unsigned long long passwordOps = 2;
  size_t passwordMemKiB = 64 * 1024;
  int ioThreads = 0;      // 0 = one per core
  int workerThreads = 0;  // 0 = one per core
  // Threads that hash passwords for logins and registrations, each holding
  // passwordMemKiB while it works; 0 = a quarter of the cores, at least one.
  int passwordThreads = 0;
  // Failed logins allowed at once per e-mail and per client address, each
  // allowance coming back over loginWindowSeconds.
  int loginFailuresPerEmail = 10;
  int loginFailuresPerAddress = 50;
  std::int64_t loginWindowSeconds = 600;
};

struct ConfigResult {
  std::optional<Config> config;
  std::string error;
};

// Reads a config file; an empty path gives the defaults.
ConfigResult LoadConfig(const std::string& path);

// The same from JSON text (the file's content).
ConfigResult ParseConfig(const std::string& json);

}  // namespace backend
