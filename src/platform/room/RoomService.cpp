/*
 * Keeps the current service, its callback listeners and the registry of views. Slot owns the
 * service, while installed_ is a plain pointer to the same object, so the two must change
 * together. Views are listed in views_ and found through index_, a hash table rebuilt whenever the
 * list changes. Deliver looks up a message's view there and passes it on with the two message
 * events.
 */
#include "platform/room/RoomService.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomService.h"

namespace room {
namespace {
// A static inside a function is built at first use, so the order in which source files are
// initialised does not matter.
std::unique_ptr<RoomService>& Slot() {
  static std::unique_ptr<RoomService> service;
  return service;
}
}  // namespace

RoomService& RoomService::InstallDefault() {
  auto& s = Slot();
  // A service already installed is kept; only an empty slot gets the offline one.
  if (!s) s = std::make_unique<OfflineRoomService>();
  installed_ = s.get();
  return *s;
}

const char* TargetName(RpcTarget target) {
  switch (target) {
    case RpcTarget::All: return "All";
    case RpcTarget::Others: return "Others";
    case RpcTarget::AllViaServer: return "AllViaServer";
    case RpcTarget::MasterClient: return "MasterClient";
  }
  return "?";
}

void RoomService::Install(std::unique_ptr<RoomService> service) {
  // Before the old one goes: whatever it calls on its way out reaches the new one.
  installed_ = service.get();
  // The assignment destroys the previous service.
  Slot() = std::move(service);
}

void RoomService::AddCallbacks(RoomCallbacks* target) {
  // A listener added twice is still called once.
  if (std::find(callbacks_.begin(), callbacks_.end(), target) == callbacks_.end())
    callbacks_.push_back(target);
}

void RoomService::RemoveCallbacks(RoomCallbacks* target) {
  std::erase(callbacks_, target);
}

void RoomService::ForEachCallback(const std::function<void(RoomCallbacks&)>& call) {
  // Callbacks may add or remove listeners, so the loop runs over a copy. One removed meanwhile is
  // skipped, and one added meanwhile waits for the next call.
  const auto snapshot = callbacks_;
  for (RoomCallbacks* c : snapshot)
    if (std::find(callbacks_.begin(), callbacks_.end(), c) != callbacks_.end()) call(*c);
}

NetworkView* RoomService::FindView(int viewId) const {
  const size_t mask = indexMask_;
  // With 8 slots, ids 1001 and 1009 both start at slot 1, so the second is found in slot 2. An
  // empty slot ends the search.
  for (size_t slot = static_cast<unsigned>(viewId) & mask; index_[slot]; slot = (slot + 1) & mask)
    if (index_[slot]->id == viewId) return index_[slot]->view;
  return nullptr;
}

void RoomService::AddView(NetworkView& view, int viewId) {
  views_.push_back({viewId, &view});
  Reindex();
}

void RoomService::RemoveView(const NetworkView& view) {
  // Matched by address, not id, so another view registered under the same id stays and can be
  // found after the rebuild.
  std::erase_if(views_, [&view](const RegisteredView& v) { return v.view == &view; });
  Reindex();
}

// The index points into views_, whose elements may move when it changes, so both AddView and
// RemoveView must end here. At least half the slots stay empty.
void RoomService::Reindex() {
  size_t size = 8;
  while (size < 2 * views_.size()) size *= 2;
  index_.assign(size, nullptr);
  indexMask_ = size - 1;
  const size_t mask = indexMask_;
  for (const RegisteredView& v : views_) {
    size_t slot = static_cast<unsigned>(v.id) & mask;
    while (index_[slot] && index_[slot]->id != v.id) slot = (slot + 1) & mask;
    // When two views share an id, the one registered first is found.
    if (!index_[slot]) index_[slot] = &v;
  }
}

namespace {
// Out of line, away from the usual road.
[[gnu::cold, gnu::noinline]] void Drop(const RoomMessage& message) {
  engine::Log::Write("room: message " + message.name + " for unknown object " +
                     std::to_string(message.viewId) + " dropped");
}
}  // namespace

void RoomService::Deliver(const RoomMessage& message) {
  if (NetworkView* view = FindView(message.viewId))
    view->Deliver(message, OnMessageApplying, OnMessageApplied);
  else
    Drop(message);
}

}  // namespace room
