// Constants and shared rules of the JSON protocol between majlis-roomd and its
// clients (docs/room-protocol.md). Both sides link this, so they cannot drift.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace room::protocol {

inline constexpr int kVersion = 1;
// Frames above this get an error frame; the connection stays.
inline constexpr int kMaxFrameBytes = 16 * 1024;
// Frames above this close the connection (WebSocket status 1009) before they are buffered.
inline constexpr int kHardFrameBytes = 1024 * 1024;
inline constexpr int kMaxRoomMembers = 4;
inline constexpr int kMaxNameLength = 64;  // room names, nicknames, message names
// A join by family takes a waiting room of the family or opens family#n; the
// family is short enough that the room's name stays within kMaxNameLength.
inline constexpr int kMaxFamilyLength = 40;
inline constexpr const char* kFamilySeparator = "#";
inline constexpr int kMaxTextArgLength = 4096;
inline constexpr int kMaxArgs = 16;
// Run-time object ids are creator actor * kRunTimeIdBlock + n; smaller ids are scene objects.
inline constexpr int kRunTimeIdBlock = 1000;

// Codes of error and joinFailed frames. Join failures use the numbers clients
// of such services already know.
enum class ErrorCode {
  BadFrame = 1,  // not JSON, not an object, or a field missing or of the wrong type
  TooLarge = 2,
  UnknownType = 3,
  Version = 4,
  NotWelcome = 5,  // a frame before a successful hello
  NotInRoom = 6,
  AlreadyInRoom = 7,
  Refused = 8,  // the sender may not send this
  GameClosed = 32764,
  GameFull = 32765,
  Unavailable = 32766,  // a cluster's room directory cannot be reached
};
// The message of a joinFailed frame with `code`.
const char* JoinFailedMessage(ErrorCode code);
// A seat a node holds for a client it redirects: this many characters at most.
inline constexpr int kMaxSeatLength = 64;
// Redirects a client follows for one join before it gives up.
inline constexpr int kMaxRedirects = 3;

// The owner of a view with no explicit owner: the creator of a run-time object
// while it is in the room, otherwise (scene objects) the master client.
int DefaultOwner(int viewId, int masterActor, const std::function<bool(int)>& inRoom);

// The number of code points of UTF-8 text, or -1 when it is not valid UTF-8.
int CodePointCount(std::string_view text);
// A room name, nickname or message name: valid UTF-8 of at most kMaxNameLength
// code points with no control character, and not empty unless `mayBeEmpty`.
bool IsNameText(std::string_view text, bool mayBeEmpty = false);
// `text` cut to at most `maxCodePoints` whole code points, with control
// characters and bytes that are not UTF-8 written as \xNN: safe to put in a log
// line or a JSON string whatever a peer sent.
std::string Printable(std::string_view text, size_t maxCodePoints = 256);

}  // namespace room::protocol
