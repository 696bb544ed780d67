// Multicast callback: the On... events of the application.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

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
    for (auto& e : handlers_)
      if (e.token == token) {
        e.token = 0;  // a handler may be running: removed after Invoke
        removed_ = true;
      }
    if (depth_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : handlers_) e.token = 0;
    removed_ = true;
    if (depth_ == 0) Compact();
  }
  bool Empty() const { return Count() == 0; }
  int Count() const {
    return static_cast<int>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.token; }));
  }

  // Handlers added while invoking take effect from the next Invoke; a handler
  // removed during this one is not called. Nothing is copied: entries live in a
  // deque, whose elements stay in place when others are appended.
  void Invoke(Args... args) {
    ++depth_;
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i)
      if (handlers_[i].token) handlers_[i].handler(args...);
    if (--depth_ == 0) Compact();
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  // Invoked once a message or a frame: the sweep runs only after a removal.
  void Compact() {
    if (!removed_) return;
    removed_ = false;
    std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
  }
  std::deque<Entry> handlers_;
  Token lastToken_ = 0;
  int depth_ = 0;
  bool removed_ = false;
};

}  // namespace engine
