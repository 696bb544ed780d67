// The well-known preference keys. A key is stored under the member's name
// ("Language" for Prefs::Language); the values 0-21 are part of the stored form.
#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Save {

enum class Prefs : int32_t {
  AcceptPrivacyPolicy = 0,
  PlayerProfileJson = 1,
  Language = 2,
  IsLoggedInToFacebook = 3,
  HasGuestAccount = 4,
  HasFacebookAccount = 5,
  FacebookAccessToken = 6,
  PlayFab_ID = 7,
  RewardedVideoCount = 8,
  LastRewardedVideoDate = 9,
  LuckyDiceDay = 10,
  LuckyDiceResults = 11,
  TreasureCount = 12,
  LastTreasureDate = 13,
  StartDate = 14,
  Sound = 15,
  Vibration = 16,
  WinnerNotification = 17,
  GameChat = 18,
  MapMarkers = 19,
  CouponCode = 20,
  AlreadyRegistered = 21,
};

inline constexpr int kPrefsCount = 22;

// The stored key of `key`: the member's name.
std::string ToString(Prefs key);

}  // namespace Orvane::Save
