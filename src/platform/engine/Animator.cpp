#include "platform/engine/Animator.h"

namespace engine {

namespace {
// A state's entry stays in the animator's table while the animator, and so this routine,
// lives: the routine reads it in place.
Routine RunOut(Animator& self, const std::string& name, const Animator::State& state,
               RoutineId& running) {
  co_await WaitForSeconds{state.length, /*looksOnly=*/true};
  running = 0;
  self.OnStateFinished.Invoke(name);
  if (!state.next.empty() && self.CurrentState() == name) self.Play(state.next);
}
}  // namespace

void Animator::Play(const std::string& stateName) {
  if (running_) StopRoutine(running_);
  running_ = 0;
  current_ = stateName;
  auto it = states_.find(stateName);
  if (it == states_.end() || it->second.length <= 0) return;
  running_ = StartRoutine(RunOut(*this, it->first, it->second, running_));
}

}  // namespace engine
