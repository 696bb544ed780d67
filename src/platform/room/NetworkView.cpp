/*
 * Ties a networked object to the room service: construction registers it and keeps the id the
 * service gives back, and destruction withdraws it. Handlers live in handlers_, and Add rebuilds
 * slots_, the hash table through which Find reaches them. A delivered message passes through
 * Resolve, which picks the handler, then Apply, which runs it while currentSender_ names the
 * sender. Outgoing messages are built in storage kept per thread and per nesting depth, which Grow
 * and Rename maintain.
 */
#include "platform/room/NetworkView.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/room/RoomService.h"

namespace room {

NetworkView::NetworkView(int viewId, std::string viewName) : viewName_(std::move(viewName)) {
  viewId_ = RoomService::Get().Register(*this, viewId);
  registered_ = true;
}

NetworkView::~NetworkView() {
  if (registered_) RoomService::Get().Unregister(*this);
}

void NetworkView::OnDestroy() {
  if (registered_) RoomService::Get().Unregister(*this);
  // Cleared so that the destructor, which runs later, does not withdraw the view a second time.
  registered_ = false;
}

int NetworkView::OwnerActor() const {
  return RoomService::Get().Owner(viewId_);
}

void NetworkView::TransferOwnership(int actorNumber) {
  RoomService::Get().TransferOwnership(viewId_, actorNumber);
}

struct NetworkView::Handler {
  std::uint32_t key;  // NameKey(name)
  std::string name;
  Run run;
};

// Adds one depth of slots for this thread. Each DepthSlots has its own allocation, so a message
// reference held by an outer send stays valid when a nested send grows the table.
void NetworkView::Outgoing::Grow() {
  thread_local std::vector<std::unique_ptr<DepthSlots>> owned;
  thread_local std::vector<DepthSlots*> table;
  owned.push_back(std::make_unique<DepthSlots>());
  table.push_back(owned.back().get());
  // The push may have moved the table's buffer, so the plain pointer is taken again.
  depths = table.data();
  grown = table.size();
}

// Names whose keys agree in the low six bits share a slot, and each change between them copies the
// text again. The source address is kept so that Slot can compare pointers instead of text.
void NetworkView::Outgoing::Rename(Named& slot, std::string_view name) {
  slot.message.name.assign(name);
  slot.nameSource = name.data();
}

void NetworkView::Add(std::string_view name, Run run) {
  const std::uint32_t key = NameKey(name);
  for (auto& h : handlers_)
    if (h->key == key && h->name == name) {
      // The Handler object stays where it is, so the pointers in slots_ need no rebuild.
      h->run = std::move(run);
      return;
    }
  handlers_.push_back(std::make_unique<Handler>(Handler{key, std::string(name), std::move(run)}));
  // The table is at most half full, which leaves the null place that ends a probe: 3 handlers get
  // 8 slots, 5 get 16.
  size_t size = 4;
  while (size < 2 * handlers_.size()) size *= 2;
  slots_.assign(size, nullptr);
  slotMask_ = size - 1;
  for (const auto& h : handlers_) {
    size_t slot = h->key & slotMask_;
    while (slots_[slot]) slot = (slot + 1) & slotMask_;
    slots_[slot] = h.get();
  }
}

namespace {
// Handler names are short: compared a word at a time, the last word overlapping the one before
// (no call: the lookup around it keeps its registers).
bool SameName(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n < sizeof(std::uint64_t)) {
    if (n < sizeof(std::uint32_t)) {
      for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
      return true;
    }
    // Two four-byte reads cover 4 to 7 bytes without passing the end: for 6 bytes they take 0-3
    // and 2-5.
    std::uint32_t x, y, u, v;
    std::memcpy(&x, a.data(), sizeof x);
    std::memcpy(&y, b.data(), sizeof y);
    std::memcpy(&u, a.data() + n - sizeof u, sizeof u);
    std::memcpy(&v, b.data() + n - sizeof v, sizeof v);
    return x == y && u == v;
  }
  std::uint64_t x, y;
  // The strict bound leaves the final word to the read after the loop: 12 bytes are compared as
  // 0-7 then 4-11, and 8 bytes skip the loop.
  for (size_t i = 0; i + sizeof x < n; i += sizeof x) {
    std::memcpy(&x, a.data() + i, sizeof x);
    std::memcpy(&y, b.data() + i, sizeof y);
    if (x != y) return false;
  }
  std::memcpy(&x, a.data() + n - sizeof x, sizeof x);
  std::memcpy(&y, b.data() + n - sizeof y, sizeof y);
  return x == y;
}
}  // namespace

// Inline: found once for every message.
inline const NetworkView::Handler* NetworkView::Find(std::uint32_t key,
                                                     std::string_view name) const {
  const size_t mask = slotMask_;
  for (size_t slot = key & mask; slots_[slot]; slot = (slot + 1) & mask)
    if (const Handler* h = slots_[slot]; h->key == key && SameName(h->name, name)) return h;
  return nullptr;
}

inline NetworkView::Target NetworkView::Resolve(const RoomMessage& message) const {
  // A hit also needs the text to match, so handler->key is the name's real key even when the
  // search began from the sender's hint.
  if (const Handler* handler = Find(message.nameKey, message.name)) return {handler, handler->key};
  // The sender's key is only a hint: a message without one (from a frame) or with a stale
  // one is found by its name.
  const std::uint32_t key = NameKey(message.name);
  return {Find(key, message.name), key};
}

void NetworkView::Refuse(const RoomMessage& message, bool handled) const {
  if (!handled)
    engine::Log::Write("room: " + viewName_ + " has no handler " + message.name + "; refused");
  else
    engine::Log::Write("room: " + viewName_ + "." + message.name +
                       " with wrong arguments; refused");
}

inline bool NetworkView::Apply(const RoomMessage& message, const Target& target) {
  if (!target.handler) {
    Refuse(message, false);
    return false;
  }
  // A handler may send a message that is applied before it returns. Saving the outer sender lets
  // the first handler still read its own sender afterwards.
  const int outer = currentSender_;
  currentSender_ = message.sender;
  const bool ok = target.handler->run(message.args);
  currentSender_ = outer;
  if (!ok) Refuse(message, true);
  return ok;
}

// Once for every message: Resolve and Apply inline here.
void NetworkView::Deliver(const RoomMessage& message, MessageEvent& applying,
                          MessageEvent& applied) {
  // Resolved once, before any listener runs: a handler that an `applying` listener adds for an
  // unknown name comes too late for this message.
  const Target target = Resolve(message);
  applying.Invoke(message, target.key);
  if (Apply(message, target)) applied.Invoke(message, target.key);
}

bool NetworkView::Apply(const RoomMessage& message) {
  return Apply(message, Resolve(message));
}

}  // namespace room
