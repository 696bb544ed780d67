// A component's handle of its networked object: fixed id (scene objects) or an
// id allocated at run time, the owner, and the object's message handlers,
// registered by name with typed arguments. A message whose arguments do not
// match its handler is refused with a log line and changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/room/RoomMessage.h"
#include "platform/room/RoomService.h"

namespace room {

class NetworkView : public engine::Component {
 public:
  // A scene object's id is fixed by the scene builder; 0 asks for a run-time id.
  explicit NetworkView(int viewId = 0, std::string viewName = "");
  ~NetworkView() override;

  int ViewId() const { return viewId_; }
  const std::string& ViewName() const { return viewName_; }  // "GameManager", "Player0", ...
  int OwnerActor() const;
  bool IsMine() const { return RoomService::Get().OwnedHere(viewId_); }
  void TransferOwnership(int actorNumber);

  // Registers the handler of `name` (in place of one it had).
  template <typename... A, typename F>
  void On(std::string_view name, F handler) {
    Add(name, [h = std::move(handler)](const Args& args) {
      return Invoke<A...>(h, args, std::index_sequence_for<A...>{});
    });
  }

  // Sends `name` to `target` with the arguments, as this device.
  template <typename... A>
  void RPC(MessageName name, RpcTarget target, const A&... args) {
    Outgoing out(*this, name, target);
    Args& slots = out.message.args;
    if (slots.size() != sizeof...(A)) [[unlikely]]
      slots.resize(sizeof...(A));
    size_t i = 0;
    (Put(slots[i++], args), ...);
    out.Send();
  }

  // Runs the handler for a delivered message. False (and a log line) when it
  // has none or the arguments do not fit.
  bool Apply(const RoomMessage& message);
  // Apply, raising `applying` just before the handler runs (refused messages too) and
  // `applied` after it ran.
  void Deliver(const RoomMessage& message, MessageEvent& applying, MessageEvent& applied);
  // The sender of the message being applied (0 outside a handler).
  int CurrentSender() const { return currentSender_; }

 protected:
  void OnDestroy() override;

 private:
  using Run = std::function<bool(const Args&)>;
  // An argument that a handler's parameter of type T takes (an int widens to a float).
  template <typename T>
  static bool Fits(const Arg& a) {
    if constexpr (std::is_same_v<T, float>)
      return std::holds_alternative<float>(a) || std::holds_alternative<int>(a);
    else
      return std::holds_alternative<T>(a);
  }
  template <typename T>
  static decltype(auto) Value(const Arg& a) {
    if constexpr (std::is_same_v<T, float>) {
      const int* i = std::get_if<int>(&a);
      return i ? static_cast<float>(*i) : *std::get_if<float>(&a);
    } else {
      return static_cast<const T&>(*std::get_if<T>(&a));
    }
  }
  // Writes an argument over the one a message sent before left in its place: of the same type
  // (as usual), it takes the value without building or freeing anything.
  template <typename T>
  static void Put(Arg& slot, const T& value) {
    using Held = std::conditional_t<
        std::is_same_v<T, int>, int,
        std::conditional_t<std::is_same_v<T, float>, float,
                           std::conditional_t<std::is_same_v<T, bool>, bool, std::string>>>;
    static_assert(!std::is_same_v<Held, std::string> || std::is_convertible_v<T, std::string_view>,
                  "a message's argument is an int, a float, a bool or a text");
    if (Held* held = std::get_if<Held>(&slot))
      *held = value;
    else
      slot.template emplace<Held>(value);
  }
  // Checks every argument before the handler runs; the handler reads them in place.
  template <typename... A, typename F, size_t... I>
  static bool Invoke(const F& h, const Args& args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) return false;
    if (!(Fits<std::decay_t<A>>(args[I]) && ...)) return false;
    h(Value<std::decay_t<A>>(args[I])...);
    return true;
  }

  struct Handler;
  // What a delivered message's name finds here: its handler (null: none) and the name's key.
  struct Target {
    const Handler* handler;
    std::uint32_t key;  // NameKey(message.name), whatever key the sender put in the message
  };
  Target Resolve(const RoomMessage& message) const;
  bool Apply(const RoomMessage& message, const Target& target);
  // The log line of a refused message: it has no handler here, or (handled) its arguments
  // do not fit. Out of line, away from the usual road.
  [[gnu::cold, gnu::noinline]] void Refuse(const RoomMessage& message, bool handled) const;
  void Add(std::string_view name, Run run);
  const Handler* Find(std::uint32_t key, std::string_view name) const;

  // The message being sent, built in storage kept per nesting depth (a handler may send
  // while its own message is applied): once grown, sending allocates nothing.
  // Inline: once for every message, at every sending site.
  class Outgoing {
   public:
    Outgoing(const NetworkView& view, MessageName name, RpcTarget target)
        : service(RoomService::Get()), message(Slot(depth++, name)) {
      message.viewId = view.viewId_;
      message.nameKey = name.key;
      message.target = target;
    }
    ~Outgoing() { --depth; }
    Outgoing(const Outgoing&) = delete;
    Outgoing& operator=(const Outgoing&) = delete;
    void Send() { service.Send(message); }
    RoomService& service;  // looked up once a message
    RoomMessage& message;

   private:
    struct Named {
      RoomMessage message;
      // The literal the slot's name was last copied from: a name sent before at its depth
      // usually finds its copy still in place.
      const char* nameSource = nullptr;
    };
    // Per nesting depth, a slot for each value of a name key's low bits.
    static constexpr size_t kNameSlots = 64;
    using DepthSlots = std::array<Named, kNameSlots>;
    static RoomMessage& Slot(size_t depth, MessageName name) {
      if (depth == grown) [[unlikely]]
        Grow();
      Named& slot = (*depths[depth])[name.key & (kNameSlots - 1)];
      if (slot.nameSource != name.data) [[unlikely]]
        Rename(slot, name.Text());
      return slot.message;
    }
    // Out of line: the usual road keeps no registers for them.
    [[gnu::noinline]] static void Grow();
    [[gnu::noinline]] static void Rename(Named& slot, std::string_view name);

    static inline thread_local size_t depth = 0;
    // The slots of each depth grown so far, owned out of line: plain values here, read
    // without the call that a thread's variable with a destructor costs.
    static inline thread_local DepthSlots* const* depths = nullptr;
    static inline thread_local size_t grown = 0;
  };

  int viewId_;
  std::string viewName_;
  // Each in a place of its own: a handler may register others while it runs.
  std::vector<std::unique_ptr<Handler>> handlers_;
  // Open addressing by key over handlers_ (null: free), a power of two at least twice as many
  // (one free place before the first): never empty, its size less one a mask.
  std::vector<const Handler*> slots_ = std::vector<const Handler*>(1);
  size_t slotMask_ = 0;
  int currentSender_ = 0;
  bool registered_ = false;
};

}  // namespace room
