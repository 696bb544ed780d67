/*
 * Runs an action after a delay by starting a coroutine on the calling component, whose lifetime
 * therefore bounds the wait.
 */
#include "foundation/helper/Helper.h"

#include <utility>

namespace {
// Parameters are taken by value so that they live in the coroutine's frame; a reference to the
// caller's temporary would dangle after the wait.
engine::Routine Delayed(float duration, std::function<void()> action) {
  co_await engine::WaitForSeconds{duration};
  action();
}
}  // namespace

engine::RoutineId Helper::InvokeAfter(engine::Component& caller, float duration,
                                      std::function<void()> action) {
  return caller.StartRoutine(Delayed(duration, std::move(action)));
}
