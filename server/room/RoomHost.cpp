/*
 * Runs the rooms of one I/O thread: it checks each connection's JSON frames, changes the room and
 * sends the results through the Outbox. Received passes a frame through Handle, which insists on a
 * hello first, to Dispatch, which picks the handler. A join may first ask the node directory for a
 * place, then the thread directory for the thread that holds the room. If that is another thread,
 * HandOver sends the connection's state there with the join frame, and Adopt takes it in. The maps
 * have no lock, so one host must be used from one thread.
 */
#include "RoomHost.h"

#include <nlohmann/json.hpp>

#include "NodeDirectory.h"
#include "RoomDirectory.h"
#include "SenderRights.h"
#include "platform/room/RoomJson.h"
#include "platform/room/RoomProtocol.h"

namespace roomd {
namespace {

using nlohmann::json;
namespace protocol = room::protocol;
using protocol::ErrorCode;

// Text in a frame comes from parsed JSON or from Printable, so it is UTF-8; the
// replacing dump holds even if it were not.
std::shared_ptr<const std::string> Frame(const json& j) {
  // Shared, so a frame for a whole room is serialised once and each member is sent the same
  // string.
  return std::make_shared<const std::string>(
      j.dump(-1, ' ', false, json::error_handler_t::replace));
}

constexpr size_t kMaxLogLine = 512;  // code points

int Code(ErrorCode c) {
  return static_cast<int>(c);
}

// The type test must come first, as get_ref throws on a value that is not a string.
bool IsName(const json& j) {
  return j.is_string() && protocol::IsNameText(j.get_ref<const std::string&>());
}
// The family limit counts code points, while the one for a seat below counts bytes.
bool IsFamily(const json& j) {
  if (!j.is_string() || !protocol::IsNameText(j.get_ref<const std::string&>())) return false;
  return protocol::CodePointCount(j.get_ref<const std::string&>()) <= protocol::kMaxFamilyLength;
}
bool IsNickname(const json& j) {
  return j.is_string() && protocol::IsNameText(j.get_ref<const std::string&>(), true);
}
bool IsSeat(const json& j) {
  return j.is_string() && !j.get_ref<const std::string&>().empty() &&
         j.get_ref<const std::string&>().size() <= protocol::kMaxSeatLength &&
         protocol::IsNameText(j.get_ref<const std::string&>());
}
// Only the verdict is used. Handlers must pass a field through this before they call get<int>() on
// it.
bool IsInt(const json& j) {
  int ignored = 0;
  return protocol::Int32FromJson(j, ignored);
}

// A field of `frame`, or null when it is absent.
const json& Field(const json& frame, const char* key) {
  // Static, so a reference to it outlives the call. Callers cannot tell an absent field from an
  // explicit null, and the other references returned point into `frame`.
  static const json kNull;
  auto it = frame.find(key);
  return it == frame.end() ? kNull : *it;
}

// Rpc relies on this closed list: after its two tests, only All and Others can be left.
bool IsTarget(const json& j) {
  if (!j.is_string()) return false;
  const auto& t = j.get_ref<const std::string&>();
  return t == "All" || t == "Others" || t == "AllViaServer" || t == "MasterClient";
}

json MembersJson(const Room& room) {
  auto members = json::array();
  for (const auto& m : room.Members())
    members.push_back({{"actor", m.actor}, {"nickname", m.nickname}});
  return members;
}

// Each entry becomes a two-number array: view 1001 owned by actor 2 gives [1001,2]. Views that
// follow the default rule are not listed.
json OwnersJson(const Room& room) {
  auto owners = json::array();
  for (const auto& [view, actor] : room.ExplicitOwners()) owners.push_back({view, actor});
  return owners;
}

}  // namespace

// `directory` is null when there are no other threads to share rooms with, and `nodes` is null
// outside a cluster. None of the pointers is owned, so what they point to must outlive the host.
RoomHost::RoomHost(Outbox& outbox, std::string region, RoomDirectory* directory, int thread,
                   NodeDirectory* nodes)
    : out_(outbox),
      region_(std::move(region)),
      directory_(directory),
      thread_(thread),
      nodes_(nodes) {}
RoomHost::~RoomHost() = default;

void RoomHost::Opened(ConnectionId id) {
  connections_[id].id = id;
}

void RoomHost::Received(ConnectionId id, std::string_view text) {
  auto it = connections_.find(id);
  if (it == connections_.end()) return;
  // The handler below uses `id`, not `it`, because a join may have handed the connection over and
  // erased its entry before something threw.
  try {
    Handle(it->second, text);
  } catch (const std::exception& e) {
    // A fault in one frame's handling costs that frame, not the rooms of everyone else.
    out_.Log("frame of connection " + std::to_string(id) +
             " dropped: " + protocol::Printable(e.what()));
    Error(id, Code(ErrorCode::BadFrame), "the frame could not be handled");
  }
}

void RoomHost::ReceivedBinary(ConnectionId id) {
  if (connections_.count(id))
    Error(id, Code(ErrorCode::BadFrame), "frames are WebSocket text messages");
}

void RoomHost::Handle(Connection& c, std::string_view text) {
  const ConnectionId id = c.id;
  // Checked before parsing, so an oversized frame costs no parse.
  if (text.size() > static_cast<size_t>(protocol::kMaxFrameBytes)) {
    Error(id, Code(ErrorCode::TooLarge),
          "frame of " + std::to_string(text.size()) + " bytes is over the limit of " +
              std::to_string(protocol::kMaxFrameBytes));
    return;
  }
  // With exceptions off, bad JSON comes back as a discarded value instead of a throw.
  const json frame = json::parse(text, nullptr, false);
  if (frame.is_discarded() || !frame.is_object()) {
    Error(id, Code(ErrorCode::BadFrame), "a frame is one JSON object");
    return;
  }
  const json& type = Field(frame, "type");
  if (!type.is_string()) {
    Error(id, Code(ErrorCode::BadFrame), "a frame needs a string \"type\"");
    return;
  }
  const auto& name = type.get_ref<const std::string&>();
  // Tested ahead of the welcome check, since hello is what sets `welcomed`.
  if (name == "hello") return Hello(c, frame);
  if (!c.welcomed) return Error(id, Code(ErrorCode::NotWelcome), "say hello first");
  Dispatch(c, name, frame);
}

void RoomHost::Dispatch(Connection& c, const std::string& type, const json& frame) {
  if (type == "join") return Join(c, frame);
  if (type == "rpc" || type == "leave" || type == "nickname" || type == "setOpen" ||
      type == "loadScene" || type == "transfer") {
    // The handlers below use `c.room` without a test of their own. Nickname is the exception: a
    // name may be set before joining.
    if (!c.room && type != "nickname")
      return Error(c.id, Code(ErrorCode::NotInRoom), type + " needs a room");
    if (type == "rpc") return Rpc(c, frame);
    if (type == "leave") return Leave(c, "left");
    if (type == "nickname") return Nickname(c, frame);
    if (type == "setOpen") return SetOpen(c, frame);
    if (type == "loadScene") return LoadScene(c, frame);
    return Transfer(c, frame);
  }
  Error(c.id, Code(ErrorCode::UnknownType),
        "unknown frame type \"" + protocol::Printable(type, protocol::kMaxNameLength) + "\"");
}

void RoomHost::Hello(Connection& c, const json& frame) {
  const json& version = Field(frame, "version");
  // The version must match exactly. A mismatch does not close the connection, so the client may
  // say hello again.
  if (!IsInt(version) || version.get<int>() != protocol::kVersion) {
    Error(c.id, Code(ErrorCode::Version),
          "this server speaks version " + std::to_string(protocol::kVersion));
    return;
  }
  c.welcomed = true;
  SendTo(c.id, Frame({{"type", "welcome"}, {"version", protocol::kVersion}, {"region", region_}}));
}

// One join can pass through here on two threads: the one that read it and the one that holds the
// room. `admitted` and `claimedRoom` travel with the connection and tell the second pass which
// steps are done, so that no seat or claim is counted twice.
void RoomHost::Join(Connection& c, const json& frame) {
  if (c.room)
    return Error(c.id, Code(ErrorCode::AlreadyInRoom), "already in room " + c.room->Name());
  const json& name = Field(frame, "room");
  const json& family = Field(frame, "family");
  const json& nickname = Field(frame, "nickname");
  const json& maxPlayers = Field(frame, "maxPlayers");
  const json& seat = Field(frame, "seat");
  bool byFamily = !family.is_null();
  // Exactly one of "room" and "family" must be given: with a family, the room has to be null.
  if ((byFamily ? !name.is_null() || !IsFamily(family) : !IsName(name)) ||
      !(nickname.is_null() || IsNickname(nickname)) ||
      !(maxPlayers.is_null() || IsInt(maxPlayers)) || !(seat.is_null() || IsSeat(seat)))
    return Error(c.id, Code(ErrorCode::BadFrame),
                 "join needs \"room\" (up to 64 characters) or \"family\" (up to " +
                     std::to_string(protocol::kMaxFamilyLength) +
                     "), no control characters, and may have \"nickname\" (up to 64), "
                     "\"maxPlayers\" and \"seat\"");
  std::string asked = (byFamily ? family : name).get<std::string>();
  // Kept even if the join fails later. A join without a nickname leaves the earlier one in place.
  if (nickname.is_string()) c.nickname = nickname.get<std::string>();

  int capacity = maxPlayers.is_null() ? protocol::kMaxRoomMembers : maxPlayers.get<int>();
  // A size out of range is not an error: 0, or one above the limit, becomes the limit.
  if (capacity < 1 || capacity > protocol::kMaxRoomMembers) capacity = protocol::kMaxRoomMembers;

  // In a cluster the directory places the join; from here on it is a join by name.
  const bool inCluster = nodes_ != nullptr;
  // A non-empty `admitted` means the node directory has already counted this member, before a
  // hand-over; asking again would take a second seat.
  if (inCluster && c.admitted.empty() && !PlaceInCluster(c, byFamily, asked, capacity, frame))
    return;
  // `asked` now holds the room's real name. For family "chess" that may be "chess#3", which must
  // not be looked up as a family.
  if (inCluster) byFamily = false;
  // The frame to hand over names the placed room. It leaves out the seat, which is spent, and the
  // nickname, which travels in the connection's state.
  const json placed =
      inCluster ? json{{"type", "join"}, {"room", asked}, {"maxPlayers", capacity}} : frame;

  bool created = false;
  Room* room = byFamily ? FamilyRoomToJoin(c, asked, placed, capacity, created)
                        : RoomToJoin(c, asked, placed, capacity, created);
  // HandOver has erased the connection, so `c` must not be touched from here on. Its claim goes
  // along unsettled.
  if (!room) return;  // handed over to the thread that holds the room
  // The node directory counted the member before this check, so a refusal here has to give the
  // seat back.
  if (!AddMember(c, *room, created) && !c.admitted.empty()) nodes_->Left(c.admitted);
  // Cleared so that this connection's next join asks the node directory again.
  c.admitted.clear();
  // Settled last: until the member is in or refused, the claim keeps the room's entry from being
  // released.
  SettleClaim(c);
}

// Only Here changes `name` and `capacity` and lets the join go on. The other outcomes have
// answered the client by the time this returns false.
bool RoomHost::PlaceInCluster(Connection& c, bool byFamily, std::string& name, int& capacity,
                              const json& frame) {
  const json& seat = Field(frame, "seat");
  const Placement p =
      byFamily ? nodes_->EnterFamily(name, capacity)
               : nodes_->Enter(name, capacity, seat.is_string() ? seat.get<std::string>() : "");
  switch (p.kind) {
    case Placement::Kind::Here:
      // The room may differ from the one asked for: a family join gets a numbered room, and a seat
      // held in a closed room is traded for another.
      c.admitted = name = p.room;
      capacity = p.capacity;
      return true;
    case Placement::Kind::Elsewhere: {
      json redirect{{"type", "redirect"}, {"room", p.room}, {"url", p.url}};
      // Only a family placement holds a seat. A redirect by name reserves nothing, so the room may
      // be full when the client arrives.
      if (!p.seat.empty()) redirect["seat"] = p.seat;
      SendTo(c.id, Frame(redirect));
      return false;
    }
    case Placement::Kind::Closed:
      JoinFailed(c.id, p.room, ErrorCode::GameClosed);
      return false;
    case Placement::Kind::Full:
      JoinFailed(c.id, p.room, ErrorCode::GameFull);
      return false;
    case Placement::Kind::Unavailable:
      // Uses the name asked for, because `p.room` is empty when the directory gave no answer.
      JoinFailed(c.id, name, ErrorCode::Unavailable);
      return false;
  }
  return false;
}

Room* RoomHost::RoomToJoin(Connection& c, const std::string& name, const json& frame, int capacity,
                           bool& created) {
  auto it = rooms_.find(name);
  // A room already on this thread needs no claim. A connection that arrives with `claimedRoom` set
  // was claimed before its hand-over; a second claim would be settled only once and keep the
  // room's entry for good.
  if (it == rooms_.end() && directory_ && c.claimedRoom.empty()) {
    // The directory names the thread that holds the room, or places a new one.
    c.claimedRoom = name;
    const int thread = directory_->Claim(name, thread_);
    if (thread != thread_) {
      HandOver(c, thread, frame);
      return nullptr;
    }
  }
  // A room nobody is in starts afresh, whoever closed it or loaded a scene in it before.
  if (it == rooms_.end() || it->second->Empty()) {
    // Replacing an empty room leaves no stale pointer, as `c.room` is set only while the
    // connection is a member. The new room has no family; within a cluster the node directory does
    // the matching by family.
    it = rooms_.insert_or_assign(name, std::make_unique<Room>(name, capacity)).first;
    created = true;
  }
  return it->second.get();
}

// A family's rooms all live on one thread, so two joins never both open a room for it.
Room* RoomHost::FamilyRoomToJoin(Connection& c, const std::string& family, const json& frame,
                                 int capacity, bool& created) {
  if (directory_) {
    // The answer for a family stays the same, so the thread that receives the hand-over finds
    // itself here and does not pass the join on.
    const int thread = directory_->FamilyThread(family, thread_);
    if (thread != thread_) {
      HandOver(c, thread, frame);
      return nullptr;
    }
  }
  if (auto it = WaitingRoomOf(family); it != rooms_.end()) {
    // An empty room can still be here, kept for a join on its way; whoever enters first is told it
    // was created.
    created = it->second->Empty();
    return it->second.get();
  }
  const std::string name = NewRoomName(family);
  created = true;
  return rooms_.emplace(name, std::make_unique<Room>(name, capacity, family)).first->second.get();
}

// Tests before it changes anything, so a false result leaves room and connection as they were. A
// room both closed and full reports closed.
bool RoomHost::AddMember(Connection& c, Room& room, bool created) {
  if (!room.Open() || room.Full()) {
    JoinFailed(c.id, room.Name(), room.Open() ? ErrorCode::GameFull : ErrorCode::GameClosed);
    return false;
  }
  // The host owns the room through `rooms_`. The pointer holds until Leave clears it, since only
  // empty rooms are removed or replaced.
  c.room = &room;
  c.actor = room.Add(c.nickname, c.id);
  // Built after Add, so the member list includes the newcomer, and `master` is its own number when
  // it is alone.
  SendTo(c.id, Frame({{"type", "joined"},
                      {"room", room.Name()},
                      {"actor", c.actor},
                      {"created", created},
                      {"master", room.Master()},
                      {"scene", room.Scene()},
                      {"members", MembersJson(room)},
                      {"owners", OwnersJson(room)}}));
  SendToRoom(room, Frame({{"type", "memberJoined"}, {"actor", c.actor}, {"nickname", c.nickname}}),
             c.actor);
  return true;
}

void RoomHost::JoinFailed(ConnectionId to, const std::string& room, ErrorCode code) {
  SendTo(to, Frame({{"type", "joinFailed"},
                    {"room", room},
                    {"code", Code(code)},
                    {"message", protocol::JoinFailedMessage(code)}}));
}

void RoomHost::HandOver(Connection& c, int thread, const json& frame) {
  // Copied first, because the erase below destroys `c`. The state is moved out before that for the
  // same reason. The connection has no room at this point, as Join turns members away.
  const ConnectionId id = c.id;
  HandedOver state{c.welcomed, std::move(c.nickname), std::move(c.claimedRoom),
                   std::move(c.admitted)};
  connections_.erase(id);
  out_.HandOver(id, thread, std::move(state), frame.dump());
}

// `room` and `actor` keep their defaults: a connection changes threads only while it is in no
// room.
void RoomHost::Adopt(ConnectionId id, HandedOver state) {
  Connection& c = connections_[id];
  c.id = id;
  c.welcomed = state.welcomed;
  c.nickname = std::move(state.nickname);
  c.claimedRoom = std::move(state.claimedRoom);
  c.admitted = std::move(state.admitted);
}

// Clearing the name makes a repeated call harmless, so each claim is settled once.
void RoomHost::SettleClaim(Connection& c) {
  if (c.claimedRoom.empty()) return;
  if (directory_) directory_->Settle(c.claimedRoom);
  c.claimedRoom.clear();
}

void RoomHost::RemoveRoom(Room& room) {
  // A copy, since erasing the room destroys the string that Name() refers to.
  const std::string name = room.Name();
  // A join on its way from another thread keeps the empty room for it.
  if (!directory_ || directory_->Release(name)) rooms_.erase(name);
}

// Rooms of a family are named family#n, so they sit side by side in the ordered
// map. The fullest waiting room is taken, so tables fill before new ones open.
RoomHost::Rooms::iterator RoomHost::WaitingRoomOf(const std::string& family) {
  // The separator belongs to the prefix, so family "chess" does not match "chess2#1".
  const std::string prefix = family + protocol::kFamilySeparator;
  auto best = rooms_.end();
  for (auto it = rooms_.lower_bound(prefix);
       it != rooms_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    const Room& room = *it->second;
    // The family is compared as well, because a client can join a room called "chess#5" by name,
    // and that room has no family.
    if (room.Family() != family || !room.Open() || room.Full()) continue;
    // On a tie the earlier room in the map stays: with 2, 3 and 3 members the second is taken.
    if (best == rooms_.end() || room.Members().size() > best->second->Members().size()) best = it;
  }
  return best;
}

std::string RoomHost::NewRoomName(const std::string& family) {
  std::string name;
  do {
    // One counter serves all families, so "chess#4" may be followed by "go#5". Reserve runs only
    // if the name is free on this thread, and its success ends the loop, so no unused name stays
    // reserved.
    name = family + protocol::kFamilySeparator + std::to_string(++familyRooms_);
    // A name taken by a room of another thread is skipped too; the name is this thread's now.
  } while (rooms_.count(name) || (directory_ && !directory_->Reserve(name, thread_)));
  return name;
}

void RoomHost::Leave(Connection& c, const char* reason) {
  Room& room = *c.room;
  const int actor = c.actor;
  // Noted before the removal, to tell below whether the master changed. With actors 1, 2 and 3,
  // losing 1 makes 2 the master, while losing 3 changes nothing.
  const int master = room.Master();
  room.Remove(actor);
  // Cleared before RemoveRoom may destroy the room.
  c.room = nullptr;
  c.actor = 0;
  // Must come before RemoveRoom, while the room still has its name.
  if (nodes_) nodes_->Left(room.Name());
  if (std::string(reason) == "left") SendTo(c.id, Frame({{"type", "left"}}));
  // `room` may be gone after this, so nothing below may run.
  if (room.Empty()) return RemoveRoom(room);
  SendToRoom(room, Frame({{"type", "memberLeft"},
                          {"actor", actor},
                          {"nickname", c.nickname},
                          {"reason", reason}}));
  if (room.Master() != master)
    SendToRoom(room, Frame({{"type", "masterChanged"}, {"actor", room.Master()}}));
}

void RoomHost::Nickname(Connection& c, const json& frame) {
  const json& nickname = Field(frame, "nickname");
  if (!IsNickname(nickname))
    return Error(c.id, Code(ErrorCode::BadFrame),
                 "nickname needs \"nickname\" (up to 64 characters, no control characters)");
  c.nickname = nickname.get<std::string>();
  if (!c.room) return;
  // The room keeps its own copy, which later joiners see in the member list. Find cannot return
  // null here, since `c.actor` is a member as long as `c.room` is set.
  c.room->Find(c.actor)->nickname = c.nickname;
  SendToRoom(*c.room, Frame({{"type", "nickname"}, {"actor", c.actor}, {"nickname", c.nickname}}),
             c.actor);
}

void RoomHost::SetOpen(Connection& c, const json& frame) {
  const json& open = Field(frame, "open");
  if (!open.is_boolean()) return Error(c.id, Code(ErrorCode::BadFrame), "setOpen needs \"open\"");
  c.room->Open(open.get<bool>());
  // Passed on so that the directory stops or resumes sending joins here. Members already inside
  // stay.
  if (nodes_) nodes_->SetOpen(c.room->Name(), c.room->Open());
}

void RoomHost::LoadScene(Connection& c, const json& frame) {
  const json& scene = Field(frame, "scene");
  if (!IsInt(scene)) return Error(c.id, Code(ErrorCode::BadFrame), "loadScene needs \"scene\"");
  if (c.actor != c.room->Master()) return Refuse(c, "loadScene is for the master client only");
  // Stored as well as relayed, so that later joiners get the scene in their "joined" frame.
  c.room->Scene(scene.get<int>());
  SendToRoom(*c.room, Frame({{"type", "loadScene"}, {"scene", c.room->Scene()}}), c.actor);
}

void RoomHost::Transfer(Connection& c, const json& frame) {
  const json& view = Field(frame, "view");
  const json& actor = Field(frame, "actor");
  if (!IsInt(view) || !IsInt(actor))
    return Error(c.id, Code(ErrorCode::BadFrame), "transfer needs \"view\" and \"actor\"");
  Room& room = *c.room;
  const int viewId = view.get<int>();
  const int to = actor.get<int>();
  // The explicit owner if there is one, otherwise the protocol's default, so a view nobody has
  // transferred can be handed on too.
  const int owner = room.Owner(viewId);
  if (to == owner) return;  // already there: every device may hand a left seat to the master
  if (!room.Find(to))
    return Refuse(c, "transfer to actor " + std::to_string(to) + " not in the room");
  if (c.actor != owner && c.actor != room.Master())
    return Refuse(c,
                  "view " + std::to_string(viewId) + " belongs to actor " + std::to_string(owner));
  room.SetOwner(viewId, to);
  // Goes to the sender as well, which learns from it that the transfer took effect.
  SendToRoom(room, Frame({{"type", "owner"}, {"view", viewId}, {"actor", to}}));
}

void RoomHost::Rpc(Connection& c, const json& frame) {
  const json& view = Field(frame, "view");
  const json& name = Field(frame, "name");
  const json& target = Field(frame, "target");
  const json& args = Field(frame, "args");
  room::Args parsed;
  // Null or absent args are accepted and leave `parsed` empty.
  if (!IsInt(view) || !IsName(name) || !IsTarget(target) ||
      !(args.is_null() || room::protocol::ArgsFromJson(args, parsed)))
    return Error(c.id, Code(ErrorCode::BadFrame),
                 "rpc needs \"view\", \"name\", \"target\" (All, Others, AllViaServer, "
                 "MasterClient) and typed \"args\"");
  Room& room = *c.room;
  const int viewId = view.get<int>();
  const auto& method = name.get_ref<const std::string&>();
  // Lets the rights check ask for the owner of any view, not just the one called. It refers to the
  // local `room`, so it must not be kept beyond this call.
  const std::function<int(int)> ownerOf = [&room](int v) { return room.Owner(v); };
  if (auto reason = SenderRefusal({viewId, method, parsed, c.actor, room.Master(), ownerOf}))
    return Refuse(c, *reason);

  // Relayed as read, so only values of the protocol's types reach the members.
  const auto relay = Frame({{"type", "rpc"},
                            {"view", viewId},
                            {"name", method},
                            {"target", target},
                            {"args", protocol::ArgsToJson(parsed)},
                            {"sender", c.actor}});
  const auto& to = target.get_ref<const std::string&>();
  // The sender gets this one too, so it sees the call in the same order as the other members.
  if (to == "AllViaServer") return SendToRoom(room, relay);
  // The sender is a member, so the room has a master and Find returns one.
  if (to == "MasterClient") return SendTo(room.Find(room.Master())->connection, relay);
  SendToRoom(room, relay, c.actor);  // All (the sender ran it already) and Others
}

void RoomHost::Closed(ConnectionId id) {
  auto it = connections_.find(id);
  if (it == connections_.end()) return;
  // Leave reads the connection's actor and nickname, so it has to run before the erase. An id
  // missing above may have been handed to another thread.
  if (it->second.room) Leave(it->second, "dropped");
  connections_.erase(it);
}

void RoomHost::Error(ConnectionId to, int code, const std::string& message) {
  SendTo(to, Frame({{"type", "error"}, {"code", code}, {"message", message}}));
}

// Needs `c.room`, which the log line names, so it is only for handlers that run inside a room.
void RoomHost::Refuse(Connection& c, const std::string& reason) {
  // Names are checked on the way in; the line is escaped all the same, as nothing a
  // peer sends may start a line of its own in the log.
  out_.Log(protocol::Printable(
      "refused: actor " + std::to_string(c.actor) + " in room " + c.room->Name() + ": " + reason,
      kMaxLogLine));
  Error(c.id, Code(ErrorCode::Refused), reason);
}

void RoomHost::SendTo(ConnectionId to, const std::shared_ptr<const std::string>& frame) {
  out_.Send(to, frame);
}

void RoomHost::SendToRoom(Room& room, const std::shared_ptr<const std::string>& frame,
                          int exceptActor) {
  for (const auto& m : room.Members())
    if (m.actor != exceptActor) out_.Send(m.connection, frame);
}

}  // namespace roomd
