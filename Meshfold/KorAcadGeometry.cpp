/*
 * Converts drawing entities of the host into openNURBS geometry, turns openNURBS geometry back
 * into new drawing entities, and picks meshes from the drawing. The polyface and polygon readers
 * open each vertex and face record through ReadRecord, then pass the result through FinishMesh,
 * which culls and validates it before moving it out. EntityToGeometry dispatches on the exact
 * class name through a table. The writers build each entity in a unique_ptr and pass it to Append,
 * which adds it on the layer and closes it. Failures that carry a text store it in the static
 * m_error, read back with GetError; the newest text replaces the last.
 */
#include "KorAcadGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <vector>

#include "ErrorStatusText.h"
#include "KorAcadUtils.h"
#include "KorCurve.h"
#include "KorMesh.h"
#include "KorNurbsSurface.h"

// Shared by all calls. The methods here only set it on failure, so after a success it still holds
// an older text.
CString KorAcadGeometry::m_error;

const wchar_t* const KorAcadGeometry::kInvalidMesh = L"Invalid mesh";

namespace {

ON_3dPoint ToPoint(const AcGePoint3d& p)
{
    return ON_3dPoint(p.x, p.y, p.z);
}

// Opens a record for read, hands it to use and closes it again; false when
// the record cannot be opened as a T.
template <class T, class Use> bool ReadRecord(AcDbObjectId id, Use use)
{
    T* record = nullptr;
    // Opens for read only, so the drawing is not changed; use gets a reference that is valid only
    // until the close.
    if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk)
        return false;
    use(*record);
    record->close();
    return true;
}

// Adds the face of a face record. Numbers are 1-based, negative for an
// invisible edge; a fourth number 0 makes a triangle. A face that names a
// vertex outside 1..vertexCount is left out rather than pointing outside the
// mesh.
void AddFace(ON_Mesh& mesh, const AcDbFaceRecord& face, int vertexCount)
{
    // For example, the numbers 1, -2, 3, 0 give the indices 0, 1, 2 and -1. That is a triangle
    // whose second edge is hidden, and the edge visibility is dropped.
    int index[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
        Adesk::Int16 number = 0;
        // A failing getVertexAt leaves number at 0, which reads as a missing corner: the face is
        // dropped for the first three corners and made a triangle for the fourth.
        face.getVertexAt(i, number);
        index[i] = std::abs(static_cast<int>(number)) - 1;
    }
    const bool triangle = index[3] == -1;
    for (int i = 0; i < (triangle ? 3 : 4); ++i)
        if (index[i] < 0 || index[i] >= vertexCount)
            return;
    // The face goes in at the current count, so faces keep their record order apart from those
    // left out.
    const int j = mesh.FaceCount();
    if (triangle)
        mesh.SetTriangle(j, index[0], index[1], index[2]);
    else
        mesh.SetQuad(j, index[0], index[1], index[2], index[3]);
}

} // namespace

CString KorAcadGeometry::GetError()
{
    return m_error;
}

void KorAcadGeometry::SetError(const CString& error)
{
    m_error = error;
}

// Always returns 1, since a face always gives one triangle or one quad from its corners.
int KorAcadGeometry::FaceToMesh(AcDbFace* face, ON_Mesh& mesh)
{
    ON_3fPoint corner[4];
    CornersToMesh(corner, FaceCorners(*face, corner), mesh);
    return 1;
}

