// Installs a front end for the life of the object and then puts the one
// before it back, so a test that stops early leaves no front end behind.
#pragma once

#include "FrontEnd.h"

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
