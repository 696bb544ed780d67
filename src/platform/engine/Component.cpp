/*
 * Forwards a component's requests to its object and that object's runtime. Attach sets gameObject_
 * after construction, so a constructor cannot start routines or reach the transform.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::Enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Any OnEnable or OnDisable this leads to runs before the setter returns.
  gameObject_->PropagateActivity();
}

bool Component::IsActiveAndEnabled() const { return live_; }

RoutineId Component::StartRoutine(Routine routine) {
  return gameObject_->runtime().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { gameObject_->runtime().StopRoutine(id); }

void Component::StopAllRoutines() { gameObject_->runtime().StopRoutinesOf(*this); }

}  // namespace engine
