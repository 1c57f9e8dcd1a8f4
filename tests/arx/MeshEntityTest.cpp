/*
 * Tests how meshes own their vertex and face records. Records appended before the mesh joins the
 * drawing get ids and the mesh as owner only when it joins. The vertex iterator gives vertices and
 * then faces in the order they were appended, and passes over erased records. Appends that break
 * the mesh's limits or open state are refused, and refused records stay with the caller. A last
 * test checks that a true colour maps to the nearest palette index.
 */
#include <memory>
#include <vector>

#include "HostTest.h"

#include "arx.h"

namespace {

using MeshEntityTest = HostTest;

// Takes ownership of the iterator and deletes it after collecting the ids.
std::vector<AcDbObjectId> Walk(AcDbObjectIterator* it)
{
    std::vector<AcDbObjectId> ids;
    for (; !it->done(); it->step())
        ids.push_back(it->objectId());
    delete it;
    return ids;
}

TEST_F(MeshEntityTest, PolyfaceRecordsJoinTheDrawingWithTheMeshInOrder)
{
    auto* mesh = new AcDbPolyFaceMesh;
    for (int i = 0; i < 3; ++i) {
        auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(i, 0, 0));
        ASSERT_EQ(mesh->appendVertex(v), Acad::eOk);
        EXPECT_EQ(v->close(), Acad::eOk); // in no database: nothing happens, the mesh keeps it
    }
    ASSERT_EQ(mesh->appendFaceRecord(new AcDbFaceRecord(1, -2, 3, 0)), Acad::eOk);
    // Records appended outside any drawing have no ids yet, so the iterator yields nothing.
    EXPECT_TRUE(Walk(mesh->vertexIterator()).empty());

    const AcDbObjectId meshId = arxtest::AddToModelSpace(mesh);
    ASSERT_FALSE(meshId.isNull());
    AcDbPolyFaceMesh* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, meshId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(opened->numVertices(), 3);
    EXPECT_EQ(opened->numFaces(), 1);
    const std::vector<AcDbObjectId> ids = Walk(opened->vertexIterator());
    // Three vertices then the one face record, in the order they were appended.
    ASSERT_EQ(ids.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        AcDbPolyFaceMeshVertex* v = nullptr;
        ASSERT_EQ(acdbOpenObject(v, ids[i], AcDb::kForRead), Acad::eOk);
        EXPECT_DOUBLE_EQ(v->position().x, static_cast<double>(i));
        EXPECT_EQ(v->ownerId(), meshId);
        v->close();
    }
    AcDbFaceRecord* face = nullptr;
    ASSERT_EQ(acdbOpenObject(face, ids[3], AcDb::kForRead), Acad::eOk);
    Adesk::Int16 n = 0;
    EXPECT_EQ(face->getVertexAt(1, n), Acad::eOk);
    EXPECT_EQ(n, -2);
    // Face slots are 0 to 3, so 4 is out of range.
    EXPECT_EQ(face->getVertexAt(4, n), Acad::eInvalidIndex);
    // A record read-opened cannot be changed.
    EXPECT_EQ(face->setVertexAt(0, 2), Acad::eNotOpenForWrite);
    face->close();
    opened->close();

