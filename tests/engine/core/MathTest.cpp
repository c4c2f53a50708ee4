/*
 * Checks the engine's matrices, quaternions, vectors, rectangles, boxes and colours, plus a few
 * free helper functions, against values worked out by hand. Short float aliases, tolerance-based
 * comparers and small builders come first; the tests build their inputs with these, call the
 * engine and compare. Points are row vectors on the left of a matrix, so a product applies its
 * left factor first, and many expected values depend on that order. Results are compared with ==
 * where no rounding is expected and within a tolerance elsewhere. The tests share no mutable
 * state, so they can run in any order.
 */
#include "engine/core/AxisAlignedBoundingBox.h"
#include "engine/core/Color.h"
#include "engine/core/MathUtility.h"
#include "engine/core/Matrix3.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rectangle.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

using Engine::AxisAlignedBoundingBox;
using Engine::Color;
using Engine::Matrix3;
using Engine::Matrix4;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

using Mat4 = Matrix4<float>;
using Mat3 = Matrix3<float>;
using Vec3 = Vector3<float>;
using Quat = Quaternion<float>;
using Rect = Engine::Rectangle<float, true>;

// As a float this lies slightly above pi, so cos(kPi / 2) is about -4.4e-8 rather than 0. Quarter
// turns therefore need a tolerance.
constexpr float kPi = 3.14159265358979f;

// A tolerance of 0 still works and demands equal components; a NaN fails at any tolerance.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Mat4& actual, const Mat4& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

void ExpectNear(const Mat3& actual, const Mat3& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

// Same rotation: q and -q both qualify.
void ExpectSameRotation(const Quat& actual, const Quat& expected, float tolerance = 1e-5f) {
    // Flips the actual value into the half-space of the expected one. For (0, 0, 0, -1) against
    // (0, 0, 0, 1) the dot product is -1, so w is compared as 1.
    const float sign = actual.Dot(expected) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(actual.x * sign, expected.x, tolerance);
    EXPECT_NEAR(actual.y * sign, expected.y, tolerance);
    EXPECT_NEAR(actual.z * sign, expected.z, tolerance);
    EXPECT_NEAR(actual.w * sign, expected.w, tolerance);
}

// Row vector (x, y, z, 1) times m with division by w, for projections.
Vec3 Project(const Vec3& p, const Mat4& m) {
    // The product yields just x, y and z without dividing, so w is rebuilt below from the fourth
    // column (elements 3, 7, 11 and 15). The point must not give w = 0.
    const Vec3 q = p * m;
    const float w = p.x * m.m[3] + p.y * m.m[7] + p.z * m.m[11] + m.m[15];
    return Vec3(q.x / w, q.y / w, q.z / w);
}

// The axis comes by value because Normalize works in place. A quarter turn about z gives (0, 0,
// 0.7071, 0.7071), since the quaternion holds the half angle. A zero axis stays zero, so the
// result would not be a unit quaternion for a general angle.
Quat AxisAngle(float angle, Vec3 axis) {
    axis.Normalize();
    const float s = std::sin(angle / 2);
    return Quat(axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2));
}

Mat4 Sample() {
    Mat4 m;
    for (int i = 0; i < 16; ++i) {
        // Yields -3.5, 3.5, -0.5, 6.5, 2.5 and so on: multiples of one half that a float holds
        // exactly and that are never 0. Products with the identity can thus be compared with ==,
        // and a swapped element is likely to show.
        m.m[i] = static_cast<float>((i * 7) % 11) - 3.5f;
    }
    return m;
}

} // namespace

