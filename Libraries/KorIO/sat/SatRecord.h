// Builds the text of one SAT record: its own number and type, then fields
// separated by blanks (references "$n", words, reals as "%f" gives them),
// closed by " #" and a newline.
#pragma once

#include <string>
#include <string_view>

#include "mfc.h"
#include "opennurbs.h"

class SatRecord
{
  public:
    SatRecord(int number, std::string_view type);

    SatRecord& Ref(int number);
    SatRecord& Word(std::string_view word);
    SatRecord& Real(double value);
    SatRecord& Reals(const ON_3dPoint& p);
    SatRecord& Reals(const ON_3dVector& v) { return Reals(ON_3dPoint(v.x, v.y, v.z)); }
    CString End();

  private:
    std::string m_text;
};
