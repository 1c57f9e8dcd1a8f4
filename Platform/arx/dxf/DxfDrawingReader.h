// Reads a drawing from an ASCII DXF file into a database: the LAYER table
// (names, colours, linetypes, off, frozen and locked), the LTYPE table and
// the entities of the ENTITIES
// section. Other sections and tables are passed over. Entities of kinds
// without a reader are kept as read (ArxKeptEntity), with one warning per
// kind; a malformed file stops the read with an error that names the line.
//
// Entity kinds are read by registered functions, so a kind can be added from
// its own source file (see registerEntityReader). POLYLINE with its VERTEX
// records and SEQEND is read here: polyface and polygon meshes become
// AcDbPolyFaceMesh and AcDbPolygonMesh, 2D and 3D polylines AcDb2dPolyline
// and AcDb3dPolyline. Blocks of the BLOCKS section become block table records
// holding their entities.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AcDbDatabase.h"
#include "DxfEntityGroups.h"
#include "DxfEntityMaker.h"

class AcDbEntity;
class AcDbObject;
class DxfFileText;

class DxfDrawingReader
{
  public:
    // Builds a new entity from the groups of one entity, or returns null after
    // telling the reader why (warn) to skip it. The reader then sets handle,
    // layer and colour, and appends it to its block. Malformed data throws
    // DxfError.
    using EntityReader = std::unique_ptr<AcDbEntity> (*)(const DxfEntityGroups& entity,
                                                         DxfDrawingReader& reader);

    // Adds the reader of an entity kind (its DXF name, e.g. "3DSOLID"),
    // replacing any earlier one. Registering from a namespace-scope constant
    // initializer in the kind's own source file is safe.
    static bool registerEntityReader(const std::string& type, EntityReader reader);

    // Builds a non-graphical object of the OBJECTS (or ACDSDATA) section (a multiline
    // style, for example), or returns null to pass it over. The reader adds
    // it to the drawing with its handle, owned by nothing.
    using ObjectReader = std::unique_ptr<AcDbObject> (*)(const DxfEntityGroups& object,
                                                         DxfDrawingReader& reader);
    // Adds the reader of an object type, as registerEntityReader does.
    static bool registerObjectReader(const std::string& type, ObjectReader reader);

    struct Result
    {
        bool ok = false;
        // When not ok: "line N: ...", or what kept the file from being read
        // ("cannot open ...", "the file changed while it was read").
        std::string error;
        std::vector<std::string> warnings; // in the order found
    };

    // Reads into a database that holds no drawing yet. After a failure the
    // database holds what was read before the error.
    static Result readFile(AcDbDatabase& db, const std::string& path);
    // windowSize > 0 splits the text into groups in windows of that many
    // bytes on two worker threads, as a large file is split (for tests).
    static Result readText(AcDbDatabase& db, std::string_view text, std::size_t windowSize = 0);

    // For entity readers: a warning about one entity. Only the first
    // kWarningsListed warnings of a kind (here: about entities of the type
    // being read) are listed, then one line counts the rest.
    void warn(const std::string& message);
    static constexpr std::size_t kWarningsListed = 10;
    // For object readers that complete entities read before them.
    AcDbDatabase& database() const { return m_db; }
    // For entity readers: the block of that name, made empty when the
    // drawing has not defined it yet (a warning at the end names a block
    // that stays undefined); the null id for a name no block can have.
    AcDbObjectId blockId(std::string_view name);
    // The name of the block whose definition is being read, or empty.
    std::string_view currentBlock() const { return m_blockName; }
    // For entity readers: a new object in the drawing's own storage (see
    // AcDbDatabase::make), for the kinds a drawing holds many of.
    template <class T, class... Args> std::unique_ptr<T> make(Args&&... args)
    {
        return std::unique_ptr<T>(m_db.make<T>(std::forward<Args>(args)...));
    }

  private:
    DxfDrawingReader(AcDbDatabase& db, std::string_view text, DxfFileText* file, std::size_t windowSize);
    static Result read(AcDbDatabase& db, std::string_view text, DxfFileText* file,
                       std::size_t windowSize = 0);