TEST(Matrix4Test, IdentityTranslationAndProductOrder) {
    const Mat4 identity(true);
    const Mat4 sample = Sample();
    EXPECT_EQ(identity * sample, sample);
    EXPECT_EQ(sample * identity, sample);
    EXPECT_EQ(Mat4(false).m[0], 0.0f);
    EXPECT_EQ(Mat4(false).m[15], 0.0f);

    ExpectNear(Vec3(0, 0, 0) * Mat4::GetTranslationMatrix(1, 2, 3), Vec3(1, 2, 3), 0);
    ExpectNear(Vec3(1, 1, 1) * Mat4::GetScalingMatrix(2, 3, 4), Vec3(2, 3, 4), 0);

    // A * B applies A first: translate then turn about the origin, or turn first.
    Mat4 rotation;
    rotation.MakeRotationMatrix(kPi / 2, 0, 0, 1);
    const Mat4 translation = Mat4::GetTranslationMatrix(1, 0, 0);
    // The origin moves to (1, 0, 0), and the quarter turn then carries it to (0, 1, 0).
    ExpectNear(Vec3(0, 0, 0) * (translation * rotation), Vec3(0, 1, 0));
    // Here the turn leaves the origin where it is and the shift follows. On the next line (1, 0,
    // 0) turns to (0, 1, 0) first and then shifts to (1, 1, 0).
    ExpectNear(Vec3(0, 0, 0) * (rotation * translation), Vec3(1, 0, 0));
    ExpectNear(Vec3(1, 0, 0) * (rotation * translation), Vec3(1, 1, 0));

    // In-place forms match the products.
    Mat4 m = translation;
    // Rotate and Scale append on the right, so the new step acts after what the matrix already
    // does.
    m.Rotate(kPi / 2, 0, 0, 1);
    ExpectNear(m, translation * rotation);
    m = translation;
    m.Scale(2, 3, 4);
    ExpectNear(m, translation * Mat4::GetScalingMatrix(2, 3, 4));
    Mat3 r3;
    r3.MakeRotationMatrix(kPi / 2, 0, 0, 1);
    m = translation;
    // A 3x3 factor acts as a pure rotation here, and the fourth row and column behave as in the
    // identity.
    m *= r3;
    ExpectNear(m, translation * rotation);
}

