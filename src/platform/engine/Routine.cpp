/*
 * Recycles coroutine frames by size and notes in each suspended routine when it may go on. The
 * await_suspend functions resume nothing themselves: they fill the promise's wake condition, which
 * Runtime::ResumeRoutines checks once per frame. They need a current Runtime.
 */
#include "platform/engine/Routine.h"

#include <array>
#include <exception>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the address sanitizer is to see each frame come and go
#else
constexpr bool kPooled = true;
#endif
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are kept

struct FramePool {
  std::array<std::vector<void*>, kClasses> free;
  ~FramePool() {
    for (auto& frames : free)
      for (void* frame : frames) ::operator delete(frame);
  }
};
thread_local FramePool tFrames;

// Rounds up to whole grains, counted from 0: 64 bytes give class 0, 65 give 1, 1024 give 15, and
// 1025 give 16, which is not kept.
std::size_t ClassOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) return ::operator new(size);
  auto& frames = tFrames.free[c];
  // Takes the full size of the class, since a larger frame of the same class may get this block
  // later: 70 bytes take 128.
  if (frames.empty()) return ::operator new((c + 1) * kGrain);
  void* frame = frames.back();
  frames.pop_back();
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) return ::operator delete(frame);
  tFrames.free[c].push_back(frame);
}

void Routine::promise_type::unhandled_exception() {
  // Failures do not cross components; a throwing routine is a programming error.
  try {
    // Rethrows the current exception so that the handlers below can tell its type.
    throw;
  } catch (const std::exception& e) {
    Log::Write(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Write("routine failed");
  }
  std::terminate();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  const Runtime& rt = Runtime::Current();
  // The deadline is absolute: 0.5 seconds begun at time 2.0 wait for 2.5.
  h.promise().wake = {WakeCondition::Kind::Time, rt.Time() + seconds, {}, rt.FrameCount(),
                      looksOnly};
}

void WaitUntil::await_suspend(Routine::Handle h) {
  const Runtime& rt = Runtime::Current();
  h.promise().wake = {WakeCondition::Kind::Until, 0, std::move(condition), rt.FrameCount()};
}

void NextFrame::await_suspend(Routine::Handle h) const {
  const Runtime& rt = Runtime::Current();
  h.promise().wake = {WakeCondition::Kind::NextFrame, 0, {}, rt.FrameCount()};
}

}  // namespace engine
