// Plays named animation states. Each state may have a length; when it runs
// out the state is reported finished and, when one is set, the next state plays.
// Animations only show: a state's end is reported at the first frame after it and
// asks for no frame of its own in virtual time.
#pragma once

#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

class Animator : public Component {
 public:
  struct State {
    float length = 0;      // seconds; 0 is a state that holds
    std::string next;      // played when the state runs out, "" for none
  };

  void AddState(const std::string& name, State state) { states_[name] = state; }
  void Play(const std::string& stateName);
  const std::string& CurrentState() const { return current_; }
  bool HasState(const std::string& name) const { return states_.count(name) > 0; }

  Event<const std::string&> OnStateFinished;

 private:
  std::map<std::string, State> states_;
  std::string current_;
  RoutineId running_ = 0;
};

}  // namespace engine
