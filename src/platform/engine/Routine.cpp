#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Failures do not cross components; a throwing routine is a programming error.
  try {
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
  h.promise().wake = {WakeCondition::Kind::Time, rt.Time() + seconds, {}, rt.FrameCount()};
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
