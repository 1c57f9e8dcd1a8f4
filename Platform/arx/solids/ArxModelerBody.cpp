/*
 * Models a solid as a primitive, stored as a kind, an origin and up to three sizes in its own
 * coordinates, or as a shared boundary representation read from SAT or SAB data; both carry a
 * placement matrix. parse reads the text form and text writes it back, while fromAcis meshes a
 * boundary representation once to size its box. extents, triangles and planeFaces each build in
 * local coordinates and then apply m_placement. transformBy changes only m_placement, after
 * checking that the placed box stays finite. curvedFaceCount and curvedFace give the bodies that
 * explode makes for non-plane faces.
 */
#include "ArxModelerBody.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "AcisBodyReader.h"
#include "AcisFaceter.h"
#include "AcisRecords.h"
#include "AcisSatWriter.h"
#include "ArxPrimitiveText.h"
#include "ArxTessellator.h"

namespace {

// One entry of the primitive grammar: its leading word, the kind it makes, and how its sizes are
// written.
struct Syntax
{
    const char* word;
    ArxModelerBody::Kind kind;
    int sizeGroups; // 1: one "a,b,c" group; 2, 1: that many single numbers
};

// text looks kinds up here as well as parse, so every primitive Kind needs an entry; Acis has
// none, and text returns SAT for it before the lookup.
constexpr Syntax kSyntax[] = {
    {"BOX", ArxModelerBody::Kind::Box, 0},           {"WEDGE", ArxModelerBody::Kind::Wedge, 0},
    {"CYLINDER", ArxModelerBody::Kind::Cylinder, 2}, {"CONE", ArxModelerBody::Kind::Cone, 2},
    {"SPHERE", ArxModelerBody::Kind::Sphere, 1},     {"TORUS", ArxModelerBody::Kind::Torus, 2},
};

constexpr const char* kPlacementWord = "PLACED";

// An exact comparison with the identity, so a placement that differs from it only by rounding
// still writes PLACED.
bool isIdentity(const AcGeMatrix3d& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m.entry[r][c] != (r == c ? 1.0 : 0.0))
                return false;
    return true;
}

} // namespace

ArxModelerBody::ArxModelerBody(Kind kind, const AcGePoint3d& origin, const double (&size)[3])
    : m_kind(kind), m_origin(origin), m_size{size[0], size[1], size[2]}
{
}

