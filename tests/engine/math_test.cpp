/*
 * Checks the engine's vector, quaternion, scalar and colour maths against values worked out by
 * hand. The small helpers near the top turn a comparison into a test result that prints both
 * values on failure, and the tests build their checks on them. The expected values fix the
 * conventions: x is right, y is up, z is forward, angles are in degrees and positive turns follow
 * the left hand. Tests share no state, so they can run in any order. Table rows are traced with
 * their inputs so a failure names its case.
 */
#include "engine/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <initializer_list>

namespace sw {
// Readable failure output.
void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
// GoogleTest finds these printers by argument-dependent lookup, so they have to sit in the same
// namespace as the types. Moved into the unnamed namespace below, they would no longer be picked
// up.
void PrintTo(Quat q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
} // namespace sw

namespace {

using sw::Quat;
using sw::Vec3;
namespace mathf = sw::mathf;

// Default tolerance for results that pass through trigonometry or square roots. Checks in degrees
// often pass a wider one, since rounding errors grow with the size of the number.
constexpr float kEps = 1e-5f;

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float eps = kEps) {
    if (sw::approxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(Quat actual, Quat expected, float eps = kEps) {
    // The quaternion overload accepts q and -q as equal, because both describe the same rotation.
    // Comparing with EXPECT_EQ instead would tie a test to the sign an operation happens to
    // return.
    if (sw::approxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
           << "), expected (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
           << expected.w << ")";
}

::testing::AssertionResult FloatNear(float actual, float expected, float eps = kEps) {
    // A NaN on either side makes this comparison false, so it ends as a failure rather than
    // slipping through.
    if (std::fabs(actual - expected) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

// Compares the squared length, which saves a square root. A length of 1 + d squares to about 1 +
// 2d, so the tolerance allows the length itself to be off by about half of 1e-5.
bool isUnit(Quat q) { return std::fabs(sw::dot(q, q) - 1.0f) <= 1e-5f; }

// ---------------------------------------------------------------------------------------------
// Rotation convention

TEST(MathRotation, AxisImagesFollowTheLeftHandRule) {
    struct Case {
        float degrees;
        Vec3 axis, input, expected;
    };
    // The first six rows give two images for each main axis. The images of two independent vectors
    // determine a rotation completely, so a wrong sign or swapped axis cannot hide.
    const Case cases[] = {
        {90, Vec3::up(), Vec3::forward(), Vec3::right()},     // yaw right
        {90, Vec3::up(), Vec3::right(), Vec3::back()},
        {90, Vec3::right(), Vec3::forward(), Vec3::down()},   // pitch down
        {90, Vec3::right(), Vec3::up(), Vec3::forward()},
        {90, Vec3::forward(), Vec3::up(), Vec3::left()},      // roll left
        {90, Vec3::forward(), Vec3::right(), Vec3::up()},
        {-90, Vec3::up(), Vec3::forward(), Vec3::left()},
        {180, Vec3::right(), Vec3::up(), Vec3::down()},
        {90, Vec3{0, 5, 0}, Vec3::forward(), Vec3::right()},  // axis length does not matter
        {120, Vec3{1, 1, 1}, Vec3::right(), Vec3::up()},      // cycles x -> y -> z
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees about (" << c.axis.x << ", "
                                          << c.axis.y << ", " << c.axis.z << ")");
        EXPECT_TRUE(Near(Quat::angleAxis(c.degrees, c.axis) * c.input, c.expected));
    }
}

TEST(MathRotation, CrossProductIsLeftHanded) {
    // In components this is (1,0,0) x (0,1,0) = (0,0,1). Swapping the operands would flip the
    // sign, so the cyclic order x, y, z matters in all three lines.
    EXPECT_EQ(sw::cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ(sw::cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(sw::cross(Vec3::forward(), Vec3::right()), Vec3::up());
}

TEST(MathRotation, ZeroAxisGivesIdentity) {
    // A zero axis has no direction to normalize. The angle is deliberately not zero, so identity
    // can only come from how the axis is handled.
    EXPECT_EQ(Quat::angleAxis(45, Vec3::zero()), Quat::identity());
}

TEST(MathRotation, ProductAppliesRightOperandFirst) {
    const Quat yaw = Quat::angleAxis(90, Vec3::up());
    const Quat pitch = Quat::angleAxis(90, Vec3::right());
    // Pitch acts first and takes forward to down; yaw then turns about the vertical and leaves
    // down where it is. In the next line yaw takes forward to right, which pitch about right does
    // not move.
    EXPECT_TRUE(Near((yaw * pitch) * Vec3::forward(), Vec3::down()));
    EXPECT_TRUE(Near((pitch * yaw) * Vec3::forward(), Vec3::right()));

    // Skewed axes of other than unit length and a negative angle check the same rule away from the
    // tidy quarter turns, where sign errors can cancel.
    const Quat a = Quat::angleAxis(37, Vec3{1, 2, 3});
    const Quat b = Quat::angleAxis(-71, Vec3{-2, 0.5f, 1});
    const Vec3 v{0.3f, -1.2f, 2.5f};
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
}

// ---------------------------------------------------------------------------------------------
// Euler angles

TEST(MathEuler, AppliesRollThenPitchThenYaw) {
    struct Case {
        Vec3 euler, input, expected;
    };
    // Euler vectors hold pitch in x, yaw in y and roll in z. The last three rows combine two turns
    // and pick an input that tells the orders apart: for (0, 90, 90) roll takes right to up, and
    // yaw then leaves up alone.
    const Case cases[] = {
        {{0, 90, 0}, Vec3::forward(), Vec3::right()},
        {{90, 0, 0}, Vec3::forward(), Vec3::down()},
        {{0, 0, 90}, Vec3::up(), Vec3::left()},
        {{0, 90, 90}, Vec3::right(), Vec3::up()},      // yaw before roll would give back
        {{90, 90, 0}, Vec3::forward(), Vec3::down()},  // yaw before pitch would give right
        {{90, 0, 90}, Vec3::right(), Vec3::forward()}, // pitch before roll would give up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_TRUE(Near(Quat::fromEuler(c.euler) * c.input, c.expected));
    }
}

TEST(MathEuler, HeadingDependsOnlyOnYawAndPitch) {
    const float pitch = 30, yaw = 60;
    const float p = pitch * mathf::deg2rad, y = yaw * mathf::deg2rad;
    // For pitch 30 and yaw 60 this is about (0.75, -0.5, 0.433). The y part is negative because
    // positive pitch looks down. Roll is applied first, about forward itself, so it cannot change
    // the heading.
    const Vec3 heading{std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y)};
    for (float roll : {0.0f, 45.0f, -120.0f}) {
        EXPECT_TRUE(Near(Quat::fromEuler({pitch, yaw, roll}) * Vec3::forward(), heading))
            << "roll " << roll;
    }
}

// Checks toEuler(fromEuler(e)) gives back e, each angle in [0, 360).
::testing::AssertionResult RoundTrips(Vec3 e) {
    const Vec3 back = Quat::fromEuler(e).toEuler();
    const float in[] = {e.x, e.y, e.z};
    const float out[] = {back.x, back.y, back.z};
    for (int i = 0; i < 3; ++i) {
        // The upper bound is strict, so a full turn has to come back as 0 and not 360. A NaN fails
        // both comparisons and is reported as out of range.
        const bool inRange = out[i] >= 0.0f && out[i] < 360.0f;
        // Angles are compared around the circle, since -45 correctly comes back as 315 and 735 as
        // 15.
        if (!inRange || std::fabs(mathf::deltaAngle(in[i], out[i])) > 2e-3f) {
            return ::testing::AssertionFailure()
                   << "(" << e.x << ", " << e.y << ", " << e.z << ") came back as (" << back.x
                   << ", " << back.y << ", " << back.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(MathEuler, RoundTripsWhilePitchIsInsideNinetyDegrees) {
    // Pitch stays within 89 degrees either way because beyond 90 the angles are not unique: (100,
    // 0, 0) and (80, 180, 180) are the same rotation, so a correct result could differ from the
    // input.
    const Vec3 table[] = {
        {0, 0, 0},       {10, 20, 30},   {-45, 135, -60},    {89, 270, 10}, {-89, -30, 179},
        {45, 359.5f, 0.5f}, {0, 735, 0}, {30, -180, 180},    {-0.001f, -0.001f, -0.001f},
        {60, 181, 359},
    };
    for (const Vec3& e : table) EXPECT_TRUE(RoundTrips(e));

    // A coarse grid over every quadrant of each angle.
    for (float pitch = -80; pitch <= 80; pitch += 20)
        for (float yaw = -180; yaw < 180; yaw += 45)
            for (float roll = -180; roll < 180; roll += 45) EXPECT_TRUE(RoundTrips({pitch, yaw, roll}));
}

TEST(MathEuler, GimbalLockStillRebuildsTheSameRotation) {
    // At a pitch of 90 or -90, yaw and roll turn about the same vertical line and only their
    // combination counts. (90, 30, 20) equals (90, 10, 0), where roll subtracts, while (-90, 30,
    // 20) equals (270, 50, 0), where it adds.
    const Vec3 table[] = {{90, 30, 20}, {-90, 30, 20}, {90, 0, 0}, {-90, -170, 95}, {270, 10, 0}};
    for (const Vec3& e : table) {
        const Quat q = Quat::fromEuler(e);
        const Vec3 back = q.toEuler();
        SCOPED_TRACE(::testing::Message() << "pitch " << e.x << " yaw " << e.y << " roll " << e.z);
        // Exact zero is required: at the lock the whole turn is reported as yaw.
        EXPECT_EQ(back.z, 0.0f);
        EXPECT_TRUE(back.x == 90.0f || back.x == 270.0f) << back.x;
        EXPECT_TRUE(SameRotation(Quat::fromEuler(back), q));
    }
    // Just off the lock yaw and roll are ill-conditioned, but the rotation must survive.
    for (const Vec3& e : {Vec3{89.999f, 30, 20}, Vec3{90.001f, -60, 100}, Vec3{-89.9995f, 10, -75}}) {
        // Compares rotations, not angles, because here a rounding error in the quaternion can
        // shift yaw and roll by a large amount while their combined effect barely changes.
        const Quat q = Quat::fromEuler(e);
        EXPECT_TRUE(SameRotation(Quat::fromEuler(q.toEuler()), q)) << "pitch " << e.x;
    }
}

// ---------------------------------------------------------------------------------------------
// lookRotation

TEST(MathLookRotation, MapsForwardAndKeepsUpClosest) {
    struct Case {
        Vec3 forward, up;
    };
    const Case cases[] = {
        {Vec3::forward(), Vec3::up()},
        {Vec3::right(), Vec3::up()},
        {Vec3::back(), Vec3::up()},
        {{1, 1, 0}, Vec3::up()},
        {{0, -1, 1}, Vec3::up()},
        {{3, 0, -4}, {0, 2, 0}},         // neither input is unit length
        {Vec3::forward(), {1, 1, 0}},    // tilted up rolls the object
        {{-2, 5, 1}, {0.3f, 0.2f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y
                                          << ", " << c.forward.z << ")");
        const Quat q = Quat::lookRotation(c.forward, c.up);
        // For forward (1, 1, 0), f is (0.707, 0.707, 0) and its dot with up is 0.707. Taking that
        // part away leaves (-0.5, 0.5, 0), so the expected up is (-0.707, 0.707, 0).
        const Vec3 f = sw::normalized(c.forward);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(Near(q * Vec3::forward(), f));
        // The closest up to `up` that is square to forward: up with its forward part removed.
        EXPECT_TRUE(Near(q * Vec3::up(), sw::normalized(c.up - f * sw::dot(c.up, f))));
    }
    // Leaves out the up argument, so this also checks that the default acts as world up.
    EXPECT_TRUE(SameRotation(Quat::lookRotation(Vec3::right()), Quat::angleAxis(90, Vec3::up())));
}

TEST(MathLookRotation, DegenerateInputsStillGiveAValidRotation) {
    // Without a forward there is nothing to aim at, so the result is identity whatever up is
    // given.
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    EXPECT_EQ(Quat::lookRotation(Vec3::zero(), Vec3::right()), Quat::identity());

    struct Case {
        Vec3 forward, up;
    };
    // In each row up is parallel to forward, opposite to it or zero, so removing its forward part
    // leaves nothing to normalize.
    const Case cases[] = {
        {Vec3::up(), Vec3::up()},           {Vec3::down(), Vec3::up()},
        {Vec3::forward(), Vec3::forward()}, {Vec3::right(), Vec3::zero()},
        {{0, 3, 0}, {0, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y
                                          << ", " << c.forward.z << ")");
        const Quat q = Quat::lookRotation(c.forward, c.up);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(Near(q * Vec3::forward(), sw::normalized(c.forward)));
        EXPECT_TRUE(FloatNear(sw::dot(q * Vec3::up(), sw::normalized(c.forward)), 0.0f));
    }
    // A forward that is not vertical falls back to world up.
    EXPECT_TRUE(Near(Quat::lookRotation(Vec3::forward(), Vec3::forward()) * Vec3::up(), Vec3::up()));
    // Straight up or down is the plain pitch.
    EXPECT_TRUE(SameRotation(Quat::lookRotation(Vec3::up(), Vec3::up()),
                             Quat::angleAxis(-90, Vec3::right())));
    // Positive pitch lowers forward, hence +90 for down here and -90 for up above.
    EXPECT_TRUE(SameRotation(Quat::lookRotation(Vec3::down(), Vec3::up()),
                             Quat::angleAxis(90, Vec3::right())));
}

// ---------------------------------------------------------------------------------------------
// Interpolation, inverse, angle

TEST(MathQuat, SlerpHitsEndpointsAndMidpoint) {
    const Quat a = Quat::fromEuler({10, 20, 30});
    const Quat b = Quat::fromEuler({-40, 100, 5});
    EXPECT_TRUE(SameRotation(sw::slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(sw::slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(sw::slerp(a, b, -1), a)); // t is clamped
    EXPECT_TRUE(SameRotation(sw::slerp(a, b, 2), b));

    const Quat mid = sw::slerp(a, b, 0.5f);
    EXPECT_TRUE(isUnit(mid));
    // Both halves being equal and adding up to the full angle means the midpoint lies on the
    // shortest arc, not merely at equal distances from the ends.
    EXPECT_TRUE(FloatNear(sw::angle(a, mid), sw::angle(a, b) / 2, 1e-3f));
    EXPECT_TRUE(FloatNear(sw::angle(mid, b), sw::angle(a, b) / 2, 1e-3f));

    const Quat yaw90 = Quat::angleAxis(90, Vec3::up());
    EXPECT_TRUE(SameRotation(sw::slerp(Quat::identity(), yaw90, 0.5f), Quat::angleAxis(45, Vec3::up())));
}

TEST(MathQuat, SlerpTakesTheShortWayAndCopesWithNearlyEqualInputs) {
    const Quat a = Quat::angleAxis(10, Vec3::up());
    const Quat b = Quat::angleAxis(100, Vec3::up());
    const Quat negB{-b.x, -b.y, -b.z, -b.w}; // same rotation, opposite hemisphere
    // Turning from 10 to 100 degrees the short way passes 55. Without flipping the sign of one
    // input, the blend would go the long way round and give -125.
    EXPECT_TRUE(SameRotation(sw::slerp(a, negB, 0.5f), Quat::angleAxis(55, Vec3::up())));

    // Two degrees apart: close enough that sin(theta) is a poor divisor.
    const Quat c = Quat::angleAxis(12, Vec3::up());
    for (float t : {0.25f, 0.5f}) {
        const Quat q = sw::slerp(a, c, t);
        // A straight blend without normalizing would fail here: halfway between quaternions for
        // turns two degrees apart, its squared length is about 7.6e-5 short of 1, more than isUnit
        // allows.
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(SameRotation(q, Quat::angleAxis(10 + 2 * t, Vec3::up()))) << "t " << t;
    }
    // With equal inputs sin(theta) is zero, so dividing by it would give NaN.
    EXPECT_TRUE(SameRotation(sw::slerp(a, a, 0.5f), a));
}

TEST(MathQuat, InverseUndoesTheRotation) {
    const Quat table[] = {
        Quat::identity(),
        Quat::angleAxis(90, Vec3::up()),
        Quat::fromEuler({-40, 100, 5}),
        Quat::angleAxis(179, Vec3{1, -2, 0.5f}),
    };
    const Vec3 v{0.3f, -1.2f, 2.5f};
    for (const Quat& q : table) {
        EXPECT_TRUE(SameRotation(q * sw::inverse(q), Quat::identity()));
        EXPECT_TRUE(SameRotation(sw::inverse(q) * q, Quat::identity()));
        EXPECT_TRUE(Near(sw::inverse(q) * (q * v), v));
    }
    const Quat q = Quat::fromEuler({20, 30, 40});
    // The same rotation at length 2. Multiplying by the conjugate alone would leave w at 4;
    // dividing by the squared length brings it back to 1.
    const Quat doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    EXPECT_TRUE(SameRotation(doubled * sw::inverse(doubled), Quat::identity()));
}

TEST(MathQuat, AngleBetweenRotations) {
    EXPECT_TRUE(FloatNear(sw::angle(Quat::identity(), Quat::angleAxis(30, Vec3{1, 2, 3})), 30, 1e-4f));
    // The numbers differ by 340, but the angle between the rotations is the short way round, 20.
    EXPECT_TRUE(FloatNear(sw::angle(Quat::angleAxis(170, Vec3::up()), Quat::angleAxis(-170, Vec3::up())),
                          20, 1e-4f));
    // The cosine of half this angle differs from 1 by about 4e-9, which a float cannot hold, so
    // taking the arccosine of the dot product would give 0. The tight tolerance rejects that.
    EXPECT_TRUE(FloatNear(sw::angle(Quat::identity(), Quat::angleAxis(0.01f, Vec3::right())), 0.01f, 1e-5f));
    const Quat q = Quat::fromEuler({10, 20, 30});
    EXPECT_TRUE(FloatNear(sw::angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0));
}

TEST(MathQuat, NormalizedAndApproxEqual) {
    // A zero quaternion has no direction, and identity is the result that leaves vectors
    // unchanged.
    EXPECT_EQ(sw::normalized(Quat{0, 0, 0, 0}), Quat::identity());
    EXPECT_TRUE(SameRotation(sw::normalized(Quat{0, 0, 0, 5}), Quat::identity()));
    const Quat q = Quat::fromEuler({10, 20, 30});
    EXPECT_TRUE(sw::approxEqual(q, Quat{-q.x, -q.y, -q.z, -q.w}));
    EXPECT_FALSE(sw::approxEqual(q, Quat::identity()));
}

// ---------------------------------------------------------------------------------------------
// Vectors

TEST(MathVec3, NormalizedKeepsZeroAtZero) {
    EXPECT_EQ(sw::normalized(Vec3::zero()), Vec3::zero());
    // Squaring 1e-20 gives 1e-40, below the normal float range, so this counts as zero. The 1e-10
    // vector below squares to 1e-20, which is still usable, and must come out at full length.
    EXPECT_EQ(sw::normalized(Vec3{1e-20f, 0, -1e-20f}), Vec3::zero());
    EXPECT_TRUE(Near(sw::normalized(Vec3{3, 0, -4}), Vec3{0.6f, 0, -0.8f}));
    EXPECT_TRUE(Near(sw::normalized(Vec3{1e-10f, 0, 0}), Vec3::right()));
}

TEST(MathVec3, MoveTowardsNeverOvershoots) {
    const Vec3 start{1, 2, 3};
    const Vec3 target{4, -2, 3}; // 5 away
    // The way to the target is (3, -4, 0), and 2/5 of it is (1.2, -1.6, 0), giving (2.2, 0.4, 3).
    EXPECT_TRUE(Near(sw::moveTowards(start, target, 2), Vec3{2.2f, 0.4f, 3}));
    EXPECT_EQ(sw::moveTowards(start, target, 5), target);
    EXPECT_EQ(sw::moveTowards(start, target, 50), target);
    // Zero distance: dividing by it to get a direction would give NaN.
    EXPECT_EQ(sw::moveTowards(target, target, 1), target);

    Vec3 p = start;
    int steps = 0;
    // The cap of 100 ends the loop if the point should fail to arrive, so the test fails instead
    // of hanging.
    for (; p != target && steps < 100; ++steps) {
        const Vec3 next = sw::moveTowards(p, target, 0.7f);
        EXPECT_LE(sw::distance(next, target), sw::distance(p, target));
        p = next;
    }
    EXPECT_EQ(p, target); // lands exactly, never circles round it
    EXPECT_EQ(steps, 8);  // ceil(5 / 0.7)
}

TEST(MathVec3, LerpClampsAndArithmeticComposes) {
    const Vec3 a{0, 10, -4}, b{2, 0, 4};
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(sw::lerp(a, b, 0.5f), (Vec3{1, 5, 0}));
    EXPECT_EQ(sw::lerp(a, b, -3), a);
    EXPECT_EQ(sw::lerp(a, b, 3), b);

    Vec3 v = a;
    // Step by step: (2, 10, 0) after adding b, (1, 9, -1) after subtracting one, (2, 18, -2) after
    // doubling.
    v += b;
    v -= Vec3::one();
    v *= 2;
    EXPECT_EQ(v, (Vec3{2, 18, -2}));
    EXPECT_EQ(-v / 2, (Vec3{-1, -9, 1}));
    EXPECT_EQ(sw::magnitude(Vec3{2, 3, 6}), 7.0f);
    EXPECT_EQ(sw::magnitude(sw::Vec2{3, 4}), 5.0f);
}

// ---------------------------------------------------------------------------------------------
// Scalars and colour

TEST(MathScalar, MoveTowardsLandsOnTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // maxDelta is a positive distance whichever way the target lies: from 10 towards 0 by 3 gives
    // 7.
    const Case cases[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-1, -2, 0.5f, -1.5f}};
    for (const Case& c : cases) EXPECT_EQ(mathf::moveTowards(c.current, c.target, c.maxDelta), c.expected);
}

TEST(MathScalar, RepeatAndDeltaAngleWrap) {
    struct Case {
        float t, length, expected;
    };
    // The -1e-7 row is the delicate one: adding 360 to it rounds to exactly 360 in a float, which
    // is outside the half-open range [0, length), so the result has to become 0.
    const Case repeats[] = {{370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {-1e-7f, 360, 0}, {2.5f, 1, 0.5f}};
    for (const Case& c : repeats) {
        const float r = mathf::repeat(c.t, c.length);
        EXPECT_TRUE(FloatNear(r, c.expected, 1e-4f)) << "repeat(" << c.t << ", " << c.length << ")";
        EXPECT_TRUE(r >= 0 && r < c.length);
    }

    struct Delta {
        float a, b, expected;
    };
    // The result is b minus a wrapped into (-180, 180]. Half a turn comes out as +180 from either
    // side, 0 to 181 becomes -179, and -720 to 45 is 765, which wraps to 45.
    const Delta deltas[] = {{10, 30, 20}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180},
                            {180, 0, 180}, {0, 360, 0}, {-720, 45, 45}, {0, 181, -179}};
    for (const Delta& d : deltas) {
        EXPECT_TRUE(FloatNear(mathf::deltaAngle(d.a, d.b), d.expected, 1e-4f))
            << "deltaAngle(" << d.a << ", " << d.b << ")";
    }
}

TEST(MathScalar, LerpInverseLerpAndApproximately) {
    EXPECT_EQ(mathf::lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(mathf::lerp(2, 4, 7), 4.0f);
    EXPECT_EQ(mathf::inverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(mathf::inverseLerp(2, 4, -10), 0.0f);
    // An empty range would divide zero by zero; the answer is defined as 0.
    EXPECT_EQ(mathf::inverseLerp(3, 3, 3), 0.0f); // empty range
    EXPECT_EQ(mathf::clamp(5, -1, 1), 1.0f);

    EXPECT_TRUE(mathf::approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: 0.5 is accepted at a million but 10 is not. Near zero a
    // purely relative tolerance would shrink to nothing, so the next line needs an absolute
    // allowance.
    EXPECT_TRUE(mathf::approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(mathf::approximately(0.0f, 1e-7f));
    EXPECT_FALSE(mathf::approximately(1.0f, 1.001f));
    EXPECT_FALSE(mathf::approximately(1e6f, 1e6f + 10.0f));
    EXPECT_TRUE(FloatNear(90 * mathf::deg2rad, mathf::pi / 2, 1e-7f));
    // Neighbouring floats near 180 are about 1.5e-5 apart, so this tolerance accepts only exactly
    // 180.
    EXPECT_TRUE(FloatNear(mathf::pi * mathf::rad2deg, 180, 1e-5f));
}

TEST(MathColor, LerpAndConstants) {
    const sw::Color mid = sw::lerp(sw::Color::black(), sw::Color::white(), 0.5f);
    EXPECT_EQ(mid, (sw::Color{0.5f, 0.5f, 0.5f, 1}));
    // An unclamped t of 2 would run past clear into values beyond both ends.
    EXPECT_EQ(sw::lerp(sw::Color::red(), sw::Color::clear(), 2), sw::Color::clear());
    EXPECT_EQ(sw::Color{}, sw::Color::white());
    EXPECT_NE(sw::Color::red(), sw::Color::green());
}

} // namespace