    void read();
    // Each section reader starts after the section's name and ends after its ENDSEC.
    void readHeader(std::size_t sectionLine);
    void skipSection(std::size_t sectionLine);
    void readTables(std::size_t sectionLine);
    void readLayer(const DxfEntityGroups& layer);
    void readLinetype(const DxfEntityGroups& linetype);
    void readEntities(std::size_t sectionLine);
    void readBlocks(std::size_t sectionLine);
    // Reads one entity (with its records, for a POLYLINE) of the ENTITIES or BLOCKS section.
    void readAny(DxfEntityGroups& entity);
    void readObjects(std::size_t sectionLine);
    void readEntity(DxfEntityGroups& entity);
    // Reads past the followers of an entity flagged with them, keeping the
    // entity's groups (see DxfEntityGroups::keep).
    void skipFollowers(DxfEntityGroups& entity);
    void noteKept(std::string_view kind);
    // A warning of that kind ("INSERT entities", "handles used twice").
    void warnAbout(const std::string& kind, const std::string& message);
    // Removes the block references that close a cycle of blocks holding
    // one another, with a warning each, so that a caller that expands
    // references until none is left comes to an end.
    void breakBlockCycles();
    void readPolyline(const DxfEntityGroups& polyline);
    // Reads the vertices of a 2D or 3D polyline into it, records of that kind.
    template <class Vertex, class Polyline>
    void readPolylineVertices(DxfMadeEntity::Kind kind, const DxfEntityGroups& polyline, Polyline& line,
                              std::string_view layer);
    // Reads the VERTEX records of a POLYLINE on that layer up to its SEQEND:
    // recordOf(groups) is the record a VERTEX makes (none: passed over),
    // takes(kind) whether a record made ahead is one, and add(kind, record)
    // appends one to the polyline.
    template <class RecordOf, class Takes, class Add>
    void readVertices(const DxfEntityGroups& polyline, std::string_view layer, RecordOf recordOf, Takes takes,
                      Add add);
    // Fails the read, naming the line of the VERTEX, unless a record was added.
    static void checkRecord(Acad::ErrorStatus es, std::size_t line);

    // The next 0 group of a section; false at its ENDSEC.
    bool nextStart(DxfGroup& start, std::size_t sectionLine);
    // Reads the groups that follow a 0 group up to the next one. The groups
    // are valid until the reader reads on, unless kept.
    void collect(DxfEntityGroups& groups, const DxfGroup& start);
    void setProperties(AcDbEntity& entity, const DxfEntityGroups& groups, std::string_view layer);
    // Gives the entity its handle and properties and adds it to its block.
    void append(std::unique_ptr<AcDbEntity> entity, const DxfEntityGroups& groups);
    // Appends the 3D face made ahead whose 0 group is the next group, and
    // takes its groups as read; false when there is none the reader may take.
    bool appendMade();
    // Gives an entity made ahead its layer when the workers could not: the
    // one its file names, or the one given when it names none.
    void giveLayer(AcDbEntity& entity, const DxfMadeEntity& made, std::string_view absent);
    // Adds an entity with its layer and colour to its block, with the handle
    // of its handle group (0: none) unless the drawing has it already.
    void place(std::unique_ptr<AcDbEntity> entity, bool paperSpace, Adesk::UInt64 handle,
               const DxfGroup* handleGroup, std::string_view type, std::size_t line);
    // The layer of that name, made with ACI 7 when the drawing lacks it.
    AcDbObjectId layerId(std::string_view name, std::size_t line);
    // The linetype of that name, made continuous when the drawing lacks it.
    AcDbObjectId linetypeId(std::string_view name, std::size_t line);

    AcDbDatabase& m_db;
    DxfEntityMaker m_maker; // before the reader, whose workers use it
    DxfGroupReader m_in;
    bool m_hostFaces; // 3D faces are read by the host's own reader
    Result m_result;
    std::unordered_map<std::string, AcDbObjectId> m_layers;
    std::string_view m_lastLayerName; // a key of m_layers
    AcDbObjectId m_lastLayer;
    std::unordered_map<std::string, AcDbObjectId> m_linetypes;
    std::vector<std::pair<std::string, std::size_t>> m_kept;     // kinds without a reader, kept as read
    std::vector<std::pair<std::string, std::size_t>> m_warnings; // warnings, by kind
    std::string_view m_reading; // the type of the entity or object being read
    std::unordered_map<std::string, AcDbObjectId> m_blocks;
    std::vector<std::string> m_definedBlocks;
    std::string m_blockName; // the definition being read
    AcDbObjectId m_block;
    DxfEntityGroups m_vertex;
};
