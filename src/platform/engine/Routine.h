// Resumable routines: C++20 coroutines that wait on game time, on a condition
// or on the next frame. A routine belongs to a component and stops with it.
//
//   engine::Routine Blink(Light& l) { co_await engine::WaitForSeconds{0.5f}; l.Toggle(); }
//   component.StartRoutine(Blink(light));
//
// A started routine runs at once up to its first wait, like the engines the
// application was written for; a wait never ends inside the frame that began it.
#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <utility>

namespace engine {

struct WakeCondition {
  enum class Kind { NextFrame, Time, Until } kind = Kind::NextFrame;
  double time = 0;              // Kind::Time: absolute game time
  std::function<bool()> until;  // Kind::Until
  long suspendedFrame = 0;      // never resumes in this frame
  bool looksOnly = false;       // Kind::Time: virtual time does not stop for it
};

class Routine {
 public:
  struct promise_type {
    // Frames are kept for the next routine of their size class (one per thread), so a
    // routine started every few frames allocates nothing once the pool has grown.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);
    WakeCondition wake;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits `seconds` of game time (scaled by timeScale); zero or less: the next frame.
// `looksOnly`: what follows only shows (an animation's end), so virtual time asks for no
// frame of its own and it runs at the first frame after the time; a window draws every frame.
struct WaitForSeconds {
  float seconds;
  bool looksOnly = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until `condition` holds, checked once per frame from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Identifies a started routine so that its owner can stop it early; 0 is none.
using RoutineId = long;

}  // namespace engine