int KorAcadGeometry::FaceCorners(const AcDbFace& face, ON_3fPoint corner[4])
{
    AcGePoint3d point[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face.getVertexAt(i, point[i]);
    for (int i = 0; i < 4; ++i)
        corner[i] = ON_3fPoint(ToPoint(point[i]));
    // A face whose third and fourth corners meet within the global tolerance is a triangle. All
    // four corners are still filled, and the caller uses only count of them.
    return point[2].isEqualTo(point[3], AcGeContext::gTol) ? 3 : 4;
}

void KorAcadGeometry::CornersToMesh(const ON_3fPoint* corner, int count, ON_Mesh& mesh)
{
    // The only face of a new mesh shares no vertex (a vertex shared within a
    // face would make it degenerate), so each corner gets its own.
    // Replaced as a whole, as assigning a new mesh would, without the copy.
    mesh.Destroy();
    mesh.m_V.Reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        mesh.m_V.Append(corner[i]);
    mesh.m_F.Reserve(1);
    // The fourth index is count - 1. For a triangle that is 2, repeating the third corner, which
    // is openNURBS's form of a triangle; for a quad it is 3.
    mesh.m_F.Append(ON_MeshFace{{0, 1, 2, count - 1}});
}

int KorAcadGeometry::PolyFaceMeshToMesh(AcDbPolyFaceMesh* polyface, ON_Mesh& mesh)
{
    ON_Mesh records;
    // records is a scratch mesh; mesh is written only when both the reading and FinishMesh
    // succeed.
    return PolyFaceRecords(polyface, records) && Deliver(records, mesh);
}

int KorAcadGeometry::PolyFaceRecords(AcDbPolyFaceMesh* polyface, ON_Mesh& records)
{
    const int vertexCount = polyface->numVertices();
    // Sized for the expected face and vertex counts, without normals or texture coordinates.
    ON_Mesh built(polyface->numFaces(), vertexCount, false, false);

    // All vertex records come first, then the face records.
    std::unique_ptr<AcDbObjectIterator> it(polyface->vertexIterator());
    bool readable = true;
    // The first numVertices records are read as vertices and every later one as a face. The loop
    // stops at the first record that cannot be opened as the expected type, and the whole mesh is
    // then refused.
    for (int record = 0; readable && !it->done(); it->step(), ++record) {
        if (record < vertexCount)
            readable =
                ReadRecord<AcDbPolyFaceMeshVertex>(it->objectId(), [&](const AcDbPolyFaceMeshVertex& v) {
                    // SetVertex at the record's own index fills the vertices in record order.
                    built.SetVertex(record, ToPoint(v.position()));
                });
        else
            readable = ReadRecord<AcDbFaceRecord>(
                it->objectId(), [&](const AcDbFaceRecord& f) { AddFace(built, f, vertexCount); });
    }
    if (!readable) {
        m_error = kInvalidMesh;
        return 0;
    }
    // Moved into records only on success, so a failed read leaves records as it was.
    records = std::move(built);
    return 1;
}

int KorAcadGeometry::PolygonMeshToMesh(AcDbPolygonMesh* polygon, ON_Mesh& mesh)
{
    const long long m = polygon->mSize();
    const long long n = polygon->nSize();
    const bool closedM = polygon->isMClosed() == 1;
    const bool closedN = polygon->isNClosed() == 1;
    // long long keeps m * n from overflowing int for large grids before the product is compared
    // with the record count.
    const long long total = m * n;

    // The grid must be filled exactly: a short or long record list would put
    // the quads' corners outside it.
    std::vector<ON_3dPoint> p;
    // A grid needs at least two rows and two columns to hold a quad; smaller sizes are refused
    // before any record is read.
    bool readable = m >= 2 && n >= 2;
    if (readable)
        p.reserve(size_t(total));
    std::unique_ptr<AcDbObjectIterator> it(polygon->vertexIterator());
    for (; readable && !it->done(); it->step()) {
        // A record beyond total stops the loop as unreadable, so a list longer than the grid never
        // grows p past it.
        readable = static_cast<long long>(p.size()) < total &&
                   ReadRecord<AcDbPolygonMeshVertex>(it->objectId(), [&](const AcDbPolygonMeshVertex& v) {
                       p.push_back(ToPoint(v.position()));
                   });
    }
    it.reset();
    // A list with fewer records than total is caught here, after the loop.
    if (!readable || static_cast<long long>(p.size()) != total) {
        m_error = kInvalidMesh;
        return 0;
    }

    // Sized for one quad per vertex, which is what a grid closed in both directions has.
    ON_Mesh built(static_cast<int>(total), static_cast<int>(total), false, false);
    const long long last = (m - 1) * n; // first vertex of the last row
    // Vertex k is row k / n, column k % n, and each k adds the quads whose first corner it is. For
    // m = 2, n = 3, both closed: k = 0 and 1 give interior quads, and k = 2 gives the seam quad 2,
    // 0, 3, 5. Then k = 3 and 4 give 3, 4, 1, 0 and 4, 5, 2, 1, and the corner quad is 2, 5, 3, 0:
    // six quads for six vertices.
    for (long long k = 0; k < total; ++k) {
        const bool rowEnd = (k + 1) % n == 0;
        // An interior quad joins k, its right neighbour and the two vertices below them.
        if (!rowEnd && k < last)
            KorMesh::AddQuad(built, p[k], p[k + 1], p[k + n + 1], p[k + n]);
        // Closed in n: the last column joins back to its row's first vertex, k - n + 1.
        if (rowEnd && closedN && k < last)
            KorMesh::AddQuad(built, p[k], p[k - n + 1], p[k + 1], p[k + n]);
        // Closed in m: the last row joins to the first row, where the matching vertex is k - last.
        if (k >= last && closedM && k != total - 1)
            KorMesh::AddQuad(built, p[k], p[k + 1], p[k - last + 1], p[k - last]);
    }
    // With both directions closed, the corner quad joins the last column of the last row to the
    // first column of the first row.
    if (closedM && closedN)
        KorMesh::AddQuad(built, p[n - 1], p[total - 1], p[last], p[0]);
    return Deliver(built, mesh);
}

int KorAcadGeometry::Deliver(ON_Mesh& built, ON_Mesh& mesh)
{
    // Sets the shared error for any mesh that FinishMesh rejects.
    if (FinishMesh(built, mesh))
        return 1;
    m_error = kInvalidMesh;
    return 0;
}

bool KorAcadGeometry::FinishMesh(ON_Mesh& built, ON_Mesh& mesh)
{
    // Cleans before validating: vertices no face uses and degenerate faces are removed, then the
    // arrays are compacted.
    built.CullUnusedVertices();
    built.CullDegenerateFaces();
    built.Compact();
    // An invalid result leaves mesh untouched, while built keeps its culled state.
    if (!built.IsValid())
        return false;
    mesh = std::move(built);
    return true;
}

namespace {

AcGePoint3d ToAcadPoint(const ON_3dPoint& p)
{
    return AcGePoint3d(p.x, p.y, p.z);
}

AcGeVector3d ToAcadVector(const ON_3dVector& v)
{
    return AcGeVector3d(v.x, v.y, v.z);
}

// Appends a new entity on the layer with the colour and closes it. One the
// drawing refuses has no other owner, so it is deleted.
void Append(std::unique_ptr<AcDbEntity> entity, const CString& layer, const AcCmColor& color)
{
    if (KorAcadUtils::AppendEntityOnLayer(entity.get(), layer, color, nullptr) == Acad::eOk)
        entity.release()->close();
}

std::unique_ptr<AcDbEntity> NewCircle(const ON_Circle& circle)
{
    auto made = std::make_unique<AcDbCircle>();
    KorAcadGeometry::CircleToAcadCircle(circle, made.get());
    return made;
}

std::unique_ptr<AcDbEntity> NewArc(const ON_Arc& arc)
{
    // An arc that is a whole circle becomes a circle entity.
    if (arc.IsCircle())
        return NewCircle(arc);
    auto made = std::make_unique<AcDbArc>();
    KorAcadGeometry::ArcToAcadArc(arc, made.get());
    return made;
}

std::unique_ptr<AcDbEntity> NewLine(const ON_Line& line)
{
    return std::make_unique<AcDbLine>(ToAcadPoint(line.from), ToAcadPoint(line.to));
}

std::unique_ptr<AcDbEntity> NewPolyline(const ON_Polyline& polyline)
{
    auto made = std::make_unique<AcDb3dPolyline>();
    KorAcadGeometry::PolylineToAcad3dPolyline(polyline, made.get());
    return made;
}

// Runs the single form over the elements in order.
template <class Array, class Single>
int ForEach(const Array& items, const CString& layer, const AcCmColor& color, Single single)
{
    // The results of single are ignored; ForEach returns 1 whatever each element did.
    for (int i = 0; i < items.Count(); ++i)
        single(items[i], layer, color);
    return 1;
}

} // namespace

AcCmColor KorAcadGeometry::AttributesToAcadColor(const ON_3dmObjectAttributes& attributes)
{
    AcCmColor color;
    // Colour from layer and colour from material both become by-layer, and only object colour
    // carries its RGB. Any other source leaves the colour as constructed.
    switch (attributes.ColorSource()) {
    case ON::color_from_layer:
    case ON::color_from_material:
        color.setColorMethod(AcCmEntityColor::kByLayer);
        break;
    case ON::color_from_object:
        color.setColorMethod(AcCmEntityColor::kByColor);
        color.setRGB(static_cast<Adesk::UInt8>(attributes.m_color.Red()),
                     static_cast<Adesk::UInt8>(attributes.m_color.Green()),
                     static_cast<Adesk::UInt8>(attributes.m_color.Blue()));
        break;
    default:
        break;
    }
    return color;
}

int KorAcadGeometry::PointToAcadPoint(const ON_Point& point, AcDbPoint* acadPoint)
{
    acadPoint->setPosition(ToAcadPoint(point.point));
    return 1;
}

int KorAcadGeometry::LineToAcadLine(const ON_Line& line, AcDbLine* acadLine)
{
    acadLine->setStartPoint(ToAcadPoint(line.from));
    acadLine->setEndPoint(ToAcadPoint(line.to));
    return 1;
}

int KorAcadGeometry::ArcToAcadArc(const ON_Arc& arc, AcDbArc* acadArc)
{
    const AcGePoint3d center = ToAcadPoint(arc.plane.origin);
    AcGeVector3d start = ToAcadPoint(arc.StartPoint()) - center;
    start.normalize(AcGeContext::gTol);
    AcGeVector3d normal = ToAcadVector(arc.plane.zaxis);
    normal.normalize(AcGeContext::gTol);
    // The reference axis of the arbitrary axis rule.
    const double limit = 1.0 / 64.0;
    // The arbitrary axis rule: when the normal's x and y are both under 1/64, the reference axis
    // is Y x N, otherwise Z x N. The start angle is measured from that axis about the normal. For
    // a normal of +Z the axis is X, so a start point on +X gives angle 0.
    const AcGeVector3d helper = std::abs(normal.x) < limit && std::abs(normal.y) < limit
                                    ? AcGeVector3d::kYAxis
                                    : AcGeVector3d::kZAxis;
    AcGeVector3d axis = helper.crossProduct(normal);
    axis.normalize(AcGeContext::gTol);
    const double startAngle = axis.angleTo(start, normal);
    acadArc->setCenter(center);
    acadArc->setNormal(normal);
    acadArc->setRadius(arc.radius);
    acadArc->setStartAngle(startAngle);
    // The end angle is the start angle plus the arc's sweep, so it can exceed 2 pi.
    acadArc->setEndAngle(startAngle + arc.AngleRadians());
    return 1;
}

int KorAcadGeometry::CircleToAcadCircle(const ON_Circle& circle, AcDbCircle* acadCircle)
{
    acadCircle->setCenter(ToAcadPoint(circle.plane.origin));
    acadCircle->setRadius(circle.radius);
    acadCircle->setNormal(ToAcadVector(circle.plane.zaxis));
    return 1;
}

int KorAcadGeometry::PolylineToAcad3dPolyline(const ON_Polyline& polyline, AcDb3dPolyline* acadPolyline)
{
    // IsClosed(0.0) needs the last point to equal the first exactly. The repeated point is then
    // left out and the entity is closed instead; for example, 5 points ending on the first give 4
    // vertices and makeClosed.
    const bool closed = polyline.IsClosed(0.0);
    const int count = closed ? polyline.Count() - 1 : polyline.Count();
    for (int i = 0; i < count; ++i)
        KorAcadUtils::AppendVertex(acadPolyline, ToAcadPoint(polyline[i]));
    if (closed)
        acadPolyline->makeClosed();
    return 1;
}

int KorAcadGeometry::FillPolyFaceMesh(const ON_Mesh& mesh, AcDbPolyFaceMesh* polyface,
                                      Acad::ErrorStatus& status)
{
    // Stores every status, eOk included, and sets the error text only for a failure.
    const auto failed = [&status](Acad::ErrorStatus es) {
        status = es;
        if (es == Acad::eOk)
            return false;
        m_error = ErrorStatusText(es);
        return true;
    };
    // Vertices are appended first and in mesh order, so vertex i is number i + 1 in the face
    // records.
    for (int i = 0; i < mesh.m_V.Count(); ++i)
        if (failed(KorAcadUtils::AppendVertex(polyface, ToAcadPoint(ON_3dPoint(mesh.m_V[i])))))
            return 0;
    // An index that does not fit a face record becomes a number beyond every
    // vertex, which the polyface refuses, instead of one that has wrapped round.
    const auto number = [](int index) {
        return index >= 0 && index < AcDbPolyFaceMesh::kMaxRecords ? static_cast<Adesk::Int16>(index + 1)
                                                                   : Adesk::Int16{-32768};
    };
    for (int i = 0; i < mesh.m_F.Count(); ++i) {
        const int* vi = mesh.m_F[i].vi;
        // A face whose fourth index repeats the third is a triangle and gets 0 as its fourth
        // number, the face record's form of a triangle.
        if (failed(KorAcadUtils::AppendFaceRecord(polyface, number(vi[0]), number(vi[1]), number(vi[2]),
                                                  vi[3] == vi[2] ? 0 : number(vi[3]))))
            return 0;
    }
    status = Acad::eOk;
    return 1;
}

int KorAcadGeometry::FillPolyFaceMesh(const ON_Mesh& mesh, AcDbPolyFaceMesh* polyface)
{
    Acad::ErrorStatus status = Acad::eOk;
    // The status is dropped; only the 0 or 1 result is passed on.
    return FillPolyFaceMesh(mesh, polyface, status);
}

int KorAcadGeometry::MeshToFaces(const ON_Mesh& mesh, const CString& layer, const AcCmColor& color)
{
    const int vertexCount = mesh.m_V.Count();
    for (int i = 0; i < mesh.m_F.Count(); ++i) {
        const ON_MeshFace& f = mesh.m_F[i];
        // A face with any index outside the vertex array is skipped. A triangle, whose fourth
        // index repeats the third, gives a 3D face whose last two corners are equal.
        if (!f.IndicesInRange(vertexCount))
            continue;
        auto face = std::make_unique<AcDbFace>();
        for (Adesk::UInt16 k = 0; k < 4; ++k)
            face->setVertexAt(k, ToAcadPoint(ON_3dPoint(mesh.m_V[f.vi[k]])));
        Append(std::move(face), layer, color);
    }
    return 1;
}

int KorAcadGeometry::MeshesToFaces(const ON_ClassArray<ON_Mesh>& meshes, const CString& layer,
                                   const AcCmColor& color)
{
    return ForEach(meshes, layer, color, MeshToFaces);
}

int KorAcadGeometry::MeshToLines(const ON_Mesh& mesh, const CString& layer, const AcCmColor& color)
{
    // One line per topological edge: the topology merges coinciding vertices, so an edge shared by
    // two faces is drawn once.
    const ON_MeshTopology& topology = mesh.Topology();
    for (int i = 0; i < topology.m_tope.Count(); ++i) {
        const ON_MeshTopologyEdge& edge = topology.m_tope[i];
        Append(std::make_unique<AcDbLine>(ToAcadPoint(topology.TopVertexPoint(edge.m_topvi[0])),
                                          ToAcadPoint(topology.TopVertexPoint(edge.m_topvi[1]))),
               layer, color);
    }
    return 1;
}

int KorAcadGeometry::MeshesToLines(const ON_ClassArray<ON_Mesh>& meshes, const CString& layer,
                                   const AcCmColor& color)
{
    return ForEach(meshes, layer, color, MeshToLines);
}

int KorAcadGeometry::MeshToPoints(const ON_Mesh& mesh, const CString& layer, const AcCmColor& color)
{
    const ON_MeshTopology& topology = mesh.Topology();
    // One point per topological vertex, so coinciding mesh vertices give a single point.
    for (int i = 0; i < topology.TopVertexCount(); ++i)
        CreatePoint(topology.TopVertexPoint(i), layer, color);
    return 1;
}

int KorAcadGeometry::MeshesToPoints(const ON_ClassArray<ON_Mesh>& meshes, const CString& layer,
                                    const AcCmColor& color)
{
    return ForEach(meshes, layer, color, MeshToPoints);
}

int KorAcadGeometry::MeshToPolyFaceMesh(const ON_Mesh& mesh, int message, const CString& layer,
                                        const AcCmColor& color)
{
    // The counts are taken before the fill so the notice can report them.
    const int vertexCount = mesh.m_V.Count();
    const int faceCount = mesh.m_F.Count();
    auto polyface = std::make_unique<AcDbPolyFaceMesh>();
    Acad::ErrorStatus status = Acad::eOk;
    if (FillPolyFaceMesh(mesh, polyface.get(), status)) {
        Append(std::move(polyface), layer, color);
        return 1;
    }
    // The unfinished polyface has no owner but this function.
    polyface.reset();
    // Only the two index statuses fall back to faces; any other failure returns 0 with the error
    // that FillPolyFaceMesh set.
    if (status != Acad::eInvalidFaceVertexIndex && status != Acad::eInvalidMeshVertexIndex)
        return 0;
    // A nonzero message shows the notice first; the fallback runs either way.
    if (message)
        KorAcadUtils::Message(L"AutoCAD limitation", MB_ICONINFORMATION,
                              L"The mesh contains %d vertices and %d faces.\n\nAutoCAD does not allow a "
                              L"PolyFace Mesh to contain more than 32,767 vertices and/or faces. Due to this "
                              L"AutoCAD limitation the mesh will be created as a set of 3D Faces and not a "
                              L"single PolyFace Mesh.",
                              vertexCount, faceCount);
    return MeshToFaces(mesh, layer, color);
}

int KorAcadGeometry::MeshesToPolyFaceMeshes(const ON_ClassArray<ON_Mesh>& meshes, int message,
                                            const CString& layer, const AcCmColor& color)
{
    // Each mesh is handled on its own, failures are ignored, and the result is 1.
    for (int i = 0; i < meshes.Count(); ++i)
        MeshToPolyFaceMesh(meshes[i], message, layer, color);
    return 1;
}

int KorAcadGeometry::CreatePoint(const ON_3dPoint& point, const CString& layer, const AcCmColor& color)
{
    Append(std::make_unique<AcDbPoint>(ToAcadPoint(point)), layer, color);
    return 1;
}

int KorAcadGeometry::CreatePoints(const ON_3dPointArray& points, const CString& layer, const AcCmColor& color)
{
    return ForEach(points, layer, color, [](const ON_3dPoint& p, const CString& l, const AcCmColor& c) {
        return CreatePoint(p, l, c);
    });
}

int KorAcadGeometry::CreateLine(const ON_Line& line, const CString& layer, const AcCmColor& color)
{
    Append(NewLine(line), layer, color);
    return 1;
}

int KorAcadGeometry::CreateLine(const ON_3dPoint& start, const ON_3dPoint& end, const CString& layer,
                                const AcCmColor& color)
{
    return CreateLine(ON_Line(start, end), layer, color);
}

int KorAcadGeometry::CreateLines(const ON_ClassArray<ON_Line>& lines, const CString& layer,
                                 const AcCmColor& color)
{
    // The lambda picks the CreateLine overload that takes a line, which the overloaded name alone
    // could not select.
    return ForEach(lines, layer, color, [](const ON_Line& l, const CString& name, const AcCmColor& c) {
        return CreateLine(l, name, c);
    });
}

int KorAcadGeometry::CreateCircle(const ON_Circle& circle, const CString& layer, const AcCmColor& color)
{
    Append(NewCircle(circle), layer, color);
    return 1;
}

int KorAcadGeometry::CreateCircles(const ON_ClassArray<ON_Circle>& circles, const CString& layer,
                                   const AcCmColor& color)
{
    return ForEach(circles, layer, color, CreateCircle);
}

int KorAcadGeometry::CreateArc(const ON_Arc& arc, const CString& layer, const AcCmColor& color)
{
    Append(NewArc(arc), layer, color);
    return 1;
}

int KorAcadGeometry::CreateArcs(const ON_ClassArray<ON_Arc>& arcs, const CString& layer,
                                const AcCmColor& color)
{
    return ForEach(arcs, layer, color, CreateArc);
}

int KorAcadGeometry::CreatePolyline(const ON_Polyline& polyline, const CString& layer, const AcCmColor& color)
{
    Append(NewPolyline(polyline), layer, color);
    return 1;
}

int KorAcadGeometry::CreatePolylines(const ON_ClassArray<ON_Polyline>& polylines, const CString& layer,
                                     const AcCmColor& color)
{
    return ForEach(polylines, layer, color, CreatePolyline);
}

namespace {

const wchar_t* const kNotAMesh = L"Entity is not a 3D Face, 2D Solid, PolyFace Mesh or Polygon Mesh";
constexpr double kTurn = 2.0 * ON_PI;
// Ellipse parameters closer than this are one: the host's own test of a
// closed ellipse.
constexpr double kSeamTolerance = 1e-12;

// The arc of a circle from the angle of its start point, counter-clockwise
// about the plane's normal for the sweep.
ON_ArcCurve ArcFrom(const ON_Circle& circle, const ON_3dPoint& start, double sweep)
{
    double s = 0.0;
    double t = 0.0;
    circle.plane.ClosestPointTo(start, &s, &t);
    // The start point's coordinates in the plane give its angle through atan2, and the interval
    // runs from there through the sweep. For example, a start on the plane's y axis gives pi/2,
    // and a sweep of pi/2 ends on the negative x axis.
    const double a0 = std::atan2(t, s);
    return ON_ArcCurve(ON_Arc(circle, ON_Interval(a0, a0 + sweep)));
}

// The parameter of the rational quarter-circle spans (weights 1, sqrt(1/2),
// 1, one span per quarter turn) at a circle angle in [0, 2 pi]: the span's
// own parameter is found by halving, as the angle grows with it.
double QuarterSpanParameter(double angle)
{
    const double quarter = kTurn / 4.0;
    // The clamp keeps the angle 2 pi in the last span instead of a fifth.
    const int span = std::clamp(static_cast<int>(angle / quarter), 0, 3);
    const double phi = angle - span * quarter;
    const double w = std::sqrt(0.5);
    double lo = 0.0;
    double hi = 1.0;
    // Sixty halvings narrow [0, 1] below 1e-18, past double precision. At pi/4, v = 0.5 gives x =
    // y = 0.25 + sqrt(1/2)/2, so the result is pi/4. At 2 pi the span is 3 and v tends to 1,
    // giving 2 pi.
    for (int i = 0; i < 60; ++i) {
        const double v = 0.5 * (lo + hi);
        // The angle of the rational quadratic point at v, with control points (1, 0), (1, 1), (0,
        // 1) and middle weight w; the common denominator cancels in atan2.
        const double a =
            std::atan2(2.0 * w * v * (1.0 - v) + v * v, (1.0 - v) * (1.0 - v) + 2.0 * w * v * (1.0 - v));
        (a < phi ? lo : hi) = v;
    }
    return (span + 0.5 * (lo + hi)) * quarter;
}

// Deletes the pieces of an explosion on every path.
struct Pieces
{
    // explode fills items with new entities that the caller owns; the destructor deletes them,
    // including when a conversion fails part way.
    AcDbVoidPtrArray items;
    Pieces() = default;
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;
    ~Pieces()
    {
        for (void* piece : items)
            delete static_cast<AcDbEntity*>(piece);
    }
    bool explode(const AcDbEntity& entity) { return entity.explode(items) == Acad::eOk; }
};

int ExplodeToGeometry(const AcDbEntity& entity, ON_SimpleArray<ON_Geometry*>& objects)
{
    Pieces pieces;
    if (!pieces.explode(entity))
        return 0;
    // The pieces are converted with no instance definitions, so a block reference among them
    // converts to nothing.
    const ON_ClassArray<ON_InstanceDefinition> none;
    // The results are ignored: a piece of a class the table lacks adds nothing, and the explosion
    // still counts as success.
    for (void* piece : pieces.items)
        KorAcadGeometry::EntityToGeometry(static_cast<AcDbEntity*>(piece), objects, none);
    return 1;
}

int ExplodeToLineCurves(const AcDbEntity& entity, ON_ClassArray<ON_LineCurve>& curves)
{
    Pieces pieces;
    if (!pieces.explode(entity))
        return 0;
    // Only line pieces are kept; arcs and any other pieces are dropped.
    for (void* piece : pieces.items)
        if (const AcDbLine* line = AcDbLine::cast(static_cast<AcDbEntity*>(piece)))
            curves.Append(ON_LineCurve(ToPoint(line->startPoint()), ToPoint(line->endPoint())));
    return 1;
}

// The positions of a polyline's vertex records, each opened as a T; false
// when one cannot be opened.
template <class T, class Polyline> bool VertexPositions(const Polyline& polyline, ON_3dPointArray& points)
{
    std::unique_ptr<AcDbObjectIterator> it(polyline.vertexIterator());
    for (; !it->done(); it->step())
        if (!ReadRecord<T>(it->objectId(), [&](const T& v) { points.Append(ToPoint(v.position())); }))
            return false;
    return true;
}

void CloseIf(bool closed, ON_3dPointArray& points)
{
    // Repeats the first point at the end so the curve returns to its start; an empty list stays
    // empty.
    if (closed && points.Count() > 0)
        points.Append(ON_3dPoint(points[0]));
}

using Definitions = ON_ClassArray<ON_InstanceDefinition>;
using Conversion = int (*)(AcDbEntity*, ON_SimpleArray<ON_Geometry*>&, const Definitions&);

// Appends a new object made by a conversion, when the conversion succeeds
// (a nonzero result counts as 1).
template <class T, class Convert> int Made(ON_SimpleArray<ON_Geometry*>& objects, Convert convert)
{
    // The object is created before the conversion and deleted by the unique_ptr if the conversion
    // fails. Only on success is its raw pointer placed in objects.
    auto made = std::make_unique<T>();
    if (!convert(*made))
        return 0;
    objects.Append(made.release());
    return 1;
}

template <class Entity, class Object, int (*Convert)(Entity*, Object&)>
int Single(AcDbEntity* entity, ON_SimpleArray<ON_Geometry*>& objects, const Definitions&)
{
    // The dispatch table calls this only for an entity of the exact class name, so the cast
    // matches.
    return Made<Object>(objects, [&](Object& object) { return Convert(Entity::cast(entity), object); });
}

// A new line curve per line of an explosion, when it succeeds.
template <class Entity, int (*Explode)(Entity*, ON_ClassArray<ON_LineCurve>&)>
int Lines(AcDbEntity* entity, ON_SimpleArray<ON_Geometry*>& objects, const Definitions&)
{
    // Curves gathered before a failed explosion are discarded; on success each one is copied into
    // a new object.
    ON_ClassArray<ON_LineCurve> curves;
    if (!Explode(Entity::cast(entity), curves))
        return 0;
    for (int i = 0; i < curves.Count(); ++i)
        objects.Append(new ON_LineCurve(curves[i]));
    return 1;
}

// A lightweight polyline with an arc segment keeps its arcs as the segment
// form; chords in its place would cut the bulges off. One without arcs is
// the chain of its vertices.
int LightweightPolyline(AcDbEntity* entity, ON_SimpleArray<ON_Geometry*>& objects, const Definitions&)
{
    AcDbPolyline* polyline = AcDbPolyline::cast(entity);
    // Any single arc segment sends the whole polyline to the poly curve form, and the scan returns
    // at the first one.
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
        if (polyline->segType(i) == AcDbPolyline::kArc)
            return Made<ON_PolyCurve>(objects, [&](ON_PolyCurve& curve) {
                return KorAcadGeometry::AcadPolylineToPolyCurve(polyline, curve);
            });
    return Made<ON_PolylineCurve>(objects, [&](ON_PolylineCurve& curve) {
        return KorAcadGeometry::AcadPolylineToPolylineCurve(polyline, curve);
    });
}

template <class Entity, int (*Explode)(Entity*, ON_SimpleArray<ON_Geometry*>&)>
int Exploded(AcDbEntity* entity, ON_SimpleArray<ON_Geometry*>& objects, const Definitions&)
{
    return Explode(Entity::cast(entity), objects);
}

} // namespace

ON_3dPoint KorAcadGeometry::Point3dTo3dPoint(const AcGePoint3d& point)
{
    return ToPoint(point);
}

ON_3dVector KorAcadGeometry::Vector3dTo3dVector(const AcGeVector3d& vector)
{
    return ON_3dVector(vector.x, vector.y, vector.z);
}

ON_Xform KorAcadGeometry::Matrix3dToXform(const AcGeMatrix3d& matrix)
{
    ON_Xform xform;
    // Copies all 16 entries row by row; both matrices keep the translation in the last column.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            xform.m_xform[i][j] = matrix.entry[i][j];
    return xform;
}

ON_3dPointArray KorAcadGeometry::Point3dArrayTo3dPointArray(const AcGePoint3dArray& points)
{
    ON_3dPointArray out(points.length());
    for (const AcGePoint3d& p : points)
        out.Append(ToPoint(p));
    return out;
}

int KorAcadGeometry::AcadPointToPoint(AcDbPoint* point, ON_Point& onPoint)
{
    onPoint = ON_Point(ToPoint(point->position()));
    return 1;
}

int KorAcadGeometry::AcadLineToLineCurve(AcDbLine* line, ON_LineCurve& curve)
{
    curve = ON_LineCurve(ToPoint(line->startPoint()), ToPoint(line->endPoint()));
    return 1;
}

int KorAcadGeometry::RayToLineCurve(AcDbRay* ray, ON_LineCurve& curve)
{
    // A ray becomes a segment of length 1 from its base point along its direction.
    curve = ON_LineCurve(ToPoint(ray->basePoint()), ToPoint(ray->basePoint() + ray->unitDir()));
    return 1;
}

int KorAcadGeometry::XlineToLineCurve(AcDbXline* xline, ON_LineCurve& curve)
{
    // An xline becomes a segment of length 2 centred on its base point, running from one unit
    // ahead to one unit behind.
    curve = ON_LineCurve(ToPoint(xline->basePoint() + xline->unitDir()),
                         ToPoint(xline->basePoint() - xline->unitDir()));
    return 1;
}

int KorAcadGeometry::AcadCircleToArcCurve(AcDbCircle* circle, ON_ArcCurve& curve)
{
    // ON_Plane picks the circle's x axis from the normal alone.
    const ON_Plane plane(ToPoint(circle->center()), Vector3dTo3dVector(circle->normal()));
    curve = ON_ArcCurve(ON_Circle(plane, circle->radius()));
    return 1;
}

int KorAcadGeometry::AcadArcToArcCurve(AcDbArc* arc, ON_ArcCurve& curve)
{
    const ON_Plane plane(ToPoint(arc->center()), Vector3dTo3dVector(arc->normal()));
    AcGePoint3d start;
    arc->getStartPoint(start);
    double startParam = 0.0;
    double endParam = 0.0;
    arc->getStartParam(startParam);
    arc->getEndParam(endParam);
    // The start comes from the host's actual start point and the sweep from the parameter
    // difference, so the arc starts where the host's does, whatever x axis the plane picked.
    curve = ArcFrom(ON_Circle(plane, arc->radius()), ToPoint(start), endParam - startParam);
    return 1;
}

int KorAcadGeometry::EllipseToNurbsCurve(AcDbEllipse* ellipse, ON_NurbsCurve& curve)
{
    // The plane's x and y axes follow the major and minor axes, so ellipse parameter 0 is at the
    // end of the major axis.
    const ON_Plane plane(ToPoint(ellipse->center()), Vector3dTo3dVector(ellipse->majorAxis()),
                         Vector3dTo3dVector(ellipse->minorAxis()));
    const ON_Ellipse shape(plane, ellipse->majorAxis().length(), ellipse->minorAxis().length());
    ON_NurbsCurve whole;
    // The whole ellipse in NURBS form; the trims below take its parameters to be those of the
    // rational quarter spans.
    shape.GetNurbForm(whole);
    if (ellipse->isClosed()) {
        curve = whole;
        return 1;
    }
    // The arc's ellipse parameters, the start within the first turn; an arc
    // over the seam is the end of one turn joined to the start of the next.
    // Turns are compared within kSeamTolerance, so that rounding never makes
    // a seam piece of almost no length: such a piece cannot be cut from the
    // ellipse, and the whole ellipse would take its place.
    const double t0 = ellipse->paramAtAngle(ellipse->startAngle());
    const double t1 = ellipse->paramAtAngle(ellipse->endAngle());
    // Both folds bring the difference into [0, 2 pi) for either sign, and a sweep within tolerance
    // of zero is read as a full turn.
    double sweep = std::fmod(std::fmod(t1 - t0, kTurn) + kTurn, kTurn);
    if (sweep <= kSeamTolerance)
        sweep = kTurn;
    double from = std::fmod(std::fmod(t0, kTurn) + kTurn, kTurn);
    if (from >= kTurn - kSeamTolerance)
        from = 0.0;
    // For example, t0 = pi/2 and t1 = pi/4 give a sweep of 7 pi/4 and to = 9 pi/4, past one turn.
    // The piece from pi/2 to 2 pi is then joined to the piece from 0 to pi/4 of the next turn.
    const double to = from + sweep;
    ON_NurbsCurve arc = whole;
    // min keeps the upper trim at 2 pi when to passes it by less than the tolerance.
    if (to <= kTurn + kSeamTolerance) {
        if (!arc.Trim(ON_Interval(QuarterSpanParameter(from), QuarterSpanParameter(std::min(to, kTurn)))))
            return 0;
    } else {
        ON_NurbsCurve next = whole;
        if (!arc.Trim(ON_Interval(QuarterSpanParameter(from), kTurn)) ||
            !next.Trim(ON_Interval(0.0, QuarterSpanParameter(to - kTurn))) || !arc.Append(next))
            return 0;
    }
    // The domain is set back to the host's parameters, so the curve runs from the ellipse's start
    // parameter through the sweep.
    arc.SetDomain(t0, t0 + sweep);
    curve = arc;
    return 1;
}

int KorAcadGeometry::AcadPolylineToPolyCurve(AcDbPolyline* polyline, ON_PolyCurve& curve)
{
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        // Segment types other than line and arc add nothing.
        switch (polyline->segType(i)) {
        case AcDbPolyline::kLine: {
            AcGeLineSeg3d line;
            polyline->getLineSegAt(i, line);
            curve.Append(new ON_LineCurve(ToPoint(line.startPoint()), ToPoint(line.endPoint())));
            break;
        }
        case AcDbPolyline::kArc: {
            AcGeCircArc3d arc;
            polyline->getArcSegAt(i, arc);
            const ON_Plane plane(ToPoint(arc.center()), Vector3dTo3dVector(arc.normal()));
            curve.Append(new ON_ArcCurve(ArcFrom(ON_Circle(plane, arc.radius()), ToPoint(arc.startPoint()),
                                                 arc.endAng() - arc.startAng())));
            break;
        }
        default:
            break;
        }
    }
    return 1;
}

