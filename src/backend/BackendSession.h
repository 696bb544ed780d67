// The session state that successful backend operations update (the application's Bundle).
// An interface so that the session, which sends profiles through the backend client, and
// the client do not depend on each other in a circle.
#pragma once

#include "backend/AdminLeagueInfo.h"
#include "backend/PlayerProfile.h"

class BackendSession {
 public:
  virtual ~BackendSession() = default;
  // The profile of the person using the device, or null.
  virtual PlayerProfilePtr SessionProfile() const = 0;
  virtual void SessionAdminLeague(bool joined) = 0;
  virtual void SessionAdminLeagueInfo(const ::AdminLeagueInfo& info) = 0;
  // The device's push token, from the push service.
  virtual void SessionPushToken(const std::string& token) = 0;
};
