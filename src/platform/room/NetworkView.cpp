#include "platform/room/NetworkView.h"

#include "platform/engine/Log.h"
#include "platform/room/RoomService.h"

namespace room {

NetworkView::NetworkView(int viewId, std::string viewName)
    : viewName_(std::move(viewName)) {
  viewId_ = RoomService::Get().Register(*this, viewId);
  registered_ = true;
}

NetworkView::~NetworkView() {
  if (registered_) RoomService::Get().Unregister(*this);
}

void NetworkView::OnDestroy() {
  if (registered_) RoomService::Get().Unregister(*this);
  registered_ = false;
}

int NetworkView::OwnerActor() const { return RoomService::Get().Owner(viewId_); }

bool NetworkView::IsMine() const {
  return RoomService::Get().Owner(viewId_) == RoomService::Get().LocalActor();
}

void NetworkView::TransferOwnership(int actorNumber) {
  RoomService::Get().TransferOwnership(viewId_, actorNumber);
}

void NetworkView::SendMessage(const std::string& name, RpcTarget target, Args args) {
  RoomMessage m;
  m.viewId = viewId_;
  m.name = name;
  m.target = target;
  m.args = std::move(args);
  m.sender = RoomService::Get().LocalActor();
  RoomService::Get().Send(std::move(m));
}

bool NetworkView::Apply(const RoomMessage& message) {
  auto it = handlers_.find(message.name);
  if (it == handlers_.end()) {
    engine::Log::Write("room: " + viewName_ + " has no handler " + message.name + "; refused");
    return false;
  }
  const int outer = currentSender_;
  currentSender_ = message.sender;
  const bool ok = it->second(message.args);
  currentSender_ = outer;
  if (!ok) engine::Log::Write("room: " + viewName_ + "." + message.name + " with wrong arguments; refused");
  return ok;
}

}  // namespace room
