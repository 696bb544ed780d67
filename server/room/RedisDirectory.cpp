/*
 * Places joins across a cluster by running Lua scripts in Redis, and keeps this node's own entry
 * there alive. RedisDirectory sends each call as one script over its own RedisLink and turns the
 * reply into a Placement, keeping no room state in memory. RedisNode registers the node, renews
 * its entry from a separate thread and gives its id to the directories it makes. A room counts
 * only while its node's entry exists: the scripts that place joins drop a room whose node has
 * lapsed, and each renewal sweeps up the rest.
 */
#include "RedisDirectory.h"

#include <hiredis/hiredis.h>

#include <chrono>
#include <random>
#include <vector>

namespace roomd {
namespace {

// Keys, all under "majlis:":
//   node:<id>      the node's address while it lives (expires kEntryLifeMs after the last renewal)
//   nodes          the ids of registered nodes, to find those that died
//   rooms:<id>     the rooms a node holds
//   room:<name>    hash: node, family ('' for rooms joined by name), capacity, open, members
//   room:<name>:held  seats held for clients on their way from another node: seat -> expiry ms
//   family:<name>  open rooms of a family; next:<family> numbers its rooms
constexpr const char* kPrefix = "majlis:";

// Shared by every script; ARGV[1] is the prefix.
constexpr const char* kLuaCommon = R"lua(
local p = ARGV[1]
local function now()
  local t = redis.call('TIME')
  return tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
end
local function alive(node) return redis.call('EXISTS', p .. 'node:' .. node) == 1 end
local function seats(room)
  local key = p .. 'room:' .. room
  redis.call('ZREMRANGEBYSCORE', key .. ':held', '-inf', now())
  return tonumber(redis.call('HGET', key, 'members') or 0) + redis.call('ZCARD', key .. ':held')
end
local function drop(room)
  local key = p .. 'room:' .. room
  local h = redis.call('HMGET', key, 'node', 'family')
  if h[2] and h[2] ~= '' then redis.call('SREM', p .. 'family:' .. h[2], room) end
  if h[1] then redis.call('SREM', p .. 'rooms:' .. h[1], room) end
  redis.call('DEL', key, key .. ':held')
end
local function create(room, family, capacity, node)
  redis.call('HSET', p .. 'room:' .. room, 'node', node, 'family', family, 'capacity', capacity,
             'open', 1, 'members', 1)
  redis.call('SADD', p .. 'rooms:' .. node, room)
  if family ~= '' then redis.call('SADD', p .. 'family:' .. family, room) end
end
local function answer(kind, room, node, seat, capacity)
  local url = ''
  if node ~= '' then url = redis.call('GET', p .. 'node:' .. node) or '' end
  return {kind, room, url, seat, tostring(capacity)}
end
-- The open room of `family` with the most seats taken and a free one, on a live node
-- (`me` among equals), or a new room on `me`. Elsewhere, `seat` is held there for `hold` ms.
local function placeFamily(me, family, capacity, seat, hold)
  local best, bestSeats, bestNode
  for _, room in ipairs(redis.call('SMEMBERS', p .. 'family:' .. family)) do
    local h = redis.call('HMGET', p .. 'room:' .. room, 'node', 'open', 'capacity')
    if not h[1] then
      redis.call('SREM', p .. 'family:' .. family, room)
    elseif not alive(h[1]) then
      drop(room)
    elseif h[2] == '1' then
      local taken = seats(room)
      if taken < tonumber(h[3]) and (not best or taken > bestSeats or
                                     (taken == bestSeats and h[1] == me)) then
        best, bestSeats, bestNode = room, taken, h[1]
      end
    end
  end
  if not best then
    local room
    repeat
      room = family .. '#' .. redis.call('INCR', p .. 'next:' .. family)
    until redis.call('EXISTS', p .. 'room:' .. room) == 0
    create(room, family, capacity, me)
    return answer('here', room, '', '', capacity)
  end
  local key = p .. 'room:' .. best
  capacity = tonumber(redis.call('HGET', key, 'capacity'))
  if bestNode == me then
    redis.call('HINCRBY', key, 'members', 1)
    return answer('here', best, '', '', capacity)
  end
  redis.call('ZADD', key .. ':held', now() + hold, seat)
  return answer('elsewhere', best, bestNode, seat, capacity)
end
)lua";

// ARGV: prefix, node, room, capacity, seat, hold ms. A seat held in a room of a family
// that closed since is traded for a seat in another room of the family.
constexpr const char* kLuaEnter = R"lua(
local me, room, capacity, seat, hold = ARGV[2], ARGV[3], tonumber(ARGV[4]), ARGV[5], tonumber(ARGV[6])
local key = p .. 'room:' .. room
local node = redis.call('HGET', key, 'node')
if node and not alive(node) then drop(room); node = false end
if not node then
  create(room, '', capacity, me)
  return answer('here', room, '', '', capacity)
end
capacity = tonumber(redis.call('HGET', key, 'capacity'))
if node ~= me then return answer('elsewhere', room, node, '', capacity) end
if seat ~= '' and redis.call('ZREM', key .. ':held', seat) == 1 then
  if redis.call('HGET', key, 'open') == '1' then
    redis.call('HINCRBY', key, 'members', 1)
    return answer('here', room, '', '', capacity)
  end
  local family = redis.call('HGET', key, 'family')
  if family ~= '' then return placeFamily(me, family, capacity, seat, hold) end
end
if redis.call('HGET', key, 'open') ~= '1' then return answer('closed', room, '', '', capacity) end
if seats(room) >= capacity then return answer('full', room, '', '', capacity) end
redis.call('HINCRBY', key, 'members', 1)
return answer('here', room, '', '', capacity)
)lua";

