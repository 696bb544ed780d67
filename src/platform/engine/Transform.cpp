#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec3 RotateZ(Vec3 v, float degrees) {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Transform* Transform::Parent() const {
  GameObject* p = owner_.Parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 s = LossyScale();
  const Vec3 scaled{local.x * s.x, local.y * s.y, local.z};
  const Vec3 origin = Position();
  return RotateZ(scaled, Rotation().z) + origin;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 d = RotateZ(world - Position(), -Rotation().z);
  const Vec3 s = LossyScale();
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, d.z};
}

Vec3 Transform::Position() const {
  const Transform* p = Parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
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

}  // namespace engine
