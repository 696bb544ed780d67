// Small value types of the engine: vectors and colours.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Exact comparison, component by component and without tolerance, so two results that differ
  // only by float rounding are unequal.
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  static Vec3 One() { return {1, 1, 1}; }
};

// t is not clamped: from (0, 0, 0) to (10, 0, 0), 0.25 gives (2.5, 0, 0) and 1.5 gives (15, 0, 0).
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float Distance(Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  // Black with alpha 0, so a blend from here to White changes the colour channels as well as the
  // alpha.
  static Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
