// Formats DXF groups into a buffer and hands it to an open file in large
// pieces: each group is its code right-aligned in three characters on one
// line and its value on the next, reals with six decimals as "%f" gives them.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "mfc.h"
#include "opennurbs.h"

class DxfWriter
{
  public:
    explicit DxfWriter(FILE* file);
    ~DxfWriter() { Flush(); }
    DxfWriter(const DxfWriter&) = delete;
    DxfWriter& operator=(const DxfWriter&) = delete;

    // A group whose value is written as given.
    void Group(int code, std::string_view value);
    void Group(int code, int value);
    void Group(int code, double value);
    // Three groups: code, code + 10 and code + 20 with x, y and z.
    void Point(int code, const ON_3dPoint& p);
    // The head of an entity record: its name, layer and colour number.
    void Head(std::string_view entity, int color);
    // The closing record of a polyline's vertices, always on layer "0".
    void SeqEnd();
    void SetLayer(const CString& layer);
    void Flush();

  private:
    void Code(int code);
    void Line(std::string_view text);

    FILE* m_file;
    std::string m_layer;
    std::string m_buffer;
};
