/*
 * Pins down the number conventions of the engine's math helpers: angles are degrees that start at
 * straight up and stay below 360, conversions to int saturate, and geometry without an answer
 * leaves its output alone. Results are compared exactly where the helper has to hit the value and
 * with a tolerance where float rounding enters. The tests that read the sine and cosine tables
 * call InitTrigTables first; the others need no preparation.
 */
#include "engine/MathFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace
{
TEST(MathFunctionsTest, AngleBetweenPointsUpAndGrowsClockwise)
{
    EXPECT_EQ(GetAngleBetween(0, 0, 0, -1), 0.0f);
    EXPECT_EQ(GetAngleBetween(0, 0, 1, 0), 90.0f);
    EXPECT_EQ(GetAngleBetween(0, 0, 0, 1), 180.0f);
    EXPECT_EQ(GetAngleBetween(0, 0, -1, 0), 270.0f);
    // Ten right and ten up (y grows downwards) lies halfway between 0 and 90.
    EXPECT_NEAR(GetAngleBetween(10, 10, 20, 0), 45.0f, 1e-3f);
    EXPECT_NEAR(GetAngleBetween(10, 10, 0, 0), 315.0f, 1e-3f);
}

TEST(MathFunctionsTest, AngleBetweenStaysBelow360)
{
    // Just left of straight up the wrap rounds to 360 in floats.
    float angle = GetAngleBetween(0, 0, -1e-7, -1);
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 360.0f);
    // Near 360 neighbouring floats lie about 3e-5 apart. An offset of -1e-5 is about 5.7e-4
    // degrees and still has a float below 360, while -1e-8 is about 5.7e-7 degrees and would round
    // up to 360.
    for (double dx : {-1e-5, -1e-6, -1e-8, -1e-12})
    {
        float a = GetAngleBetween(0, 0, dx, -1);
        EXPECT_GE(a, 0.0f) << dx;
        EXPECT_LT(a, 360.0f) << dx;
    }
}

TEST(MathFunctionsTest, AngleDifferenceTakesTheShorterWay)
{
    // The plain difference is 340, so the shorter way is 360 - 340 = 20; swapping the angles must
    // not change it.
    EXPECT_EQ(AngleDifference(350, 10), 20.0f);
    EXPECT_EQ(AngleDifference(10, 350), 20.0f);
    EXPECT_EQ(AngleDifference(0, 180), 180.0f);
    EXPECT_EQ(AngleDifference(90, 90), 0.0f);
}

struct TurnCase
{
    float current, target, step, expected;
};

class TurnTowardsAngleTest : public ::testing::TestWithParam<TurnCase>
{
};

TEST_P(TurnTowardsAngleTest, Turns)
{
    const TurnCase& c = GetParam();
    EXPECT_FLOAT_EQ(TurnTowardsAngle(c.current, c.target, c.step), c.expected);
}

// The second case has only 20 degrees to go with a step of 30, so it lands on the target instead
// of passing it. Results wrap as well: 355 + 10 gives 5, and 5 - 10 gives 355.
INSTANTIATE_TEST_SUITE_P(Cases, TurnTowardsAngleTest,
                         ::testing::Values(TurnCase{350, 10, 5, 355}, TurnCase{350, 10, 30, 10},
                                           TurnCase{10, 350, 5, 5}, TurnCase{355, 20, 10, 5},
                                           TurnCase{5, 340, 10, 355}, TurnCase{90, 100, 3, 93},
                                           TurnCase{100, 90, 3, 97}, TurnCase{0, 0, 5, 0}));

TEST(MathFunctionsTest, Distances)
{
    EXPECT_EQ(DistanceSquared(1, 2, 4, 6), 25.0f);
    EXPECT_EQ(Distance(1, 2, 4, 6), 5.0f);
    EXPECT_EQ(Distance(3, 3, 3, 3), 0.0f);
}

TEST(MathFunctionsTest, RoundToIntRoundsHalvesUp)
{
    // Halves go towards positive infinity, as floor(value + 0.5) does: -2.5 gives -2, and -2.51
    // gives -3.
    EXPECT_EQ(RoundToInt(2.5f), 3);
    EXPECT_EQ(RoundToInt(-2.5f), -2);
    EXPECT_EQ(RoundToInt(2.49f), 2);
    EXPECT_EQ(RoundToInt(-2.51f), -3);
    EXPECT_EQ(RoundToInt(0.0f), 0);
    // Casting a float outside the range of int is undefined in C++, so the ends are clamped and
    // NaN becomes 0.
    EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(RoundToInt(-1e20f), INT_MIN);
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathFunctionsTest, TruncateToIntSaturates)
{
    EXPECT_EQ(TruncateToInt(-3.9), -3);
    EXPECT_EQ(TruncateToInt(3.9), 3);
    EXPECT_EQ(TruncateToInt(1e12), INT_MAX);
    EXPECT_EQ(TruncateToInt(-1e12), INT_MIN);
    EXPECT_EQ(TruncateToInt(std::numeric_limits<double>::infinity()), INT_MAX);
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}

