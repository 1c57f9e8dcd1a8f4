#include "KorAcadGeometry.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "ErrorStatusText.h"
#include "KorAcadUtils.h"
#include "KorMesh.h"

CString KorAcadGeometry::m_error;

namespace {

const wchar_t* const kInvalidMesh = L"Invalid mesh";

ON_3dPoint ToPoint(const AcGePoint3d& p)
{
    return ON_3dPoint(p.x, p.y, p.z);
}

// Opens a record for read, hands it to use and closes it again; false when
// the record cannot be opened as a T.
template <class T, class Use> bool ReadRecord(AcDbObjectId id, Use use)
{
    T* record = nullptr;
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
    int index[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
        Adesk::Int16 number = 0;
        face.getVertexAt(i, number);
        index[i] = std::abs(static_cast<int>(number)) - 1;
    }
    const bool triangle = index[3] == -1;
    for (int i = 0; i < (triangle ? 3 : 4); ++i)
        if (index[i] < 0 || index[i] >= vertexCount)
            return;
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

int KorAcadGeometry::FaceToMesh(AcDbFace* face, ON_Mesh& mesh)
{
    AcGePoint3d corner[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face->getVertexAt(i, corner[i]);
    ON_Mesh built;
    if (corner[2].isEqualTo(corner[3], AcGeContext::gTol))
        KorMesh::AddTriangle(built, ToPoint(corner[0]), ToPoint(corner[1]), ToPoint(corner[2]));
    else
        KorMesh::AddQuad(built, ToPoint(corner[0]), ToPoint(corner[1]), ToPoint(corner[2]),
                         ToPoint(corner[3]));
    mesh = built;
    return 1;
}

int KorAcadGeometry::PolyFaceMeshToMesh(AcDbPolyFaceMesh* polyface, ON_Mesh& mesh)
{
    const int vertexCount = polyface->numVertices();
    ON_Mesh built(polyface->numFaces(), vertexCount, false, false);

    // All vertex records come first, then the face records.
    std::unique_ptr<AcDbObjectIterator> it(polyface->vertexIterator());
    bool readable = true;
    for (int record = 0; readable && !it->done(); it->step(), ++record) {
        if (record < vertexCount)
            readable =
                ReadRecord<AcDbPolyFaceMeshVertex>(it->objectId(), [&](const AcDbPolyFaceMeshVertex& v) {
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
    return Deliver(built, mesh);
}

int KorAcadGeometry::PolygonMeshToMesh(AcDbPolygonMesh* polygon, ON_Mesh& mesh)
{
    const long long m = polygon->mSize();
    const long long n = polygon->nSize();
    const bool closedM = polygon->isMClosed() == 1;
    const bool closedN = polygon->isNClosed() == 1;
    const long long total = m * n;

    // The grid must be filled exactly: a short or long record list would put
    // the quads' corners outside it.
    std::vector<ON_3dPoint> p;
    bool readable = m >= 2 && n >= 2;
    std::unique_ptr<AcDbObjectIterator> it(polygon->vertexIterator());
    for (; readable && !it->done(); it->step()) {
        readable = static_cast<long long>(p.size()) < total &&
                   ReadRecord<AcDbPolygonMeshVertex>(it->objectId(), [&](const AcDbPolygonMeshVertex& v) {
                       p.push_back(ToPoint(v.position()));
                   });
    }
    it.reset();
    if (!readable || static_cast<long long>(p.size()) != total) {
        m_error = kInvalidMesh;
        return 0;
    }

    ON_Mesh built;
    const long long last = (m - 1) * n; // first vertex of the last row
    for (long long k = 0; k < total; ++k) {
        const bool rowEnd = (k + 1) % n == 0;
        if (!rowEnd && k < last)
            KorMesh::AddQuad(built, p[k], p[k + 1], p[k + n + 1], p[k + n]);
        if (rowEnd && closedN && k < last)
            KorMesh::AddQuad(built, p[k], p[k - n + 1], p[k + 1], p[k + n]);
        if (k >= last && closedM && k != total - 1)
            KorMesh::AddQuad(built, p[k], p[k + 1], p[k - last + 1], p[k - last]);
    }
    if (closedM && closedN)
        KorMesh::AddQuad(built, p[n - 1], p[total - 1], p[last], p[0]);
    return Deliver(built, mesh);
}

int KorAcadGeometry::Deliver(ON_Mesh& built, ON_Mesh& mesh)
{
    built.CullUnusedVertices();
    built.CullDegenerateFaces();
    built.Compact();
    if (!built.IsValid()) {
        m_error = kInvalidMesh;
        return 0;
    }
    mesh = built;
    return 1;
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
    for (int i = 0; i < items.Count(); ++i)
        single(items[i], layer, color);
    return 1;
}

} // namespace

AcCmColor KorAcadGeometry::AttributesToAcadColor(const ON_3dmObjectAttributes& attributes)
{
    AcCmColor color;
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
    const auto failed = [&status](Acad::ErrorStatus es) {
        status = es;
        if (es == Acad::eOk)
            return false;
        m_error = ErrorStatusText(es);
        return true;
    };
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
    return FillPolyFaceMesh(mesh, polyface, status);
}

int KorAcadGeometry::MeshToFaces(const ON_Mesh& mesh, const CString& layer, const AcCmColor& color)
{
    const int vertexCount = mesh.m_V.Count();
    for (int i = 0; i < mesh.m_F.Count(); ++i) {
        const ON_MeshFace& f = mesh.m_F[i];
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
    if (status != Acad::eInvalidFaceVertexIndex && status != Acad::eInvalidMeshVertexIndex)
        return 0;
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
