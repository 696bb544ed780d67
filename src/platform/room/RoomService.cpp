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

RoomService& RoomService::Get() {
  auto& s = Slot();
  if (!s) s = std::make_unique<OfflineRoomService>();
  return *s;
}

void RoomService::Install(std::unique_ptr<RoomService> service) { Slot() = std::move(service); }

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
  for (NetworkView* v : views_)
    if (v->ViewId() == viewId) return v;
  return nullptr;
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
