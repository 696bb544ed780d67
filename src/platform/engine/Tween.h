// Tweens: move, rotate or scale an object over a duration of game time, with an
// easing (out-quad by default) and a completion action. A tween ends early,
// without its action, when its object is destroyed or it is killed.
#pragma once

#include <functional>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack };
enum class Space { World, Local };
float Evaluate(Ease ease, float t);

using TweenId = long;  // 0 is none

namespace tween {
TweenId Move(GameObject& target, Vec3 to, float duration, std::function<void()> onComplete = {},
             Space space = Space::World, Ease ease = Ease::OutQuad);
TweenId Rotate(GameObject& target, Vec3 toDegrees, float duration,
               std::function<void()> onComplete = {}, Space space = Space::World,
               Ease ease = Ease::OutQuad);
TweenId Scale(GameObject& target, Vec3 to, float duration, std::function<void()> onComplete = {},
              Ease ease = Ease::OutQuad);
// Moves, turns and scales in the parent's frame at once: one tween where three would do the
// same (a hand's cards are laid out this way at every deal).
TweenId Place(GameObject& target, Vec3 localPosition, Vec3 localRotationDegrees, Vec3 localScale,
              float duration, Ease ease = Ease::OutQuad);
// Fills a float from `from` to `to` through `setter` (bars, fades).
TweenId Value(GameObject& owner, float from, float to, float duration,
              std::function<void(float)> setter, std::function<void()> onComplete = {},
              Ease ease = Ease::OutQuad);
void Kill(TweenId id);
bool IsActive(TweenId id);
}  // namespace tween

}  // namespace engine
