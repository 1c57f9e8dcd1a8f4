/*
 * Keeps the stored index and method in step: setting either updates the other where they overlap,
 * and a true colour becomes an index only when it is read.
 */
#include "AcCmColor.h"

#include "AciPalette.h"

Acad::ErrorStatus AcCmColor::setColorMethod(AcCmEntityColor::ColorMethod method)
{
    switch (method) {
    case AcCmEntityColor::kByLayer:
        return setColorIndex(256);
    case AcCmEntityColor::kByBlock:
        return setColorIndex(0);
    case AcCmEntityColor::kByACI:
        // The by layer and by block indexes are not ACI colours, so switching to ACI picks 7
        // instead.
        if (m_index == 0 || m_index == 256)
            m_index = 7;
        m_method = method;
        return Acad::eOk;
    case AcCmEntityColor::kByColor:
    case AcCmEntityColor::kNone:
        // The stored index is kept, so a later switch back to ACI restores it.
        m_method = method;
        return Acad::eOk;
    }
    return Acad::eInvalidInput;
}

Acad::ErrorStatus AcCmColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
    m_method = AcCmEntityColor::kByColor;
    m_red = red;
    m_green = green;
    m_blue = blue;
    return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 index)
{
    if (index > 256)
        return Acad::eInvalidInput;
    m_index = index;
    if (index == 256)
        m_method = AcCmEntityColor::kByLayer;
    else if (index == 0)
        m_method = AcCmEntityColor::kByBlock;
    else
        m_method = AcCmEntityColor::kByACI;
    return Acad::eOk;
}

Adesk::UInt16 AcCmColor::colorIndex() const
{
    switch (m_method) {
    case AcCmEntityColor::kByLayer:
        return 256;
    case AcCmEntityColor::kByBlock:
        return 0;
    case AcCmEntityColor::kByColor:
        // Worked out from the RGB on each call, so setRGB never changes m_index.
        return static_cast<Adesk::UInt16>(AciPalette::nearestIndex({m_red, m_green, m_blue}));
    default:
        return m_index;
    }
}