// ARGV: prefix, node, family, capacity, seat, hold ms.
constexpr const char* kLuaEnterFamily = R"lua(
return placeFamily(ARGV[2], ARGV[3], tonumber(ARGV[4]), ARGV[5], tonumber(ARGV[6]))
)lua";

// ARGV: prefix, node, room.
constexpr const char* kLuaLeft = R"lua(
local me, room = ARGV[2], ARGV[3]
local key = p .. 'room:' .. room
if redis.call('HGET', key, 'node') ~= me then return 0 end
local members = redis.call('HINCRBY', key, 'members', -1)
if members <= 0 and seats(room) <= 0 then drop(room) end
return 0
)lua";

// ARGV: prefix, node, room, open (1 or 0).
constexpr const char* kLuaSetOpen = R"lua(
local me, room, open = ARGV[2], ARGV[3], ARGV[4]
local key = p .. 'room:' .. room
local h = redis.call('HMGET', key, 'node', 'family')
if h[1] ~= me then return 0 end
redis.call('HSET', key, 'open', open)
if h[2] ~= '' then
  if open == '1' then redis.call('SADD', p .. 'family:' .. h[2], room)
  else redis.call('SREM', p .. 'family:' .. h[2], room) end
end
return 0
)lua";

// ARGV: prefix, node, address, entry life ms. Renews this node, then forgets the
// rooms of every node whose entry lapsed.
constexpr const char* kLuaRenew = R"lua(
local me, url, life = ARGV[2], ARGV[3], ARGV[4]
redis.call('SET', p .. 'node:' .. me, url, 'PX', life)
redis.call('SADD', p .. 'nodes', me)
for _, node in ipairs(redis.call('SMEMBERS', p .. 'nodes')) do
  if not alive(node) then
    for _, room in ipairs(redis.call('SMEMBERS', p .. 'rooms:' .. node)) do
      if redis.call('HGET', p .. 'room:' .. room, 'node') == node then drop(room) end
    end
    redis.call('DEL', p .. 'rooms:' .. node)
    redis.call('SREM', p .. 'nodes', node)
  end
end
return 0
)lua";

// ARGV: prefix, node. A node that stops takes its rooms along.
constexpr const char* kLuaRemove = R"lua(
local me = ARGV[2]
redis.call('DEL', p .. 'node:' .. me)
for _, room in ipairs(redis.call('SMEMBERS', p .. 'rooms:' .. me)) do
  if redis.call('HGET', p .. 'room:' .. room, 'node') == me then drop(room) end
end
redis.call('DEL', p .. 'rooms:' .. me)
redis.call('SREM', p .. 'nodes', me)
return 0
)lua";

// A seat held for a client on its way from another node: long enough to reconnect.
constexpr int kHoldMs = 10000;
// One second, for the connect and then for each wait on the socket, because the calls block the
// thread that makes them.
constexpr timeval kTimeout{1, 0};

