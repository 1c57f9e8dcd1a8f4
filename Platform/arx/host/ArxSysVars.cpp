/*
 * Keeps the host's system variables in a map keyed by upper-cased name. Each entry carries its
 * result type, value, read-only flag and optional real range. get and set pass the caller's name
 * through Key before the lookup, so the stored keys must be upper-case. reset fills the map with
 * every variable's default and runs from the constructor, so each later lookup finds these names.
 */
#include "ArxSysVars.h"

#include <cmath>
#include <cwctype>

namespace {

const wchar_t* const kDefaultVernum = L"C.0.0 (Linux host)";

} // namespace

ArxSysVars::ArxSysVars()
{
    reset();
}

void ArxSysVars::reset()
{
    m_variables.clear();
    // FACETRES is the only variable given a range, so set refuses reals for it outside 0.01 to
    // 10.0.
    m_variables[L"FACETRES"] = Variable{.type = RTREAL, .real = 0.5, .minimum = 0.01, .maximum = 10.0};
    m_variables[L"_VERNUM"] = Variable{.type = RTSTR, .text = kDefaultVernum, .readOnly = true};
    m_variables[L"ERRNO"] = Variable{.type = RTSHORT};
    // Five of each user variable, named by appending the digit character (USERI1 to USERI5 and so
    // on); each starts at zero or at empty text.
    for (wchar_t digit = L'1'; digit <= L'5'; ++digit) {
        m_variables[std::wstring(L"USERI") + digit] = Variable{.type = RTSHORT};
        m_variables[std::wstring(L"USERR") + digit] = Variable{.type = RTREAL};
        m_variables[std::wstring(L"USERS") + digit] = Variable{.type = RTSTR};
    }
}

void ArxSysVars::setVernum(const std::wstring& text)
{
    // Writes through operator[] and past readOnly, which only set checks, so the host can change a
    // variable that callers of set cannot.
    m_variables[L"_VERNUM"].text = text;
}

void ArxSysVars::setErrno(Adesk::Int16 code)
{
    m_variables[L"ERRNO"].integer = code;
}

// Upper-cases each character with towupper, so 'facetres' and 'FACETRES' find the same entry; a
// null name gives an empty key that matches none of the names reset creates.
std::wstring ArxSysVars::Key(const ACHAR* name)
{
    std::wstring key(name ? name : L"");
    for (wchar_t& c : key)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return key;
}

int ArxSysVars::get(const ACHAR* name, resbuf* value) const
{
    auto found = m_variables.find(Key(name));
    if (!value || found == m_variables.end())
        return RTERROR;
    const Variable& variable = found->second;
    // restype is overwritten with the stored type, so a caller must read the value by restype, not
    // by the type it asked for.
    value->restype = variable.type;
    switch (variable.type) {
    case RTREAL:
        value->resval.rreal = variable.real;
        break;
    case RTSHORT:
        value->resval.rint = variable.integer;
        break;
    default:
        // Every type other than RTREAL and RTSHORT is held as text here; the string is newly
        // allocated for the caller.
        acutNewString(variable.text.c_str(), value->resval.rstring);
        break;
    }
    return RTNORM;
}

int ArxSysVars::set(const ACHAR* name, const resbuf* value)
{
    auto found = m_variables.find(Key(name));
    if (!value || found == m_variables.end())
        return RTERROR;
    Variable& variable = found->second;
    if (variable.readOnly || value->restype != variable.type)
        return RTERROR;
    switch (variable.type) {
    case RTREAL: {
        const double real = value->resval.rreal;
        // A range of 0 to 0 marks an unranged real such as USERR1, so only FACETRES is
        // range-checked. NaN is refused for every real, because each comparison with NaN is false
        // and it would otherwise pass the range test.
        const bool ranged = variable.minimum != 0.0 || variable.maximum != 0.0;
        if (std::isnan(real) || (ranged && (real < variable.minimum || real > variable.maximum)))
            return RTERROR;
        variable.real = real;
        break;
    }
    case RTSHORT:
        // 16-bit integers have no range and are taken as given.
        variable.integer = value->resval.rint;
        break;
    default:
        // A null string pointer is refused rather than stored.
        if (!value->resval.rstring)
            return RTERROR;
        variable.text = value->resval.rstring;
        break;
    }
    return RTNORM;
}
