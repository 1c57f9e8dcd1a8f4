/*
 * Builds one record's text in m_text: the constructor writes the number and type, each field call
 * appends a blank and the field and returns the record so calls chain, and End closes it.
 */
#include "SatRecord.h"

#include <charconv>

SatRecord::SatRecord(int number, std::string_view type)
{
    // For example, SatRecord(5, "body") gives "-5 body".
    m_text += '-';
    char text[16];
    // Sixteen chars hold any int's sign and digits.
    m_text.append(text, std::to_chars(text, text + sizeof text, number).ptr);
    Word(type);
}

SatRecord& SatRecord::Ref(int number)
{
    char text[16];
    m_text += " $";
    m_text.append(text, std::to_chars(text, text + sizeof text, number).ptr);
    return *this;
}

SatRecord& SatRecord::Word(std::string_view word)
{
    m_text += ' ';
    m_text += word;
    return *this;
}

SatRecord& SatRecord::Real(double value)
{
    // Fixed notation with six decimals rounds exactly as "%f" does; the
    // longest double takes 309 digits before the point.
    char text[340];
    m_text += ' ';
    m_text.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr);
    return *this;
}

SatRecord& SatRecord::Reals(const ON_3dPoint& p)
{
    return Real(p.x).Real(p.y).Real(p.z);
}

CString SatRecord::End()
{
    m_text += " #\n";
    return CString(std::wstring(m_text.begin(), m_text.end()));
}
