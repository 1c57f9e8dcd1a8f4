// One stretch of an ASCII STL file read into the lines that matter to the
// reader: "solid", "endsolid" or "end", and facets with their corners, each
// with the offset of its line. Stretches of one file are read at the same
// time on several threads; each starts after a line end, where the reading
// of the whole file also starts a new piece, but it cannot know whether
// that line belongs to a facet begun earlier. The reader takes a stretch's
// lines from the first one at which the reading of the whole file stands
// outside a facet: from there on both read the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class StlAsciiPart
{
  public:
    enum class Kind : uint8_t {
        Solid,    // "solid": a new solid begins
        EndSolid, // "endsolid" or "end"
        Facet,    // a facet whose three vertex lines each hold three numbers
        BadFacet, // a facet left out
    };
    struct Line
    {
        size_t offset;  // where the line's piece begins in the file
        uint32_t value; // EndSolid: the length of its piece; Facet: its number among the facets read
        Kind kind;
    };

    // Reads the pieces of bytes from begin (just after a line end, or 0)
    // outside any facet, up to the first such piece that begins at or after
    // end; a facet begun before end is read whole.
    void Read(std::string_view bytes, size_t begin, size_t end);

    // Where the reading began.
    size_t Begin() const { return m_begin; }
    const std::vector<Line>& Lines() const { return m_lines; }
    // x, y, z of the three corners of the Facet line numbered facet.
    const float* Corners(uint32_t facet) const { return m_corners.data() + 9 * size_t(facet); }
    // Where the reading stopped: the first piece outside a facet at or after
    // end, or the end of the file.
    size_t Stop() const { return m_stop; }
    // Index of the line whose piece begins at offset, or Lines().size().
    size_t LineAt(size_t offset) const;

  private:
    std::vector<Line> m_lines;
    std::vector<float> m_corners;
    size_t m_begin = 0;
    size_t m_stop = 0;
};
