/*
 * Turns JSON text frames from a WebSocket into room state and callbacks, and room calls into
 * frames. Poll drives it: it runs the callbacks queued by Later, lets Link do its I/O, passes
 * incoming frames to HandleFrame and last reports a failed link. A link opens with hello; Join
 * waits for the server's welcome, while a redirected join is queued right behind hello. The joined
 * frame then fills the member and owner tables that the queries read. In offline mode the embedded
 * offline service does the work, and its events come back through Forwarder.
 */
#include "platform/room/NetworkRoomService.h"

#include <utility>  // before Asio: its awaitable.hpp needs std::exchange

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdlib>
#include <deque>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomJson.h"
#include "platform/room/RoomProtocol.h"

namespace room {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;

// Causes reported to OnDisconnected, in the words such services use.
constexpr const char* kCauseConnectFailed = "ExceptionOnConnect";
constexpr const char* kCauseClient = "DisconnectByClientLogic";
constexpr const char* kCauseServer = "DisconnectByServerLogic";
constexpr const char* kCauseLost = "Exception";

struct Endpoint {
  std::string host, port, path;
};

// "ws://host:port/path" (port 80 and path "/" when left out); false for anything else.
bool ParseUrl(const std::string& url, Endpoint& out) {
  const std::string scheme = "ws://";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (url.rfind(scheme, 0) != 0) return false;
  std::string rest = url.substr(scheme.size());
  const auto slash = rest.find('/');
  out.path = slash == std::string::npos ? "/" : rest.substr(slash);
  rest = rest.substr(0, slash);
  // For node:81/a the path /a is already cut off, and the last colon leaves host node and port 81.
  // Without a colon the whole rest is the host.
  const auto colon = rest.rfind(':');
  out.host = rest.substr(0, colon);
  out.port = colon == std::string::npos ? "80" : rest.substr(colon + 1);
  return !out.host.empty() && !out.port.empty() &&
         out.port.find_first_not_of("0123456789") == std::string::npos;
}

// A missing key or a value of another type gives the fallback instead of an exception. A number
// written 2.0 counts as another type, since the JSON library stores it as floating point.
int IntField(const json& j, const char* key, int fallback = 0) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
std::string TextField(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The reverse of TargetName, found by trying the listed targets; `out` keeps its value when none
// matches.
bool TargetFromName(const std::string& name, RpcTarget& out) {
  for (RpcTarget t :
       {RpcTarget::All, RpcTarget::Others, RpcTarget::AllViaServer, RpcTarget::MasterClient})
    if (name == TargetName(t)) return out = t, true;
  return false;
}

}  // namespace

// A variable that is set but empty counts as unset.
std::string RoomServerUrl() {
  const char* url = std::getenv("MAJLIS_ROOM_SERVER");
  return url && *url ? url : kDefaultRoomServerUrl;
}

// The WebSocket: connects, reads every frame into `incoming` and writes `outgoing`
// one at a time. Progresses only inside Poll.
struct NetworkRoomService::Link {
  explicit Link(Endpoint e) : endpoint(std::move(e)) {}

  // Resolve, connect and handshake each start in the handler of the step before. A failure at any
  // of them ends the chain by setting `failed`, which Poll looks at later.
  void Start() {
    resolver.async_resolve(endpoint.host, endpoint.port,
                           [this](beast::error_code ec, tcp::resolver::results_type results) {
                             if (ec) return Fail(kCauseConnectFailed);
                             beast::get_lowest_layer(ws).async_connect(
                                 results, [this](beast::error_code ec, const tcp::endpoint&) {
                                   if (ec) return Fail(kCauseConnectFailed);
                                   Handshake();
                                 });
                           });
  }