std::optional<ArxModelerBody> ArxModelerBody::parse(std::string_view text, std::string& error)
{
    const std::vector<std::string_view> parts = ArxPrimitiveText::words(text);
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (!parts.empty() && ArxPrimitiveText::sameWord(parts[0], s.word))
            syntax = &s;
    // A first word that is no primitive word but starts with a digit is taken as SAT. Records are
    // read, turned into a body and meshed, and the first failure leaves its reason in error.
    if (!syntax && !parts.empty() && parts[0].front() >= '0' && parts[0].front() <= '9') {
        // SAT text starts with its version number.
        std::optional<AcisRecords> records = AcisRecords::fromSat(text, error);
        std::optional<AcisBody> body = records ? AcisBodyReader::read(*records, error) : std::nullopt;
        return body ? fromAcis(std::move(*body), error) : std::nullopt;
    }
    if (!syntax) {
        error = "not a primitive (BOX, WEDGE, CYLINDER, CONE, SPHERE or TORUS)";
        return std::nullopt;
    }
    // The word count without a placement: the word, the origin and the size groups, where 0 means
    // one group of three numbers. Example: CYLINDER needs 2 + 2 = 4 words and BOX 2 + 1 = 3;
    // PLACED and its twelve numbers add two more.
    const std::size_t expected = 2 + (syntax->sizeGroups == 0 ? 1 : syntax->sizeGroups);
    const bool placed =
        parts.size() == expected + 2 && ArxPrimitiveText::sameWord(parts[expected], kPlacementWord);
    double origin[3];
    double size[3] = {0.0, 0.0, 0.0};
    // The word-count test comes first, and && stops at the first false, so no word beyond parts is
    // read for a text of the wrong length.
    bool ok = (parts.size() == expected || placed) && ArxPrimitiveText::numbers(parts[1], origin, 3);
    if (ok && syntax->sizeGroups == 0)
        ok = ArxPrimitiveText::numbers(parts[2], size, 3);
    // Each single size fills the next entry of size; the unused entries stay 0 and are not checked
    // below.
    for (int i = 0; ok && i < syntax->sizeGroups; ++i)
        ok = ArxPrimitiveText::numbers(parts[2 + i], size + i, 1);
    if (!ok) {
        error = std::string(syntax->word) + ": malformed numbers";
        return std::nullopt;
    }
    const int sizes = syntax->sizeGroups == 0 ? 3 : syntax->sizeGroups;
    for (int i = 0; i < sizes; ++i)
        ok = ok && size[i] > 0.0;
    // The minor radius size[1] must be below the major size[0]: TORUS 0,0,0 5 2 passes and TORUS
    // 0,0,0 5 5 fails.
    if (syntax->kind == Kind::Torus)
        ok = ok && size[1] < size[0];
    if (!ok) {
        error = std::string(syntax->word) + (syntax->kind == Kind::Torus ? ": sizes must be positive, minor "
                                                                           "radius below major"
                                                                         : ": sizes must be positive");
        return std::nullopt;
    }
    ArxModelerBody body(syntax->kind, AcGePoint3d(origin[0], origin[1], origin[2]), size);
    AcGePoint3d min, max;
    body.localBox(min, max);
    // Finite sizes can still overflow the box, for example an origin near 1e308 plus a size near
    // 1e308. Summing the six coordinates makes any infinite or NaN one show as a non-finite total.
    if (!std::isfinite(min.x + min.y + min.z + max.x + max.y + max.z)) {
        error = std::string(syntax->word) + ": too large";
        return std::nullopt;
    }
    if (placed) {
        AcGeMatrix3d placement;
        // The twelve numbers fill rows 0 to 2 of entry in order, the same order text writes them.
        // transformBy then applies the placement to the identity, refusing non-uniform scales and
        // placements that push the box out of finite range.
        if (!ArxPrimitiveText::numbers(parts[expected + 1], &placement.entry[0][0], 12) ||
            body.transformBy(placement) != Acad::eOk) {
            error = std::string(syntax->word) + ": the placement is not a rigid motion with one scale";
            return std::nullopt;
        }
    }
    return body;
}

std::optional<ArxModelerBody> ArxModelerBody::fromAcis(AcisBody acis, std::string& error)
{
    // Meshed once at the finest resolution: a body that cannot be meshed is
    // refused here, and the mesh gives the box (widened by more than its
    // largest chord error, so it holds the body too).
    std::optional<std::vector<AcisFaceter::Mesh>> meshes =
        AcisFaceter::facet(acis, pointsPerCircle(10.0), error);
    if (!meshes)
        return std::nullopt;
    AcDbExtents box;
    bool any = false;
    for (const AcisFaceter::Mesh& mesh : *meshes) {
        for (const AcGePoint3d& p : mesh.points)
            box.addPoint(p);
        any = any || !mesh.triangles.empty();
    }
    if (!any) {
        error = "a body without faces";
        return std::nullopt;
    }
    const AcGeVector3d diagonal = box.maxPoint() - box.minPoint();
    // Example: a mesh spanning 10 by 0 by 0 has a diagonal of length 10 and a pad of 0.01, so the
    // stored size is 10.02 by 0.02 by 0.02, starting 0.01 below the mesh minimum on each axis.
    const double pad = 1e-3 * diagonal.length();
    const double size[3] = {diagonal.x + 2 * pad, diagonal.y + 2 * pad, diagonal.z + 2 * pad};
    // Kind Acis reuses origin and size as a plain box, which localBox reads the same way as a
    // Box's.
    ArxModelerBody body(Kind::Acis, box.minPoint() - AcGeVector3d(pad, pad, pad), size);
    body.m_placement = acis.transform;
    // The body's transform moves into m_placement and the stored copy gets a default matrix, so
    // later moves change only m_placement and m_acis can stay shared and unchanged.
    acis.transform = AcGeMatrix3d();
    body.m_acis = std::make_shared<const AcisBody>(std::move(acis));
    return body;
}

