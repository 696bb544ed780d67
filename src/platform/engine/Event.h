// Multicast callback: the On... events of the application.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Handler handler) {
    handlers_.push_back({++lastToken_, std::move(handler)});
    return lastToken_;
  }
  void Unsubscribe(Token token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  int Count() const { return static_cast<int>(handlers_.size()); }

  // Handlers added or removed while invoking take effect from the next Invoke;
  // a handler removed during this one is not called.
  void Invoke(Args... args) {
    auto snapshot = handlers_;
    for (auto& e : snapshot) {
      if (IsSubscribed(e.token)) e.handler(args...);
    }
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  bool IsSubscribed(Token token) const {
    for (auto& e : handlers_)
      if (e.token == token) return true;
    return false;
  }
  std::vector<Entry> handlers_;
  Token lastToken_ = 0;
};

}  // namespace engine
