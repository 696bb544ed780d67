// The listeners of the messages a device applies. A listener may name the few messages it
// follows: every other message then costs a test of its name's key, not a call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/room/RoomMessage.h"

namespace room {

class MessageEvent {
 public:
  using Handler = std::function<void(const RoomMessage&)>;
  using Token = engine::Event<const RoomMessage&>::Token;

  // Every message.
  Token Subscribe(Handler handler);
  // Only the messages named one of `names`.
  Token Subscribe(std::vector<std::string> names, Handler handler);
  void Unsubscribe(Token token);

  // Raises `message`, whose name's key is `key` (NameKey(message.name), not a sender's hint).
  void Invoke(const RoomMessage& message, std::uint32_t key) {
    ++raised_;
    if (wanted_ >> (key & 63) & 1) Raise(message);
  }
  void Invoke(const RoomMessage& message) { Invoke(message, NameKey(message.name)); }

  // Messages raised so far, followed or not: a table that raises none has stalled.
  std::uint64_t Raised() const { return raised_; }

 private:
  struct Followed {
    Token token;
    std::vector<std::string> names;
  };
  void Raise(const RoomMessage& message);  // out of line: the test in front stays inline
  void Rekey();

  engine::Event<const RoomMessage&> listeners_;
  std::vector<Token> everyMessage_;
  std::vector<Followed> followed_;
  // A bit for each value of the low bits of a followed name's key, all of them while someone
  // listens to every message: a message whose bit is clear is followed by no one; one whose
  // bit is set is raised, and checked by name by those who follow some.
  std::uint64_t wanted_ = 0;
  std::uint64_t raised_ = 0;
};

}  // namespace room
