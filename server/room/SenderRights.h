// Who may send which remote call. Handlers of the match trust their sender, so
// the server refuses, per message, what a member may not send: a seat's calls
// come only from the seat's owner, the table's master-only steps (dealing,
// turns, counters, scoring, sounds, seating) only from the master client, and
// a call any member may send that names a seat only from that seat's owner.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/room/RoomMessage.h"

namespace roomd {

struct CallContext {
  int viewId = 0;
  const std::string& name;
  const room::Args& args;
  int sender = 0;
  int master = 0;                          // current master client
  const std::function<int(int)>& ownerOf;  // current owner of a view
};

// The reason a call is refused, or nothing when it may pass.
std::optional<std::string> SenderRefusal(const CallContext& call);

}  // namespace roomd
