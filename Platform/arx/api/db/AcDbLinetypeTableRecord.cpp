/*
 * Keeps a linetype's description, pattern length and list of dashes. Each setter checks its input
 * first and then refuses the change unless the record may be written, either directly through
 * assertWriteEnabled or through setMember.
 */
#include "AcDbLinetypeTableRecord.h"

#include <cmath>

ARX_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, L"LTYPE")

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& text) const
{
    // The pointer stays valid only while m_comments is unchanged.
    text = m_comments.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text)
{
    if (!text)
        return Acad::eInvalidInput;
    return setMember(m_comments, std::wstring(text));
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double length)
{
    // NaN and both infinities fail this test, so they are rejected along with negative lengths.
    if (!std::isfinite(length) || length < 0.0)
        return Acad::eInvalidInput;
    return setMember(m_patternLength, length);
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count)
{
    if (count < 0)
        return Acad::eInvalidInput;
    // resize does not go through setMember, so the write check is made here instead.
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Growing the list appends default dashes of length 0 (dots) and keeps the existing ones.
    // Shrinking it drops dashes from the end.
    m_dashes.resize(static_cast<std::size_t>(count));
    return Acad::eOk;
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const
{
    return index >= 0 && index < numDashes() ? m_dashes[static_cast<std::size_t>(index)].length : 0.0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double length)
{
    // A length that is not finite is also reported as eInvalidIndex.
    if (index < 0 || index >= numDashes() || !std::isfinite(length))
        return Acad::eInvalidIndex;
    return setMember(m_dashes[static_cast<std::size_t>(index)].length, length);
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setDashes(std::vector<Dash> dashes)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // This replaces the whole list, shape and text fields included. It does not check lengths or
    // change the pattern length.
    m_dashes = std::move(dashes);
    return Acad::eOk;
}
