// An entity or polyline record made from its groups by the worker thread
// that scanned them, ahead of the drawing reader (see DxfEntityMaker).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class AcDbEntity;
struct DxfGroup;

struct DxfMadeEntity
{
    enum class Kind : unsigned char {
        Face,           // a 3DFACE
        PolyfaceVertex, // VERTEX records, by the polyline kind their flags mark
        FaceRecord,
        PolygonMeshVertex,
        Vertex3d,
        Vertex2d,
    };

    // What the reader needs is kept here, so that it need not go back to
    // the groups or the text, which another thread read.
    std::size_t start = 0;            // the index of its 0 group among the window's groups
    std::size_t end = 0;              // the index of the 0 group after it, in the same window
    std::size_t line = 0;             // the line of its 0 group
    AcDbEntity* object = nullptr;     // its colour set, its layer when layerSet
    bool layerSet = false;            // the layer of group 8, known when it was made
    const DxfGroup* handle = nullptr; // a 3D face's group 5, if any
    std::uint64_t handleValue = 0;    // its value, in range
    Kind kind = Kind::Face;
    bool hasLayer = false;   // group 8 is there
    bool paperSpace = false; // group 67 is 1

    // The name of group 8, when hasLayer; a short one is copied here.
    std::string_view layer() const
    {
        return m_layerText ? std::string_view(m_layerText, m_layerSize)
                           : std::string_view(m_shortLayer, m_layerSize);
    }
    void setLayer(std::string_view name)
    {
        hasLayer = true;
        m_layerSize = name.size();
        m_layerText = name.size() > sizeof m_shortLayer ? name.data() : nullptr;
        if (!m_layerText)
            std::memcpy(m_shortLayer, name.data(), name.size());
    }

  private:
    const char* m_layerText = nullptr; // a long name, in the text
    std::size_t m_layerSize = 0;
    char m_shortLayer[32];
};
