/*
 * Tests KorVector::Angle, which gives the counter-clockwise turn from one vector to another about
 * a normal, in radians from 0 up to a full turn, after projecting both onto the plane of that
 * normal. With a zero normal it gives the unsigned angle, and a vector with no direction in the
 * plane gives 0. The last argument is 0 in every call here.
 */
#include "KorVector.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ON_Defines.h"

namespace {

TEST(KorVectorTest, AngleTurnsCounterClockwiseAboutTheNormal)
{
    struct Case
    {
        ON_3dVector from, to, normal;
        double expected;
    };
    const ON_3dVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const Case cases[] = {
        {x, y, z, ON_PI / 2},
        {x, y, -z, 3 * ON_PI / 2},
        {x, -x, z, ON_PI},
        {x, x, z, 0.0},
        {x * 3, ON_3dVector(-2, -2, 0), z * 5, 5 * ON_PI / 4},       // lengths do not matter
        {ON_3dVector(1, 0, 4), ON_3dVector(0, 2, -7), z, ON_PI / 2}, // projected onto the plane
        {y, z, x, ON_PI / 2},
        {x, ON_3dVector(1, -1e-9, 0), z, 2 * ON_PI - 1e-9}, // just short of a full turn
    };
    // The 1e-12 tolerance shows that the case with y = -1e-9 lands just below 2π and does not wrap
    // to 0.
    for (const Case& c : cases)
        EXPECT_NEAR(KorVector::Angle(c.from, c.to, c.normal, 0), c.expected, 1e-12);
}

TEST(KorVectorTest, AngleOfDegenerateInput)
{
    const ON_3dVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), zero(0, 0, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(KorVector::Angle(zero, y, z, 0), 0.0);
    EXPECT_EQ(KorVector::Angle(z, y, z, 0), 0.0); // along the normal: no direction
    EXPECT_EQ(KorVector::Angle(ON_3dVector(nan, 0, 0), y, z, 0), 0.0);
    EXPECT_NEAR(KorVector::Angle(x, y, zero, 0), ON_PI / 2, 1e-15); // no normal: unsigned angle
    EXPECT_NEAR(KorVector::Angle(y, x, zero, 0), ON_PI / 2, 1e-15);
}

} // namespace
