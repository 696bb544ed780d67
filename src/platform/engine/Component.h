// Base of every behaviour attached to a GameObject. Lifecycle, in order:
// Awake (once, when the object is first active), OnEnable, Start (once, before
// the first Update), Update (every frame while enabled and active), OnDisable,
// OnDestroy. Routines started by a component stop when it is disabled or destroyed.
#pragma once

#include <string>

#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool Enabled() const { return enabled_; }
  void Enabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Runs `routine` up to its first wait now; it stops with this component.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Runtime;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;       // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;  // OnDestroy delivered or pending
  bool hasUpdate_ = false;
  bool hadRoutine_ = false;  // has started a routine: stopping its routines has work to do
};

}  // namespace engine
