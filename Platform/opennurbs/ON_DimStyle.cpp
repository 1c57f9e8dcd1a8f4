/*
 * Stores a dimension style as a version 1.0 record: the index, the name, five sizes, eight format
 * numbers and the text height, in that order.
 */
#include "ON_DimStyle.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_DimStyle, ON_Object, "81BD83D5-7120-41C4-9A57-C449336FF12C");

bool ON_DimStyle::IsValid(ON_TextLog*) const
{
    return m_dimstyle_name.IsNotEmpty();
}

// Version 1.0: the fields every reader knows.
bool ON_DimStyle::Write(ON_BinaryArchive& archive) const
{
    // Sizes and formats are written as arrays, so the order here must match the unpacking in Read.
    const double sizes[5] = {m_extextension, m_extoffset, m_arrowsize, m_centermark, m_textgap};
    const int formats[8] = {m_textalign,   m_arrowtype,        m_angularunits,    m_lengthformat,
                            m_angleformat, m_lengthresolution, m_angleresolution, m_fontindex};
    return archive.Write3dmChunkVersion(1, 0) && archive.WriteInt(m_dimstyle_index) &&
           archive.WriteString(m_dimstyle_name) && archive.WriteDouble(5, sizes) &&
           archive.WriteInt(8, formats) && archive.WriteDouble(m_textheight);
}

bool ON_DimStyle::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    double sizes[5];
    int formats[8];
    // Any minor number is accepted with major 1. The index, name and text height are read straight
    // into the fields, while the sizes and formats are copied only after every read has succeeded.
    if (!archive.Read3dmChunkVersion(major, minor) || major != 1 || !archive.ReadInt(m_dimstyle_index) ||
        !archive.ReadString(m_dimstyle_name) || !archive.ReadDouble(5, sizes) ||
        !archive.ReadInt(8, formats) || !archive.ReadDouble(m_textheight))
        return false;
    m_extextension = sizes[0];
    m_extoffset = sizes[1];
    m_arrowsize = sizes[2];
    m_centermark = sizes[3];
    m_textgap = sizes[4];
    m_textalign = formats[0];
    m_arrowtype = formats[1];
    m_angularunits = formats[2];
    m_lengthformat = formats[3];
    m_angleformat = formats[4];
    m_lengthresolution = formats[5];
    m_angleresolution = formats[6];
    m_fontindex = formats[7];
    return true;
}
