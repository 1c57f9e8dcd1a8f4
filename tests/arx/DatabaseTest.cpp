/*
 * Tests the host's drawing database: the tables a new drawing starts with, linetype lookup,
 * appending entities to model space, the open and close rules for readers, writers and erased
 * objects, the status each failed open gives, ownership of objects outside a drawing or made in
 * its storage, class names, and handle assignment. Every test works on the working database from
 * acdbHostApplicationServices, and AddLine puts a line into its model space. arxtest::ResetHost
 * swaps in a fresh drawing, after which ids from the old one no longer open. Open counts are
 * checked through OpenObjectCount, so each successful open in these tests is matched by its own
 * close.
 */
#include <initializer_list>
#include <thread>

#include "HostTest.h"

#include "arx.h"

namespace {

using DatabaseTest = HostTest;

// Adds a line from (0,0,0) to (1,2,3) to model space and returns its id. A handle of 0 lets the
// database pick the next handle; a handle already in use gives a null id, as
// HandlesAreUniqueAndFindTheirObjects shows.
AcDbObjectId AddLine(Adesk::UInt64 handle = 0)
{
    return arxtest::AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3)), handle);
}

TEST_F(DatabaseTest, NewDrawingHoldsModelSpaceAndLayerZero)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(db, nullptr);

    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getSymbolTable(blocks, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(blocks->has(L"*Model_Space"));
    EXPECT_TRUE(blocks->has(L"*PAPER_SPACE"));
    AcDbBlockTableRecord* modelSpace = nullptr;
    ASSERT_EQ(blocks->getAt(L"*Model_Space", modelSpace, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(modelSpace->isA()->name(), L"AcDbBlockTableRecord");
    modelSpace->close();
    blocks->close();

    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getSymbolTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* zero = nullptr;
    ASSERT_EQ(layers->getAt(L"0", zero, AcDb::kForRead), Acad::eOk);
    // Layer 0 starts with colour index 7.
    EXPECT_EQ(zero->color().colorIndex(), 7);
    ACHAR* name = nullptr;
    ASSERT_EQ(zero->getName(name), Acad::eOk);
    EXPECT_STREQ(name, L"0");
    // acutDelString frees the string and also sets the pointer to null, which the next check
    // relies on.
    acutDelString(name);
    EXPECT_EQ(name, nullptr);
    zero->close();
    AcDbObjectId missing;
    // The overload that returns only an id reports a name not in the table as eKeyNotFound.
    EXPECT_EQ(layers->getAt(L"Walls", missing), Acad::eKeyNotFound);
    layers->close();
}

TEST_F(DatabaseTest, EntitiesTakeLinetypesOfTheTable)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLinetypeTable* linetypes = nullptr;
    ASSERT_EQ(db->getSymbolTable(linetypes, AcDb::kForRead), Acad::eOk);
    // The table finds names spelled in any case, here "BYLAYER" as well as "ByBlock".
    for (const ACHAR* name : {L"ByBlock", L"BYLAYER", L"Continuous"})
        EXPECT_TRUE(linetypes->has(name)) << name;
    linetypes->close();

    AcDbLine line;
    const AcDbObjectId layerZero = db->layerZeroId();
    EXPECT_TRUE(line.linetypeId().isNull()); // in no database, none set
    // An unknown name fails with eKeyNotFound; the id of a record from another table, layer 0,
    // fails with eInvalidInput.
    EXPECT_EQ(line.setLinetype(L"DASHED"), Acad::eKeyNotFound);
    EXPECT_EQ(line.setLinetype(layerZero), Acad::eInvalidInput);
    // Lowercase "continuous" finds the Continuous record, and linetype() below returns the table's
    // own spelling.
    EXPECT_EQ(line.setLinetype(L"continuous"), Acad::eOk);
    EXPECT_EQ(line.linetypeId(), db->continuousLinetype());
    // linetype() hands back a new string that the caller frees with acutDelString.
    ACHAR* name = line.linetype();
    EXPECT_STREQ(name, L"Continuous");
    acutDelString(name);

    const AcDbObjectId id = AddLine();
    AcDbEntity* resident = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(resident, id, AcDb::kForWrite), Acad::eOk);
    // An entity added through AddLine starts with ByLayer as its linetype.
    EXPECT_EQ(resident->linetypeId(), db->byLayerLinetype());
    EXPECT_EQ(resident->setLinetype(db->byBlockLinetype()), Acad::eOk);
    name = resident->linetype();
    EXPECT_STREQ(name, L"ByBlock");
    acutDelString(name);
    resident->close();
}

