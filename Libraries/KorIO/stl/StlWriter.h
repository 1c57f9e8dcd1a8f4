// Writes STL content to an open file through a large buffer: the 80-byte
// header and facet count or the "solid" line, the facets, and the
// "endsolid" line. Numbers are rounded to floats first, as the binary
// format holds them, and ASCII prints them with six decimals.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "opennurbs.h"

class StlWriter
{
  public:
    StlWriter(FILE* file, bool binary);
    ~StlWriter() { Flush(); }
    StlWriter(const StlWriter&) = delete;
    StlWriter& operator=(const StlWriter&) = delete;

    void Begin(uint32_t facetCount);
    // One facet with the unit normal of p1, p2, p3 (zero when degenerate).
    void Facet(const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3);
    void End();
    void Flush();

  private:
    void Put(float value);
    void PutLine(const char* prefix, const ON_3dPoint& p);

    FILE* m_file;
    bool m_binary;
    std::string m_buffer;
};
