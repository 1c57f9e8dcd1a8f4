// Reads a primitive from the first line of the input, moves it by a matrix
// made of the bytes that follow, and tessellates it at a resolution taken from
// the input. Whatever the bytes, a body either is refused or has every point
// of its tessellation inside its extents, with the stated facet count.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ArxModelerBody.h"

namespace {

std::size_t ExpectedTriangles(ArxModelerBody::Kind kind, int n)
{
    switch (kind) {
    case ArxModelerBody::Kind::Box:
        return 12;
    case ArxModelerBody::Kind::Wedge:
        return 8;
    case ArxModelerBody::Kind::Cylinder:
        return 4 * n - 4;
    case ArxModelerBody::Kind::Cone:
        return 2 * n - 2;
    case ArxModelerBody::Kind::Sphere:
        return 2 * n * (std::max(2, n / 2) - 1);
    case ArxModelerBody::Kind::Torus:
        return 2 * n * std::max(4, n / 2);
    case ArxModelerBody::Kind::Acis:
        break; // SAT data takes more than the one line read here
    }
    return 0;
}

bool Inside(double value, double low, double high)
{
    const double slack = 1e-9 * std::max({1.0, std::abs(low), std::abs(high)});
    return value >= low - slack && value <= high + slack;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const std::size_t line = std::find(text, text + size, '\n') - text;
    std::string error;
    std::optional<ArxModelerBody> body = ArxModelerBody::parse(std::string_view(text, line), error);
    if (!body)
        return 0;
    std::size_t at = std::min(size, line + 1);
    AcGeMatrix3d matrix;
    for (int i = 0; i < 16 && at + sizeof(double) <= size; ++i, at += sizeof(double))
        std::memcpy(&matrix.entry[i / 4][i % 4], data + at, sizeof(double));
    body->transformBy(matrix);
    // FACETRES lies in 0.01 .. 10.
    const double facetRes = 0.01 + (at < size ? data[at] : 0) * (9.99 / 255.0);

    const AcDbExtents box = body->extents();
    const std::vector<AcGePoint3d> corners = body->triangles(facetRes);
    if (corners.size() != 3 * ExpectedTriangles(body->kind(), ArxModelerBody::pointsPerCircle(facetRes)))
        std::abort();
    const AcGePoint3d& low = box.minPoint();
    const AcGePoint3d& high = box.maxPoint();
    if (!std::isfinite(low.x + low.y + low.z + high.x + high.y + high.z))
        return 0;
    for (const AcGePoint3d& p : corners)
        if (!Inside(p.x, low.x, high.x) || !Inside(p.y, low.y, high.y) || !Inside(p.z, low.z, high.z))
            std::abort();
    return 0;
}
