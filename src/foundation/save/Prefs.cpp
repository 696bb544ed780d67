/*
 * Maps each preference key to its stored name through a table indexed by the enum value.
 */
#include "foundation/save/Prefs.h"

#include <array>

namespace Orvane::Save {
namespace {
// Entries stand in the order of the enum's values, so index 2 is "Language"; swapping two would
// make each key use the other's stored data.
constexpr std::array<const char*, kPrefsCount> kNames = {
    "AcceptPrivacyPolicy",
    "PlayerProfileJson",
    "Language",
    "IsLoggedInToFacebook",
    "HasGuestAccount",
    "HasFacebookAccount",
    "FacebookAccessToken",
    "PlayFab_ID",
    "RewardedVideoCount",
    "LastRewardedVideoDate",
    "LuckyDiceDay",
    "LuckyDiceResults",
    "TreasureCount",
    "LastTreasureDate",
    "StartDate",
    "Sound",
    "Vibration",
    "WinnerNotification",
    "GameChat",
    "MapMarkers",
    "CouponCode",
    "AlreadyRegistered",
};
}  // namespace

std::string ToString(Prefs key) {
  const auto index = static_cast<size_t>(key);
  // A value outside the table becomes its number: 22 gives "22", and -1, which turns into a huge
  // index, gives "-1".
  return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int32_t>(key));
}

}  // namespace Orvane::Save
