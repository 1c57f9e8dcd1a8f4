/*
 * Hooks the 3D solid into DXF reading and writing under 3DSOLID, and writes its tessellation as
 * binary STL. stlOut meshes the body, BinaryStl lays out the bytes through PutFloats and PutLe32,
 * and the whole buffer goes to the file in one write.
 */
#include "AcDb3dSolid.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ArxHost.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"
#include "mfc.h"

ARX_DEFINE_MEMBERS(AcDb3dSolid, ArxModelerEntity, L"3DSOLID")

namespace {

std::unique_ptr<AcDbEntity> readSolid(const DxfEntityGroups& groups, DxfDrawingReader& reader)
{
    return ArxModelerEntity::fromDxf(groups, reader, reader.make<AcDb3dSolid>());
}

void writeSolid(const AcDbEntity& entity, DxfDrawingWriter& writer)
{
    ArxModelerEntity::writeDxf(entity, writer);
    // The subclass marker follows the shared modeler groups.
    writer.out().text(100, "AcDb3dSolid");
}

// Evaluated during static initialisation, which makes both registrations; because of the &&, the
// writer is registered only if the reader registration succeeds.
const bool kRegistered = DxfDrawingReader::registerEntityReader("3DSOLID", readSolid) &&
                         DxfDrawingWriter::registerEntityWriter(AcDb3dSolid::desc(), writeSolid);

constexpr std::size_t kHeaderSize = 80;
constexpr std::size_t kFacetSize = 50;

char* PutLe32(char* out, std::uint32_t value)
{
    // On little-endian hosts the bytes are already in file order; elsewhere they go out low byte
    // first, so 0x01020304 is written as 04 03 02 01.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &value, 4);
        return out + 4;
    }
    for (int i = 0; i < 4; ++i)
        *out++ = static_cast<char>(value >> (8 * i));
    return out;
}

char* PutFloats(char* out, double x, double y, double z)
{
    for (double value : {x, y, z})
        out = PutLe32(out, std::bit_cast<std::uint32_t>(static_cast<float>(value)));
    return out;
}

// The whole file: header, facet count and the facets with their unit normals.
std::vector<char> BinaryStl(const std::vector<AcGePoint3d>& corners)
{
    // Corners left over past a multiple of three are ignored; two facets make a file of 84 + 100 =
    // 184 bytes.
    const std::size_t facets = corners.size() / 3;
    std::vector<char> data(kHeaderSize + 4 + facets * kFacetSize, '\0');
    static const char kHeader[] = "Binary STL from the CAD host";
    // The terminator is not copied, and the rest of the 80 bytes stay zero from the buffer's fill.
    std::memcpy(data.data(), kHeader, sizeof kHeader - 1);
    char* out = PutLe32(data.data() + kHeaderSize, static_cast<std::uint32_t>(facets));
    for (std::size_t f = 0; f < facets; ++f) {
        const AcGePoint3d* p = &corners[3 * f];
        AcGeVector3d normal = (p[1] - p[0]).crossProduct(p[2] - p[0]);
        const double length = normal.length();
        // A degenerate triangle gets a zero normal instead of a division by zero.
        normal = length > 0.0 ? normal * (1.0 / length) : AcGeVector3d();
        out = PutFloats(out, normal.x, normal.y, normal.z);
        for (int k = 0; k < 3; ++k)
            out = PutFloats(out, p[k].x, p[k].y, p[k].z);
        out += 2; // attribute byte count, 0
    }
    return data;
}

} // namespace

Acad::ErrorStatus AcDb3dSolid::stlOut(const ACHAR* fileName, Adesk::Boolean asciiFlag) const
{
    if (asciiFlag)
        return Acad::eNotYetImplemented;
    if (isNull())
        return Acad::eInvalidInput;
    // A boundary representation that cannot be meshed at this resolution
    // gives no triangles.
    const std::vector<AcGePoint3d> triangles = body()->triangles(ArxHost::instance().sysVars().facetRes());
    if (triangles.empty())
        return Acad::eInvalidInput;
    const std::vector<char> data = BinaryStl(triangles);
    FILE* file = TemporaryFiles::Create(fileName, true);
    if (!file)
        return Acad::eCantOpenFile;
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose is checked as well, because buffered data can fail to reach the file when it is
    // closed.
    if (std::fclose(file) != 0 || !written) {
        _wunlink(fileName);
        return Acad::eFileAccessErr;
    }
    return Acad::eOk;
}
