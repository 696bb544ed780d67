#include "SenderRights.h"

#include <array>
#include <set>

namespace roomd {
namespace {

// Fixed view ids of the match scene's networked objects.
constexpr int kGameManagerView = 1;
constexpr int kFirstSeatView = 10;
constexpr int kSeatCount = 4;
constexpr int kMiniMenuView = 20;
constexpr int kSoundManagerView = 21;

// Calls on the match controller that any member's device sends (bids, the end
// of a seat's turn, readiness); every other call on it is the master's. Whether
// the sender owns the seat whose turn it is, the devices judge: the server does
// not follow the table.
const std::set<std::string> kControllerCallsOfAnyMember = {
    "ConfirmPlayerReady",    "RPC_OnSelectGameType",        "RPC_OnPlayerTurnFinish",
    "RPC_SetHokomThaniType", "RPC_SetHokomOpenLockedState", "RPC_MasterFinishDraw",
};

// Calls on the match controller that name the seat they act for in their one argument.
const std::set<std::string> kControllerCallsNamingASeat = {"ConfirmPlayerReady",
                                                           "RPC_OnPlayerTurnFinish"};

// Seat calls the master sends while giving out seats and dealing, whoever owns the seat.
const std::set<std::string> kSeatCallsOfMaster = {"RPC_SetOnlinePlayer", "RPC_SetDrawerIcon"};

// Re-lays out a hand from each device's own copy; every device sends it when a deal is thrown in.
const std::set<std::string> kSeatCallsOfAnyMember = {"RPC_UpdateCards"};

bool IsSeat(int viewId) {
  return viewId >= kFirstSeatView && viewId < kFirstSeatView + kSeatCount;
}

std::string MasterOnly(const CallContext& c) {
  return c.name + " on view " + std::to_string(c.viewId) + " is for the master client only";
}

// A call naming a seat is its owner's: readiness and a turn's end are the seat's own word.
std::optional<std::string> NamedSeatRefusal(const CallContext& c) {
  const int* seat = c.args.size() == 1 ? std::get_if<int>(&c.args[0]) : nullptr;
  if (!seat || *seat < 0 || *seat >= kSeatCount)
    return c.name + " needs the number of a seat (0-" + std::to_string(kSeatCount - 1) + ")";
  const int owner = c.ownerOf(kFirstSeatView + *seat);
  if (c.sender == owner) return std::nullopt;
  return c.name + " for seat " + std::to_string(*seat) + " is for its owner " +
         std::to_string(owner) + " only";
}

}  // namespace

std::optional<std::string> SenderRefusal(const CallContext& c) {
  if (IsSeat(c.viewId)) {
    if (kSeatCallsOfAnyMember.count(c.name)) return std::nullopt;
    if (kSeatCallsOfMaster.count(c.name))
      return c.sender == c.master ? std::nullopt : std::optional(MasterOnly(c));
    const int owner = c.ownerOf(c.viewId);
    if (c.sender == owner) return std::nullopt;
    return c.name + " on seat view " + std::to_string(c.viewId) + " is for its owner " +
           std::to_string(owner) + " only";
  }
  if (c.viewId == kGameManagerView) {
    if (kControllerCallsNamingASeat.count(c.name)) return NamedSeatRefusal(c);
    if (kControllerCallsOfAnyMember.count(c.name) || c.sender == c.master) return std::nullopt;
    return MasterOnly(c);
  }
  if (c.viewId == kMiniMenuView || c.viewId == kSoundManagerView) {
    if (c.sender == c.master) return std::nullopt;
    return MasterOnly(c);
  }
  return std::nullopt;
}

}  // namespace roomd