// Replies are allocated by hiredis and must go back through freeReplyObject, which frees nested
// elements too. The strings Place reads are therefore valid only while the Reply lives.
struct ReplyFree {
  void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// Two digits per byte, so 8 bytes give 16 characters. The generator is per thread, which avoids a
// lock and seeds it once for each thread.
std::string RandomHex(int bytes) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    // The low eight bits of a draw make one byte: 0x3f gives '3' from the high half, then 'f' from
    // the low half.
    const auto b = static_cast<unsigned>(random() & 0xff);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// One connection to Redis, reconnected on the next call after it broke.
class RedisLink {
 public:
  // Does not connect; the first Eval does. Nothing here is locked, so a link belongs to one thread
  // at a time.
  explicit RedisLink(RedisAddress address) : address_(std::move(address)) {}
  ~RedisLink() {
    if (context_) redisFree(context_);
  }
  // A copy would free the same context a second time.
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  // Runs `script` (after the common part) with `args` after the prefix; null on failure,
  // with the reason in Error().
  Reply Eval(const char* script, const std::vector<std::string>& args) {
    if (!Connected()) return nullptr;
    // The common part comes first so that its local functions are in scope for the script that
    // follows.
    const std::string source = std::string(kLuaCommon) + script;
    // The "0" says that no KEYS follow, so everything lands in ARGV. For Left that makes ARGV[1]
    // the prefix, ARGV[2] the node and ARGV[3] the room; the order of `args` must match what each
    // script unpacks.
    std::vector<std::string> argv = {"EVAL", source, "0", kPrefix};
    argv.insert(argv.end(), args.begin(), args.end());
    // Passing lengths lets names hold spaces or any other byte. The pointers refer into `argv`,
    // which must not change until the command has returned.
    std::vector<const char*> pointers;
    std::vector<size_t> lengths;
    for (const auto& a : argv) {
      pointers.push_back(a.data());
      lengths.push_back(a.size());
    }
    Reply reply(static_cast<redisReply*>(redisCommandArgv(context_, static_cast<int>(argv.size()),
                                                          pointers.data(), lengths.data())));
    // No reply at all means the connection failed, and hiredis cannot reuse such a context. The
    // reason is copied before the context that owns it is freed. The script is not sent again
    // here: it may have run before the break, and a second run could count a member twice.
    if (!reply) {
      error_ = context_->errstr;
      redisFree(context_);
      context_ = nullptr;
      return nullptr;
    }
    // An error raised by the script or the server arrives over a working connection, so the
    // context is kept for the next call.
    if (reply->type == REDIS_REPLY_ERROR) {
      error_ = std::string(reply->str, reply->len);
      return nullptr;
    }
    return reply;
  }
  const std::string& Error() const { return error_; }

 private:
  bool Connected() {
    if (context_) return true;
    context_ = redisConnectWithTimeout(address_.host.c_str(), address_.port, kTimeout);
    // hiredis returns null only when it cannot allocate; other failures come as a context with
    // `err` set, which still has to be freed.
    if (!context_ || context_->err) {
      error_ = context_ ? context_->errstr : "out of memory";
      if (context_) redisFree(context_);
      context_ = nullptr;
      return false;
    }
    // The timeout given to the connect does not cover commands, so it is set again for them.
    redisSetTimeout(context_, kTimeout);
    return true;
  }

  RedisAddress address_;
  // Owned. Null before the first call and after a failure, which is what makes Connected open a
  // new one.
  redisContext* context_ = nullptr;
  std::string error_;
};

class RedisDirectory : public NodeDirectory {
 public:
  RedisDirectory(RedisAddress address, std::string node, RedisNode::LogFn log)
      : link_(std::move(address)), node_(std::move(node)), log_(std::move(log)) {}

  // `capacity` counts only if the room is created; an existing room answers with its stored one.
  // With capacity 4, three members and no held seats, this join is let in as the fourth and the
  // next plain one is answered "full".
  Placement Enter(const std::string& room, int capacity, const std::string& seat) override {
    return Place(link_.Eval(
        kLuaEnter, {node_, room, std::to_string(capacity), seat, std::to_string(kHoldMs)}));
  }
  // The seat's name is drawn up front but used only if the chosen room is on another node. There
  // it counts as taken for kHoldMs, until Enter on that node swaps it for a member. Of two rooms
  // of four with 3 and 2 seats taken, the first is chosen.
  Placement EnterFamily(const std::string& family, int capacity) override {
    return Place(link_.Eval(kLuaEnterFamily, {node_, family, std::to_string(capacity),
                                              RandomHex(16), std::to_string(kHoldMs)}));
  }
  // The script ignores a room this node does not hold. The last member's leaving drops the room's
  // entry unless a seat is still held, so a client on its way still finds it.
  void Left(const std::string& room) override {
    if (!link_.Eval(kLuaLeft, {node_, room})) Failed();
  }
  // Besides the flag, the script takes a family's room out of the family's set or puts it back, so
  // EnterFamily passes over closed rooms.
  void SetOpen(const std::string& room, bool open) override {
    if (!link_.Eval(kLuaSetOpen, {node_, room, open ? "1" : "0"})) Failed();
  }

