// Fixture for tests that use the CAD host: each test starts with a fresh
// drawing and must leave no object open and no result buffer or selection
// set alive.
#pragma once

#include <gtest/gtest.h>

#include "ArxTestApi.h"
#include "mfc.h"

class HostTest : public ::testing::Test
{
  protected:
    void SetUp() override { arxtest::ResetHost(); }
    void TearDown() override { EXPECT_EQ(arxtest::Leftovers(), ""); }
};

// Installs a front end for the life of the object and then puts the one
// before it back.
class FrontEndScope
{
  public:
    explicit FrontEndScope(FrontEnd& frontEnd) : m_previous(FrontEnd::Install(&frontEnd)) {}
    ~FrontEndScope() { FrontEnd::Install(m_previous); }
    FrontEndScope(const FrontEndScope&) = delete;
    FrontEndScope& operator=(const FrontEndScope&) = delete;

  private:
    FrontEnd* m_previous;
};
