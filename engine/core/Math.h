/*
 * Supplies the arithmetic for positions, colours and rotations as small value types and static
 * functions that hold no state of their own. What must last between calls stays with the caller,
 * as with the velocity of SmoothDamp. Interpolation limits t to 0..1 unless the name says
 * unclamped. Each type builds on those before it (Vec3 converts from Vec2, Mathf damps Vec3, Quat
 * uses both), so the order of definitions matters.
 */
#pragma once
// Value types and helpers of the 2D engine.
//
//   Vec2, Vec3   x/y(/z) floats with +, -, * and / by a scalar, Dot, Distance,
//                Lerp, MoveTowards, magnitude(), normalized(), Scale (component-wise).
//   Color        r, g, b, a in 0..1; Color::white() ... Color::clear(), Lerp.
//   Quat         rotations; Quat::Euler(x, y, z) in degrees (z first, then x,
//                then y), ToEuler() back in 0..360, q * v rotates a vector.
//   Mathf        Clamp, Clamp01, Lerp, InverseLerp, MoveTowards, SmoothDamp
//                (critically damped, with a maximum speed), Atan2 (DEGREES),
//                Round/RoundToInt (ties to even), Approximately, Repeat,
//                PingPong, DeltaAngle, MoveTowardsAngle, LerpAngle ...
//
// Angles are degrees everywhere in the engine, including Mathf::Atan2.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vec2 zero() { return {0, 0}; }
  static constexpr Vec2 one() { return {1, 1}; }
  static constexpr Vec2 up() { return {0, 1}; }
  static constexpr Vec2 down() { return {0, -1}; }
  static constexpr Vec2 left() { return {-1, 0}; }
  static constexpr Vec2 right() { return {1, 0}; }

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // There is no check for zero: dividing by 0 gives infinities or NaN, so callers test the length
  // first, as normalized does.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares floats exactly; values that went through arithmetic are better compared by Distance
  // against a tolerance.
  constexpr bool operator==(const Vec2&) const = default;

  // Enough for comparing lengths without a square root: (3, 4) gives 25, to be tested against the
  // limit squared.
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vec2 normalized() const {
    float m = magnitude();
    // Vectors no longer than 0.00001 become zero instead of being divided by a tiny length, so the
    // result has length 1 or 0 and callers must allow for both.
    return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
  }

  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Values of t outside 0..1 extrapolate: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
  static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float m = d.magnitude();
    // Returning the target itself avoids overshoot and rounding drift. The zero test matters when
    // maxDelta is negative, where the first test fails and the division below would be 0 / 0.
    if (m <= maxDelta || m == 0) return target;
    // From (0, 0) to (3, 4) with maxDelta 2, the length is 5 and the result is (1.2, 1.6).
    return current + d / m * maxDelta;
  }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D API expects
  // Explicit because it drops z, whereas the conversion from Vec2 loses nothing and is implicit.
  constexpr explicit operator Vec2() const { return {x, y}; }
  constexpr Vec2 xy() const { return {x, y}; }

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vec3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
  }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of arguments sets the sign: Cross(up, forward) is right, and Cross(forward, up) is
  // left.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  // Works as in Vec2, but the step is measured in three dimensions, so a difference in z uses up
  // part of maxDelta.
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float m = d.magnitude();
    if (m <= maxDelta || m == 0) return target;
    return current + d / m * maxDelta;
  }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
  // The default is opaque black, not transparent; use clear() for zero alpha.
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  // 0..255 channels, e.g. FromBytes(255, 128, 0).
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // Channels are not clamped, so an input of 510 gives 2.0.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Alpha is blended like the other channels, without weighting the colours by it: white to clear
  // at 0.5 gives 0.5 in all four.
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
};

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // The smallest positive float, not the rounding step near 1: 1 + Epsilon is still 1, so it is no
  // use as a general tolerance.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  // Zero counts as positive, so the result is never 0.
  static float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  // Sin and Cos take radians, unlike the engine's other angles; multiply degrees by Deg2Rad first.
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  // Angle of (x, y) in degrees, -180..180.
  static float Atan2(float y, float x) { return std::atan2(y, x) * Rad2Deg; }

  // NaN fails both comparisons and comes back unchanged.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v) {
    // The test avoids 0 / 0 for an empty range. A reversed range works: InverseLerp(10, 0, 7.5) is
    // -2.5 / -10 = 0.25.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    // A negative maxDelta moves away from the target, with nothing to stop it.
    return current + Sign(target - current) * maxDelta;
  }

  // Rounding halves to the even neighbour: Round(2.5) == 2, Round(3.5) == 4.
  static float Round(float v) { return std::nearbyint(v); }
  // The rounding of ties relies on the default floating-point rounding mode, which nearbyint
  // follows. The rounded value must fit in an int, as the cast is undefined otherwise.
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Rounds down for negatives too: -1.5 gives -2, where a plain cast would give -1.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

  // The tolerance grows with the larger value, about 0.001 at 1000. The Epsilon term keeps it
  // above zero, so that 0 and 0 pass the strict comparison.
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
  }

  static float Repeat(float t, float length) {
    // floor, unlike a remainder that keeps the sign, brings negatives into range: Repeat(-30, 360)
    // is -30 + 360 = 330. The clamp catches results that rounding pushes just outside. length must
    // not be 0.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    // One cycle is twice the length, up and then down: PingPong(5, 3) repeats 5 within 6, then
    // gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
  }
  // The shortest signed turn, above -180 and up to 180. From 350 to 10 the difference of -340
  // repeats to 20; from 10 to 350 it is 340, which becomes -20.
  static float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d rather than at target so the move takes the short way round. The result
    // is not wrapped: from 359 towards 10 by 5 gives 364.
    return MoveTowards(current, current + d, maxDelta);
  }
  static float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
  }

  // Critically damped spring towards `target`; `velocity` carries over between
  // calls. smoothTime is roughly the time to reach the target.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the distance the spring sees: maxSpeed 10 and smoothTime 0.3
    // allow 3 units. The target is then moved to match, which is why the real one was saved first.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    // From 0 to 10 at rest, with smoothTime 1, deltaTime 0.5 and a speed limit that doesn't bind:
    // omega is 2, change -10, temp -10, and the output is 10 - 20 * 0.3683 = 2.63.
    float output = target + (change + temp) * exp;
    // True when the output has passed the real target, or when current already sits on it.
    // Snapping there prevents oscillation, and the velocity becomes zero because output now equals
    // originalTo.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
      output = originalTo;
      velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
  }
  static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime,
                         float maxSpeed, float deltaTime) {
    // Per-axis damping with the speed limit applied to the whole vector.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float m = change.magnitude();
    // Scales the whole vector so the direction is kept: (30, 40, 0) with a limit of 10 becomes (6,
    // 8, 0). Clamping each axis would bend the path.
    if (m > maxChange && m > 0) change = change / m * maxChange;
    target = current - change;
    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vec3 output = target + (change + temp) * exp;
    // A positive dot product means the output lies beyond the target as seen from current. Landing
    // exactly on it gives 0 and leaves the velocity alone.
    if (Vec3::Dot(originalTo - current, output - originalTo) > 0) {
      output = originalTo;
      velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vec3{};
    }
    return output;
  }
};

