#include "platform/room/RoomService.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomService.h"

namespace room {
namespace {
std::unique_ptr<RoomService>& Slot() {
  static std::unique_ptr<RoomService> service;
  return service;
}
// The installed service, read on every message and ownership check without the guard of
// the slot's first use.
RoomService* gInstalled = nullptr;

// The slow road of Get, out of line so that the usual one stays a load and a test.
[[gnu::noinline]] RoomService& InstallDefault() {
  auto& s = Slot();
  if (!s) s = std::make_unique<OfflineRoomService>();
  gInstalled = s.get();
  return *s;
}
}  // namespace

const char* TargetName(RpcTarget target) {
  switch (target) {
    case RpcTarget::All: return "All";
    case RpcTarget::Others: return "Others";
    case RpcTarget::AllViaServer: return "AllViaServer";
    case RpcTarget::MasterClient: return "MasterClient";
  }
  return "?";
}

RoomService& RoomService::Get() { return gInstalled ? *gInstalled : InstallDefault(); }

void RoomService::Install(std::unique_ptr<RoomService> service) {
  // Before the old one goes: whatever it calls on its way out reaches the new one.
  gInstalled = service.get();
  Slot() = std::move(service);
}

void RoomService::AddCallbacks(RoomCallbacks* target) {
  if (std::find(callbacks_.begin(), callbacks_.end(), target) == callbacks_.end())
    callbacks_.push_back(target);
}

void RoomService::RemoveCallbacks(RoomCallbacks* target) { std::erase(callbacks_, target); }

void RoomService::ForEachCallback(const std::function<void(RoomCallbacks&)>& call) {
  const auto snapshot = callbacks_;
  for (RoomCallbacks* c : snapshot)
    if (std::find(callbacks_.begin(), callbacks_.end(), c) != callbacks_.end()) call(*c);
}

NetworkView* RoomService::FindView(int viewId) const {
  for (const RegisteredView& v : views_)
    if (v.id == viewId) return v.view;
  return nullptr;
}

void RoomService::AddView(NetworkView& view, int viewId) { views_.push_back({viewId, &view}); }

void RoomService::RemoveView(const NetworkView& view) {
  std::erase_if(views_, [&view](const RegisteredView& v) { return v.view == &view; });
}

void RoomService::Deliver(const RoomMessage& message) {
  NetworkView* view = FindView(message.viewId);
  if (!view) {
    engine::Log::Write("room: message " + message.name + " for unknown object " +
                       std::to_string(message.viewId) + " dropped");
    return;
  }
  if (!OnMessageApplying.Empty()) OnMessageApplying.Invoke(message);
  if (view->Apply(message)) OnMessageApplied.Invoke(message);
}

}  // namespace room