TEST_F(DatabaseTest, AppendMakesEntityResidentOpenForWriteOnLayerZero)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* modelSpace = nullptr;
    // Model space must be open for write to take an entity.
    ASSERT_EQ(acdbOpenObject(modelSpace, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine;
    AcDbObjectId id;
    // After the append the line is resident: it has an id and model space as its owner, it is
    // still open for write by the caller, and it sits on layer 0.
    ASSERT_EQ(modelSpace->appendAcDbEntity(id, line), Acad::eOk);
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(line->objectId(), id);
    EXPECT_EQ(line->blockId(), db->modelSpaceId());
    EXPECT_TRUE(line->isWriteEnabled());
    ACHAR* layer = line->layer();
    EXPECT_STREQ(layer, L"0");
    acutDelString(layer);

    // Appending the same entity again and appending a null pointer each fail with their own
    // status; neither adds a second entry, as the final check of one id shows.
    EXPECT_EQ(modelSpace->appendAcDbEntity(line), Acad::eAlreadyInDb);
    EXPECT_EQ(modelSpace->appendAcDbEntity(nullptr), Acad::eNullEntityPointer);
    // The append left the line open for write, so the caller must close it.
    line->close();
    modelSpace->close();

    // A record open only for read takes nothing.
    ASSERT_EQ(acdbOpenObject(modelSpace, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbLine orphan;
    EXPECT_EQ(modelSpace->appendAcDbEntity(&orphan), Acad::eNotOpenForWrite);
    modelSpace->close();
    // Only the first line is in model space; the refused appends added nothing.
    EXPECT_EQ(arxtest::ModelSpaceEntities(), std::vector<AcDbObjectId>{id});
}

TEST_F(DatabaseTest, OpenRulesForReadersWritersAndErasedObjects)
{
    const AcDbObjectId id = AddLine();
    AcDbEntity* first = nullptr;
    AcDbEntity* second = nullptr;
    AcDbEntity* writer = nullptr;

    // Several readers at once, each ended by its own close.
    ASSERT_EQ(acdbOpenAcDbEntity(first, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenAcDbEntity(second, id, AcDb::kForRead), Acad::eOk);
    // Both readers get the same object pointer, and each one counts as an open.
    EXPECT_EQ(first, second);
    EXPECT_EQ(arxtest::OpenObjectCount(), 2);
    // A write open is refused while readers hold the object, and the out pointer is set to null.
    EXPECT_EQ(acdbOpenAcDbEntity(writer, id, AcDb::kForWrite), Acad::eWasOpenForRead);
    EXPECT_EQ(writer, nullptr);
    // A reader cannot modify the object.
    EXPECT_EQ(first->setColorIndex(1), Acad::eNotOpenForWrite);
    first->close();
    second->close();

    // One writer, exclusive.
    ASSERT_EQ(acdbOpenAcDbEntity(writer, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(acdbOpenAcDbEntity(first, id, AcDb::kForRead), Acad::eWasOpenForWrite);
    EXPECT_EQ(acdbOpenAcDbEntity(second, id, AcDb::kForWrite), Acad::eWasOpenForWrite);
    EXPECT_EQ(writer->setColorIndex(1), Acad::eOk);
    // Erasing needs write access; a second erase of the same object gives eWasErased.
    ASSERT_EQ(writer->erase(), Acad::eOk);
    EXPECT_EQ(writer->erase(), Acad::eWasErased);
    // Refused openings never counted; a close too many ends nothing.
    EXPECT_EQ(arxtest::OpenObjectCount(), 1);
    writer->close();
    // The close above ended the only open, so this extra close gives eNotOpenForRead and leaves
    // the count at 0.
    EXPECT_EQ(writer->close(), Acad::eNotOpenForRead);
    EXPECT_EQ(arxtest::OpenObjectCount(), 0);

    // Erased objects open only when asked for.
    EXPECT_EQ(acdbOpenAcDbEntity(first, id, AcDb::kForRead), Acad::eWasErased);
    EXPECT_EQ(arxtest::OpenObjectCount(), 0);
    // Passing true as the fourth argument opens the erased object; the colour set before the erase
    // is still there.
    ASSERT_EQ(acdbOpenAcDbEntity(first, id, AcDb::kForRead, true), Acad::eOk);
    EXPECT_TRUE(first->isErased());
    EXPECT_EQ(first->colorIndex(), 1);
    first->close();
}

TEST_F(DatabaseTest, ReadersAreCappedAt256)
{
    const AcDbObjectId id = AddLine();
    AcDbObject* object = nullptr;
    // Each of the kMaxReaders opens of the same object counts as one reader.
    for (int i = 0; i < AcDbObject::kMaxReaders; ++i)
        ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
    AcDbObject* extra = nullptr;
    // Once kMaxReaders readers hold the object, the next is refused with eAtMaxReaders. Every
    // earlier open is then ended by its own close.
    EXPECT_EQ(acdbOpenAcDbObject(extra, id, AcDb::kForRead), Acad::eAtMaxReaders);
    for (int i = 0; i < AcDbObject::kMaxReaders; ++i)
        object->close();
}

TEST_F(DatabaseTest, OpenFailsWithTheStatusOfItsCause)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId line = AddLine();
    AcDbEntity* entity = nullptr;
    AcDbObject* object = nullptr;
    AcDbLayerTableRecord* layer = nullptr;

    // kNull and a default-constructed id are both null ids, and both give eNullObjectId.
    EXPECT_EQ(acdbOpenAcDbEntity(entity, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
    EXPECT_EQ(acdbOpenAcDbObject(object, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
    // A block table record is an owner, not an entity.
    EXPECT_EQ(acdbOpenAcDbEntity(entity, db->modelSpaceId(), AcDb::kForRead), Acad::eNotAnEntity);
    // The line exists but is not a layer record, so the typed open gives eNotThatKindOfClass and
    // leaves the pointer null.
    EXPECT_EQ(acdbOpenObject(layer, line, AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(layer, nullptr);
    // An id of a drawing that is gone, and an index past the end.
    arxtest::ResetHost();
    EXPECT_EQ(acdbOpenAcDbEntity(entity, line, AcDb::kForRead), Acad::eNoDatabase);
    // Builds an id with the new drawing's database serial, taken from its block table, and index
    // 100000, far past its objects. Only the failure is checked, not which status it gives.
    const AcDbObjectId pastEnd(
        acdbHostApplicationServices()->workingDatabase()->blockTableId().databaseSerial(), 100000);
    EXPECT_NE(acdbOpenAcDbObject(object, pastEnd, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(object, nullptr);
}

TEST_F(DatabaseTest, ObjectsInNoDatabaseBelongToTheirCreator)
{
    // A new object in no database is open for write to its creator from the start.
    auto* line = new AcDbLine;
    EXPECT_TRUE(line->isWriteEnabled());
    EXPECT_EQ(line->setStartPoint(AcGePoint3d(5, 6, 7)), Acad::eOk);
    EXPECT_EQ(line->close(), Acad::eOk); // does not free it
    // Erasing needs a database. The layer name is still looked up, and the unknown one is refused.
    EXPECT_EQ(line->erase(), Acad::eNotInDatabase);
    EXPECT_EQ(line->setLayer(L"NoSuchLayer"), Acad::eKeyNotFound);

    // A clone is a deep copy in no database, even of a resident entity.
    const AcDbObjectId id = arxtest::AddToModelSpace(line);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    // The resident entity is highlighted, so the clone can be checked for not carrying the
    // highlight over.
    entity->highlight();
    // The clone has no id but keeps the source's layer id and points; the test owns it and deletes
    // it.
    auto* copy = AcDbLine::cast(entity->clone());
    entity->close();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->objectId().isNull());
    EXPECT_EQ(copy->layerId(), acdbHostApplicationServices()->workingDatabase()->layerZeroId());
    EXPECT_EQ(copy->startPoint(), AcGePoint3d(5, 6, 7));
    EXPECT_FALSE(copy->isHighlighted());
    delete copy;
}

TEST_F(DatabaseTest, ObjectsMadeInTheDrawingsStorageFollowTheOwnershipRules)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();

    // Made and never added: the creator deletes it, records kept by it too
    // (the sanitizer build sees a leak or a double free).
    auto* dropped = db->make<AcDbPolyFaceMesh>();
    EXPECT_TRUE(dropped->objectId().isNull());
    // The vertex made in the drawing's storage is kept by the mesh, so deleting the mesh frees the
    // vertex as well.
    ASSERT_EQ(dropped->appendVertex(db->make<AcDbPolyFaceMeshVertex>(AcGePoint3d(1, 2, 3))), Acad::eOk);
    delete dropped;

    // Another drawing does not take it, nor one made on another thread in
    // storage this drawing gave for it.
    auto* face = db->make<AcDbFace>();
    ASSERT_EQ(face->setVertexAt(2, AcGePoint3d(4, 5, 6)), Acad::eOk);
    // addStorage gives an arena of this drawing's. makeIn fills it from another thread, and the
    // point made there is later taken by this drawing, though not by the other one.
    ArxObjectArena& storage = db->addStorage();
    AcDbPoint* point = nullptr;
    std::thread([&] { point = AcDbDatabase::makeIn<AcDbPoint>(storage, AcGePoint3d(7, 8, 9)); }).join();
    {
        AcDbDatabase other;
        AcDbObjectId id;
        // face is offered twice, which shows that a refused add leaves the object as it was and
        // free to be offered again.
        for (AcDbEntity* made : std::initializer_list<AcDbEntity*>{face, point, face}) {
            EXPECT_EQ(other.addObject(id, made, AcDbObjectId::kNull), Acad::eWrongDatabase);
            EXPECT_TRUE(made->objectId().isNull());
        }
    }
    // The point made on the other thread in this drawing's storage is taken by this drawing.
    const AcDbObjectId pointId = arxtest::AddToModelSpace(point);
    EXPECT_FALSE(pointId.isNull());

    // A clone is the caller's own, freed by delete (the sanitizer build sees a leak).
    delete face->clone();

    // Added, it is the drawing's: opened by id, freed with the drawing.
    const AcDbObjectId faceId = arxtest::AddToModelSpace(face);
    // The mesh gets three vertices and one face record, all made in the drawing's storage and kept
    // by the mesh.
    auto* mesh = db->make<AcDbPolyFaceMesh>();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(mesh->appendVertex(db->make<AcDbPolyFaceMeshVertex>(AcGePoint3d(i, 0, 0))), Acad::eOk);
    ASSERT_EQ(mesh->appendFaceRecord(db->make<AcDbFaceRecord>(1, 2, 3, 0)), Acad::eOk);
    const AcDbObjectId meshId = arxtest::AddToModelSpace(mesh);

    AcDbFace* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, faceId, AcDb::kForRead), Acad::eOk);
    AcGePoint3d corner;
    ASSERT_EQ(opened->getVertexAt(2, corner), Acad::eOk);
    EXPECT_EQ(corner, AcGePoint3d(4, 5, 6));
    opened->close();
    AcDbPolyFaceMesh* openedMesh = nullptr;
    ASSERT_EQ(acdbOpenObject(openedMesh, meshId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(openedMesh->numVertices(), 3);
    // The iterator walks all of the mesh's records: three vertices and the face record make four
    // steps, while numVertices counts only the three vertices.
    AcDbObjectIterator* records = openedMesh->vertexIterator();
    int count = 0;
    for (; !records->done(); records->step())
        ++count;
    delete records;
    openedMesh->close();
    EXPECT_EQ(count, 4);
    EXPECT_EQ(arxtest::OpenObjectCount(), 0);
    // Replacing the drawing frees it along with everything it owns, including the face, the point
    // and the mesh with its records.
    arxtest::ResetHost();
}

TEST_F(DatabaseTest, ClassNamesAreExact)
{
    AcDbLine line;
    // name() gives the class name and dxfName() the DXF entity name.
    EXPECT_STREQ(line.isA()->name(), L"AcDbLine");
    EXPECT_STREQ(line.isA()->dxfName(), L"LINE");
    EXPECT_TRUE(line.isKindOf(AcDbEntity::desc()));
    EXPECT_TRUE(line.isKindOf(AcRxObject::desc()));
    EXPECT_FALSE(line.isKindOf(AcDbSymbolTableRecord::desc()));
    EXPECT_EQ(AcDbBlockTableRecord::cast(&line), nullptr);
    // AcDbEntity's parent class is AcDbObject.
    EXPECT_STREQ(AcDbEntity::desc()->myParent()->name(), L"AcDbObject");
}

TEST_F(DatabaseTest, HandlesAreUniqueAndFindTheirObjects)
{
    // 0xA1 is requested explicitly, and the next line added without a handle gets 0xA2, one above
    // the highest in use.
    const AcDbObjectId a = AddLine(0xA1);
    const AcDbObjectId b = AddLine();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    EXPECT_EQ(arxtest::HandleOf(a), 0xA1u);
    EXPECT_EQ(arxtest::HandleOf(b), 0xA2u);
    EXPECT_EQ(db->idFromHandle(0xA1), a);
    // Handles below those in use, as drawing files may give them, are found
    // as well; new objects go on above the highest.
    const AcDbObjectId low = AddLine(0x60);
    const AcDbObjectId lower = AddLine(0x50);
    EXPECT_EQ(db->idFromHandle(0x60), low);
    EXPECT_EQ(db->idFromHandle(0x50), lower);
    // 0x55 lies between handles in use, 0xA0 is just below 0xA1, and 0xA3 has not been given out
    // yet.
    for (const Adesk::UInt64 unused : {0x0ull, 0x55ull, 0xA0ull, 0xA3ull})
        EXPECT_TRUE(db->idFromHandle(unused).isNull()) << unused;
    // Adding 0x60 and 0x50 did not lower the next handle; it is still one above 0xA2.
    EXPECT_EQ(arxtest::HandleOf(AddLine()), 0xA3u);
    // A handle in use is refused, and the entity is not taken.
    for (const Adesk::UInt64 used : {0xA1ull, 0xA2ull, 0x50ull, 0x60ull})
        EXPECT_TRUE(AddLine(used).isNull()) << used;
    // Five lines in all, with handles 0xA1, 0xA2, 0x60, 0x50 and 0xA3; the four refused adds left
    // none.
    EXPECT_EQ(arxtest::ModelSpaceEntities().size(), 5u);
}

} // namespace
