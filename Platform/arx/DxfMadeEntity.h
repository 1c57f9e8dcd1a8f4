// An entity or polyline record made from its groups by the worker thread
// that scanned them, ahead of the drawing reader (see DxfEntityMaker).
#pragma once

#include <cstddef>
#include <string_view>

class AcDbEntity;
struct DxfGroup;

struct DxfMadeEntity
{
    enum class Kind : unsigned char {
        Face,              // a 3DFACE
        PolyfaceVertex,    // VERTEX records, by the polyline kind their flags mark
        FaceRecord,
        PolygonMeshVertex,
        Vertex3d,
        Vertex2d,
    };

    // What the reader needs is kept here, so that it need not go back to
    // the groups, which another thread wrote.
    std::size_t start = 0; // the index of its 0 group among the window's groups
    std::size_t end = 0;   // the index of the 0 group after it, in the same window
    std::size_t line = 0;  // the line of its 0 group
    AcDbEntity* object = nullptr;     // its colour set; layer, handle and owner are the reader's
    std::string_view layer;           // group 8, when hasLayer
    const DxfGroup* handle = nullptr; // group 5, if any
    Kind kind = Kind::Face;
    bool hasLayer = false;
    bool paperSpace = false; // group 67 is 1
};
