#include <string>

#include "HostTest.h"

#include "KorAcadGeometry.h"
#include "KorAcadUtils.h"

namespace {

// A drawing of a 3D face (A1), a polyface triangle (A2), a 2 x 2 polygon
// mesh (A3), a polygon mesh that says 3 x 2 but holds 4 vertices (A4), a
// line (B1) and a 2D solid (C1).
class KorAcadGeometryPickTest : public HostTest
{
  protected:
    void SetUp() override
    {
        HostTest::SetUp();
        auto* face = new AcDbFace;
        const AcGePoint3d corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        for (Adesk::UInt16 k = 0; k < 4; ++k)
            face->setVertexAt(k, corners[k]);
        m_face = arxtest::AddToModelSpace(face, 0xA1);
        m_line = arxtest::AddToModelSpace(new AcDbLine({0, 0, 0}, {1, 0, 0}), 0xB1);
        m_solid2d = arxtest::AddToModelSpace(new AcDbSolid({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}), 0xC1);
        auto* polyface = new AcDbPolyFaceMesh;
        for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)})
            polyface->appendVertex(new AcDbPolyFaceMeshVertex(p));
        polyface->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0));
        m_polyface = arxtest::AddToModelSpace(polyface, 0xA2);
        m_grid = arxtest::AddToModelSpace(Grid(2, 2), 0xA3);
        m_broken = arxtest::AddToModelSpace(Grid(3, 2), 0xA4);
    }

    // A polygon mesh of M x N that holds the four vertices of one cell.
    static AcDbPolygonMesh* Grid(Adesk::Int16 m, Adesk::Int16 n)
    {
        auto* mesh = new AcDbPolygonMesh;
        mesh->setMSize(m);
        mesh->setNSize(n);
        for (const AcGePoint3d& p :
             {AcGePoint3d(0, 0, 1), AcGePoint3d(1, 0, 1), AcGePoint3d(0, 1, 1), AcGePoint3d(1, 1, 1)})
            mesh->appendVertex(new AcDbPolygonMeshVertex(p));
        return mesh;
    }

    AcDbObjectId m_face, m_line, m_solid2d, m_polyface, m_grid, m_broken;
};

TEST_F(KorAcadGeometryPickTest, SelectMeshesKeepsTheMeshesThatConvert)
{
    // The line is filtered out; the broken grid does not convert.
    arxtest::SetInput("#A1\n#B1\n#A4\n#A2\n#A3\n\n");
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    AcDbObjectIdArray ids;
    ASSERT_EQ(KorAcadGeometry::SelectMeshes(L"Meshes: ", 1, meshes, ids), 1);
    EXPECT_EQ(ids.length(), 4);
    ASSERT_EQ(meshes.Count(), 3);
    EXPECT_EQ(meshes[0].FaceCount(), 1);
    EXPECT_EQ(meshes[1].FaceCount(), 1);
    EXPECT_EQ(meshes[2].VertexCount(), 4);
    EXPECT_NE(arxtest::Transcript().find(L"1 object(s) were filtered out\n"), std::wstring::npos);
    EXPECT_TRUE(arxtest::IsHighlighted(m_broken));
    EXPECT_FALSE(arxtest::IsHighlighted(m_line));
}

TEST_F(KorAcadGeometryPickTest, IdsHeldBeforeAreConvertedTooAndUnopenableOnesPassedOver)
{
    // A 2D solid converts, a line leaves its text, a null id and an
    // entity open for write are passed over.
    AcDbEntity* held = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(held, m_polyface, AcDb::kForWrite), Acad::eOk);
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : {m_solid2d, m_line, AcDbObjectId(), m_polyface})
        ids.append(id);
    arxtest::SetInput("#A1\n\n");
    ON_ClassArray<ON_Mesh> meshes;
    KorAcadGeometry::SetError(L"");
    ASSERT_EQ(KorAcadGeometry::SelectMeshes(L"", 0, meshes, ids), 1);
    held->close();
    EXPECT_EQ(meshes.Count(), 2);
    EXPECT_EQ(KorAcadGeometry::GetError(),
              CString(L"Entity is not a 3D Face, 2D Solid, PolyFace Mesh or Polygon Mesh"));
}

TEST_F(KorAcadGeometryPickTest, SelectMeshesFailures)
{
    ON_ClassArray<ON_Mesh> meshes;
    arxtest::SetInput("*Cancel*\n");
    EXPECT_EQ(KorAcadGeometry::SelectMeshes(L"", 0, meshes), 0);
    EXPECT_EQ(KorAcadGeometry::GetError(), CString(L"No entities selected"));
    arxtest::SetInput("#B1\n#C1\n\n");
    EXPECT_EQ(KorAcadGeometry::SelectMeshes(L"", 0, meshes), 0);
    EXPECT_EQ(KorAcadGeometry::GetError(), CString(L"No valid objects selected"));
    arxtest::SetInput("#A4\n\n");
    meshes.AppendNew();
    EXPECT_EQ(KorAcadGeometry::SelectMeshes(L"", 0, meshes), 0);
    EXPECT_EQ(KorAcadGeometry::GetError(), CString(L"Meshes not selected"));
    EXPECT_EQ(meshes.Count(), 0);
}

TEST_F(KorAcadGeometryPickTest, SelectMeshPicksOneMeshEntity)
{
    // A line and a 2D solid cannot be picked here.
    arxtest::SetInput("#B1\n#C1\n#A3\n");
    ON_Mesh mesh;
    AcDbObjectId id;
    ASSERT_EQ(KorAcadGeometry::SelectMesh(L"", 1, mesh, id), 1);
    EXPECT_EQ(id, m_grid);
    EXPECT_EQ(mesh.VertexCount(), 4);
    EXPECT_TRUE(arxtest::IsHighlighted(m_grid));
    const std::wstring transcript = arxtest::Transcript();
    EXPECT_EQ(transcript.find(L"Select an object:#B1\n\nObject was filtered out\n"), 0u);

    arxtest::SetInput("#A4\n");
    EXPECT_EQ(KorAcadGeometry::SelectMesh(L"", 0, mesh), 0);
    EXPECT_EQ(KorAcadGeometry::GetError(), CString(L"Invalid mesh"));
    arxtest::SetInput("*Cancel*\n");
    EXPECT_EQ(KorAcadGeometry::SelectMesh(L"", 0, mesh), 0);
    EXPECT_EQ(KorAcadGeometry::GetError(), CString(L"Object selection cancelled"));
}

} // namespace
