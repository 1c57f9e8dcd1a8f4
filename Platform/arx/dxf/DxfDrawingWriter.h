// Writes a drawing as an ASCII DXF file of release 2007 (UTF-8 texts, true
// colours kept): the tables a drawing program expects (layers with their
// colours and flags, the linetypes in use, the block records), the blocks
// with their entities, the entities of model and paper space, and the root
// dictionary. Objects keep their handles; objects only the file has (tables,
// block begin and end, SEQEND) get handles above those of the drawing.
//
// Entity kinds are written by registered functions, so a kind can be added
// from its own source file (see registerEntityWriter), as its reader is.
// Kinds without a writer are left out, with one warning per kind.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AcDbDatabase.h"
#include "AcDbObjectIterator.h"
#include "AcDbVertex.h"
#include "DxfGroupWriter.h"

class AcDbEntity;
class AcDbBlockTableRecord;
class AcDbLayerTableRecord;
class AcRxClass;

class AcDbMlineStyle;

class DxfDrawingWriter
{
  public:
    // Writes the groups of one entity after its common groups (see
    // beginEntity), starting with its subclass marker.
    using EntityWriter = void (*)(const AcDbEntity& entity, DxfDrawingWriter& writer);
    // Whether the writer can write that entity (null: every one).
    using CanWrite = bool (*)(const AcDbEntity& entity);

    // Adds the writer of an entity class (exactly that class, not those
    // derived from it), replacing any earlier one. Registering from a
    // namespace-scope constant initializer in the kind's own source file is
    // safe. An entity the writer cannot write is left out with a warning.
    static bool registerEntityWriter(const AcRxClass* cls, EntityWriter writer, CanWrite canWrite = nullptr);

    struct Result
    {
        bool ok = false;
        std::string error;                 // why the file could not be written
        std::vector<std::string> warnings; // in the order found
    };

    // The whole file as text.
    static std::string writeText(const AcDbDatabase& db, std::vector<std::string>* warnings = nullptr);
    // Writes into a new file beside the target, chunk by chunk, and then puts
    // it in the target's place, so a failure never leaves a partial file there.
    static Result writeFile(const AcDbDatabase& db, const std::string& path);

    // For entity writers.
    // A point in the object coordinate system of the normal (the arbitrary
    // axis rule of DXF), as planar entities give their points.
    static AcGePoint3d toObjectCoordinates(const AcGePoint3d& p, const AcGeVector3d& normal);
    DxfGroupWriter& out() { return m_out; }
    const AcDbDatabase& database() const { return m_db; }
    Adesk::UInt64 handleOf(AcDbObjectId id) const { return m_db.handleOf(id); }
    // The groups every entity starts with: type, handle, owner, subclass
    // AcDbEntity, paper space, layer, linetype and colour.
    void beginEntity(const AcDbEntity& entity, std::string_view type, Adesk::UInt64 owner);
    // The name of a linetype record of the drawing, or empty.
    std::wstring_view linetypeName(AcDbObjectId id) const;
    // The records of a polyline (its vertexIterator) as VERTEX entities, each
    // given its own groups by writeVertex, followed by the SEQEND.
    template <class WRITE>
    void writeVertices(const AcDbEntity& polyline, AcDbObjectIterator* records, WRITE writeVertex)
    {
        writeRecords(polyline, records, writeVertex);
        endSequence(polyline);
    }
    // As writeVertices, without the SEQEND.
    template <class WRITE>
    void writeRecords(const AcDbEntity& polyline, AcDbObjectIterator* records, WRITE writeVertex);
    // Starts a record of the polyline that the drawing does not hold as an
    // object (a new handle, the polyline's layer); the caller adds its groups.
    void beginFileRecord(std::string_view type, const AcDbEntity& polyline);
    void endSequence(const AcDbEntity& polyline) { beginFileRecord("SEQEND", polyline); }

  private:
    explicit DxfDrawingWriter(const AcDbDatabase& db, DxfGroupWriter::Sink sink = {});

    // Writes the file into the sink in chunks; false when the sink failed.
    static bool write(const AcDbDatabase& db, const DxfGroupWriter::Sink& sink,
                      std::vector<std::string>* warnings);

    struct Block
    {
        const AcDbBlockTableRecord* record;
        std::wstring_view name;
    };

    Adesk::UInt64 newHandle() { return m_nextHandle++; }
    void collect();
    void writeHeader(Adesk::UInt64 handseed);
    // Everything after the header, up to and with the EOF.
    void writeBody();
    void writeTables();
    void beginTable(std::string_view name, Adesk::UInt64 handle, std::size_t count);
    void beginRecord(std::string_view type, Adesk::UInt64 handle, Adesk::UInt64 table,
                     std::string_view subclass, std::wstring_view name);
    void writeLinetypes();
    void writeLayers();
    void writeBlockRecords();
    void writeBlocks();
    void writeEntities();
    void writeObjects();
    // The multiline styles kept as read, in a dictionary of their own.
    void writeMlineStyles();
    // The live entities of a block, each through its kind's writer.
    void writeEntitiesOf(const AcDbBlockTableRecord& block, bool paperSpace);
    void writeEntity(const AcDbEntity& entity, Adesk::UInt64 owner);
    // The common groups of an entity only the file has (block begin and end,
    // SEQEND), with a new handle.
    void beginFileEntity(std::string_view type, Adesk::UInt64 owner, std::string_view layer);
    // The name of the entity's layer in UTF-8 ("0" when it has none).
    std::string_view layerName(const AcDbEntity& entity);
    void section(std::string_view name);
    void endSection();

    const AcDbDatabase& m_db;
    DxfGroupWriter m_out;
    Adesk::UInt64 m_nextHandle;
    bool m_paperSpace = false;
    std::vector<Block> m_blocks;
    Adesk::UInt64 m_standardStyle = 0; // the text style of linetype shapes and texts
    std::vector<std::pair<std::wstring, int>> m_skipped;
    // Handles of the objects only the file holds.
    Adesk::UInt64 m_rootDictionary = 0;
    Adesk::UInt64 m_groupDictionary = 0;
    Adesk::UInt64 m_mlineStyleDictionary = 0;
    std::vector<const AcDbMlineStyle*> m_mlineStyles; // those kept as read
    const AcDbLayerTableRecord* m_layer = nullptr;    // the layer last named, and its name
    std::string m_layerName;
};

template <class WRITE>
void DxfDrawingWriter::writeRecords(const AcDbEntity& polyline, AcDbObjectIterator* records,
                                    WRITE writeVertex)
{
    const std::unique_ptr<AcDbObjectIterator> walk(records);
    const Adesk::UInt64 owner = handleOf(polyline.objectId());
    for (; !walk->done(); walk->step()) {
        if (const AcDbVertex* record = AcDbVertex::cast(m_db.objectAt(walk->objectId()))) {
            beginEntity(*record, "VERTEX", owner);
            writeVertex(*record);
        }
    }
}
