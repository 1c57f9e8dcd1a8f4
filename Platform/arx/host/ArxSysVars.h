// The host's system variables: FACETRES (real, 0.01 to 10.0), _VERNUM (text,
// read-only; set only when the host starts), and the user variables USERI1-5
// (16-bit integers), USERR1-5 (reals) and USERS1-5 (texts), and ERRNO (the
// 16-bit code of the last failed pick: 7 a point that reached nothing, 52
// an empty reply). Names are compared without regard to case.
#pragma once

#include <map>
#include <string>

#include "AdsResbuf.h"

class ArxSysVars
{
  public:
    ArxSysVars();

    // Fills the buffer with the variable's value and sets restype to the
    // variable's own type, whatever type the caller put there. A text is a new
    // copy that acutRelRb frees. RTERROR for an unknown name.
    int get(const ACHAR* name, resbuf* value) const;
    // RTERROR for an unknown or read-only name, a value of another type, or a
    // value outside the variable's range.
    int set(const ACHAR* name, const resbuf* value);
    // FACETRES as it stands.
    double facetRes() const { return m_variables.at(L"FACETRES").real; }

    // Host side: every variable back to its default; the release text.
    void reset();
    void setVernum(const std::wstring& text);
    void setErrno(Adesk::Int16 code);

  private:
    struct Variable
    {
        short type = RTNONE;
        double real = 0.0;
        Adesk::Int16 integer = 0;
        std::wstring text = {};
        bool readOnly = false;
        double minimum = 0.0; // range of a real; both 0 means any value
        double maximum = 0.0;
    };

    static std::wstring Key(const ACHAR* name);

    std::map<std::wstring, Variable> m_variables;
};