int KorAcadGeometry::AcadPolylineToPolylineCurve(AcDbPolyline* polyline, ON_PolylineCurve& curve)
{
    // Only the vertex positions are used, so any bulge becomes a straight chord;
    // LightweightPolyline sends polylines with arcs elsewhere.
    ON_3dPointArray points;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint3d p;
        polyline->getPointAt(i, p);
        points.Append(ToPoint(p));
    }
    CloseIf(polyline->isClosed(), points);
    curve = ON_PolylineCurve(points);
    return 1;
}

int KorAcadGeometry::Polyline2dToPolylineCurve(AcDb2dPolyline* polyline, ON_PolylineCurve& curve)
{
    ON_3dPointArray points;
    if (!VertexPositions<AcDb2dVertex>(*polyline, points))
        return 0;
    // x and y of each position at the elevation, in the plane of the
    // polyline's normal (for the normal +Z, x, y and the elevation as they are).
    AcGeVector3d x, y;
    const AcGeVector3d n = polyline->normal();
    // planeAxes supplies the x and y directions of the polyline's plane for its normal.
    AcDbCurve::planeAxes(n, x, y);
    for (int i = 0; i < points.Count(); ++i) {
        const AcGeVector3d w = x * points[i].x + y * points[i].y + n * polyline->elevation();
        points[i] = ON_3dPoint(w.x, w.y, w.z);
    }
    CloseIf(polyline->isClosed(), points);
    curve = ON_PolylineCurve(points);
    return 1;
}