std::string ArxModelerBody::text() const
{
    // A boundary representation writes SAT text with m_placement passed along, so no PLACED suffix
    // is added to it.
    if (m_acis)
        return AcisSatWriter::file(*m_acis, m_placement);
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (s.kind == m_kind)
            syntax = &s;
    // Only Acis lacks an entry in kSyntax, and every Acis body made here has m_acis set, so a
    // primitive finds its syntax.
    std::string out = syntax->word;
    out += ' ';
    ArxPrimitiveText::appendNumbers(out, &m_origin.x, 3);
    if (syntax->sizeGroups == 0) {
        out += ' ';
        ArxPrimitiveText::appendNumbers(out, m_size, 3);
    }
    for (int i = 0; i < syntax->sizeGroups; ++i) {
        out += ' ';
        ArxPrimitiveText::appendNumbers(out, m_size + i, 1);
    }
    // An unmoved body writes the short form, without PLACED, which parse reads back to an identity
    // placement.
    if (isIdentity(m_placement))
        return out;
    out += ' ';
    out += kPlacementWord;
    out += ' ';
    ArxPrimitiveText::appendNumbers(out, &m_placement.entry[0][0], 12);
    return out;
}

void ArxModelerBody::localBox(AcGePoint3d& min, AcGePoint3d& max) const
{
    // Cylinder and cone boxes start at the base centre's height. The torus reaches R + r sideways
    // and r above and below: TORUS 0,0,0 5 2 spans -7 to 7 in x and y and -2 to 2 in z.
    const AcGePoint3d& o = m_origin;
    const double* s = m_size;
    switch (m_kind) {
    case Kind::Box:
    case Kind::Wedge:
    case Kind::Acis:
        min = o;
        max = AcGePoint3d(o.x + s[0], o.y + s[1], o.z + s[2]);
        break;
    case Kind::Cylinder:
    case Kind::Cone:
        min = AcGePoint3d(o.x - s[0], o.y - s[0], o.z);
        max = AcGePoint3d(o.x + s[0], o.y + s[0], o.z + s[1]);
        break;
    case Kind::Sphere:
        min = AcGePoint3d(o.x - s[0], o.y - s[0], o.z - s[0]);
        max = AcGePoint3d(o.x + s[0], o.y + s[0], o.z + s[0]);
        break;
    case Kind::Torus:
        min = AcGePoint3d(o.x - s[0] - s[1], o.y - s[0] - s[1], o.z - s[1]);
        max = AcGePoint3d(o.x + s[0] + s[1], o.y + s[0] + s[1], o.z + s[1]);
        break;
    }
}

AcDbExtents ArxModelerBody::extents() const
{
    AcGePoint3d min, max;
    localBox(min, max);
    AcDbExtents box;
    // The three low bits of i choose min or max on each axis. Placing all eight corners and boxing
    // them makes the result hold the rotated local box.
    for (int i = 0; i < 8; ++i)
        box.addPoint(m_placement *
                     AcGePoint3d(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z));
    return box;
}