TEST(Matrix3Test, RotationIsRightHandedAndNormalisesItsAxis) {
    struct Case {
        Vec3 axis;
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    // A positive quarter turn runs cyclically: about z it takes x to y, about x it takes y to z,
    // about y it takes z to x. The second case repeats the first with an axis of length 5, which
    // must not scale the result.
    for (const Case& c : cases) {
        Mat4 m;
        m.MakeRotationMatrix(kPi / 2, c.axis.x, c.axis.y, c.axis.z);
        ExpectNear(c.in * m, c.out);
    }
    Mat3 unit;
    Mat3 scaled;
    unit.MakeRotationMatrix(0.7f, 0, 0, 1);
    scaled.MakeRotationMatrix(0.7f, 0, 0, 5);
    // Both axes should normalise to exactly (0, 0, 1), so no tolerance is given.
    EXPECT_EQ(unit, scaled);

    Mat3 zeroAxis;
    // An axis without direction must give the identity instead of dividing by a zero length.
    zeroAxis.MakeRotationMatrix(1.0f, 0, 0, 0);
    Mat3 identity;
    identity.MakeIdentity();
    EXPECT_EQ(zeroAxis, identity);

    Mat3 twice;
    twice.MakeRotationMatrix(0.3f, 1, 2, 3);
    // Turns about one axis add up: 0.3 and then 0.4 equal 0.7, whichever side the new factor goes
    // on.
    twice.Rotate(0.4f, 1, 2, 3);
    Mat3 once;
    once.MakeRotationMatrix(0.7f, 1, 2, 3);
    ExpectNear(twice, once);
}

TEST(Matrix4Test, InverseOfSingularMatricesLeavesThemUnchanged) {
    Mat4 tiny = Mat4::GetScalingMatrix(0.01f, 0.01f, 0.01f);           // det 1e-6 is invertible
    Mat4 belowEpsilon = Mat4::GetScalingMatrix(0.001f, 0.001f, 0.01f); // det 1e-8
    Mat4 rankDeficient = Sample();
    for (int c = 0; c < 4; ++c) {
        // Row 1 becomes twice row 0, so the rows are linearly dependent and the determinant is 0
        // apart from rounding.
        rankDeficient.m[4 + c] = 2 * rankDeficient.m[c];
    }
    const Mat4 singular[] = {Mat4(false), belowEpsilon, rankDeficient};
    for (const Mat4& s : singular) {
        // Confirms that the input really falls under the threshold. FLT_EPSILON is about 1.19e-7,
        // so the 1e-8 scaling counts as singular while 1e-6 does not.
        ASSERT_LT(std::fabs(s.GetDeterminant()), FLT_EPSILON);
        // A caller gets the input back unchanged and no error, so it has to test the determinant
        // itself if it needs to know.
        EXPECT_EQ(s.GetInversed(), s);
        Mat4 inPlace = s;
        inPlace.Inverse();
        EXPECT_EQ(inPlace, s);
    }
    // The elements are near 100, where rounding errors are larger than near 1, hence the wider
    // tolerance.
    ExpectNear(tiny.GetInversed(), Mat4::GetScalingMatrix(100, 100, 100), 1e-3f);
}

TEST(Matrix4Test, InverseOfRigidAndGeneralTransforms) {
    Mat4 rigid;
    rigid.MakeRotationMatrix(0.8f, 1, -2, 0.5f);
    rigid *= Mat4::GetTranslationMatrix(3, -4, 5);
    // The product is checked from both sides, with the inverse on the right and then on the left.
    ExpectNear(rigid * rigid.GetInversed(), Mat4(true));
    ExpectNear(rigid.GetInversed() * rigid, Mat4(true));

    Mat4 general = Sample();
    general.m[0] += 10; // make it comfortably regular
    ASSERT_GT(std::fabs(general.GetDeterminant()), 1.0f);
    ExpectNear(general * general.GetInversed(), Mat4(true), 1e-4f);

    // Determinant of a scaling is the product of its factors.
    EXPECT_FLOAT_EQ(Mat4::GetScalingMatrix(2, 3, 4).GetDeterminant(), 24.0f);
}

TEST(Matrix4Test, DecomposeRecoversScaleRotationTranslation) {
    Mat3 rotation;
    rotation.MakeRotationMatrix(1.1f, 0.3f, -0.4f, 0.8f);
    // Scale comes first, so each row of the upper 3x3 part is a unit rotation row times its own
    // factor, here 2, 3 or 4. Rotation before an uneven scale would mix the factors within a row,
    // and the three parts could not be recovered like this.
    const Mat4 m = Mat4::GetScalingMatrix(2, 3, 4) * rotation * Mat4::GetTranslationMatrix(5, 6, 7);
    Vec3 t;
    Mat3 r;
    Vec3 s;
    m.Decompose(t, r, s);
    // Translation is the last factor and passes through the product unrounded, so it is compared
    // with tolerance 0.
    ExpectNear(t, Vec3(5, 6, 7), 0);
    ExpectNear(s, Vec3(2, 3, 4));
    ExpectNear(r, rotation);
}

TEST(Matrix4Test, ProjectionDepthRanges) {
    Mat4 perspective;
    // With near 1 and far 3, view depths -1 and -3 map to -1 and 1 after the division by w.
    perspective.MakePerspectiveProjectionMatrix(kPi / 2, 1, 1, 3);
    EXPECT_NEAR(Project(Vec3(0, 0, -1), perspective).z, -1.0f, 1e-6f);
    EXPECT_NEAR(Project(Vec3(0, 0, -3), perspective).z, 1.0f, 1e-6f);
    // Together with the 0 in element 15 this makes w equal to -z, so points further away shrink.
    EXPECT_EQ(perspective.m[11], -1.0f);
    EXPECT_EQ(perspective.m[15], 0.0f);
    // A 90-degree view puts x = -z on the right edge.
    EXPECT_NEAR(Project(Vec3(2, 0, -2), perspective).x, 1.0f, 1e-6f);

    Mat4 orthographic;
    orthographic.MakeOrthogonalProjectionMatrix(10, 20, 1, 3);
    // A volume 10 wide and 20 high puts (5, -10) on the right and bottom edges, giving 1 and -1.
    // Depth runs from 0 to 1 here, unlike the -1 to 1 of the perspective matrix. Project is not
    // needed, as w stays 1.
    ExpectNear(Vec3(5, -10, -1) * orthographic, Vec3(1, -1, 0), 1e-6f);
    ExpectNear(Vec3(0, 0, -3) * orthographic, Vec3(0, 0, 1), 1e-6f);
}

TEST(Matrix4Test, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ) {
    const Vec3 eye(0, -30, 0);
    const Vec3 target(0, 0, 0);
    const Vec3 up(0, 0, 1);
    Mat4 view;
    view.MakeLookAtViewMatrix(eye, target, up);
    ExpectNear(eye * view, Vec3(0, 0, 0));
    // The target lies 30 units from the eye, and the view keeps distances, so it lands at z = -30.
    ExpectNear(target * view, Vec3(0, 0, -30));
    ExpectNear(Vec3(0, 0, 1) * view, Vec3(0, 1, -30)); // world up is view up
    ExpectNear(Vec3(1, 0, 0) * view, Vec3(1, 0, -30)); // world +x is to the right
}

TEST(QuaternionTest, BuildAndConvertRoundTripThroughEveryBranch) {
    Mat3 identity;
    identity.MakeIdentity();
    Quat q;
    q.Build(identity);
    EXPECT_EQ(q, Quat(0, 0, 0, 1));

    // Large w (trace > 0), then half-turns about x, y and z (x, y or z largest).
    const Quat cases[] = {
        AxisAngle(0.5f, Vec3(1, 2, 3)),
        AxisAngle(kPi * 0.95f, Vec3(1, 0.2f, 0.1f)),
        AxisAngle(kPi * 0.95f, Vec3(0.1f, 1, 0.2f)),
        AxisAngle(kPi * 0.95f, Vec3(0.2f, 0.1f, 1)),
        AxisAngle(kPi, Vec3(0, 0, 1)),
    };
    // The trace is 1 + 2 cos(angle): about 2.76 for the 0.5 case and about -0.98 at 0.95 pi, where
    // the largest of x, y and z has to be used. At a half turn w is close to 0 and its sign means
    // little, so the comparison accepts either sign.
    for (const Quat& c : cases) {
        Mat3 m;
        c.ConvertToMatrix(m);
        Quat built;
        built.Build(m);
        ExpectSameRotation(built, c);
    }

    // The matrix agrees with the rotation matrix of the same axis and angle.
    Mat3 fromQuat;
    // The round trip above would also pass if both conversions were transposed. Comparing with
    // MakeRotationMatrix fixes the direction of the turn.
    AxisAngle(0.9f, Vec3(1, -1, 2)).ConvertToMatrix(fromQuat);
    Mat3 direct;
    direct.MakeRotationMatrix(0.9f, 1, -1, 2);
    ExpectNear(fromQuat, direct);
}

TEST(QuaternionTest, SlerpTakesTheShortWayAndBlendsNearlyEqualOnesLinearly) {
    const Quat a = AxisAngle(0.4f, Vec3(0, 0, 1));
    const Quat negated(-a.x, -a.y, -a.z, -a.w);
    // The dot product is -1, and a plain blend at 0.5 would cancel to a zero quaternion. The
    // second operand has to be negated first.
    ExpectSameRotation(a.Slerp(negated, 0.5f), a);
    const Quat r = a.Slerp(negated, 0.5f);
    EXPECT_NEAR(r.w, a.w, 1e-6f); // not merely the same rotation: the same sign as this

    const Quat start(0, 0, 0, 1);
    const Quat quarter = AxisAngle(kPi / 2, Vec3(0, 0, 1));
    // The dot product is cos(45 degrees), about 0.707. That is below 0.95, so this takes the
    // spherical path, and half of 90 degrees is 45.
    ExpectSameRotation(start.Slerp(quarter, 0.5f), AxisAngle(kPi / 4, Vec3(0, 0, 1)));
    ExpectSameRotation(start.Slerp(quarter, 0.0f), start);
    ExpectSameRotation(start.Slerp(quarter, 1.0f), quarter);
    // Going the long way round is avoided: slerp to -quarter lands on the same rotation.
    const Quat minusQuarter(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    ExpectSameRotation(start.Slerp(minusQuarter, 0.5f), AxisAngle(kPi / 4, Vec3(0, 0, 1)));

    // d >= 0.95: normalised linear blend.
    const Quat near = AxisAngle(0.2f, Vec3(0, 1, 0));
    // cos(0.1) is about 0.995. The assertion stops the test if the input no longer reaches the
    // linear path.
    ASSERT_GE(start.Dot(near), 0.95f);
    const Quat blended = start.Slerp(near, 0.25f);
    const float lx = 0.25f * near.x;
    const float ly = 0.25f * near.y;
    const float lz = 0.25f * near.z;
    // The start is (0, 0, 0, 1), so its weight of 0.75 enters w alone.
    const float lw = 0.75f + 0.25f * near.w;
    const float length = std::sqrt(lx * lx + ly * ly + lz * lz + lw * lw);
    // The two paths give y as about 0.024982 (linear) and 0.024997 (spherical). The gap of 1.6e-5
    // exceeds the tolerance, so this check tells them apart.
    EXPECT_NEAR(blended.x, lx / length, 1e-6f);
    EXPECT_NEAR(blended.y, ly / length, 1e-6f);
    EXPECT_NEAR(blended.z, lz / length, 1e-6f);
    EXPECT_NEAR(blended.w, lw / length, 1e-6f);
}

TEST(RectangleTest, EdgesAreInside) {
    // The second argument is the top edge and y grows upwards: the rectangle covers x from 0 to 5
    // and y from 5 to 10.
    const Rect r(0, 10, 5, 5);
    struct Point {
        float x, y;
        bool inside;
    };
    const Point points[] = {{0, 5, true},     {5, 10, true},     {2.5f, 7, true},  {0, 4.9f, false},
                            {5.1f, 7, false}, {-0.1f, 7, false}, {2, 10.1f, false}};
    for (const Point& p : points) {
        EXPECT_EQ(r.IsIntersect(p.x, p.y), p.inside) << p.x << "," << p.y;
    }

    struct Pair {
        Rect other;
        bool intersects;
    };
    const Pair pairs[] = {
        {Rect(5, 10, 5, 5), true},     // shares the right edge
        {Rect(0, 5, 5, 5), true},      // shares the bottom edge
        {Rect(1, 9, 1, 1), true},      // inside
        {Rect(-10, 20, 30, 30), true}, // around
        {Rect(5.1f, 10, 5, 5), false}, {Rect(0, 4.9f, 5, 5), false}, {Rect(0, 20, 5, 5), false},
    };
    // Intersection has to give the same answer from either side, so each pair is tried both ways.
    for (const Pair& p : pairs) {
        EXPECT_EQ(r.IsIntersect(p.other), p.intersects);
        EXPECT_EQ(p.other.IsIntersect(r), p.intersects);
    }

    // The other rectangle covers x 8 to 10 and y 2 to 12, so the union covers x 0 to 10 and y 2 to
    // 12, a top of 12 and a size of 10 by 10.
    EXPECT_EQ(r.GetUnion(Rect(8, 12, 2, 10)), Rect(0, 12, 10, 10));
}

TEST(AxisAlignedBoundingBoxTest, EmptyBoxAndStridedPoints) {
    AxisAlignedBoundingBox<float> box;
    // With a count of 0 the null pointer must not be read.
    box.BuildFromPoints(nullptr, 0, 12);
    EXPECT_EQ(box.minimum, Vec3(3.4028235e38f, 3.4028235e38f, 3.4028235e38f));
    EXPECT_EQ(box.maximum, Vec3(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f));
    EXPECT_TRUE(box.IsEmpty());

    const AxisAlignedBoundingBox<float> some(Vec3(-1, 2, 3), Vec3(4, 5, 6));
    // The inverted extremes make an empty box neutral in a union: min(3.4e38, -1) is -1 and
    // max(-3.4e38, 4) is 4.
    const AxisAlignedBoundingBox<float> joined = box.GetUnion(some);
    EXPECT_EQ(joined.minimum, some.minimum);
    EXPECT_EQ(joined.maximum, some.maximum);

    // Positions inside 20-byte vertex records (position then two texture floats),
    // deliberately at an odd offset so they are not aligned.
    const float vertices[][5] = {{1, -2, 3, 99, 99}, {-4, 5, 0, -99, -99}, {2, 2, 9, 99, -99}};
    unsigned char bytes[sizeof vertices + 1];
    std::memcpy(bytes + 1, vertices, sizeof vertices);
    // The stride is 5 floats of 4 bytes. A wrong stride or a fourth component read would pull a 99
    // or -99 into the bounds.
    box.BuildFromPoints(bytes + 1, 3, 20);
    EXPECT_EQ(box.minimum, Vec3(-4, -2, 0));
    EXPECT_EQ(box.maximum, Vec3(2, 5, 9));
    // A negative count acts like zero, and the bounds left by the previous call are cleared.
    box.BuildFromPoints(bytes + 1, -1, 20);
    EXPECT_TRUE(box.IsEmpty());
}

TEST(MathUtilityTest, UnprojectScreenPoint) {
    const int viewport[4] = {7, 9, 100, 50}; // x and y are not used
    struct Case {
        int x, y;
        Vec3 device;
    };
    const Case cases[] = {
        {0, 0, {-1, 1, 0}}, {50, 25, {0, 0, 0}}, {100, 50, {1, -1, 0}}, {75, 0, {0.5f, 1, 0}}};
    const Mat4 viewProjection = Mat4::GetScalingMatrix(2, 4, 1) * Mat4::GetTranslationMatrix(1, 1, 0);
    // Device x is 2x / width - 1 and y is 1 - 2y / height, as screen y runs downwards. For (75, 0)
    // in a 100 by 50 viewport that gives (0.5, 1).
    for (const Case& c : cases) {
        ExpectNear(Engine::UnprojectScreenPoint(c.x, c.y, Mat4(true), viewport), c.device);
        // Unprojecting undoes the matrix: the world point maps back onto the device point.
        const Vec3 world = Engine::UnprojectScreenPoint(c.x, c.y, viewProjection, viewport);
        // For the corner (0, 0) the device point is (-1, 1, 0). Undoing the shift and then the
        // scale gives the world point (-1, 0, 0), which maps back to (-1 * 2 + 1, 0 * 4 + 1, 0).
        ExpectNear(world * viewProjection, c.device);
    }
    const int empty[4] = {0, 0, 0, 0};
    // A viewport of zero size would mean dividing by zero; the result has to be the zero vector.
    ExpectNear(Engine::UnprojectScreenPoint(5, 5, Mat4(true), empty), Vec3(0, 0, 0), 0);
}

TEST(MathUtilityTest, CatmullRomHitsItsInnerPointsExactly) {
    const Vec3 p0(-1.3f, 7, 0.1f), p1(0.7f, -2.2f, 5), p2(3.3f, 1.1f, -8), p3(9, 0, 2);
    EXPECT_EQ(Engine::MathUtility::InterpolateByCatMullRom(p0, p1, p2, p3, 0), p1);
    EXPECT_EQ(Engine::MathUtility::InterpolateByCatMullRom(p0, p1, p2, p3, 1), p2);
    // Evenly spaced points on a line give the linear midpoint.
    ExpectNear(Engine::MathUtility::InterpolateByCatMullRom(Vec3(0, 0, 0), Vec3(1, 2, 3), Vec3(2, 4, 6),
                                                            Vec3(3, 6, 9), 0.5f),
               Vec3(1.5f, 3, 4.5f));
}

TEST(ColorTest, ConvertPixelToColorFormats) {
    const std::uint16_t red565 = 0xF800;
    // Sixteen goes into the five red bits, 32 into the six green bits and 8 into the five blue
    // bits, hence the divisors 31, 63 and 31 in the table.
    const std::uint16_t mixed565 = (16 << 11) | (32 << 5) | 8;
    // Every channel distinct and non-zero, so a channel read from the wrong byte or not at all shows; the
    // fourth byte of the formats without alpha must not reach the colour.
    const std::uint32_t rgb = 0x7FFF8020; // red 255, green 128, blue 32
    const std::uint32_t argb = 0x40FF8020;
    const unsigned char bytesRGB[4] = {255, 128, 32, 127};
    struct Case {
        int format;
        const void* pixel;
        Color expected;
    };
    const Case cases[] = {
        {1, &red565, {1, 0, 0, 0.5f}},
        {1, &mixed565, {16 / 31.0f, 32 / 63.0f, 8 / 31.0f, 0.5f}},
        {2, &rgb, {1, 128 / 255.0f, 32 / 255.0f, 0.5f}},
        {3, &rgb, {1, 128 / 255.0f, 32 / 255.0f, 0.5f}},
        {4, &argb, {1, 128 / 255.0f, 32 / 255.0f, 64 / 255.0f}},
        {5, bytesRGB, {1, 128 / 255.0f, 32 / 255.0f, 0.5f}},
        {6, &rgb, {9, 9, 9, 0.5f}},
        {0, &rgb, {9, 9, 9, 0.5f}},
    };
    for (const Case& c : cases) {
        // The starting values reveal which channels get written. Formats without alpha keep 0.5,
        // and formats 0 and 6 leave the whole colour as it was.
        Color out(9, 9, 9, 0.5f);
        Engine::ConvertPixelToColor(out, c.format, c.pixel);
        EXPECT_FLOAT_EQ(out.r, c.expected.r) << "format " << c.format;
        EXPECT_FLOAT_EQ(out.g, c.expected.g) << "format " << c.format;
        EXPECT_FLOAT_EQ(out.b, c.expected.b) << "format " << c.format;
        EXPECT_FLOAT_EQ(out.a, c.expected.a) << "format " << c.format;
    }

    const Color a(0.5f, 0.4f, 0.2f, 1), b(0.5f, 0.5f, 0.5f, 0.5f);
    // Scaling includes alpha and does not clamp, so 2 is kept.
    EXPECT_EQ(a * 2.0f, Color(1, 0.8f, 0.4f, 2));
    EXPECT_EQ(a * b, Color(0.25f, 0.2f, 0.1f, 0.5f));
    // The expected values repeat the subtraction because 0.4f - 0.5f is not the same float as
    // -0.1f. Negative channels are kept.
    EXPECT_EQ(a - b, Color(0, 0.4f - 0.5f, 0.2f - 0.5f, 0.5f));
}

TEST(Vector3Test, NormalizeLeavesZeroAlone) {
    Vec3 v(3, 0, 4);
    v.Normalize();
    ExpectNear(v, Vec3(0.6f, 0, 0.8f), 1e-7f);
    Vec3 zero(0, 0, 0);
    // Dividing by the zero length would produce NaN.
    zero.Normalize();
    EXPECT_EQ(zero, Vec3(0, 0, 0));
}