int KorAcadGeometry::Polyline3dToPolylineCurve(AcDb3dPolyline* polyline, ON_PolylineCurve& curve)
{
    ON_3dPointArray points;
    if (!VertexPositions<AcDb3dPolylineVertex>(*polyline, points))
        return 0;
    CloseIf(polyline->isClosed(), points);
    curve = ON_PolylineCurve(points);
    return 1;
}

int KorAcadGeometry::SplineToNurbsCurve(AcDbSpline* spline, ON_NurbsCurve& curve)
{
    int degree = 0;
    Adesk::Boolean rational = false, closed = false, periodic = false;
    AcGePoint3dArray points;
    AcGeDoubleArray knots, weights;
    double pointTol = 0.0, knotTol = 0.0;
    if (spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol) !=
        Acad::eOk)
        return 0;
    const ON_3dPointArray cvs = Point3dArrayTo3dPointArray(points);
    ON_NurbsCurve made;
    // Creates a 3-dimensional curve of order degree + 1 over the control points, and its knots are
    // overwritten next. For example, degree 3 with 4 points has 8 host knots and 6 openNURBS
    // knots, filled from host knots 1 to 6.
    made.CreateClampedUniformNurbs(3, degree + 1, cvs.Count(), cvs.Array());
    // openNURBS keeps no end knots: its knot k is the host's knot k + 1.
    for (int k = 0; k + 2 < knots.length(); ++k)
        made.SetKnot(k, knots[k + 1]);
    // Weights are copied only for a rational spline, one per control point.
    if (rational)
        for (int i = 0; i < weights.length(); ++i)
            made.SetWeight(i, weights[i]);
    curve = made;
    return 1;
}