    // An erased record is passed over by the iterator.
    AcDbObject* second = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(second, ids[1], AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(second->erase(), Acad::eOk);
    second->close();
    ASSERT_EQ(acdbOpenObject(opened, meshId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(Walk(opened->vertexIterator()), (std::vector<AcDbObjectId>{ids[0], ids[2], ids[3]}));
    opened->close();
}

TEST_F(MeshEntityTest, PolyfaceAppendsRefuseWhatTheMeshCannotHold)
{
    AcDbPolyFaceMesh mesh;
    std::vector<std::unique_ptr<AcDbFaceRecord>> refused;
    // Each record stays in a unique_ptr and is released only when the mesh accepts it, so refused
    // records are freed at the end of the test.
    auto face = [&](Adesk::Int16 a, Adesk::Int16 b, Adesk::Int16 c, Adesk::Int16 d) {
        refused.emplace_back(new AcDbFaceRecord(a, b, c, d));
        const Acad::ErrorStatus es = mesh.appendFaceRecord(refused.back().get());
        if (es == Acad::eOk)
            refused.back().release();
        return es;
    };
    EXPECT_EQ(face(1, 2, 3, 0), Acad::eInvalidFaceVertexIndex); // no vertex yet
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(mesh.appendVertex(new AcDbPolyFaceMeshVertex), Acad::eOk);
    // Index 0 cannot fill the first slot, and any index, positive or negative, whose size exceeds
    // the four vertices is refused; 0 in the last slot is accepted.
    EXPECT_EQ(face(0, 2, 3, 0), Acad::eInvalidFaceVertexIndex);
    EXPECT_EQ(face(1, 2, 5, 0), Acad::eInvalidFaceVertexIndex);
    EXPECT_EQ(face(1, 2, 3, -5), Acad::eInvalidFaceVertexIndex);
    EXPECT_EQ(face(-1, 2, -3, 4), Acad::eOk);
    EXPECT_EQ(face(1, 2, 3, 0), Acad::eOk);
    EXPECT_EQ(mesh.numFaces(), 2);

    auto vertex = std::make_unique<AcDbPolyFaceMeshVertex>();
    // Once a face exists, no more vertices may follow, and the count stays 4.
    EXPECT_EQ(mesh.appendVertex(vertex.get()), Acad::eVertexAfterFace);
    EXPECT_EQ(mesh.numVertices(), 4);
}

TEST_F(MeshEntityTest, PolyfaceHoldsAtMost32767Vertices)
{
    AcDbPolyFaceMesh mesh;
    for (int i = 0; i < AcDbPolyFaceMesh::kMaxRecords; ++i)
        ASSERT_EQ(mesh.appendVertex(new AcDbPolyFaceMeshVertex), Acad::eOk);
    auto extra = std::make_unique<AcDbPolyFaceMeshVertex>();
    // The vertex after the last allowed index is refused, and the unique_ptr still owns it.
    EXPECT_EQ(mesh.appendVertex(extra.get()), Acad::eInvalidMeshVertexIndex);
    EXPECT_EQ(mesh.numVertices(), 32767);
}

TEST_F(MeshEntityTest, RecordAppendedToAResidentMeshIsLeftOpenForTheCaller)
{
    const AcDbObjectId meshId = arxtest::AddToModelSpace(new AcDbPolygonMesh);
    AcDbPolygonMesh* mesh = nullptr;
    ASSERT_EQ(acdbOpenObject(mesh, meshId, AcDb::kForRead), Acad::eOk);
    auto vertex = std::make_unique<AcDbPolygonMeshVertex>(AcGePoint3d(1, 2, 3));
    // A mesh opened for read refuses both appends and size changes.
    EXPECT_EQ(mesh->appendVertex(vertex.get()), Acad::eNotOpenForWrite);
    EXPECT_EQ(mesh->setMSize(2), Acad::eNotOpenForWrite);
    mesh->close();

    ASSERT_EQ(acdbOpenObject(mesh, meshId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(mesh->appendVertex(vertex.get()), Acad::eOk);
    // The mesh in the drawing accepted the record, so ownership passes from the unique_ptr to the
    // drawing. The record comes back with an id and open for write, and the caller must close it
    // or the fixture's leftover check fails.
    AcDbPolygonMeshVertex* resident = vertex.release();
    EXPECT_FALSE(resident->objectId().isNull());
    EXPECT_TRUE(resident->isWriteEnabled());
    EXPECT_EQ(resident->close(), Acad::eOk);
    EXPECT_EQ(Walk(mesh->vertexIterator()), std::vector<AcDbObjectId>{resident->objectId()});
    mesh->close();
}

// The records that join the drawing with the mesh come first, then those
// appended to it there one by one, in order, also when other objects join
// the drawing between them.
TEST_F(MeshEntityTest, RecordsWalkInOrderWhenOtherObjectsJoinBetweenThem)
{
    auto* made = new AcDbPolygonMesh;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(made->appendVertex(new AcDbPolygonMeshVertex(AcGePoint3d(i, 0, 0))), Acad::eOk);
    const AcDbObjectId meshId = arxtest::AddToModelSpace(made);
    AcDbPolygonMesh* mesh = nullptr;
    ASSERT_EQ(acdbOpenObject(mesh, meshId, AcDb::kForRead), Acad::eOk);
    std::vector<AcDbObjectId> expected = Walk(mesh->vertexIterator());
    mesh->close();
    ASSERT_EQ(expected.size(), 3u);

    // x = 3 and 4 follow each other; a line joins before 3 and before 5.
    for (int i = 3; i < 6; ++i) {
        // Lines join before x = 3 and x = 5 but not before 4, so later records are not adjacent in
        // the drawing yet must still follow on in the walk.
        if (i != 4)
            arxtest::AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
        ASSERT_EQ(acdbOpenObject(mesh, meshId, AcDb::kForWrite), Acad::eOk);
        auto* vertex = new AcDbPolygonMeshVertex(AcGePoint3d(i, 0, 0));
        ASSERT_EQ(mesh->appendVertex(vertex), Acad::eOk);
        expected.push_back(vertex->objectId());
        vertex->close();
        mesh->close();
    }
    ASSERT_EQ(acdbOpenObject(mesh, meshId, AcDb::kForRead), Acad::eOk);
    const std::vector<AcDbObjectId> walked = Walk(mesh->vertexIterator());
    mesh->close();
    EXPECT_EQ(walked, expected);
    for (std::size_t i = 0; i < walked.size(); ++i) {
        AcDbPolygonMeshVertex* vertex = nullptr;
        ASSERT_EQ(acdbOpenObject(vertex, walked[i], AcDb::kForRead), Acad::eOk);
        // The walk order matches the order of appending, so each x equals its place in the walk.
        EXPECT_EQ(vertex->position().x, double(i));
        vertex->close();
    }

    // Erased records at the ends of runs, and a run erased whole (x = 5),
    // are passed over without losing the place.
    for (const std::size_t i : {0u, 2u, 3u, 5u}) {
        AcDbObject* record = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(record, walked[i], AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(record->erase(), Acad::eOk);
        record->close();
    }
    ASSERT_EQ(acdbOpenObject(mesh, meshId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(Walk(mesh->vertexIterator()), (std::vector<AcDbObjectId>{walked[1], walked[4]}));
    mesh->close();
}

TEST_F(MeshEntityTest, TrueColourIndexIsTheNearestPaletteColour)
{
    struct Case
    {
        Adesk::UInt8 r, g, b;
        Adesk::UInt16 aci;
    };
    // Exact palette colours give their index (the lowest one where two share
    // a colour); others the nearest.
    for (const Case& c : std::vector<Case>{{255, 0, 0, 1},
                                           {0, 166, 64, 112},
                                           {255, 255, 255, 7},
                                           {84, 84, 84, 250},
                                           {250, 5, 3, 1},
                                           {0, 0, 0, 18}}) {
        AcCmColor color;
        color.setRGB(c.r, c.g, c.b);
        EXPECT_EQ(color.colorIndex(), c.aci) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

} // namespace
