// Who may send which remote call. Handlers of the match trust their sender, so
// the server refuses, per message, what a member may not send: a seat's calls
// come only from the seat's owner, and the table's master-only steps (dealing,
// turns, counters, scoring, sounds, seating) only from the master client.
#pragma once

#include <optional>
#include <string>

namespace roomd {

struct CallContext {
  int viewId = 0;
  const std::string& name;
  int sender = 0;
  int owner = 0;   // current owner of the view
  int master = 0;  // current master client
};

// The reason a call is refused, or nothing when it may pass.
std::optional<std::string> SenderRefusal(const CallContext& call);

}  // namespace roomd
