#include "platform/engine/Animator.h"

namespace engine {

void Animator::Play(const std::string& stateName) {
  if (running_) StopRoutine(running_);
  running_ = 0;
  current_ = stateName;
  auto it = states_.find(stateName);
  if (it == states_.end() || it->second.length <= 0) return;
  const State state = it->second;
  running_ = StartRoutine([](Animator& self, State s, std::string name) -> Routine {
    co_await WaitForSeconds{s.length, /*looksOnly=*/true};
    self.running_ = 0;
    self.OnStateFinished.Invoke(name);
    if (!s.next.empty() && self.current_ == name) self.Play(s.next);
  }(*this, state, stateName));
}

}  // namespace engine
