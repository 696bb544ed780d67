// Position, rotation (degrees) and scale of an object, local to its parent.
// World values compose in the plane: positions and scales in x and y, rotation
// about z; z of a position is kept as given (it orders drawing, nothing else).
// The world values are kept once worked out, until this object or an ancestor moves.
#pragma once

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 LocalPosition() const { return localPosition_; }
  void LocalPosition(Vec3 p) {
    localPosition_ = p;
    Moved();
  }
  Vec3 LocalRotation() const { return localRotation_; }
  void LocalRotation(Vec3 r) {
    localRotation_ = r;
    Moved();
  }
  Vec3 LocalScale() const { return localScale_; }
  void LocalScale(Vec3 s) {
    localScale_ = s;
    Moved();
  }

  Vec3 Position() const;
  void Position(Vec3 world);
  Vec3 Rotation() const;
  void Rotation(Vec3 world);
  Vec3 LossyScale() const;
  // World position and rotation together, in one walk up the ancestors.
  struct Place {
    Vec3 position, rotation;
  };
  Place WorldPlace() const;
  void WorldPlace(Place world);

  // Maps a point between this object's local space and world space.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  GameObject& gameObject() const { return owner_; }
  Transform* Parent() const;

  // World position, rotation and scale.
  struct World {
    Vec3 position, rotation, scale;
  };

 private:
  friend class GameObject;
  // This object's world values, and its subtree's, are to be worked out again (a stale
  // object's descendants are all stale).
  void Moved() {
    if (!stale_) MarkStale();
  }
  void MarkStale();
  const World& WorldNow() const;

  GameObject& owner_;
  Vec3 localPosition_{};
  Vec3 localRotation_{};
  Vec3 localScale_ = Vec3::One();
  mutable World world_{};
  mutable bool stale_ = true;
};

}  // namespace engine
