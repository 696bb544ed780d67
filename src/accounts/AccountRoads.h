// What the login screens share: a failure shown in the error box for three
// seconds, and a session that begins with an account's profile.
#pragma once

#include <string>

#include "backend/PlayerProfile.h"

namespace engine {
class Component;
}
class LoadingMenu;
class MessageBox;

namespace account_roads {

inline constexpr float kErrorSeconds = 3;
inline constexpr int kLogIndent = 4;  // profiles are logged as indented JSON

// Closes the loading overlay, logs `message` and shows it in `errorBox`, which
// `owner` closes three seconds later.
void ShowFailure(engine::Component& owner, LoadingMenu* loading, MessageBox* errorBox,
                 const std::string& message);
// The profile becomes the session's, this device remembers it has an account,
// and the main menu loads.
void BeginSession(const PlayerProfilePtr& profile);

}  // namespace account_roads
