// Math: the vector, rotation and colour types of the runtime (glm underneath).
#pragma once
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
// Colours are r, g, b, a in 0..1.
using Color = glm::vec4;

// Rotation from euler angles in degrees: applied as z, then x, then y (yaw last),
// the usual order for a y-up world.
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);

inline constexpr float kPi = 3.14159265358979f;

// v moved toward target by at most step.
inline float moveTowards(float v, float target, float step) {
  if (v < target) return v + step < target ? v + step : target;
  return v - step > target ? v - step : target;
}

inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * clampf(t, 0.f, 1.f); }

}  // namespace eng