int KorAcadGeometry::Solid2dToNurbsSurface(AcDbSolid* solid, ON_NurbsSurface& surface)
{
    AcGePoint3d p[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        solid->getPointAt(i, p[i]);
    // Coinciding third and fourth points make a triangle. Otherwise the quad takes the corners 0,
    // 1, 3, 2, because the host orders a solid's points in a zigzag rather than around the
    // outline.
    if (p[2].isEqualTo(p[3], AcGeContext::gTol))
        return KorNurbsSurface::CreateTriangle(surface, ToPoint(p[0]), ToPoint(p[1]), ToPoint(p[2]));
    return KorNurbsSurface::CreateQuad(surface, ToPoint(p[0]), ToPoint(p[1]), ToPoint(p[3]), ToPoint(p[2]));
}

int KorAcadGeometry::Solid2dToMesh(AcDbSolid* solid, ON_Mesh& mesh)
{
    AcGePoint3d p[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        solid->getPointAt(i, p[i]);
    ON_Mesh built;
    if (p[2].isEqualTo(p[3], AcGeContext::gTol))
        KorMesh::AddTriangle(built, ToPoint(p[0]), ToPoint(p[1]), ToPoint(p[2]));
    else
        KorMesh::AddQuad(built, ToPoint(p[0]), ToPoint(p[1]), ToPoint(p[3]), ToPoint(p[2]));
    mesh = built;
    return 1;
}

int KorAcadGeometry::BlockReferenceToInstanceRef(AcDbBlockReference* reference, ON_InstanceRef& instance,
                                                 const ON_ClassArray<ON_InstanceDefinition>& definitions)
{
    CString name;
    if (KorAcadUtils::GetBlockName(reference->blockTableRecord(), name) != Acad::eOk)
        return 0;
    instance.m_xform = Matrix3dToXform(reference->blockTransform());
    // Matched by exact, case-sensitive name. The first matching definition supplies the UUID, and
    // a name with no match returns 0.
    for (int i = 0; i < definitions.Count(); ++i)
        if (name.Compare(definitions[i].Name()) == 0) {
            instance.m_instance_definition_uuid = definitions[i].Uuid();
            return 1;
        }
    return 0;
}

int KorAcadGeometry::Solid3dToGeometry(AcDb3dSolid* solid, ON_SimpleArray<ON_Geometry*>& objects)
{
    return ExplodeToGeometry(*solid, objects);
}

int KorAcadGeometry::BodyToGeometry(AcDbBody* body, ON_SimpleArray<ON_Geometry*>& objects)
{
    return ExplodeToGeometry(*body, objects);
}

int KorAcadGeometry::RegionToGeometry(AcDbRegion* region, ON_SimpleArray<ON_Geometry*>& objects)
{
    return ExplodeToGeometry(*region, objects);
}

int KorAcadGeometry::MlineToLineCurves(AcDbMline* mline, ON_ClassArray<ON_LineCurve>& curves)
{
    if (ExplodeToLineCurves(*mline, curves))
        return 1;
    // Only the MLINE path sets an error text; a failed hatch explosion returns 0 with no text.
    SetError(L"Unable to explode MLINE object");
    return 0;
}

int KorAcadGeometry::HatchToLineCurves(AcDbHatch* hatch, ON_ClassArray<ON_LineCurve>& curves)
{
    return ExplodeToLineCurves(*hatch, curves);
}

int KorAcadGeometry::EntityToGeometry(AcDbEntity* entity, ON_SimpleArray<ON_Geometry*>& objects,
                                      const ON_ClassArray<ON_InstanceDefinition>& definitions)
{
    // Exact class names, in the order they are compared.
    static const std::pair<const wchar_t*, Conversion> kConversions[] = {
        {L"AcDbPoint", Single<AcDbPoint, ON_Point, &AcadPointToPoint>},
        {L"AcDbLine", Single<AcDbLine, ON_LineCurve, &AcadLineToLineCurve>},
        {L"AcDbRay", Single<AcDbRay, ON_LineCurve, &RayToLineCurve>},
        {L"AcDbXline", Single<AcDbXline, ON_LineCurve, &XlineToLineCurve>},
        {L"AcDbMline", Lines<AcDbMline, &MlineToLineCurves>},
        {L"AcDbCircle", Single<AcDbCircle, ON_ArcCurve, &AcadCircleToArcCurve>},
        {L"AcDbArc", Single<AcDbArc, ON_ArcCurve, &AcadArcToArcCurve>},
        {L"AcDbEllipse", Single<AcDbEllipse, ON_NurbsCurve, &EllipseToNurbsCurve>},
        {L"AcDbPolyline", LightweightPolyline},
        {L"AcDb3dPolyline", Single<AcDb3dPolyline, ON_PolylineCurve, &Polyline3dToPolylineCurve>},
        {L"AcDbSpline", Single<AcDbSpline, ON_NurbsCurve, &SplineToNurbsCurve>},
        {L"AcDbFace", Single<AcDbFace, ON_Mesh, &FaceToMesh>},
        {L"AcDbPolyFaceMesh", Single<AcDbPolyFaceMesh, ON_Mesh, &PolyFaceMeshToMesh>},
        {L"AcDbPolygonMesh", Single<AcDbPolygonMesh, ON_Mesh, &PolygonMeshToMesh>},
        {L"AcDbSolid", Single<AcDbSolid, ON_NurbsSurface, &Solid2dToNurbsSurface>},
        {L"AcDbHatch", Lines<AcDbHatch, &HatchToLineCurves>},
        {L"AcDb3dSolid", Exploded<AcDb3dSolid, &Solid3dToGeometry>},
        {L"AcDbBody", Exploded<AcDbBody, &BodyToGeometry>},
        {L"AcDbRegion", Exploded<AcDbRegion, &RegionToGeometry>},
        {L"AcDbBlockReference",
         [](AcDbEntity* e, ON_SimpleArray<ON_Geometry*>& objects, const Definitions& definitions) {
             return Made<ON_InstanceRef>(objects, [&](ON_InstanceRef& instance) {
                 return BlockReferenceToInstanceRef(AcDbBlockReference::cast(e), instance, definitions);
             });
         }},
        {L"AcDbText",
         [](AcDbEntity*, ON_SimpleArray<ON_Geometry*>& objects, const Definitions&) {
             // The text object is created empty; nothing is copied from the entity.
             return Made<ON_TextEntity2>(objects, [](ON_TextEntity2&) { return 1; });
         }},
    };
    // Matched by exact class name, not by derivation, so a derived class missing from the table
    // converts to nothing and returns 0.
    const wchar_t* name = entity->isA()->name();
    for (const auto& [className, convert] : kConversions)
        if (std::wcscmp(name, className) == 0)
            return convert(entity, objects, definitions);
    return 0;
}

int KorAcadGeometry::EntityToMesh(AcDbEntity* entity, ON_Mesh& mesh)
{
    const wchar_t* name = entity->isA()->name();
    // Accepts four classes, the 2D solid included.
    if (std::wcscmp(name, L"AcDbFace") == 0)
        return FaceToMesh(AcDbFace::cast(entity), mesh);
    if (std::wcscmp(name, L"AcDbSolid") == 0)
        return Solid2dToMesh(AcDbSolid::cast(entity), mesh);
    if (std::wcscmp(name, L"AcDbPolyFaceMesh") == 0)
        return PolyFaceMeshToMesh(AcDbPolyFaceMesh::cast(entity), mesh);
    if (std::wcscmp(name, L"AcDbPolygonMesh") == 0)
        return PolygonMeshToMesh(AcDbPolygonMesh::cast(entity), mesh);
    SetError(kNotAMesh);
    return 0;
}

namespace {

// The classes a mesh pick accepts, in this order.
CStringArray MeshClassNames()
{
    CStringArray names;
    // The filter leaves out AcDbSolid, so a pick never offers 2D solids even though EntityToMesh
    // converts them.
    for (const wchar_t* name : {L"AcDbFace", L"AcDbPolyFaceMesh", L"AcDbPolygonMesh"})
        names.Add(name);
    return names;
}

} // namespace

int KorAcadGeometry::SelectMeshes(const CString& prompt, int highlight, ON_ClassArray<ON_Mesh>& meshes,
                                  AcDbObjectIdArray& ids)
{
    // A failed pick copies the selection error text into this class's text.
    if (!KorAcadUtils::SelectFilteredObjects(prompt, highlight, MeshClassNames(), ids)) {
        m_error = KorAcadUtils::GetError();
        return 0;
    }
    // meshes is emptied only after a successful pick, so a cancelled pick leaves it as it was.
    meshes.Empty();
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        // An entity that cannot be opened is skipped without an error; only an empty result counts
        // as a failure.
        if (acdbOpenAcDbEntity(entity, ids[i], AcDb::kForRead) != Acad::eOk)
            continue;
        // EntityToMesh converts the classes in the order wanted here, and
        // names any other class in the error text.
        ON_Mesh work;
        // A fresh work mesh per entity; only conversions that return 1 are appended, as copies.
        if (EntityToMesh(entity, work) == 1)
            meshes.Append(work);
        entity->close();
    }
    if (meshes.Count() > 0)
        return 1;
    // Replaces any conversion error set above with this general text.
    m_error = L"Meshes not selected";
    return 0;
}

int KorAcadGeometry::SelectMeshes(const CString& prompt, int highlight, ON_ClassArray<ON_Mesh>& meshes)
{
    AcDbObjectIdArray ids;
    return SelectMeshes(prompt, highlight, meshes, ids);
}

int KorAcadGeometry::SelectMesh(const CString& prompt, int highlight, ON_Mesh& mesh, AcDbObjectId& id)
{
    if (!KorAcadUtils::SelectFilteredObject(prompt, highlight, MeshClassNames(), id)) {
        m_error = KorAcadUtils::GetError();
        return 0;
    }
    AcDbEntity* entity = nullptr;
    // The status text of a failed open becomes the error.
    if (const Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead); es != Acad::eOk) {
        m_error = ErrorStatusText(es);
        return 0;
    }
    // The entity is closed whatever the conversion returned.
    const int result = EntityToMesh(entity, mesh);
    entity->close();
    return result;
}