TEST(MathFunctionsTest, LineMeetsCircleAtTheNearerCrossing)
{
    GVector2 point;
    // From the left along y = 0 into a circle of radius 5 round (10, 0).
    ASSERT_TRUE(IntersectLineCircle(point, 5, 10, 0, 0, 0, 1, 0));
    EXPECT_FLOAT_EQ(point.x, 5.0f);
    EXPECT_FLOAT_EQ(point.y, 0.0f);
    // The far end of the segment does not matter, only its direction.
    ASSERT_TRUE(IntersectLineCircle(point, 5, 10, 0, 0, 0, 100, 0));
    EXPECT_FLOAT_EQ(point.x, 5.0f);
    // Starting inside, the nearer crossing lies behind the start.
    ASSERT_TRUE(IntersectLineCircle(point, 5, 10, 0, 10, 0, 11, 0));
    EXPECT_FLOAT_EQ(point.x, 5.0f);
    // Downwards through (0, 0) with radius 2: first crossing at y = -2.
    ASSERT_TRUE(IntersectLineCircle(point, 2, 0, 0, 0, -10, 0, -9));
    EXPECT_FLOAT_EQ(point.x, 0.0f);
    EXPECT_FLOAT_EQ(point.y, -2.0f);
}

TEST(MathFunctionsTest, LineMissingTheCircleLeavesThePointAlone)
{
    // The 7s are markers that show any write to the point.
    GVector2 point{7, 7};
    // The line y = 6 passes one unit outside the radius of 5.
    EXPECT_FALSE(IntersectLineCircle(point, 5, 10, 0, 0, 6, 1, 6));
    EXPECT_EQ(point.x, 7.0f);
    // A line without length has no direction.
    EXPECT_FALSE(IntersectLineCircle(point, 5, 10, 0, 10, 0, 10, 0));
    EXPECT_EQ(point.x, 7.0f);
    EXPECT_EQ(point.y, 7.0f);
}

TEST(MathFunctionsTest, TrigTablesHoldWholeDegrees)
{
    InitTrigTables();
    EXPECT_EQ(SinTable()[90], 1.0f);
    EXPECT_EQ(CosTable()[0], 1.0f);
    EXPECT_EQ(CosTable()[180], -1.0f);
    EXPECT_EQ(SinTable()[0], 0.0f);
    EXPECT_EQ(SinTable()[270], -1.0f);
    EXPECT_NEAR(SinTable()[30], 0.5f, 1e-6f);
    EXPECT_NEAR(CosTable()[60], 0.5f, 1e-6f);
    EXPECT_NEAR(SinTable()[359], -0.0174524f, 1e-6f);
}

TEST(MathFunctionsTest, LookupSinCosReadsTheTablesAtTheWholeDegree)
{
    InitTrigTables();
    // Degrees wrap in both directions: 725 - 720 is entry 5, and -725 + 1080 is entry 355. In C++
    // -725 % 360 is -5, so a bare remainder would index before the table.
    const struct
    {
        int degrees;
        std::size_t entry;
    } cases[] = {{0, 0},   {30, 30},  {359, 359}, {360, 0},
                 {725, 5}, {-1, 359}, {-360, 0},  {-725, 355}};
    for (const auto& c : cases)
    {
        // No sine or cosine is 2, so an output that was not written fails the comparison.
        float sine = 2.0f;
        float cosine = 2.0f;
        LookupSinCos(c.degrees, sine, cosine);
        EXPECT_EQ(sine, SinTable()[c.entry]) << c.degrees;
        EXPECT_EQ(cosine, CosTable()[c.entry]) << c.degrees;
    }
}

TEST(MathFunctionsTest, NormalizeVector2)
{
    GVector2 v{3, 4};
    NormalizeVector2(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    // Dividing by the zero length would give NaN, so a zero vector has to come back unchanged.
    GVector2 zero{0, 0};
    NormalizeVector2(zero);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    GVector2 negative{0, -2};
    NormalizeVector2(negative);
    EXPECT_EQ(negative.y, -1.0f);
}

// The float wrappers take radians and give floats.
TEST(MathFunctionsTest, FloatWrappersUseRadians)
{
    struct Case
    {
        const char* what;
        float got;
        float expected;
    };
    const Case cases[] = {
        {"SinF of a quarter turn", SinF(1.5707964f), 1.0f},
        {"SinF of 0", SinF(0.0f), 0.0f},
        {"CosF of a half turn", CosF(3.1415927f), -1.0f},
        {"CosF of 0", CosF(0.0f), 1.0f},
        {"SqrtF of 16", SqrtF(16.0f), 4.0f},
        {"SqrtF of 2", SqrtF(2.0f), 1.4142135f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.got, c.expected, 1e-6f) << c.what;
    }
}
} // namespace