Acad::ErrorStatus ArxModelerBody::transformBy(const AcGeMatrix3d& matrix)
{
    // Checked here as well as in the entity, because parse also calls this method.
    if (!matrix.isUniScaledOrtho())
        return Acad::eCannotScaleNonUniformly;
    const AcGeMatrix3d previous = m_placement;
    // The new matrix applies after the old placement, so successive moves compose in call order.
    m_placement = matrix * m_placement;
    const AcDbExtents box = extents();
    const AcGePoint3d& min = box.minPoint();
    const AcGePoint3d& max = box.maxPoint();
    // On overflow the previous placement is restored, so a failed move leaves the body as it was.
    if (!std::isfinite(min.x + min.y + min.z + max.x + max.y + max.z)) {
        m_placement = previous;
        return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

int ArxModelerBody::pointsPerCircle(double facetRes)
{
    // FACETRES lies in 0.01 .. 10; other values count as the nearest limit.
    const double res = std::isnan(facetRes) ? 0.01 : std::clamp(facetRes, 0.01, 10.0);
    return 8 + static_cast<int>(std::lround(8.0 * res));
}

std::vector<AcGePoint3d> ArxModelerBody::triangles(double facetRes) const
{
    const int n = pointsPerCircle(facetRes);
    std::vector<AcGePoint3d> out;
    ArxTessellator tessellate(out);
    const double* s = m_size;
    switch (m_kind) {
    case Kind::Box:
        tessellate.box(m_origin, s[0], s[1], s[2]);
        break;
    case Kind::Wedge:
        tessellate.wedge(m_origin, s[0], s[1], s[2]);
        break;
    case Kind::Cylinder:
        tessellate.cylinder(m_origin, s[0], s[1], n);
        break;
    case Kind::Cone:
        tessellate.cone(m_origin, s[0], s[1], n);
        break;
    case Kind::Sphere:
        tessellate.sphere(m_origin, s[0], n);
        break;
    case Kind::Torus:
        tessellate.torus(m_origin, s[0], s[1], n);
        break;
    case Kind::Acis: {
        std::string error;
        // If meshing fails, the error is dropped and the body contributes no triangles.
        std::optional<std::vector<AcisFaceter::Mesh>> meshes = AcisFaceter::facet(*m_acis, n, error);
        // A mirroring placement turns the corners' order with the body.
        const bool mirrored = m_placement.isMirroring();
        for (const AcisFaceter::Mesh& mesh : meshes ? *meshes : std::vector<AcisFaceter::Mesh>())
            for (const std::array<int, 3>& t : mesh.triangles)
                for (int k : {0, mirrored ? 2 : 1, mirrored ? 1 : 2})
                    out.push_back(mesh.points[static_cast<std::size_t>(t[k])]);
        break;
    }
    }
    for (AcGePoint3d& p : out)
        p = m_placement * p;
    return out;
}

std::vector<ArxPlaneFace> ArxModelerBody::planeFaces() const
{
    const AcGePoint3d& o = m_origin;
    const double* s = m_size;
    const auto at = [&](double x, double y, double z) { return AcGePoint3d(o.x + x, o.y + y, o.z + z); };
    std::vector<ArxPlaneFace> faces;
    switch (m_kind) {
    case Kind::Box: {
        AcGePoint3d c[8];
        // Corner i is offset by lx, ly and lz on the axes whose bits 1, 2 and 4 are set; for
        // example c[3] lies at (lx, ly, 0) from the origin.
        for (int i = 0; i < 8; ++i)
            c[i] = at(i & 1 ? s[0] : 0.0, i & 2 ? s[1] : 0.0, i & 4 ? s[2] : 0.0);
        // Each face counter-clockwise seen from outside.
        const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                 {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& q : quads)
            faces.push_back(ArxPlaneFace::polygon({c[q[0]], c[q[1]], c[q[2]], c[q[3]]}));
        break;
    }
    case Kind::Wedge: {
        // a to d form the base, and e and f form the top edge above x = 0, where the slope starts
        // at height lz. The faces pushed are the base, the x = 0 wall, the slope, and the two
        // triangular ends at y = 0 and y = ly.
        const AcGePoint3d a = at(0, 0, 0), b = at(s[0], 0, 0), c = at(s[0], s[1], 0), d = at(0, s[1], 0);
        const AcGePoint3d e = at(0, 0, s[2]), f = at(0, s[1], s[2]);
        faces.push_back(ArxPlaneFace::polygon({a, d, c, b}));
        faces.push_back(ArxPlaneFace::polygon({a, e, f, d}));
        faces.push_back(ArxPlaneFace::polygon({b, c, f, e}));
        faces.push_back(ArxPlaneFace::polygon({a, b, e}));
        faces.push_back(ArxPlaneFace::polygon({d, f, c}));
        break;
    }
    case Kind::Cylinder:
        // Both discs face outward: the base along -Z, and the top along +Z at height h.
        faces.push_back(ArxPlaneFace::disc(o, -AcGeVector3d::kZAxis, s[0]));
        faces.push_back(ArxPlaneFace::disc(at(0, 0, s[1]), AcGeVector3d::kZAxis, s[0]));
        break;
    case Kind::Cone:
        faces.push_back(ArxPlaneFace::disc(o, -AcGeVector3d::kZAxis, s[0]));
        break;
    case Kind::Sphere:
    case Kind::Torus:
        break;
    case Kind::Acis:
        // planeFaceOf's result is used without a check, because acisFaces(true) keeps only faces
        // for which it has a value.
        for (const int face : acisFaces(true))
            faces.push_back(*planeFaceOf(*m_acis, face));
        break;
    }
    for (ArxPlaneFace& face : faces)
        face = face.transformed(m_placement);
    return faces;
}

int ArxModelerBody::curvedFaceCount() const
{
    if (m_acis)
        return static_cast<int>(acisFaces(false).size());
    // Every primitive except box and wedge has exactly one curved surface.
    return m_kind == Kind::Box || m_kind == Kind::Wedge ? 0 : 1;
}

ArxModelerBody ArxModelerBody::curvedFace(int i) const
{
    // A primitive's curved face is a copy of the whole body, marked single so that explode refuses
    // it.
    ArxModelerBody face = *this;
    if (m_acis) {
        const std::vector<int> faces = acisFaces(false);
        std::string error;
        // faces.at throws for an index outside 0 to curvedFaceCount() - 1.
        AcisBody single = m_acis->faceBody(faces.at(static_cast<std::size_t>(i)));
        single.transform = m_placement;
        // The lone face carries the parent's placement, which fromAcis moves into the new body. If
        // meshing it fails, the result stays a copy of the whole body, still marked single.
        if (std::optional<ArxModelerBody> made = fromAcis(std::move(single), error))
            face = std::move(*made);
    }
    face.m_singleFace = true;
    return face;
}

std::vector<int> ArxModelerBody::acisFaces(bool plane) const
{
    std::vector<int> faces;
    // Faces are visited lump by lump in stored order, so curvedFace's index i matches the order of
    // curvedFaceCount.
    for (const AcisBody::Lump& lump : m_acis->lumps)
        for (int face : lump.faces)
            if (planeFaceOf(*m_acis, face).has_value() == plane)
                faces.push_back(face);
    return faces;
}

std::optional<ArxPlaneFace> ArxModelerBody::planeFaceOf(const AcisBody& body, int index)
{
    // A plane face of one loop: straight edges make a polygon, one whole
    // circle a disc. Anything else is kept as a body of its own.
    const AcisBody::Face& face = body.faces[static_cast<std::size_t>(index)];
    const AcisSurface& surface = body.surfaces[static_cast<std::size_t>(face.surface)];
    // Only a plane with exactly one loop qualifies; a face with more loops or another surface
    // stays a curved body.
    if (surface.kind() != AcisSurface::Kind::Plane || face.loops.size() != 1)
        return std::nullopt;
    // The outward normal flips when exactly one of the surface and the face is reversed.
    const AcGeVector3d normal = (surface.reversed() != face.reversed) ? -surface.axis() : surface.axis();
    const std::vector<AcisBody::Coedge>& coedges = face.loops.front().coedges;
    std::vector<AcGePoint3d> corners;
    for (const AcisBody::Coedge& c : coedges) {
        const AcisBody::Edge& edge = body.edges[static_cast<std::size_t>(c.edge)];
        if (edge.curve < 0)
            return std::nullopt;
        const AcisCurve& curve = body.curves[static_cast<std::size_t>(edge.curve)];
        // A lone closed edge on an ellipse of ratio exactly 1 makes a disc whose radius is the
        // length of the curve's direction vector.
        if (curve.kind() == AcisCurve::Kind::Ellipse && coedges.size() == 1 && curve.ratio() == 1.0 &&
            edge.start == edge.end)
            return ArxPlaneFace::disc(curve.origin(), normal, curve.direction().length());
        if (curve.kind() != AcisCurve::Kind::Straight)
            return std::nullopt;
        // Each corner is the coedge's start: the edge's end when the coedge runs against its edge,
        // so the corners follow the loop's direction.
        corners.push_back(body.vertices[static_cast<std::size_t>(c.reversed ? edge.end : edge.start)]);
    }
    // Fewer than three straight edges cannot bound a polygon.
    if (corners.size() < 3)
        return std::nullopt;
    return ArxPlaneFace::polygon(std::move(corners));
}
