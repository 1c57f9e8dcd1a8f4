// An entity or polyline record made from its groups by the worker thread
// that scanned them, ahead of the drawing reader (see DxfEntityMaker).
#pragma once

#include <cstddef>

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

    std::size_t start = 0; // the index of its 0 group among the window's groups
    std::size_t end = 0;   // the index of the 0 group after it, in the same window
    Kind kind = Kind::Face;
    bool paperSpace = false;        // group 67 is 1
    AcDbEntity* object = nullptr;   // its colour set; layer, handle and owner are the reader's
    const DxfGroup* layer = nullptr;  // group 8, if any
    const DxfGroup* handle = nullptr; // group 5, if any
};
