// Multicast callback: the On... events of the application.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Handler handler) {
    handlers_.push_back(std::make_unique<Entry>(Entry{++lastToken_, std::move(handler)}));
    ++live_;
    return lastToken_;
  }
  void Unsubscribe(Token token) {
    if (token == 0) return;  // 0 marks a removed entry
    for (auto& e : handlers_)
      if (e->token == token) {
        e->token = 0;  // a handler may be running: removed after Invoke
        --live_;
        removed_ = true;
      }
    if (depth_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : handlers_) e->token = 0;
    live_ = 0;
    removed_ = true;
    if (depth_ == 0) Compact();
  }
  bool Empty() const { return live_ == 0; }
  int Count() const { return live_; }

  // Handlers added while invoking take effect from the next Invoke; a handler
  // removed during this one is not called. Nothing is copied: each entry has a place
  // of its own, which appending others does not move.
  void Invoke(Args... args) {
    ++depth_;
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i)
      if (Entry& e = *handlers_[i]; e.token) e.handler(args...);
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
    std::erase_if(handlers_, [](const std::unique_ptr<Entry>& e) { return e->token == 0; });
  }
  std::vector<std::unique_ptr<Entry>> handlers_;
  Token lastToken_ = 0;
  int live_ = 0;  // entries not removed: asked for on every message
  int depth_ = 0;
  bool removed_ = false;
};

}  // namespace engine
