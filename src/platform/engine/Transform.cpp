#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

struct CosSin {
  float c, s;
};

// The scene turns by the same few angles over and over: the last one's values are kept.
CosSin CosSinOf(float degrees) {
  thread_local float last = 0;
  thread_local CosSin lastValues{1, 0};
  if (degrees != last) {
    const float r = degrees * kDegToRad;
    lastValues = {std::cos(r), std::sin(r)};
    last = degrees;
  }
  return lastValues;
}

Vec3 RotateZ(Vec3 v, float degrees) {
  // Most of the scene is not turned, and a point on the axis stays where it is.
  if (degrees == 0 || (v.x == 0 && v.y == 0)) return v;
  const auto [c, s] = CosSinOf(degrees);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

struct World {
  Vec3 position, rotation, scale;
};

// A point given in the space of an object whose world is `w`, in world space.
Vec3 ToWorld(const World& w, Vec3 local) {
  const Vec3 scaled{local.x * w.scale.x, local.y * w.scale.y, local.z};
  return RotateZ(scaled, w.rotation.z) + w.position;
}

// A world point in the space of an object whose world is `w`.
Vec3 FromWorld(const World& w, Vec3 world) {
  const Vec3 d = RotateZ(world - w.position, -w.rotation.z);
  const Vec3& s = w.scale;
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, d.z};
}

// An object's world position, rotation and scale in one walk from the root down; each
// level composes exactly as Position, Rotation and LossyScale do, so the values are the same.
World WorldOf(const Transform& t) {
  const Transform* p = t.Parent();
  if (!p) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  const World parent = WorldOf(*p);
  const Vec3 ls = t.LocalScale();
  return {ToWorld(parent, t.LocalPosition()),
          parent.rotation + t.LocalRotation(),
          {parent.scale.x * ls.x, parent.scale.y * ls.y, parent.scale.z * ls.z}};
}
}  // namespace

Transform* Transform::Parent() const {
  GameObject* p = owner_.Parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return ToWorld(WorldOf(*this), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return FromWorld(WorldOf(*this), world);
}

Vec3 Transform::Position() const {
  const Transform* p = Parent();
  return p ? ToWorld(WorldOf(*p), localPosition_) : localPosition_;
}

void Transform::Position(Vec3 world) {
  const Transform* p = Parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Vec3 Transform::Rotation() const {
  const Transform* p = Parent();
  return p ? p->Rotation() + localRotation_ : localRotation_;
}

void Transform::Rotation(Vec3 world) {
  const Transform* p = Parent();
  localRotation_ = p ? world - p->Rotation() : world;
}

Vec3 Transform::LossyScale() const {
  const Transform* p = Parent();
  if (!p) return localScale_;
  const Vec3 ps = p->LossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Transform::Place Transform::WorldPlace() const {
  const World w = WorldOf(*this);
  return {w.position, w.rotation};
}

void Transform::WorldPlace(Place world) {
  const Transform* p = Parent();
  if (!p) {
    localPosition_ = world.position;
    localRotation_ = world.rotation;
    return;
  }
  const World w = WorldOf(*p);
  localPosition_ = FromWorld(w, world.position);
  localRotation_ = world.rotation - w.rotation;
}

}  // namespace engine
