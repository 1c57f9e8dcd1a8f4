/*
 * Checks how FaceToMesh, PolyFaceMeshToMesh and PolygonMeshToMesh turn drawing entities into an
 * ON_Mesh. Helpers add a 3D face, a polyface mesh or a polygon mesh to model space, and Opened
 * keeps one open for the length of a scope. Each reader gets a Sentinel mesh, so a test can tell a
 * mesh that was fully replaced from one that was left alone. Face corners are compared as text
 * rounded to six digits. Failing cases clear the error text first and then expect "Invalid mesh",
 * and open-object counts check that the readers close every record they open.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "HostTest.h"
#include "KorAcadGeometry.h"

namespace {

using KorAcadGeometryTest = HostTest;
using Points = std::vector<AcGePoint3d>;

// The corner positions of face f, in face order (a triangle gives three).
Points Corners(const ON_Mesh& mesh, int f)
{
    const ON_MeshFace& face = mesh.m_F[f];
    Points corners;
    // IsTriangle gives three corners and a quad gives four, so a triangle is compared against a
    // list of three points.
    for (int i = 0; i < (face.IsTriangle() ? 3 : 4); ++i) {
        // Mesh vertices are single-precision, which is why Text rounds them before they are
        // compared with the double corners.
        const ON_3fPoint& v = mesh.m_V[face.vi[i]];
        corners.emplace_back(v.x, v.y, v.z);
    }
    return corners;
}

// Points as text rounded to six digits, for comparisons that print well.
std::string Text(const Points& points)
{
    std::string text;
    char buf[96];
    for (const AcGePoint3d& p : points) {
        // %.6g keeps six significant digits, so a float vertex such as 0.1f prints as 0.1, the
        // same as the double.
        std::snprintf(buf, sizeof buf, "(%.6g %.6g %.6g)", p.x, p.y, p.z);
        text += buf;
    }
    return text;
}

// A mesh the readers must replace entirely (or leave alone on failure).
ON_Mesh Sentinel()
{
    ON_Mesh mesh;
    // One vertex at (9,9,9) and one vertex colour. The tests expect a reader that succeeds to
    // leave m_C empty, and a reader that fails to leave VertexCount at 1 and the colour in place.
    mesh.SetVertex(0, ON_3dPoint(9, 9, 9));
    mesh.m_C.Append(ON_Color(1, 2, 3));
    return mesh;
}

template <class T> struct Opened
{
    explicit Opened(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead)
    {
        // A failed open is reported through EXPECT and does not stop the test.
        EXPECT_EQ(acdbOpenObject(object, id, mode), Acad::eOk);
    }
    // Closing in the destructor lets a scope release the object before a later step reopens it for
    // write or counts the open objects.
    ~Opened() { object->close(); }
    T* object = nullptr;
};

AcDbObjectId AddFace(const Points& corners)
{
    auto* face = new AcDbFace;
    // AcDbFace always takes four corners, so corners must hold at least four points; a triangle is
    // given by repeating the third corner.
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face->setVertexAt(i, corners[i]);
    return arxtest::AddToModelSpace(face);
}

AcDbObjectId AddPolyface(const Points& vertices, const std::vector<std::vector<Adesk::Int16>>& faces)
{
    auto* mesh = new AcDbPolyFaceMesh;
    for (const AcGePoint3d& p : vertices)
        EXPECT_EQ(mesh->appendVertex(new AcDbPolyFaceMeshVertex(p)), Acad::eOk);
    for (const auto& f : faces)
        EXPECT_EQ(mesh->appendFaceRecord(new AcDbFaceRecord(f[0], f[1], f[2], f[3])), Acad::eOk);
    return arxtest::AddToModelSpace(mesh);
}

// M rows of N vertices at (n, m, 0).
AcDbObjectId AddGrid(int m, int n, bool closedM, bool closedN, int records)
{
    auto* mesh = new AcDbPolygonMesh;
    mesh->setMSize(static_cast<Adesk::Int16>(m));
    mesh->setNSize(static_cast<Adesk::Int16>(n));
    if (closedM)
        mesh->makeMClosed();
    if (closedN)
        mesh->makeNClosed();
    // Vertex k sits at column k % n and row k / n; for example, with n = 4, k = 11 lands at (3, 2,
    // 0). With n = 0, x is k and y is 0, so there is no division by zero.
    for (int k = 0; k < records; ++k)
        mesh->appendVertex(new AcDbPolygonMeshVertex(AcGePoint3d(n ? k % n : k, n ? k / n : 0, 0)));
    return arxtest::AddToModelSpace(mesh);
}

const Points kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST_F(KorAcadGeometryTest, FaceGivesATriangleOrAQuadInCornerOrder)
{
    // The fourth corner is 1e-12 away from the third, which is within isEqualTo's default
    // tolerance, so the test expects this face to count as a triangle with three vertices.
    const Points triangle = {{0, 0, 0}, {2, 0, 1}, {2, 3, 1}, {2, 3, 1 + 1e-12}};
    for (const Points& corners : {triangle, kSquare}) {
        Opened<AcDbFace> face(AddFace(corners));
        ON_Mesh mesh = Sentinel();
        EXPECT_EQ(KorAcadGeometry::FaceToMesh(face.object, mesh), 1);
        ASSERT_EQ(mesh.FaceCount(), 1);
        const bool isTriangle = corners[2].isEqualTo(corners[3]);
        EXPECT_EQ(mesh.VertexCount(), isTriangle ? 3 : 4);
        EXPECT_EQ(Text(Corners(mesh, 0)),
                  Text(Points(corners.begin(), corners.begin() + (isTriangle ? 3 : 4))));
        // An empty m_C shows that the sentinel's colour was dropped, so the mesh was rebuilt and
        // not added to.
        EXPECT_EQ(mesh.m_C.Count(), 0);
    }
}

TEST_F(KorAcadGeometryTest, PolyfaceRecordsGiveTrianglesQuadsAndNoUnusedVertex)
{
    Points vertices = kSquare;
    vertices.push_back({5, 5, 5}); // used by no face
    vertices.push_back({1, 2, 0});
    // The first record names 1, 2, 3, 4, some of them negative, and still gives the square in that
    // order, so the sign is ignored. The second record, 3 4 6 0, is the triangle (1,1,0), (0,1,0),
    // (1,2,0). Vertex 5 is never named, so 5 of the 6 vertices remain.
    Opened<AcDbPolyFaceMesh> polyface(AddPolyface(vertices, {{-1, 2, -3, 4}, {3, 4, 6, 0}}));
    ON_Mesh mesh = Sentinel();
    ASSERT_EQ(KorAcadGeometry::PolyFaceMeshToMesh(polyface.object, mesh), 1);
    EXPECT_EQ(mesh.VertexCount(), 5);
    ASSERT_EQ(mesh.FaceCount(), 2);
    EXPECT_EQ(Text(Corners(mesh, 0)), Text(kSquare));
    EXPECT_EQ(Text(Corners(mesh, 1)), Text(Points{{1, 1, 0}, {0, 1, 0}, {1, 2, 0}}));
    EXPECT_EQ(mesh.m_C.Count(), 0);
    // The reader closes every vertex and face record it opened.
    EXPECT_EQ(arxtest::OpenObjectCount(), 1); // only the mesh the test holds
}

TEST_F(KorAcadGeometryTest, PolyfaceFacesOutsideTheVerticesAreLeftOut)
{
    const AcDbObjectId id = AddPolyface(kSquare, {{1, 2, 3, 0}, {1, 2, 3, 4}, {1, 3, 4, 0}});
    // Face records that name vertex 0 or a vertex past the end, as a damaged
    // drawing may hold them.
    std::vector<AcDbObjectId> records;
    {
        Opened<AcDbPolyFaceMesh> polyface(id);
        std::unique_ptr<AcDbObjectIterator> it(polyface.object->vertexIterator());
        for (; !it->done(); it->step())
            records.push_back(it->objectId());
    }
    {
        // records[4] and records[5] are the first two face records, after the four vertices. The
        // first gets index 0 in its second place, and the second gets -5 in its fourth place,
        // which is past the four vertices whatever its sign.
        Opened<AcDbFaceRecord> first(records[4], AcDb::kForWrite), second(records[5], AcDb::kForWrite);
        first.object->setVertexAt(1, 0);
        second.object->setVertexAt(3, -5);
    }
    Opened<AcDbPolyFaceMesh> polyface(id);
    ON_Mesh mesh;
    ASSERT_EQ(KorAcadGeometry::PolyFaceMeshToMesh(polyface.object, mesh), 1);
    ASSERT_EQ(mesh.FaceCount(), 1);
    // Only the third record, 1 3 4 0, survives, giving corners 0, 2 and 3 of the square; the mesh
    // keeps only the three vertices it uses.
    EXPECT_EQ(Text(Corners(mesh, 0)), Text(Points{kSquare[0], kSquare[2], kSquare[3]}));
    EXPECT_EQ(mesh.VertexCount(), 3);

    // With every face left out nothing valid remains.
    {
        Opened<AcDbFaceRecord> third(records[6], AcDb::kForWrite);
        // Index 9 is past the four vertices, so the last face is left out too.
        third.object->setVertexAt(0, 9);
    }
    KorAcadGeometry::SetError(L"");
    ON_Mesh untouched = Sentinel();
    EXPECT_EQ(KorAcadGeometry::PolyFaceMeshToMesh(polyface.object, untouched), 0);
    EXPECT_EQ(KorAcadGeometry::GetError(), L"Invalid mesh");
    // On failure the sentinel keeps its one vertex and its colour.
    EXPECT_EQ(untouched.VertexCount(), 1);
    EXPECT_EQ(untouched.m_C.Count(), 1);
}

TEST_F(KorAcadGeometryTest, PolyfaceWithARecordThatCannotBeOpenedIsInvalid)
{
    const AcDbObjectId id = AddPolyface(kSquare, {{1, 2, 3, 4}});
    std::vector<AcDbObjectId> records;
    {
        Opened<AcDbPolyFaceMesh> polyface(id);
        std::unique_ptr<AcDbObjectIterator> it(polyface.object->vertexIterator());
        for (; !it->done(); it->step())
            records.push_back(it->objectId());
    }
    Opened<AcDbPolyFaceMesh> polyface(id);
    // First a face record and then a vertex (records[1]) are held open for write, each in turn.
    // Either one makes the whole conversion fail; the reader does not skip the part it cannot
    // read.
    for (AcDbObjectId busy : {records[4], records[1]}) {
        // Held open for write elsewhere: it cannot be read.
        Opened<AcDbObject> writer(busy, AcDb::kForWrite);
        KorAcadGeometry::SetError(L"");
        ON_Mesh mesh = Sentinel();
        EXPECT_EQ(KorAcadGeometry::PolyFaceMeshToMesh(polyface.object, mesh), 0);
        EXPECT_EQ(KorAcadGeometry::GetError(), L"Invalid mesh");
        EXPECT_EQ(mesh.VertexCount(), 1);
    }
    // Only the polyface the test holds is still open: each writer closed at the end of its pass.
    EXPECT_EQ(arxtest::OpenObjectCount(), 1);
}

TEST_F(KorAcadGeometryTest, PolygonMeshQuadsForEachWayOfClosing)
{
    struct Case
    {
        bool closedM, closedN;
        int quads;
    };
    // For a 3 x 4 grid: open gives (3-1)*(4-1) = 6 quads. Closing N wraps each row, giving (3-1)*4
    // = 8. Closing M wraps the columns, giving 3*(4-1) = 9. Closing both gives 3*4 = 12.
    for (const Case& c :
         std::vector<Case>{{false, false, 6}, {false, true, 8}, {true, false, 9}, {true, true, 12}}) {
        Opened<AcDbPolygonMesh> grid(AddGrid(3, 4, c.closedM, c.closedN, 12));
        ON_Mesh mesh = Sentinel();
        ASSERT_EQ(KorAcadGeometry::PolygonMeshToMesh(grid.object, mesh), 1);
        EXPECT_EQ(mesh.FaceCount(), c.quads) << c.closedM << c.closedN;
        EXPECT_EQ(mesh.VertexCount(), 12);
        EXPECT_EQ(mesh.QuadCount(), c.quads);
        // The first quad runs p[0], p[1], p[5], p[4], which are (0,0), (1,0), (1,1), (0,1).
        EXPECT_EQ(Text(Corners(mesh, 0)), Text(Points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
        if (c.closedM && c.closedN) {
            // The corner quad (p[3], p[11], p[8], p[0]) comes last.
            EXPECT_EQ(Text(Corners(mesh, 11)), Text(Points{{3, 0, 0}, {3, 2, 0}, {0, 2, 0}, {0, 0, 0}}));
        }
    }
}

TEST_F(KorAcadGeometryTest, PolygonMeshWithoutAFullGridIsInvalid)
{
    struct Case
    {
        int m, n, records;
    };
    for (const Case& c :
         std::vector<Case>{{1, 4, 4}, {4, 1, 4}, {3, 0, 0}, {0, 0, 0}, {-2, 3, 6}, {2, 2, 3}, {2, 2, 5}}) {
        Opened<AcDbPolygonMesh> grid(AddGrid(c.m, c.n, true, true, c.records));
        KorAcadGeometry::SetError(L"");
        ON_Mesh mesh = Sentinel();
        EXPECT_EQ(KorAcadGeometry::PolygonMeshToMesh(grid.object, mesh), 0)
            << c.m << "x" << c.n << " " << c.records;
        EXPECT_EQ(KorAcadGeometry::GetError(), L"Invalid mesh");
        EXPECT_EQ(mesh.VertexCount(), 1);
    }
    // Each Opened closed at the end of its pass, and the reader leaves nothing open when it fails.
    EXPECT_EQ(arxtest::OpenObjectCount(), 0);
}

} // namespace
