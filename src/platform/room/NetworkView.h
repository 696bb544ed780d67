// A component's handle of its networked object: fixed id (scene objects) or an
// id allocated at run time, the owner, and the object's message handlers,
// registered by name with typed arguments. A message whose arguments do not
// match its handler is refused with a log line and changes nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/room/RoomMessage.h"

namespace room {

class NetworkView : public engine::Component {
 public:
  // A scene object's id is fixed by the scene builder; 0 asks for a run-time id.
  explicit NetworkView(int viewId = 0, std::string viewName = "");
  ~NetworkView() override;

  int ViewId() const { return viewId_; }
  const std::string& ViewName() const { return viewName_; }  // "GameManager", "Player0", ...
  int OwnerActor() const;
  bool IsMine() const;
  void TransferOwnership(int actorNumber);

  // Registers the handler of `name`.
  template <typename... A, typename F>
  void On(const std::string& name, F handler) {
    handlers_[name] = [h = std::move(handler)](const Args& args) {
      return Invoke<A...>(h, args, std::index_sequence_for<A...>{});
    };
  }

  // Sends `name` to `target` with the arguments, as this device.
  template <typename... A>
  void RPC(std::string_view name, RpcTarget target, A... args) {
    Outgoing out(*this, name, target);
    (out.message.args.emplace_back(args), ...);
    out.Send();
  }

  // Runs the handler for a delivered message. False (and a log line) when it
  // has none or the arguments do not fit.
  bool Apply(const RoomMessage& message);
  // The sender of the message being applied (0 outside a handler).
  int CurrentSender() const { return currentSender_; }

 protected:
  void OnDestroy() override;

 private:
  template <typename T>
  static bool Get(const Arg& a, T& out) {
    if constexpr (std::is_same_v<T, float>) {
      if (auto* f = std::get_if<float>(&a)) return out = *f, true;
      if (auto* i = std::get_if<int>(&a)) return out = static_cast<float>(*i), true;
      return false;
    } else {
      if (auto* v = std::get_if<T>(&a)) return out = *v, true;
      return false;
    }
  }
  template <typename... A, typename F, size_t... I>
  static bool Invoke(const F& h, const Args& args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) return false;
    std::tuple<std::decay_t<A>...> values;
    if (!(Get(args[I], std::get<I>(values)) && ...)) return false;
    std::apply(h, values);
    return true;
  }

  // The message being sent, built in storage kept per nesting depth (a handler may send
  // while its own message is applied): once grown, sending allocates nothing.
  class Outgoing {
   public:
    Outgoing(const NetworkView& view, std::string_view name, RpcTarget target);
    ~Outgoing();
    Outgoing(const Outgoing&) = delete;
    Outgoing& operator=(const Outgoing&) = delete;
    void Send();
    RoomMessage& message;
  };

  int viewId_;
  std::string viewName_;
  std::unordered_map<std::string, std::function<bool(const Args&)>> handlers_;
  int currentSender_ = 0;
  bool registered_ = false;
};

}  // namespace room