  void Handshake() {
    // Sends small frames at once instead of letting TCP hold them back to join them with later
    // ones.
    beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true));
    ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    // A longer message makes the read fail, which ends the link as lost.
    ws.read_message_max(protocol::kHardFrameBytes);
    ws.async_handshake(endpoint.host + ":" + endpoint.port, endpoint.path,
                       [this](beast::error_code ec) {
                         if (ec) return Fail(kCauseConnectFailed);
                         open = true;
                         Read();
                         // Frames posted before the handshake finished, hello among them, were
                         // only queued; their writing starts here.
                         if (!outgoing.empty()) Write();
                       });
  }

  void Read() {
    ws.async_read(buffer, [this](beast::error_code ec, size_t) {
      // `closed` means the WebSocket closing handshake took place; any other error means the
      // connection broke.
      if (ec) return Fail(ec == websocket::error::closed ? kCauseServer : kCauseLost);
      incoming.push_back(beast::buffers_to_string(buffer.data()));
      // A read appends to the buffer, so without this the next frame would begin with the bytes of
      // this one.
      buffer.consume(buffer.size());
      Read();
    });
  }

  void Post(std::string frame) {
    outgoing.push_back(std::move(frame));
    // A size of 1 means no write is running, as a frame stays queued until its write ends. Post a,
    // then b: a starts a write, b finds size 2 and waits, and the handler of a's write pops a and
    // writes b. The stream allows only one write at a time.
    if (open && outgoing.size() == 1) Write();
  }

  void Write() {
    ws.text(true);
    // The buffer only points at the string, so the frame must stay at the front until the handler
    // runs. Adding to the back of a deque does not move it.
    ws.async_write(asio::buffer(outgoing.front()), [this](beast::error_code ec, size_t) {
      if (ec) return Fail(kCauseLost);
      outgoing.pop_front();
      if (!outgoing.empty()) Write();
    });
  }

  void Fail(const char* why) {
    // The first cause wins: one broken connection can fail both the pending read and the pending
    // write.
    if (!failed) cause = why;
    failed = true;
  }

  // Runs the handlers that are ready and returns without waiting. A context that ran out of work
  // stays stopped until restart, and poll would then do nothing. The handlers only queue frames,
  // set state and start more I/O; room callbacks run outside, so they may destroy the Link.
  void Pump() {
    io.restart();
    io.poll();
  }

  Endpoint endpoint;
  // Declared before the resolver and the stream that use it, so it is destroyed after them. Its
  // destructor discards waiting handlers without calling them, so none runs with the `this` of a
  // dead Link. The 1 tells Asio to expect a single thread.
  asio::io_context io{1};
  tcp::resolver resolver{io};
  websocket::stream<beast::tcp_stream> ws{io};
  beast::flat_buffer buffer;
  std::deque<std::string> outgoing;
  std::deque<std::string> incoming;
  bool open = false;
  bool failed = false;
  std::string cause;
};

