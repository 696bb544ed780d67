#include "platform/room/NetworkView.h"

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
  registered_ = false;
}

int NetworkView::OwnerActor() const {
  return RoomService::Get().Owner(viewId_);
}

bool NetworkView::IsMine() const {
  return RoomService::Get().Owner(viewId_) == RoomService::Get().LocalActor();
}

void NetworkView::TransferOwnership(int actorNumber) {
  RoomService::Get().TransferOwnership(viewId_, actorNumber);
}

namespace {
thread_local std::vector<std::unique_ptr<RoomMessage>> tOutgoing;
thread_local size_t tDepth = 0;

RoomMessage& NextOutgoing() {
  if (tDepth == tOutgoing.size()) tOutgoing.push_back(std::make_unique<RoomMessage>());
  return *tOutgoing[tDepth++];
}
}  // namespace

NetworkView::Outgoing::Outgoing(const NetworkView& view, std::string_view name, RpcTarget target)
    : message(NextOutgoing()) {
  message.viewId = view.viewId_;
  message.name.assign(name);
  message.target = target;
  message.args.clear();
  message.sender = RoomService::Get().LocalActor();
}

NetworkView::Outgoing::~Outgoing() {
  --tDepth;
}

void NetworkView::Outgoing::Send() {
  RoomService::Get().Send(message);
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
  if (!ok)
    engine::Log::Write("room: " + viewName_ + "." + message.name +
                       " with wrong arguments; refused");
  return ok;
}

}  // namespace room
