#pragma once
// Game math: scalars, vectors, rotations and colours, all in 32-bit floats.
//
// Coordinate convention: left-handed, +X right, +Y up, +Z forward. cross(right, up) == forward.
//
// Rotation sign (left-hand rule): point the left thumb along the axis and the fingers curl in the
// direction of a positive angle. Seen from the tip of the axis looking back at the origin, a
// positive rotation turns clockwise. The images of a +90 degree turn are:
//   yaw   about +Y: forward -> right, right -> back
//   pitch about +X: forward -> down,  up    -> forward   (positive pitch looks down)
//   roll  about +Z: up      -> left,  right -> up
//
// Euler angles are degrees in a Vec3: x is pitch, y is yaw, z is roll. They apply about the world
// axes as roll first, then pitch, then yaw, so fromEuler(e) == yaw * pitch * roll.
//
// operator== is exact throughout; approxEqual / mathf::approximately are the tolerant versions.
#include <algorithm>
#include <cmath>
#include <utility>

namespace sw {

namespace mathf {

inline constexpr float pi = 3.14159265358979323846f;
inline constexpr float deg2rad = pi / 180.0f;
inline constexpr float rad2deg = 180.0f / pi;

constexpr float clamp(float value, float lo, float hi) noexcept {
    return value < lo ? lo : (value > hi ? hi : value);
}

constexpr float clamp01(float value) noexcept { return clamp(value, 0.0f, 1.0f); }

// Interpolates from a to b; t is clamped to [0, 1].
constexpr float lerp(float a, float b, float t) noexcept { return a + (b - a) * clamp01(t); }

// Where value lies between a and b, clamped to [0, 1]; 0 when the range is empty.
constexpr float inverseLerp(float a, float b, float value) noexcept {
    return a == b ? 0.0f : clamp01((value - a) / (b - a));
}

// Steps current towards target by at most maxDelta, landing exactly on target.
constexpr float moveTowards(float current, float target, float maxDelta) noexcept {
    const float diff = target - current;
    if ((diff < 0.0f ? -diff : diff) <= maxDelta) return target;
    return current + (diff < 0.0f ? -maxDelta : maxDelta);
}

// True when a and b differ by at most a millionth of the larger magnitude, or by at most a
// millionth outright near zero (so accumulated rounding around 0 still compares equal).
bool approximately(float a, float b) noexcept;

// Wraps t into [0, length) for a positive length.
float repeat(float t, float length) noexcept;

// Shortest signed turn from angle a to angle b, in degrees in (-180, 180].
float deltaAngle(float a, float b) noexcept;

} // namespace mathf

// ---------------------------------------------------------------------------------------------
struct Vec2 {
    float x = 0, y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) noexcept { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) noexcept { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 v, float s) noexcept { return {v.x * s, v.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 v) noexcept { return v * s; }
    friend constexpr bool operator==(Vec2, Vec2) noexcept = default;
};

inline float magnitude(Vec2 v) noexcept { return std::sqrt(v.x * v.x + v.y * v.y); }

// ---------------------------------------------------------------------------------------------
struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() noexcept { return {0, 0, 0}; }
    static constexpr Vec3 one() noexcept { return {1, 1, 1}; }
    static constexpr Vec3 up() noexcept { return {0, 1, 0}; }
    static constexpr Vec3 down() noexcept { return {0, -1, 0}; }
    static constexpr Vec3 forward() noexcept { return {0, 0, 1}; }
    static constexpr Vec3 back() noexcept { return {0, 0, -1}; }
    static constexpr Vec3 right() noexcept { return {1, 0, 0}; }
    static constexpr Vec3 left() noexcept { return {-1, 0, 0}; }

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) noexcept {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) noexcept {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vec3 operator-(Vec3 v) noexcept { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vec3 operator*(Vec3 v, float s) noexcept { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 v) noexcept { return v * s; }
    friend constexpr Vec3 operator/(Vec3 v, float s) noexcept { return {v.x / s, v.y / s, v.z / s}; }
    friend constexpr bool operator==(Vec3, Vec3) noexcept = default;

    constexpr Vec3& operator+=(Vec3 o) noexcept { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) noexcept { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) noexcept { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) noexcept { return *this = *this / s; }
};

constexpr float dot(Vec3 a, Vec3 b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr Vec3 cross(Vec3 a, Vec3 b) noexcept {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr float sqrMagnitude(Vec3 v) noexcept { return dot(v, v); }
inline float magnitude(Vec3 v) noexcept { return std::sqrt(sqrMagnitude(v)); }
inline float distance(Vec3 a, Vec3 b) noexcept { return magnitude(b - a); }

// Unit vector along v; vectors too short to have a direction give zero.
Vec3 normalized(Vec3 v) noexcept;

// Interpolates from a to b; t is clamped to [0, 1].
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) noexcept { return a + (b - a) * mathf::clamp01(t); }

// Moves current straight towards target by at most maxDelta, landing exactly on target.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) noexcept;

// Component-wise comparison within eps.
bool approxEqual(Vec3 a, Vec3 b, float eps = 1e-5f) noexcept;

// Whether the segment from `from` to `to` meets the axis-aligned box of `center` and half sizes
// `half` (the slab test); `fraction` is where along the segment it enters (0 when it starts inside).
// Inline: ray casts run it for every box along the ray.
inline bool segmentHitsBox(Vec3 from, Vec3 to, Vec3 center, Vec3 half, float& fraction) noexcept {
    const float origin[3] = {from.x, from.y, from.z};
    const float delta[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
    const float lo[3] = {center.x - half.x, center.y - half.y, center.z - half.z};
    const float hi[3] = {center.x + half.x, center.y + half.y, center.z + half.z};
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (delta[i] == 0.0f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - origin[i]) / delta[i];
        float t1 = (hi[i] - origin[i]) / delta[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    fraction = enter;
    return true;
}

// ---------------------------------------------------------------------------------------------
// A rotation as a unit quaternion (x, y, z) * sin(angle / 2), w = cos(angle / 2).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() noexcept { return {0, 0, 0, 1}; }

    // Rotation of `degrees` about `axis` (any length); a zero axis gives identity.
    static Quat angleAxis(float degrees, Vec3 axis) noexcept;

    // Euler angles in degrees (x pitch, y yaw, z roll); see the convention at the top.
    static Quat fromEuler(Vec3 degrees) noexcept;
    // The single-axis turns fromEuler composes: fromEuler(e) is yawTurn(e.y) * pitchTurn(e.x) *
    // rollTurn(e.z) bit for bit, so a caller that keeps them need rebuild only the turn whose
    // angle changed.
    static Quat yawTurn(float degrees) noexcept;
    static Quat pitchTurn(float degrees) noexcept;
    static Quat rollTurn(float degrees) noexcept;

    // Rotation that turns +Z to `forward` and +Y as close to `up` as it can. A zero forward gives
    // identity; an up that is zero or parallel to forward falls back to world up, then to the
    // pitch-only turn.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up()) noexcept;

    // Euler angles in degrees, each in [0, 360). Inverse of fromEuler while pitch is within
    // (-90, 90); at +-90 pitch the roll is folded into yaw and returned as 0.
    Vec3 toEuler() const noexcept;

    // (a * b) applies b first, then a.
    friend constexpr Quat operator*(Quat a, Quat b) noexcept {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    // Rotates v (q is assumed unit length).
    friend constexpr Vec3 operator*(Quat q, Vec3 v) noexcept {
        const Vec3 axis{q.x, q.y, q.z};
        const Vec3 t = cross(axis, v) * 2.0f;
        return v + t * q.w + cross(axis, t);
    }

    friend constexpr bool operator==(Quat, Quat) noexcept = default;
};

constexpr float dot(Quat a, Quat b) noexcept {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// The inverse rotation: the conjugate, scaled for quaternions that are not unit length. A zero
// quaternion gives identity.
constexpr Quat inverse(Quat q) noexcept {
    const float n = dot(q, q);
    if (n == 0.0f) return Quat::identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

// Unit-length copy of q; a zero quaternion gives identity.
Quat normalized(Quat q) noexcept;

// Angle in degrees, in [0, 180], of the turn from a to b.
float angle(Quat a, Quat b) noexcept;

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t) noexcept;

// True when a and b are the same rotation within eps per component (q and -q are equal).
bool approxEqual(Quat a, Quat b, float eps = 1e-5f) noexcept;

// ---------------------------------------------------------------------------------------------
// Linear RGBA, each channel nominally in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() noexcept { return {1, 1, 1, 1}; }
    static constexpr Color black() noexcept { return {0, 0, 0, 1}; }
    static constexpr Color clear() noexcept { return {0, 0, 0, 0}; }
    static constexpr Color red() noexcept { return {1, 0, 0, 1}; }
    static constexpr Color green() noexcept { return {0, 1, 0, 1}; }
    static constexpr Color blue() noexcept { return {0, 0, 1, 1}; }

    friend constexpr bool operator==(Color, Color) noexcept = default;
};

// Interpolates every channel from a to b; t is clamped to [0, 1].
constexpr Color lerp(Color a, Color b, float t) noexcept {
    return {mathf::lerp(a.r, b.r, t), mathf::lerp(a.g, b.g, t), mathf::lerp(a.b, b.b, t),
            mathf::lerp(a.a, b.a, t)};
}

} // namespace sw
