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

