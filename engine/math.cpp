#include "engine/math.h"

#include <algorithm>

namespace sw {

namespace {

// Below this squared length a vector or quaternion has no usable direction. Squares of components
// this small are still normal floats, so the division stays accurate above it.
constexpr float kTinySqrLength = 1e-30f;

// sin^2 of the angle under which two unit vectors count as parallel (about 0.006 degrees).
constexpr float kParallelSqrSin = 1e-8f;

// Under this factor (see toEuler) the split between yaw and roll is float noise: an exact +-90
// pitch leaves about 2e-7, and rebuilding from the forced split stays within 1e-4 degrees.
constexpr float kGimbalFactor = 1e-6f;

// Above this cosine slerp's sin(theta) divisor loses precision; plain lerp is accurate there.
constexpr float kSlerpLinearCos = 0.9995f;

Quat scaled(Quat q, float s) noexcept { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quat added(Quat a, Quat b) noexcept { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Quaternion of the rotation whose matrix has columns right, up, forward (an orthonormal,
// left-handed basis, i.e. a proper rotation).
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) noexcept {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    // Divide by the largest of 4w^2, 4x^2, 4y^2, 4z^2 to keep the result well conditioned.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f; // 4w
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f; // 4x
        return {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f; // 4y
        return {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f; // 4z
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
}

} // namespace

// ---------------------------------------------------------------------------------------------
namespace mathf {

bool approximately(float a, float b) noexcept {
    constexpr float tolerance = 1e-6f;
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) <= std::max(tolerance * scale, tolerance);
}

float repeat(float t, float length) noexcept {
    // fmod is exact; only the shift of a negative remainder can round up to length.
    float r = std::fmod(t, length);
    if (r < 0.0f) r += length;
    return r >= length ? 0.0f : r;
}

float deltaAngle(float a, float b) noexcept {
    const float d = repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

} // namespace mathf

// ---------------------------------------------------------------------------------------------
Vec3 normalized(Vec3 v) noexcept {
    const float sqr = sqrMagnitude(v);
    if (!(sqr > kTinySqrLength)) return Vec3::zero();
    return v / std::sqrt(sqr);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) noexcept {
    const Vec3 delta = target - current;
    const float dist = magnitude(delta);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + delta * (maxDelta / dist);
}

bool approxEqual(Vec3 a, Vec3 b, float eps) noexcept {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
           std::fabs(a.z - b.z) <= eps;
}

// ---------------------------------------------------------------------------------------------
Quat Quat::angleAxis(float degrees, Vec3 axis) noexcept {
    const Vec3 n = normalized(axis);
    if (n == Vec3::zero()) return identity();
    const float half = degrees * mathf::deg2rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {

// angleAxis about an axis of unit length, which normalizing would give back unchanged.
// No turn (most Euler angles have two of the three at 0) is sin(+-0) = +-0 and cos(+-0) = 1.
Quat turnAboutUnitAxis(float degrees, Vec3 n) noexcept {
    const float half = degrees * mathf::deg2rad * 0.5f;
    const float s = half == 0.0f ? half : std::sin(half);
    const float c = half == 0.0f ? 1.0f : std::cos(half);
    return {n.x * s, n.y * s, n.z * s, c};
}

} // namespace

Quat Quat::yawTurn(float degrees) noexcept { return turnAboutUnitAxis(degrees, Vec3::up()); }
Quat Quat::pitchTurn(float degrees) noexcept { return turnAboutUnitAxis(degrees, Vec3::right()); }
Quat Quat::rollTurn(float degrees) noexcept { return turnAboutUnitAxis(degrees, Vec3::forward()); }

Quat Quat::fromEuler(Vec3 degrees) noexcept {
    return yawTurn(degrees.y) * pitchTurn(degrees.x) * rollTurn(degrees.z);
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) noexcept {
    const Vec3 f = normalized(forward);
    if (f == Vec3::zero()) return identity();

    Vec3 r = cross(normalized(up), f);
    if (sqrMagnitude(r) < kParallelSqrSin) r = cross(Vec3::up(), f);
    // Looking straight up or down: keep right as +X, the turn a pure pitch would make.
    if (sqrMagnitude(r) < kParallelSqrSin) r = Vec3::right();
    r = normalized(r);
    const Vec3 u = cross(f, r);
    return normalized(fromBasis(r, u, f));
}

Vec3 Quat::toEuler() const noexcept {
    const Quat q = normalized(*this);
    // With half angles p, y, r of q = yaw * pitch * roll, the sums below factor as
    //   w + x = P cos(y - r),  y - z = P sin(y - r),  P = cos p + sin p
    //   w - x = M cos(y + r),  y + z = M sin(y + r),  M = cos p - sin p
    // so each angle comes from an atan2 and stays accurate right up to +-90 pitch, where only
    // one of yaw - roll (M = 0) or yaw + roll (P = 0) is defined.
    const float pCos = q.w + q.x, pSin = q.y - q.z;
    const float mCos = q.w - q.x, mSin = q.y + q.z;
    const float P = std::hypot(pCos, pSin);
    const float M = std::hypot(mCos, mSin);

    float diff = std::atan2(pSin, pCos); // half of yaw - roll
    float sum = std::atan2(mSin, mCos);  // half of yaw + roll
    // In gimbal lock put the whole turn into yaw and report no roll.
    if (M < kGimbalFactor) sum = diff;
    else if (P < kGimbalFactor) diff = sum;

    const float pitch = 2.0f * std::atan2(P, M) - mathf::pi * 0.5f;
    const auto degrees = [](float radians) {
        return mathf::repeat(radians * mathf::rad2deg, 360.0f);
    };
    return {degrees(pitch), degrees(sum + diff), degrees(sum - diff)};
}

Quat normalized(Quat q) noexcept {
    const float sqr = dot(q, q);
    if (!(sqr > kTinySqrLength)) return Quat::identity();
    return scaled(q, 1.0f / std::sqrt(sqr));
}

float angle(Quat a, Quat b) noexcept {
    // atan2 of the relative turn keeps small angles accurate, where acos(dot) would not.
    const Quat rel = inverse(a) * b;
    const float s = std::hypot(rel.x, rel.y, rel.z);
    return 2.0f * std::atan2(s, std::fabs(rel.w)) * mathf::rad2deg;
}

Quat slerp(Quat a, Quat b, float t) noexcept {
    t = mathf::clamp01(t);
    a = normalized(a);
    b = normalized(b);
    float c = dot(a, b);
    if (c < 0.0f) { // q and -q are the same rotation; take the shorter way round
        b = scaled(b, -1.0f);
        c = -c;
    }
    if (c > kSlerpLinearCos) return normalized(added(scaled(a, 1.0f - t), scaled(b, t)));
    const float theta = std::acos(c);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return normalized(added(scaled(a, wa), scaled(b, wb)));
}

bool approxEqual(Quat a, Quat b, float eps) noexcept {
    const auto close = [eps](Quat p, Quat q) {
        return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps &&
               std::fabs(p.z - q.z) <= eps && std::fabs(p.w - q.w) <= eps;
    };
    return close(a, b) || close(a, scaled(b, -1.0f));
}

} // namespace sw
