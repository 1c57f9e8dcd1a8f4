// The modeler body that 3D solids and bodies hold in this host: one primitive
// (box, wedge, cylinder, cone, sphere or torus) given in its own coordinates,
// with a placement matrix that takes it into the drawing.
//
// As text (the form a drawing file gives it):
//   BOX x,y,z lx,ly,lz       corner and edge lengths
//   WEDGE x,y,z lx,ly,lz     as a box whose top slopes from height lz at x
//                            down to 0 at x + lx
//   CYLINDER x,y,z r h       base centre, radius, height along +Z
//   CONE x,y,z r h           base centre, radius, apex height along +Z
//   SPHERE x,y,z r           centre, radius
//   TORUS x,y,z R r          centre, major and minor radius (r < R), axis +Z
// Lengths and radii are positive, and the body lies within the range of
// numbers. A body may also be the boundary representation that other
// modelers save (ACIS SAT text, see AcisBody), which parse takes too. A body that has been moved ends with "PLACED" and the first three
// rows of its placement matrix, twelve numbers separated by commas.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AcDbExtents.h"
#include "AcGeMatrix3d.h"
#include "AcadErrorStatus.h"
#include "AcisBody.h"
#include "ArxPlaneFace.h"

class ArxModelerBody
{
  public:
    enum class Kind { Box, Wedge, Cylinder, Cone, Sphere, Torus, Acis };

    // The body of a primitive text or of SAT text, or nothing with the
    // reason in error.
    static std::optional<ArxModelerBody> parse(std::string_view text, std::string& error);
    // The body of a boundary representation, placed by its transform, or
    // nothing with the reason in error when it cannot be meshed.
    static std::optional<ArxModelerBody> fromAcis(AcisBody body, std::string& error);

    // The text form, which parse reads back to the same body: SAT text (one
    // record a line) for a boundary representation.
    std::string text() const;
    // The boundary representation, or null for a primitive.
    const AcisBody* acis() const { return m_acis.get(); }

    Kind kind() const { return m_kind; }
    const AcGeMatrix3d& placement() const { return m_placement; }

    // The box of the eight placed corners of the primitive's own bounding
    // box: it holds every point of the body and of its tessellation.
    AcDbExtents extents() const;

    // Moves the body; eCannotScaleNonUniformly for a matrix that is not a
    // rigid motion with at most a uniform scale, eInvalidInput when the body
    // would reach beyond the range of numbers (the body is then unchanged).
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix);

    // Points around a full circle at a facet resolution: 8 + round(8 x res),
    // with the resolution held to 0.01 .. 10.
    static int pointsPerCircle(double facetRes);
    // The tessellation at a facet resolution, placed: three corners per
    // triangle, counter-clockwise seen from outside. With n points per circle
    // a box gives 12 triangles, a wedge 8, a cylinder 4n - 4, a cone 2n - 2,
    // a sphere 2n(b - 1) with b = max(2, n / 2) bands, a torus 2nm with
    // m = max(4, n / 2) points around the tube.
    std::vector<AcGePoint3d> triangles(double facetRes) const;

    // The plane faces of the body, placed: a box has 6 rectangles, a wedge 3
    // rectangles and 2 triangles, a cylinder 2 discs, a cone 1 disc; spheres
    // and tori none. A boundary representation gives its plane faces
    // bounded by one loop of straight edges or by one circle.
    std::vector<ArxPlaneFace> planeFaces() const;
    // The curved faces: 1 for a cylinder, cone, sphere or torus, else 0; a
    // boundary representation's faces that planeFaces does not give.
    int curvedFaceCount() const;
    // The body of curved face i, as exploding gives it. It cannot be
    // exploded again, and is otherwise taken as its whole primitive (or, for
    // a boundary representation, as that one face).
    ArxModelerBody curvedFace(int i) const;
    bool isSingleFace() const { return m_singleFace; }

  private:
    ArxModelerBody(Kind kind, const AcGePoint3d& origin, const double (&size)[3]);

    // The primitive's own bounding box.
    void localBox(AcGePoint3d& min, AcGePoint3d& max) const;
    // The boundary representation's faces that are (or are not) plane faces
    // of this host, in lump order.
    std::vector<int> acisFaces(bool plane) const;
    static std::optional<ArxPlaneFace> planeFaceOf(const AcisBody& body, int face);

    Kind m_kind;
    AcGePoint3d m_origin;
    double m_size[3]; // lx, ly, lz; r, h; r; R, r; a boundary representation's box
    AcGeMatrix3d m_placement;
    std::shared_ptr<const AcisBody> m_acis; // shared by copies, never changed
    bool m_singleFace = false;
};
