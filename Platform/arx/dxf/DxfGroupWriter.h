// Writes DXF groups (a code line and a value line each) as ASCII text into a
// buffer. Real numbers are written in their shortest form that reads back
// to the same double, so a drawing written and read again keeps its geometry.
#pragma once

#include <string>
#include <string_view>

#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "AdeskTypes.h"

class DxfGroupWriter
{
  public:
    void text(int code, std::string_view value);
    void text(int code, std::wstring_view value);
    void integer(int code, long long value);
    void real(int code, double value);
    // Groups code, code + 10 and code + 20.
    void point(int code, const AcGePoint3d& p);
    void vector(int code, const AcGeVector3d& v);
    // A handle in hexadecimal, as DXF writes handles and references to them.
    void handle(int code, Adesk::UInt64 value);

    const std::string& buffer() const { return m_out; }
    std::string& buffer() { return m_out; }

  private:
    void code(int code);

    std::string m_out;
};
