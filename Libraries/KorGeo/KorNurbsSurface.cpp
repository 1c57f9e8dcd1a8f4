/*
 * Builds NURBS surfaces from a grid of control points or from three or four corners, and samples a
 * surface into a grid of quads. Each function checks its inputs first and builds into a local
 * object. That object is moved or copied into the caller's output only after every step has
 * succeeded, so a call that returns 0 leaves the output as it was. AllValid is the finiteness
 * check shared by these functions.
 */
#include "KorNurbsSurface.h"

#include <cmath>
#include <cstdint>

namespace {

// Largest grid GetMesh builds; far beyond any caller's density.
constexpr int64_t kMaxGridPoints = int64_t(1) << 26;

// True only when each of the first count points is finite; a count of 0 gives true.
bool AllValid(const ON_3dPoint* points, int count)
{
    for (int i = 0; i < count; ++i)
        if (!points[i].IsValid())
            return false;
    return true;
}

} // namespace

int KorNurbsSurface::Create(ON_NurbsSurface& surface, int countU, int countV, const ON_3dPointArray& points,
                            int dimension, double knotDelta, int orderU, int orderV)
{
    if (orderU < 2 || orderV < 2 || countU < orderU || countV < orderV || dimension < 1 || dimension > 3)
        return 0;
    if (!(knotDelta > 0.0) || !std::isfinite(knotDelta))
        return 0;
    // The product is formed in 64 bits so that two large counts cannot overflow int before it is
    // compared with the array size: 50000 x 50000 is 2.5e9. Once that check passes, the product
    // fits int.
    const int64_t needed = int64_t(countU) * countV;
    if (needed > points.Count() || !AllValid(points.Array(), int(needed)))
        return 0;
    ON_NurbsSurface result;
    if (!result.Create(dimension, false, orderU, orderV, countU, countV))
        return 0;
    if (!result.MakeClampedUniformKnotVector(0, knotDelta) ||
        !result.MakeClampedUniformKnotVector(1, knotDelta))
        return 0;
    // Point j * countU + i becomes control point (i, j): with countU 3, point 4 is control point
    // (1, 1).
    for (int j = 0; j < countV; ++j)
        for (int i = 0; i < countU; ++i)
            result.SetCV(i, j, points[int64_t(j) * countU + i]);
    surface = std::move(result);
    return 1;
}

int KorNurbsSurface::GetMesh(const ON_NurbsSurface& surface, int countU, int countV, ON_Mesh& mesh)
{
    if (countU < 1 || countV < 1 || !surface.IsValid())
        return 0;
    const int rowLength = countU + 1;
    // With countU 2 and countV 1 the grid has 3 x 2 = 6 points and 2 quads.
    const int64_t pointCount = int64_t(rowLength) * (int64_t(countV) + 1);
    // Checked before anything is reserved, so an oversized request fails instead of allocating.
    if (pointCount > kMaxGridPoints)
        return 0;
    const ON_Interval domainU = surface.Domain(0);
    const ON_Interval domainV = surface.Domain(1);

    ON_Mesh grid;
    grid.m_V.Reserve(size_t(pointCount));
    grid.m_F.Reserve(size_t(countU) * size_t(countV));
    for (int j = 0; j <= countV; ++j) {
        // The last row and column sit exactly on the domain's end.
        const double t = j == countV ? domainV[1] : domainV.ParameterAt(double(j) / countV);
        for (int i = 0; i <= countU; ++i) {
            const double s = i == countU ? domainU[1] : domainU.ParameterAt(double(i) / countU);
            const ON_3dPoint p = surface.PointAt(s, t);
            // A point that is finite as doubles can still overflow the float range, so both forms
            // are checked.
            const ON_3fPoint vertex(p);
            if (!p.IsValid() || !vertex.IsValid())
                return 0;
            grid.m_V.Append(vertex);
        }
    }
    for (int j = 0; j < countV; ++j) {
        for (int i = 0; i < countU; ++i) {
            // v is the cell's corner at the lower u and v. With countU 2 (rowLength 3), the first
            // cell is 0, 1, 4, 3, which runs counter-clockwise in parameter space.
            const int v = j * rowLength + i;
            grid.m_F.AppendNew() = ON_MeshFace{{v, v + 1, v + 1 + rowLength, v + rowLength}};
        }
    }
    // This is the only write to mesh, so every early return leaves the caller's mesh unchanged.
    mesh = grid;
    return 1;
}

int KorNurbsSurface::CreateTriangle(ON_NurbsSurface& surface, const ON_3dPoint& p0, const ON_3dPoint& p1,
                                    const ON_3dPoint& p2)
{
    // Passing p2 again as the fourth corner collapses the v = 1 edge, from (1,1) to (0,1), into
    // the single point p2.
    return CreateQuad(surface, p0, p1, p2, p2);
}

int KorNurbsSurface::CreateQuad(ON_NurbsSurface& surface, const ON_3dPoint& p0, const ON_3dPoint& p1,
                                const ON_3dPoint& p2, const ON_3dPoint& p3)
{
    const ON_3dPoint corners[4] = {p0, p1, p2, p3};
    if (!AllValid(corners, 4))
        return 0;
    ON_NurbsSurface patch;
    // Dimension 3, order 2 (degree 1) and two control points in each direction: the smallest
    // bilinear patch.
    if (!patch.Create(3, false, 2, 2, 2, 2))
        return 0;
    // A knot spacing of 1 gives the domain [0, 1] in both directions.
    patch.MakeClampedUniformKnotVector(0, 1.0);
    patch.MakeClampedUniformKnotVector(1, 1.0);
    // Counter-clockwise around the parameter square: (0,0) (1,0) (1,1) (0,1).
    patch.SetCV(0, 0, p0);
    patch.SetCV(1, 0, p1);
    patch.SetCV(1, 1, p2);
    patch.SetCV(0, 1, p3);
    surface = std::move(patch);
    return 1;
}
