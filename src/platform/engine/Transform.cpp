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

using World = Transform::World;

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

}  // namespace

Transform* Transform::Parent() const {
  GameObject* p = owner_.Parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkStale() {
  stale_ = true;
  for (GameObject* child : owner_.Children()) child->transform().Moved();
}

// Worked out from the root down, each level composed from its parent's values.
const World& Transform::WorldNow() const {
  if (!stale_) return world_;
  if (const Transform* p = Parent()) {
    const World& parent = p->WorldNow();
    const Vec3 ls = localScale_;
    world_ = {ToWorld(parent, localPosition_),
              parent.rotation + localRotation_,
              {parent.scale.x * ls.x, parent.scale.y * ls.y, parent.scale.z * ls.z}};
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  stale_ = false;
  return world_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return ToWorld(WorldNow(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return FromWorld(WorldNow(), world);
}

Vec3 Transform::Position() const {
  return WorldNow().position;
}

void Transform::Position(Vec3 world) {
  const Transform* p = Parent();
  localPosition_ = p ? FromWorld(p->WorldNow(), world) : world;
  Moved();
}

Vec3 Transform::Rotation() const {
  return WorldNow().rotation;
}

void Transform::Rotation(Vec3 world) {
  const Transform* p = Parent();
  localRotation_ = p ? world - p->WorldNow().rotation : world;
  Moved();
}

Vec3 Transform::LossyScale() const {
  return WorldNow().scale;
}

Transform::Place Transform::WorldPlace() const {
  const World& w = WorldNow();
  return {w.position, w.rotation};
}

void Transform::WorldPlace(Place world) {
  if (const Transform* p = Parent()) {
    const World& w = p->WorldNow();
    localPosition_ = FromWorld(w, world.position);
    localRotation_ = world.rotation - w.rotation;
  } else {
    localPosition_ = world.position;
    localRotation_ = world.rotation;
  }
  Moved();
}

}  // namespace engine
