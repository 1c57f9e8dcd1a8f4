// Fixture for tests that use the CAD host: each test starts with a fresh
// drawing and must leave no object open and no result buffer or selection
// set alive.
#pragma once

#include <gtest/gtest.h>

#include "ArxTestApi.h"
#include "FrontEndScope.h"
#include "mfc.h"

class HostTest : public ::testing::Test
{
  protected:
    void SetUp() override { arxtest::ResetHost(); }
    void TearDown() override { EXPECT_EQ(arxtest::Leftovers(), ""); }
};

// Expects the point (any class with x, y and z) at the coordinates, to 1e-12.
template <class Point>
void ExpectPoint(const Point& p, double x, double y, double z, const char* what = "")
{
    EXPECT_NEAR(p.x, x, 1e-12) << what;
    EXPECT_NEAR(p.y, y, 1e-12) << what;
    EXPECT_NEAR(p.z, z, 1e-12) << what;
}