int KorAcadGeometry::SelectMesh(const CString& prompt, int highlight, ON_Mesh& mesh)
{
    AcDbObjectId id;
    return SelectMesh(prompt, highlight, mesh, id);
}

namespace {

const wchar_t* const kNoSpline = L"Enable to create Spline";

// The entity of a curve that is a line, circle, arc or polyline, else null.
std::unique_ptr<AcDbEntity> NewShape(const ON_NurbsCurve& curve)
{
    ON_Line line;
    // The tests run in the order line, circle, arc, polyline, and the first match wins, so a curve
    // that is a circle never becomes an arc.
    if (KorCurve::IsLine(curve, line) == 1)
        return NewLine(line);
    ON_Circle circle;
    if (KorCurve::IsCircle(curve, circle) == 1)
        return NewCircle(circle);
    ON_Arc arc;
    if (KorCurve::IsArc(curve, arc) == 1)
        return NewArc(arc);
    ON_Polyline polyline;
    if (KorCurve::IsPolyline(curve, polyline) == 1)
        return NewPolyline(polyline);
    return nullptr;
}

} // namespace

int KorAcadGeometry::NurbsCurveToSpline(const ON_NurbsCurve& curve, AcDbSpline* spline)
{
    AcGePoint3dArray controlPoints;
    AcGeDoubleArray weights;
    for (int i = 0; i < curve.CVCount(); ++i) {
        ON_3dPoint p;
        curve.GetCV(i, p);
        controlPoints.append(ToAcadPoint(p));
        // A weight is passed for every control point, and setNurbsData is told separately whether
        // the curve is rational.
        weights.append(curve.Weight(i));
    }
    AcGeDoubleArray knots;
    const int knotCount = curve.KnotCount();
    // openNURBS keeps two fewer knots than the host, so the first and last knots are repeated once
    // more. For example, order 4 with 4 control points has 6 knots here and 8 in the spline.
    if (knotCount > 0) {
        knots.append(curve.Knot(0));
        for (int i = 0; i < knotCount; ++i)
            knots.append(curve.Knot(i));
        knots.append(curve.Knot(knotCount - 1));
    }
    spline->setNurbsData(curve.Degree(), curve.IsRational(), curve.IsClosed(), curve.IsPeriodic(),
                         controlPoints, knots, weights, 0.0, 0.0);
    // Data the host rejects leaves a null spline, which is the only failure this checks.
    if (spline->isNull()) {
        m_error = kNoSpline;
        return 0;
    }
    return 1;
}