 private:
  // Expects the five-element array built by answer() in the common script. Anything else is logged
  // and leaves the default kind, Unavailable.
  Placement Place(const Reply& reply) {
    Placement p;
    if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != 5) {
      Failed();
      return p;
    }
    // The script sends the capacity through tostring, so all five elements are strings; another
    // type reads as empty.
    auto text = [&](size_t i) {
      const redisReply* e = reply->element[i];
      return e->type == REDIS_REPLY_STRING ? std::string(e->str, e->len) : std::string();
    };
    const std::string kind = text(0);
    // The scripts answer with four kinds only, so what is left after three tests is "full".
    p.kind = kind == "here"        ? Placement::Kind::Here
             : kind == "elsewhere" ? Placement::Kind::Elsewhere
             : kind == "closed"    ? Placement::Kind::Closed
                                   : Placement::Kind::Full;
    p.room = text(1);
    p.url = text(2);
    p.seat = text(3);
    p.capacity = std::atoi(text(4).c_str());
    // A node whose entry lapsed between the script's look and now has no address.
    if (p.kind == Placement::Kind::Elsewhere && p.url.empty())
      p.kind = Placement::Kind::Unavailable;
    return p;
  }
  void Failed() { log_("room directory: " + link_.Error()); }

  RedisLink link_;
  std::string node_;
  RedisNode::LogFn log_;
};

}  // namespace

bool ParseRedisAddress(const std::string& text, RedisAddress& out) {
  std::string rest = text;
  const std::string scheme = "redis://";
  if (rest.rfind(scheme, 0) == 0) rest = rest.substr(scheme.size());
  if (const auto slash = rest.find('/'); slash != std::string::npos) {
    if (rest.substr(slash) != "/" && rest.substr(slash) != "/0") return false;  // one database
    rest = rest.substr(0, slash);
  }
  // User information is refused because the link never logs in to Redis.
  if (rest.find('@') != std::string::npos) return false;
  const auto colon = rest.rfind(':');
  out.host = rest.substr(0, colon);
  if (colon != std::string::npos) {
    const std::string port = rest.substr(colon + 1);
    // At most five digits keeps std::stoi from overflowing; 99999 passes here and fails the range
    // check below.
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos)
      return false;
    out.port = std::stoi(port);
    if (out.port < 1 || out.port > 65535) return false;
  }
  return !out.host.empty();
}

// The id is new for each RedisNode, so a restarted node does not take over rooms recorded under
// its earlier id; those go when that entry lapses.
RedisNode::RedisNode(RedisAddress redis, LogFn log)
    : redis_(std::move(redis)), id_(RandomHex(8)), log_(std::move(log)) {}

RedisNode::~RedisNode() {
  // No thread means Start did not succeed or was not called, so there is nothing to stop.
  if (!renewer_.joinable()) return;
  {
    // Set under the mutex so the renewer cannot miss it between testing the flag and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The thread must end before the removal: a renewal after kLuaRemove would register the node
  // again.
  renewer_.join();
  RedisLink link(redis_);
  if (!link.Eval(kLuaRemove, {id_})) log_("room directory: " + link.Error());
}

// The first renewal runs on the caller's thread, so a failure reaches the caller and the entry
// exists before the thread starts. `url_` is set before that and only read afterwards, so it needs
// no lock. Call it once: assigning to a running std::thread ends the process.
bool RedisNode::Start(std::string url) {
  url_ = std::move(url);
  RedisLink link(redis_);
  if (!link.Eval(kLuaRenew, {id_, url_, std::to_string(kEntryLifeMs)})) {
    log_("cannot reach redis at " + redis_.host + ":" + std::to_string(redis_.port) + ": " +
         link.Error());
    return false;
  }
  renewer_ = std::thread([this] { Renew(); });
  return true;
}

// Entries live 3000 ms and the wait is 1000 ms, so a renewal that fails at once leaves time for
// another before the entry lapses.
void RedisNode::Renew() {
  RedisLink link(redis_);
  bool failing = false;
  std::unique_lock lock(mutex_);
  // Waits first, since Start has just renewed. A timeout gives false and runs the body;
  // `stopping_` gives true and ends the loop.
  while (!wake_.wait_for(lock, std::chrono::milliseconds(kRenewMs), [this] { return stopping_; })) {
    // The call can block, and the destructor needs the mutex to set `stopping_`.
    lock.unlock();
    const bool ok =
        static_cast<bool>(link.Eval(kLuaRenew, {id_, url_, std::to_string(kEntryLifeMs)}));
    // One line when renewing starts failing and one when it works again, not one a second.
    if (ok == failing)
      log_(ok ? "room directory: reachable again" : "room directory: " + link.Error());
    // The test above is true only on a change: both false is the first failure, both true the
    // recovery.
    failing = !ok;
    lock.lock();
  }
}

// The directory gets copies of the address, id and log function, and connects on its first call.
std::unique_ptr<NodeDirectory> RedisNode::Directory() const {
  return std::make_unique<RedisDirectory>(redis_, id_, log_);
}

}  // namespace roomd
