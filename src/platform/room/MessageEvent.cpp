/*
 * Keeps a 64-bit mask in step with the listeners, so that a message nobody follows is dropped
 * before any call. Subscribing and unsubscribing both end in Rekey.
 */
#include "platform/room/MessageEvent.h"

#include <algorithm>
#include <utility>

namespace room {

MessageEvent::Token MessageEvent::Subscribe(Handler handler) {
  const Token token = listeners_.Subscribe(std::move(handler));
  everyMessage_.push_back(token);
  Rekey();
  return token;
}

MessageEvent::Token MessageEvent::Subscribe(std::vector<std::string> names, Handler handler) {
  // The name is compared again because names can share a bit: keys 5 and 69 both give bit 5.
  const Token token = listeners_.Subscribe([names, h = std::move(handler)](const RoomMessage& m) {
    if (std::find(names.begin(), names.end(), m.name) != names.end()) h(m);
  });
  followed_.push_back({token, std::move(names)});
  Rekey();
  return token;
}

void MessageEvent::Unsubscribe(Token token) {
  listeners_.Unsubscribe(token);
  std::erase(everyMessage_, token);
  std::erase_if(followed_, [token](const Followed& f) { return f.token == token; });
  Rekey();
}

void MessageEvent::Raise(const RoomMessage& message) {
  listeners_.Invoke(message);
}

void MessageEvent::Rekey() {
  // Rebuilt whole, since a bit may still serve another name after one listener leaves.
  wanted_ = everyMessage_.empty() ? 0 : ~std::uint64_t{0};
  for (const Followed& f : followed_)
    for (const std::string& name : f.names) wanted_ |= std::uint64_t{1} << (NameKey(name) & 63);
}

}  // namespace room