// Rotation as a unit quaternion. The 2D engine mostly rotates about z, but
// the whole rotation is kept so flips about y compose correctly.
struct Quat {
  // The default w of 1 makes a default Quat the identity; all zeros would not be a rotation.
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat identity() { return {}; }

  // Degrees; applied z first, then x, then y.
  static Quat Euler(float ex, float ey, float ez) {
    // Half angles, because rotating a vector applies the quaternion on both sides and so doubles
    // the angle.
    float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f,
          hz = ez * Mathf::Deg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first, so changing this order changes the result, and ToEuler,
    // which assumes it, would no longer match.
    return qy * qx * qz;
  }
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  static Quat AngleAxisZ(float degrees) { return Euler(0, 0, degrees); }

  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    // For 90 degrees about z applied to (1, 0, 0), the terms are (1, 0, 0) + (0, 1, 0) + (-1, 0,
    // 0), giving (0, 1, 0).
    return v + t * w + Vec3::Cross(q, t);
  }
  // Negating the vector part inverts only a unit quaternion; call Normalized first if the length
  // may have drifted.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 0 ? Quat{x / m, y / m, z / m, w / m} : Quat{};
  }

  // Euler angles in degrees, each in [0, 360).
  Vec3 ToEuler() const {
    auto wrap = [](float deg) {
      float r = std::fmod(deg, 360.0f);
      if (r < 0) r += 360.0f;
      if (r >= 359.9995f) r = 0;  // keeps -0.0001 from reading as 360
      return r;
    };
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::fabs(sinx) < 0.9999f) {
      ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
      ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
      // With x within about 0.8 degrees of +90 or -90, y and z turn about the same axis and cannot
      // be told apart. The whole turn is given to y: Euler(90, 50, 20) reads back as (90, 30, 0).
      ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
      ez = 0;
    }
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
  }
};

}  // namespace engine
