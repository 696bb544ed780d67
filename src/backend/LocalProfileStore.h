// The own profile kept on the device: the record's JSON under the preference
// PlayerProfileJson with password and access_token written empty, those two in the
// credential store. A stored text that is not a profile counts as none (one log line).
#pragma once

#include <optional>

#include "backend/PlayerProfile.h"

class LocalProfileStore {
 public:
  static constexpr const char* kPasswordSecret = "PlayerProfile.password";
  static constexpr const char* kTokenSecret = "PlayerProfile.access_token";

  static bool Exists();
  static std::optional<PlayerProfile> Load();
  static void Save(const PlayerProfile& profile);
  static void Delete();
};