int KorAcadGeometry::CreateCurve(const ON_NurbsCurve& curve, const CString& layer, const AcCmColor& color)
{
    // Simple shapes become their own entity types; only a curve that is none of them becomes a
    // spline.
    std::unique_ptr<AcDbEntity> entity = NewShape(curve);
    if (!entity) {
        auto spline = std::make_unique<AcDbSpline>();
        // A null spline is no curve: it never reaches the drawing.
        if (!NurbsCurveToSpline(curve, spline.get()))
            return 0;
        entity = std::move(spline);
    }
    Append(std::move(entity), layer, color);
    return 1;
}

int KorAcadGeometry::CreateCurves(const ON_ClassArray<ON_NurbsCurve>& curves, const CString& layer,
                                  const AcCmColor& color)
{
    return ForEach(curves, layer, color, CreateCurve);
}

int KorAcadGeometry::CreateFitSpline(const ON_3dPointArray& points, const CString& layer,
                                     const AcCmColor& color)
{
    AcGePoint3dArray fitPoints;
    for (int i = 0; i < points.Count(); ++i)
        fitPoints.append(ToAcadPoint(points[i]));
    // Order 4, which is cubic, with fit tolerance 0, so the spline passes through the points.
    auto spline = std::make_unique<AcDbSpline>(fitPoints, 4, 0.0);
    if (spline->isNull()) {
        m_error = kNoSpline;
        return 0;
    }
    Append(std::move(spline), layer, color);
    return 1;
}
