/*
 * Turns tween progress into eased progress, and packs requests to animate an object into a
 * TweenSpec that the object's own runtime then plays. Move, Rotate and Scale share one helper,
 * while Place and Value fill the spec themselves because they carry more end values or a setter.
 * Kill and IsActive have only an id to go by, so they ask the current runtime, which must be the
 * one that issued the id.
 */
#include "platform/engine/Tween.h"

#include "platform/engine/Runtime.h"

namespace engine {

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      // The halves meet at t = 0.5, where both formulas give 0.5, so the motion does not jump.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      // Starts at 0 and ends at 1 but passes the end on the way: t = 0.5 gives about 1.09.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

namespace tween {
namespace {
using P = Runtime::TweenSpec::Property;
TweenId Start(GameObject& target, P property, Space space, Vec3 to, float duration,
              std::function<void()> onComplete, Ease ease) {
  Runtime::TweenSpec spec;
  spec.target = &target;
  spec.property = property;
  spec.space = space;
  spec.to = to;
  spec.duration = duration;
  spec.ease = ease;
  Runtime& runtime = target.runtime();
  return onComplete ? runtime.StartTween(spec, std::move(onComplete)) : runtime.StartTween(spec);
}
}  // namespace

TweenId Move(GameObject& target, Vec3 to, float duration, std::function<void()> onComplete,
             Space space, Ease ease) {
  return Start(target, P::Position, space, to, duration, std::move(onComplete), ease);
}

TweenId Rotate(GameObject& target, Vec3 toDegrees, float duration, std::function<void()> onComplete,
               Space space, Ease ease) {
  return Start(target, P::Rotation, space, toDegrees, duration, std::move(onComplete), ease);
}

TweenId Scale(GameObject& target, Vec3 to, float duration, std::function<void()> onComplete,
              Ease ease) {
  return Start(target, P::Scale, Space::Local, to, duration, std::move(onComplete), ease);
}

TweenId Place(GameObject& target, Vec3 localPosition, Vec3 localRotationDegrees, Vec3 localScale,
              float duration, Ease ease) {
  Runtime::TweenSpec spec;
  spec.target = &target;
  spec.property = P::Place;
  spec.space = Space::Local;
  spec.to = localPosition;
  spec.toRotation = localRotationDegrees;
  spec.toScale = localScale;
  spec.duration = duration;
  spec.ease = ease;
  return target.runtime().StartTween(spec);
}

TweenId Value(GameObject& owner, float from, float to, float duration,
              std::function<void(float)> setter, std::function<void()> onComplete, Ease ease) {
  Runtime::TweenSpec spec;
  spec.target = &owner;
  spec.property = P::Value;
  spec.from = from;
  spec.toValue = to;
  spec.duration = duration;
  spec.ease = ease;
  // The owner itself is not moved; it supplies the runtime and ties the tween to its lifetime.
  return owner.runtime().StartTween(spec, std::move(onComplete), std::move(setter));
}

void Kill(TweenId id) {
  // With no current runtime there is nothing to stop, and Current() is not called.
  if (Runtime::HasCurrent()) Runtime::Current().KillTween(id);
}

bool IsActive(TweenId id) {
  return Runtime::HasCurrent() && Runtime::Current().IsTweenActive(id);
}

}  // namespace tween
}  // namespace engine