// Hands the embedded offline service's callbacks to this service's targets.
class NetworkRoomService::Forwarder : public RoomCallbacks {
 public:
  explicit Forwarder(NetworkRoomService& s) : s_(s) {}
  void OnConnectedToMaster() override {
    s_.ForEachCallback([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
  }
  void OnDisconnected(const std::string& cause) override {
    s_.ForEachCallback([&](RoomCallbacks& c) { c.OnDisconnected(cause); });
  }
  void OnCreatedRoom() override {
    s_.ForEachCallback([](RoomCallbacks& c) { c.OnCreatedRoom(); });
  }
  void OnCreateRoomFailed(int code, const std::string& message) override {
    s_.ForEachCallback([&](RoomCallbacks& c) { c.OnCreateRoomFailed(code, message); });
  }
  void OnJoinedRoom() override {
    s_.ForEachCallback([](RoomCallbacks& c) { c.OnJoinedRoom(); });
  }
  void OnJoinRoomFailed(int code, const std::string& message) override {
    s_.ForEachCallback([&](RoomCallbacks& c) { c.OnJoinRoomFailed(code, message); });
  }
  void OnLeftRoom() override {
    s_.ForEachCallback([](RoomCallbacks& c) { c.OnLeftRoom(); });
  }
  void OnPlayerEnteredRoom(const Member& m) override {
    s_.ForEachCallback([&](RoomCallbacks& c) { c.OnPlayerEnteredRoom(m); });
  }
  void OnPlayerLeftRoom(const Member& m) override {
    s_.ForEachCallback([&](RoomCallbacks& c) { c.OnPlayerLeftRoom(m); });
  }
  void OnMasterClientSwitched(const Member& m) override {
    s_.ForEachCallback([&](RoomCallbacks& c) { c.OnMasterClientSwitched(m); });
  }

 private:
  NetworkRoomService& s_;
};

NetworkRoomService::NetworkRoomService(std::string url)
    : url_(std::move(url)), forwarder_(std::make_unique<Forwarder>(*this)) {
  // Passes the offline service's callbacks and messages to this service's own listeners, so they
  // need not register again when the mode changes.
  offlineService_.AddCallbacks(forwarder_.get());
  offlineService_.OnMessageApplied.Subscribe(
      [this](const RoomMessage& m) { OnMessageApplied.Invoke(m); });
}

NetworkRoomService::~NetworkRoomService() {
  // The forwarder is a later member than the offline service and dies first, so it is taken off
  // the list before that.
  offlineService_.RemoveCallbacks(forwarder_.get());
}

NetworkRoomService& NetworkRoomService::InstallFor(const std::string& url) {
  auto service = std::make_unique<NetworkRoomService>(url);
  // Taken before the move empties `service`; the object itself stays where it is.
  NetworkRoomService& s = *service;
  RoomService::Install(std::move(service));
  return s;
}

// Queues a callback for Poll, so that a failing Connect or Join returns before its caller hears of
// it.
void NetworkRoomService::Later(std::function<void(RoomCallbacks&)> call) {
  pending_.push_back(std::move(call));
}

// Connection.

void NetworkRoomService::Connect() {
  if (offline_) return offlineService_.Connect();
  // A link that is still connecting counts too, so a second call changes nothing.
  if (link_) return;
  following_ = false;
  if (!OpenLink(url_)) {
    engine::Log::Write("room: bad room server address " + url_);
    Later([](RoomCallbacks& c) { c.OnDisconnected(kCauseConnectFailed); });
  }
}

bool NetworkRoomService::OpenLink(const std::string& url) {
  Endpoint endpoint;
  // Parsed before `link_` is replaced: a bad address leaves the present link and `nodeUrl_` as
  // they were.
  if (!ParseUrl(url, endpoint)) return false;
  nodeUrl_ = url;
  link_ = std::make_unique<Link>(endpoint);
  // Queued before Start, so hello is the first frame on the new link.
  link_->Post(json{{"type", "hello"}, {"version", protocol::kVersion}}.dump());
  link_->Start();
  return true;
}

// The link goes at once, with the frames still queued in either direction; the callback follows in
// a later Poll.
void NetworkRoomService::Disconnect() {
  if (offline_) return offlineService_.Disconnect();
  if (!link_) return;
  link_.reset();
  welcomed_ = false;
  ResetRoom();
  Later([](RoomCallbacks& c) { c.OnDisconnected(kCauseClient); });
}

bool NetworkRoomService::IsConnected() const {
  return offline_ ? offlineService_.IsConnected() : welcomed_;
}

void NetworkRoomService::OfflineMode(bool on) {
  if (on == offline_) return;
  // Going offline drops the link without queueing OnDisconnected here. Going back online leaves
  // the service unconnected until Connect is called.
  if (on) {
    link_.reset();
    welcomed_ = false;
    ResetRoom();
  }
  offline_ = on;
  offlineService_.OfflineMode(on);
}

std::string NetworkRoomService::Region() const {
  return offline_ ? offlineService_.Region() : region_;
}

// State is cleared before the callbacks run, so they already see a disconnected service and may
// call Connect straight away. Poll pumps the new link before it returns.
void NetworkRoomService::ConnectionLost(std::string cause) {
  link_.reset();
  welcomed_ = false;
  ResetRoom();
  engine::Log::Write("room: connection to " + nodeUrl_ + " lost (" + cause + ")");
  ForEachCallback([&](RoomCallbacks& c) { c.OnDisconnected(cause); });
}

// Rooms.

void NetworkRoomService::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
  if (offline_) return offlineService_.JoinOrCreateRoom(name, options);
  Join("room", name, options);
}

void NetworkRoomService::JoinOrCreateRoomOfFamily(const std::string& family,
                                                  const RoomOptions& options) {
  if (offline_) return offlineService_.JoinOrCreateRoomOfFamily(family, options);
  Join("family", family, options);
}

void NetworkRoomService::Join(const char* key, const std::string& name,
                              const RoomOptions& options) {
  // Both refusals below use the callback that also reports a refusal by the server, so callers
  // handle one kind of failure.
  if (!welcomed_) {
    Later([](RoomCallbacks& c) {
      c.OnJoinRoomFailed(static_cast<int>(protocol::ErrorCode::NotWelcome),
                         "not connected to the room server");
    });
    return;
  }
  if (inRoom_) {
    // The name is copied because the callback runs later, when `roomName_` may have changed.
    Later([room = roomName_](RoomCallbacks& c) {
      c.OnJoinRoomFailed(static_cast<int>(protocol::ErrorCode::AlreadyInRoom),
                         "already in room " + room);
    });
    return;
  }
  joinCapacity_ = options.maxPlayers;
  // The limit counts redirects for one join, so a new join starts again from none.
  redirects_ = 0;
  link_->Post(json{
      {"type", "join"}, {key, name}, {"maxPlayers", options.maxPlayers}, {"nickname", nickname_}}
                  .dump());
}

void NetworkRoomService::FollowRedirect(const std::string& url, const std::string& room,
                                        const std::string& seat) {
  if (inRoom_) return;  // a redirect answers a join only
  // OpenLink overwrites `nodeUrl_`, so the old address is kept for the log.
  const std::string from = nodeUrl_;
  // The count is tested first, so no link is opened past the limit: with a limit of 2, the third
  // redirect is refused. After a refusal the present link stays up and another join can be tried.
  if (++redirects_ > protocol::kMaxRedirects || !OpenLink(url)) {
    engine::Log::Write("room: not following " + from + " to " + protocol::Printable(url) +
                       " for room " + protocol::Printable(room));
    const auto code = protocol::ErrorCode::Unavailable;
    ForEachCallback([&](RoomCallbacks& c) {
      c.OnJoinRoomFailed(static_cast<int>(code), protocol::JoinFailedMessage(code));
    });
    return;
  }
  // Makes the new node's welcome silent. `welcomed_` stays true meanwhile, so IsConnected does not
  // flicker during the move.
  following_ = true;
  engine::Log::Write("room: room " + protocol::Printable(room) + " is on " + url + ", following");
  json join{
      {"type", "join"}, {"room", room}, {"maxPlayers", joinCapacity_}, {"nickname", nickname_}};
  if (!seat.empty()) join["seat"] = seat;
  // Goes out right behind hello, without waiting for the welcome.
  link_->Post(join.dump());
}

void NetworkRoomService::LeaveRoom() {
  if (offline_) return offlineService_.LeaveRoom();
  if (!inRoom_) return;
  link_->Post(json{{"type", "leave"}}.dump());
  // The room state is gone before the server answers; OnLeftRoom comes only with its "left" frame.
  ResetRoom();
}

// Leaves `nextRunTimeId_` alone, so the counter keeps rising from one room to the next.
void NetworkRoomService::ResetRoom() {
  inRoom_ = false;
  roomName_.clear();
  localActor_ = 0;
  masterActor_ = 0;
  members_.clear();
  owners_.clear();
}

bool NetworkRoomService::InRoom() const {
  return offline_ ? offlineService_.InRoom() : inRoom_;
}
std::string NetworkRoomService::RoomName() const {
  return offline_ ? offlineService_.RoomName() : roomName_;
}
int NetworkRoomService::PlayerCount() const {
  return offline_ ? offlineService_.PlayerCount() : static_cast<int>(members_.size());
}

void NetworkRoomService::SetRoomOpen(bool open) {
  if (offline_) return offlineService_.SetRoomOpen(open);
  if (inRoom_) link_->Post(json{{"type", "setOpen"}, {"open", open}}.dump());
}

std::vector<Member> NetworkRoomService::Members() const {
  return offline_ ? offlineService_.Members() : members_;
}
int NetworkRoomService::LocalActor() const {
  return offline_ ? offlineService_.LocalActor() : localActor_;
}
bool NetworkRoomService::IsMasterClient() const {
  // Online but outside a room both numbers are 0, so this device counts as master there.
  return LocalActor() == MasterActor();
}
int NetworkRoomService::MasterActor() const {
  return offline_ ? offlineService_.MasterActor() : masterActor_;
}
std::string NetworkRoomService::LocalNickname() const {
  return nickname_;
}

void NetworkRoomService::LocalNickname(const std::string& nickname) {
  nickname_ = nickname;
  // Handed over in either mode, so the offline service has the current name when it is switched
  // on.
  offlineService_.LocalNickname(nickname);
  if (offline_ || !inRoom_) return;
  // The own entry changes at once, without waiting for the server.
  for (auto& m : members_)
    if (m.actorNumber == localActor_) m.nickname = nickname;
  link_->Post(json{{"type", "nickname"}, {"nickname", nickname}}.dump());
}

void NetworkRoomService::LoadLevel(int sceneIndex) {
  if (offline_) return offlineService_.LoadLevel(sceneIndex);
  if (inRoom_ && syncScene_ && IsMasterClient())
    link_->Post(json{{"type", "loadScene"}, {"scene", sceneIndex}}.dump());
  // Noted before the server can answer, so a loadScene frame for the same scene is skipped by
  // SyncScene.
  loadedScene_ = sceneIndex;
  // When a frame's callback calls this, Poll stops after that frame and goes on with the others
  // next time.
  sceneLoading_ = true;
  engine::Runtime::Current().LoadScene(sceneIndex);
}

void NetworkRoomService::SyncScene(int scene) {
  // A negative scene stands for none, the value used when a frame has no scene field. A process
  // without a runtime has nothing to load into.
  if (!syncScene_ || scene < 0 || scene == loadedScene_ || !engine::Runtime::HasCurrent()) return;
  loadedScene_ = scene;
  sceneLoading_ = true;
  engine::Runtime::Current().LoadScene(scene);
}

// The pointer leads into `members_` and is good only until that vector changes.
const Member* NetworkRoomService::FindMember(int actor) const {
  for (const auto& m : members_)
    if (m.actorNumber == actor) return &m;
  return nullptr;
}

// Networked objects.

int NetworkRoomService::Register(NetworkView& view, int requestedId) {
  // A request of 0 asks for an id from the local actor's block. If a block were 1000 ids, actor
  // 2's third id would be 2003. Outside a room actor 0 uses the block of actor 1.
  const int id = requestedId != 0
                     ? requestedId
                     : std::max(LocalActor(), 1) * protocol::kRunTimeIdBlock + ++nextRunTimeId_;
  AddView(view, id);
  // Known to both services, so a change of mode needs no new registration.
  offlineService_.Register(view, id);
  return id;
}

void NetworkRoomService::Unregister(NetworkView& view) {
  RemoveView(view);
  offlineService_.Unregister(view);
}

int NetworkRoomService::Owner(int viewId) const {
  if (offline_) return offlineService_.Owner(viewId);
  // An entry set by a transfer or by the server comes first; otherwise the default rule decides,
  // given the master and a test for who is still present.
  if (auto it = owners_.find(viewId); it != owners_.end()) return it->second;
  return protocol::DefaultOwner(viewId, masterActor_,
                                [this](int a) { return FindMember(a) != nullptr; });
}

void NetworkRoomService::TransferOwnership(int viewId, int actorNumber) {
  if (offline_) return offlineService_.TransferOwnership(viewId, actorNumber);
  if (!inRoom_) return;
  // Takes effect here at once; a later owner frame for this view overwrites it.
  owners_[viewId] = actorNumber;
  link_->Post(json{{"type", "transfer"}, {"view", viewId}, {"actor", actorNumber}}.dump());
}

void NetworkRoomService::Send(RoomMessage& message) {
  if (offline_) return offlineService_.Send(message);
  message.sender = localActor_;
  if (!inRoom_) {
    engine::Log::Write("room: " + message.name + " not sent: not in a room");
    return;
  }
  const std::string frame = json{{"type", "rpc"},
                                 {"view", message.viewId},
                                 {"name", message.name},
                                 {"target", TargetName(message.target)},
                                 {"args", protocol::ArgsToJson(message.args)}}
                                .dump();
  // Checked before anything runs or leaves, so a call to All that is too long does not run here
  // alone.
  if (frame.size() > static_cast<size_t>(protocol::kMaxFrameBytes)) {
    engine::Log::Write("room: " + message.name + " not sent: over the frame limit");
    return;
  }
  // All runs here and is sent. Others and AllViaServer are only sent; the latter runs here when it
  // comes back as an rpc frame. MasterClient runs here without being sent on the master, and is
  // only sent elsewhere.
  const bool runHere = message.target == RpcTarget::All ||
                       (message.target == RpcTarget::MasterClient && IsMasterClient());
  const bool sendOut = !(message.target == RpcTarget::MasterClient && IsMasterClient());
  // Posted before the local run, so calls made by the handlers leave after this one.
  if (sendOut) link_->Post(frame);
  if (runHere) Deliver(message);
}

// The pump.

void NetworkRoomService::Poll() {
  if (offline_) offlineService_.Poll();
  while (!pending_.empty()) {
    // Taken off the queue before it runs, so a callback may queue another, which this same loop
    // then runs.
    auto call = std::move(pending_.front());
    pending_.pop_front();
    ForEachCallback(call);
  }
  if (offline_ || !link_) return;
  link_->Pump();
  sceneLoading_ = false;
  // A callback may disconnect, so the link is looked up again for every frame.
  while (link_ && !link_->incoming.empty() && !sceneLoading_) {
    std::string text = std::move(link_->incoming.front());
    link_->incoming.pop_front();
    try {
      HandleFrame(text);
    } catch (const std::exception& e) {
      // What a peer sent may fault one handler; the device drops that frame and plays on.
      engine::Log::Write("room: frame from the server dropped: " + protocol::Printable(e.what()));
    }
  }
  // Comes after the loop, so the frames it takes are handled before the loss is reported.
  if (link_ && link_->failed) ConnectionLost(link_->cause);  // a copy: the link goes first
  if (link_) link_->Pump();  // what the callbacks sent leaves now, not a frame later
}

void NetworkRoomService::HandleFrame(const std::string& text) {
  // The last argument turns a syntax error into a discarded value instead of an exception.
  const json frame = json::parse(text, nullptr, false);
  if (frame.is_discarded() || !frame.is_object()) {
    engine::Log::Write("room: unreadable frame from the server dropped");
    return;
  }
  const std::string type = TextField(frame, "type");
  if (type == "welcome") {
    welcomed_ = true;
    region_ = TextField(frame, "region");
    // The exchange clears the flag while reading it, so just one welcome stays silent after a
    // redirect.
    if (!std::exchange(following_, false))
      ForEachCallback([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
  } else if (type == "redirect") {
    FollowRedirect(TextField(frame, "url"), TextField(frame, "room"), TextField(frame, "seat"));
  } else if (type == "joined") {
    // The whole room state is replaced before the callbacks run, so they can query the new room.
    inRoom_ = true;
    roomName_ = TextField(frame, "room");
    localActor_ = IntField(frame, "actor");
    masterActor_ = IntField(frame, "master");
    members_.clear();
    if (auto it = frame.find("members"); it != frame.end() && it->is_array())
      for (const auto& m : *it)
        if (m.is_object()) members_.push_back({IntField(m, "actor"), TextField(m, "nickname")});
    owners_.clear();
    if (auto it = frame.find("owners"); it != frame.end() && it->is_array())
      for (const auto& o : *it)
        if (o.is_array() && o.size() == 2 && o[0].is_number_integer() && o[1].is_number_integer())
          owners_[o[0].get<int>()] = o[1].get<int>();
    if (frame.value("created", false)) ForEachCallback([](RoomCallbacks& c) { c.OnCreatedRoom(); });
    ForEachCallback([](RoomCallbacks& c) { c.OnJoinedRoom(); });
    // Forgets the scene of an earlier room; otherwise a new room with the same scene index would
    // not load it.
    loadedScene_ = -1;
    SyncScene(IntField(frame, "scene", -1));
  } else if (type == "joinFailed") {
    const int code = IntField(frame, "code");
    const std::string message = TextField(frame, "message");
    ForEachCallback([&](RoomCallbacks& c) { c.OnJoinRoomFailed(code, message); });
  } else if (type == "memberJoined") {
    const Member m{IntField(frame, "actor"), TextField(frame, "nickname")};
    members_.push_back(m);
    ForEachCallback([&](RoomCallbacks& c) { c.OnPlayerEnteredRoom(m); });
  } else if (type == "memberLeft") {
    const int actor = IntField(frame, "actor");
    const Member m{actor, TextField(frame, "nickname")};
    // The member is gone before the callback, so PlayerCount no longer includes it: with actors 1,
    // 2 and 3, the leaving of 1 reports 2. Views it owned fall back to the default owner.
    std::erase_if(members_, [actor](const Member& x) { return x.actorNumber == actor; });
    std::erase_if(owners_, [actor](const auto& o) { return o.second == actor; });
    // The oldest member is master from now on; masterChanged follows, but what the
    // callbacks hand over goes to the new master, not to the one who left.
    if (actor == masterActor_ && !members_.empty()) masterActor_ = members_.front().actorNumber;
    ForEachCallback([&](RoomCallbacks& c) { c.OnPlayerLeftRoom(m); });
  } else if (type == "masterChanged") {
    masterActor_ = IntField(frame, "actor");
    const Member* master = FindMember(masterActor_);
    // A copy, because a callback may change `members_`. An actor not in the list is reported with
    // an empty nickname.
    const Member m = master ? *master : Member{masterActor_, ""};
    ForEachCallback([&](RoomCallbacks& c) { c.OnMasterClientSwitched(m); });
  } else if (type == "nickname") {
    const int actor = IntField(frame, "actor");
    for (auto& m : members_)
      if (m.actorNumber == actor) m.nickname = TextField(frame, "nickname");
  } else if (type == "owner") {
    owners_[IntField(frame, "view")] = IntField(frame, "actor");
  } else if (type == "loadScene") {
    SyncScene(IntField(frame, "scene", -1));
  } else if (type == "rpc") {
    RoomMessage m;
    m.viewId = IntField(frame, "view");
    m.name = TextField(frame, "name");
    m.sender = IntField(frame, "sender");
    const auto args = frame.find("args");
    // Tested left to right: `args` is read only once it is known to be present. A call that fails
    // any test is dropped whole.
    if (!TargetFromName(TextField(frame, "target"), m.target) || args == frame.end() ||
        !protocol::ArgsFromJson(*args, m.args)) {
      engine::Log::Write("room: malformed call " + m.name + " from the server dropped");
      return;
    }
    Deliver(m);
  } else if (type == "left") {
    // LeaveRoom has already cleared the state, so only the callbacks remain.
    ForEachCallback([](RoomCallbacks& c) { c.OnLeftRoom(); });
  } else if (type == "error") {
    engine::Log::Write("room: the server refused a frame (" +
                       std::to_string(IntField(frame, "code")) +
                       "): " + TextField(frame, "message"));
  } else {
    // An unknown type is only logged and the link stays up, so a server may send types this client
    // does not know.
    engine::Log::Write("room: unknown frame " + type + " from the server ignored");
  }
}

}  // namespace room
