/*
 * Writes a database as ASCII DXF text, to a file, a string or any chunk sink, in the order HEADER,
 * TABLES, BLOCKS, ENTITIES, OBJECTS, ending with EOF. Entities are written by functions registered
 * per runtime class, and a class-specific check can turn an entity away; entities with no writer,
 * or that are turned away, are counted by class name and reported as warnings. Objects that exist
 * only in the file (fixed tables, BLOCK and ENDBLK records, dictionaries, surface vertices) take
 * handles from newHandle, which starts at the database's handseed. write therefore runs writeBody
 * twice: once to count those handles, then again after a header that names the next free one. Both
 * passes must ask for handles in the same order.
 */
#include "DxfDrawingWriter.h"

#include <cstring>
#include <numbers>
#include <unordered_map>

#include "AcDb2dPolyline.h"
#include "AcDb2dVertex.h"
#include "AcDb3dPolyline.h"
#include "AcDbArc.h"
#include "AcDbBlockTable.h"
#include "AcDbCircle.h"
#include "AcDbFace.h"
#include "AcDbFaceRecord.h"
#include "AcDbLayerTable.h"
#include "AcDbLine.h"
#include "AcDbLinetypeTable.h"
#include "AcDbMlineStyle.h"
#include "AcDbPoint.h"
#include "AcDbPolyFaceMesh.h"
#include "AcDbPolygonMesh.h"
#include "ArxKeptEntity.h"
#include "DxfFlags.h"
#include "ReplacementFile.h"
#include "Utf8.h"

namespace {

using namespace DxfFlags;

// Converts radians to degrees, the unit DXF angle groups use. For example, an arc start angle of
// pi/2 is written as 90 in group 50.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// What is registered for one class. A null canWrite means every entity of the class is written
// (see writeEntity).
struct Writer
{
    DxfDrawingWriter::EntityWriter write;
    DxfDrawingWriter::CanWrite canWrite;
};

// A function-local static is built on first use, so registerEntityWriter works from
// namespace-scope initializers in any source file, whatever their order of initialization.
std::unordered_map<const AcRxClass*, Writer>& entityWriters()
{
    static std::unordered_map<const AcRxClass*, Writer> writers;
    return writers;
}

// Packs red, green and blue into the 24-bit value of group 420. For example, (255, 128, 0) becomes
// 0xFF8000, which is 16744448.
long long trueColor(const AcCmColor& color)
{
    return (static_cast<long long>(color.red()) << 16) | (color.green() << 8) | color.blue();
}

// Shared by CIRCLE and ARC. The center is written in the object coordinates of its normal, while
// the normal itself goes to group 210 as is.
void writeCircleGroups(DxfGroupWriter& out, const AcGePoint3d& center, const AcGeVector3d& normal,
                       double radius)
{
    out.text(100, "AcDbCircle");
    out.point(10, DxfDrawingWriter::toObjectCoordinates(center, normal));
    out.real(40, radius);
    out.vector(210, normal);
}

void writeFace(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    // All four corners are written, in groups 10 to 13, even when the last corner repeats the
    // third.
    const auto& face = static_cast<const AcDbFace&>(entity);
    w.out().text(100, "AcDbFace");
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
        AcGePoint3d corner;
        face.getVertexAt(i, corner);
        w.out().point(10 + i, corner);
    }
}

void writeLine(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& line = static_cast<const AcDbLine&>(entity);
    w.out().text(100, "AcDbLine");
    w.out().point(10, line.startPoint());
    w.out().point(11, line.endPoint());
}

void writePoint(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    w.out().text(100, "AcDbPoint");
    w.out().point(10, static_cast<const AcDbPoint&>(entity).position());
}

void writeCircle(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& circle = static_cast<const AcDbCircle&>(entity);
    writeCircleGroups(w.out(), circle.center(), circle.normal(), circle.radius());
}

void writeArc(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& arc = static_cast<const AcDbArc&>(entity);
    // An arc is written as the circle subclass followed by its own subclass, which adds the start
    // and end angles stored in radians.
    writeCircleGroups(w.out(), arc.center(), arc.normal(), arc.radius());
    w.out().text(100, "AcDbArc");
    w.out().real(50, arc.startAngle() * kDegrees);
    w.out().real(51, arc.endAngle() * kDegrees);
}

// The POLYLINE groups after the subclass marker: followers, elevation, flags.
void beginPolyline(DxfGroupWriter& out, std::string_view subclass, int flags)
{
    out.text(100, subclass);
    // Group 66 = 1 announces the VERTEX records and SEQEND that follow. Group 10 is left at the
    // origin, so 3D polylines and meshes carry no elevation.
    out.integer(66, 1);
    out.point(10, AcGePoint3d::kOrigin);
    out.integer(70, flags);
}

// Every vertex record carries the generic AcDbVertex marker before its own subclass, then its
// position and vertex flags.
void writeVertexGroups(DxfGroupWriter& out, std::string_view subclass, const AcGePoint3d& position, int flags)
{
    out.text(100, "AcDbVertex");
    out.text(100, subclass);
    out.point(10, position);
    out.integer(70, flags);
}

// Does not use beginPolyline, because a 2D polyline puts its elevation in the z of group 10 and
// also writes its normal. The only flag it writes is closed.
void write2dPolyline(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& polyline = static_cast<const AcDb2dPolyline&>(entity);
    DxfGroupWriter& out = w.out();
    out.text(100, "AcDb2dPolyline");
    out.integer(66, 1);
    out.point(10, AcGePoint3d(0.0, 0.0, polyline.elevation()));
    out.integer(70, polyline.isClosed() ? kClosed : 0);
    out.vector(210, polyline.normal());
    w.writeVertices(polyline, polyline.vertexIterator(), [&w](const AcDbVertex& v) {
        writeVertexGroups(w.out(), "AcDb2dVertex", v.position(), 0);
        // The bulge is written only when it is non-zero. A vertex that is not an AcDb2dVertex gets
        // no group 42.
        if (const AcDb2dVertex* vertex = AcDb2dVertex::cast(&v); vertex && vertex->bulge() != 0.0)
            w.out().real(42, vertex->bulge());
    });
}

void write3dPolyline(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& polyline = static_cast<const AcDb3dPolyline&>(entity);
    beginPolyline(w.out(), "AcDb3dPolyline", kPolyline3d | (polyline.isClosed() ? kClosed : 0));
    w.writeVertices(polyline, polyline.vertexIterator(), [&w](const AcDbVertex& v) {
        writeVertexGroups(w.out(), "AcDb3dPolylineVertex", v.position(), kPolyline3dVertex);
    });
}

// The vertex iterator yields both plain vertices and face records. Each item is told apart by
// casting it to AcDbFaceRecord, after the vertex and face counts (71, 72) are written.
void writePolyFaceMesh(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& mesh = static_cast<const AcDbPolyFaceMesh&>(entity);
    beginPolyline(w.out(), "AcDbPolyFaceMesh", kPolyfaceMesh);
    w.out().integer(71, mesh.numVertices());
    w.out().integer(72, mesh.numFaces());
    w.writeVertices(mesh, mesh.vertexIterator(), [&w](const AcDbVertex& v) {
        const AcDbFaceRecord* face = AcDbFaceRecord::cast(&v);
        if (!face) {
            writeVertexGroups(w.out(), "AcDbPolyFaceMeshVertex", v.position(), kMeshVertex | kFaceRecord);
            return;
        }
        // A face record has no position of its own: group 10 is the origin and groups 71 to 74
        // hold vertex numbers.
        w.out().text(100, "AcDbFaceRecord");
        w.out().point(10, AcGePoint3d::kOrigin);
        w.out().integer(70, kFaceRecord);
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            Adesk::Int16 number = 0;
            face->getVertexAt(i, number);
            // The first three numbers are always written; the fourth only when it is non-zero. For
            // example, a triangle with numbers 1, 2, 3, 0 writes only groups 71, 72 and 73.
            if (number != 0 || i < 3)
                w.out().integer(71 + i, number);
        }
    });
}

void writePolygonMesh(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& mesh = static_cast<const AcDbPolygonMesh&>(entity);
    // Any mesh type other than simple counts as smooth. That adds the spline-fitted flag, the
    // densities, the type (73 to 75) and the frame flag on each frame vertex.
    const bool smooth = mesh.polyMeshType() != AcDb::kSimpleMesh;
    beginPolyline(w.out(), "AcDbPolygonMesh",
                  kPolygonMesh | (mesh.isMClosed() ? kClosed : 0) | (mesh.isNClosed() ? kClosedInN : 0) |
                      (smooth ? kSplineFitted : 0));
    w.out().integer(71, mesh.mSize());
    w.out().integer(72, mesh.nSize());
    if (smooth) {
        w.out().integer(73, mesh.mSurfaceDensity());
        w.out().integer(74, mesh.nSurfaceDensity());
        w.out().integer(75, mesh.polyMeshType());
    }
    // The fitted surface's vertices where the file had them, before or after the frame.
    const auto writeSurface = [&] {
        for (const AcGePoint3d& p : mesh.surfaceVertices()) {
            w.beginFileRecord("VERTEX", mesh);
            writeVertexGroups(w.out(), "AcDbPolygonMeshVertex", p, kMeshVertex | kSplineVertex);
        }
    };
    // The surface is written on one side or the other of the frame records, as surfaceBeforeFrame
    // says. This is why writeRecords and endSequence are called separately here instead of
    // writeVertices.
    if (mesh.surfaceBeforeFrame())
        writeSurface();
    w.writeRecords(mesh, mesh.vertexIterator(), [&w, smooth](const AcDbVertex& v) {
        writeVertexGroups(w.out(), "AcDbPolygonMeshVertex", v.position(),
                          kMeshVertex | (smooth ? kSplineFrame : 0));
    });
    if (!mesh.surfaceBeforeFrame())
        writeSurface();
    w.endSequence(mesh);
}

// The writers are registered during this file's static initialization. Every call returns true, so
// the chain registers all nine writers.
const bool kHostWritersRegistered =
    DxfDrawingWriter::registerEntityWriter(AcDbFace::desc(), writeFace) &&
    DxfDrawingWriter::registerEntityWriter(AcDbLine::desc(), writeLine) &&
    DxfDrawingWriter::registerEntityWriter(AcDbPoint::desc(), writePoint) &&
    DxfDrawingWriter::registerEntityWriter(AcDbCircle::desc(), writeCircle) &&
    DxfDrawingWriter::registerEntityWriter(AcDbArc::desc(), writeArc) &&
    DxfDrawingWriter::registerEntityWriter(AcDb2dPolyline::desc(), write2dPolyline) &&
    DxfDrawingWriter::registerEntityWriter(AcDb3dPolyline::desc(), write3dPolyline) &&
    DxfDrawingWriter::registerEntityWriter(AcDbPolyFaceMesh::desc(), writePolyFaceMesh) &&
    DxfDrawingWriter::registerEntityWriter(AcDbPolygonMesh::desc(), writePolygonMesh);

} // namespace

// For the Z axis the point is returned as is. For any other normal, x and y are its components
// along the plane axes given by AcDbCurve::planeAxes, and z is its distance along the normal.
AcGePoint3d DxfDrawingWriter::toObjectCoordinates(const AcGePoint3d& p, const AcGeVector3d& normal)
{
    if (normal.isEqualTo(AcGeVector3d::kZAxis))
        return p;
    AcGeVector3d ax;
    AcGeVector3d ay;
    AcDbCurve::planeAxes(normal, ax, ay);
    const AcGeVector3d v = p - AcGePoint3d::kOrigin;
    return AcGePoint3d(v.dotProduct(ax), v.dotProduct(ay), v.dotProduct(normal));
}

// A later registration for the same class replaces the earlier one. The result is always true, so
// registration can appear in a constant initializer.
bool DxfDrawingWriter::registerEntityWriter(const AcRxClass* cls, EntityWriter writer, CanWrite canWrite)
{
    entityWriters()[cls] = {writer, canWrite};
    return true;
}

// Handles for objects only the file holds start at the database's handseed.
DxfDrawingWriter::DxfDrawingWriter(const AcDbDatabase& db, DxfGroupWriter::Sink sink)
    : m_db(db), m_out(std::move(sink)), m_nextHandle(db.handseed())
{
}

// The sink always accepts, so the text is complete and write's result is not checked.
std::string DxfDrawingWriter::writeText(const AcDbDatabase& db, std::vector<std::string>* warnings)
{
    std::string text;
    write(
        db,
        [&text](std::string_view chunk) {
            text += chunk;
            return true;
        },
        warnings);
    return text;
}

DxfDrawingWriter::Result DxfDrawingWriter::writeFile(const AcDbDatabase& db, const std::string& path)
{
    Result result;
    // The ReplacementFile is committed only when every chunk was written.
    ReplacementFile file(path);
    // The file is made when the first chunk is ready (Open does nothing once
    // the file is open), so the warnings are known even when it cannot be.
    const auto sink = [&file](std::string_view chunk) {
        return file.Open() && file.Write(chunk.data(), chunk.size());
    };
    // write is false when the sink refused a chunk or when the final flush failed. Either case, or
    // a failed commit, reports the file's errno as text.
    if (!write(db, sink, &result.warnings) || !file.Commit()) {
        result.error = "cannot write \"" + path + "\": " + std::strerror(file.Error());
        return result;
    }
    result.ok = true;
    return result;
}

bool DxfDrawingWriter::write(const AcDbDatabase& db, const DxfGroupWriter::Sink& sink,
                             std::vector<std::string>* warnings)
{
    // The header names the next free handle, known only once every object
    // only the file holds has its handle: a first pass that writes nothing
    // finds it, so that the file can then be written from its start.
    DxfDrawingWriter counter(db);
    // The counting pass decides both the warnings (its m_skipped) and the handseed (its
    // m_nextHandle after every newHandle call).
    counter.writeBody();
    if (warnings)
        for (const auto& [kind, count] : counter.m_skipped)
            warnings->push_back("left out " + std::to_string(count) + " " + Utf8::Encode(kind) + " entit" +
                                (count == 1 ? "y" : "ies") + " (not supported)");
    // A fresh writer starts again at the database's handseed. Running the same body hands out the
    // same handles in the same order as the counting pass.
    DxfDrawingWriter writer(db, sink);
    writer.writeHeader(counter.m_nextHandle);
    writer.writeBody();
    // flush sends any chunk still held and reports whether the sink took everything.
    return writer.m_out.flush();
}

// collect must come first: the tables, blocks and objects use the block list and dictionary
// handles it gathers.
void DxfDrawingWriter::writeBody()
{
    collect();
    writeTables();
    writeBlocks();
    writeEntities();
    writeObjects();
    m_out.text(0, "EOF");
}

// Gathers the blocks that are not erased, in table order, and reserves the dictionary handles.
// Only multiline styles holding kept groups are gathered, and the ACAD_MLINESTYLE dictionary gets
// a handle only when there is at least one.
void DxfDrawingWriter::collect()
{
    const auto* blocks = AcDbBlockTable::cast(m_db.objectAt(m_db.blockTableId()));
    for (AcDbObjectId id : blocks->recordIds())
        if (const auto* block = AcDbBlockTableRecord::cast(m_db.objectAt(id)); block && !block->isErased())
            m_blocks.push_back({block, block->name()});
    m_rootDictionary = newHandle();
    m_groupDictionary = newHandle();
    m_db.forEachObject([this](const AcDbObject& object) {
        if (const auto* style = AcDbMlineStyle::cast(&object); style && !style->keptGroups().empty())
            m_mlineStyles.push_back(style);
    });
    if (!m_mlineStyles.empty())
        m_mlineStyleDictionary = newHandle();
}

void DxfDrawingWriter::writeHeader(Adesk::UInt64 handseed)
{
    m_out.text(0, "SECTION");
    m_out.text(2, "HEADER");
    m_out.text(9, "$ACADVER");
    m_out.text(1, "AC1021");
    m_out.text(9, "$DWGCODEPAGE");
    m_out.text(3, "ANSI_1252");
    m_out.text(9, "$HANDSEED");
    // The handseed given here comes from the counting pass, not from this writer's own counter.
    m_out.handle(5, handseed);
    m_out.text(0, "ENDSEC");
}

void DxfDrawingWriter::section(std::string_view name)
{
    m_out.text(0, "SECTION");
    m_out.text(2, name);
}

void DxfDrawingWriter::endSection()
{
    m_out.text(0, "ENDSEC");
}

// A table has no owner (330 is 0). Group 70 holds the number of records that follow.
void DxfDrawingWriter::beginTable(std::string_view name, Adesk::UInt64 handle, std::size_t count)
{
    m_out.text(0, "TABLE");
    m_out.text(2, name);
    m_out.handle(5, handle);
    m_out.handle(330, 0);
    m_out.text(100, "AcDbSymbolTable");
    m_out.integer(70, static_cast<long long>(count));
}

void DxfDrawingWriter::beginRecord(std::string_view type, Adesk::UInt64 handle, Adesk::UInt64 table,
                                   std::string_view subclass, std::wstring_view name)
{
    m_out.text(0, type);
    m_out.handle(5, handle);
    m_out.handle(330, table);
    m_out.text(100, "AcDbSymbolTableRecord");
    m_out.text(100, subclass);
    m_out.text(2, name);
    m_out.integer(70, 0);
}

// STYLE is written before writeLinetypes, because linetype dashes with shapes or text refer to
// m_standardStyle, which is set here.
void DxfDrawingWriter::writeTables()
{
    section("TABLES");
    // Empty tables that readers expect to find, each with its standard entry.
    struct Standard
    {
        std::string_view table, subclass;
        const wchar_t* name;
    };
    for (const Standard& s :
         {Standard{"VPORT", "AcDbViewportTableRecord", L"*Active"},
          Standard{"STYLE", "AcDbTextStyleTableRecord", L"Standard"}, Standard{"VIEW", "", nullptr},
          Standard{"UCS", "", nullptr}, Standard{"APPID", "AcDbRegAppTableRecord", L"ACAD"}}) {
        const Adesk::UInt64 table = newHandle();
        // VIEW and UCS have no name, so they are written with a count of 0 and no record.
        beginTable(s.table, table, s.name ? 1 : 0);
        if (s.name) {
            const Adesk::UInt64 record = newHandle();
            if (s.table == "STYLE")
                m_standardStyle = record;
            beginRecord(s.table, record, table, s.subclass, s.name);
            if (s.table == "STYLE") {
                // The standard style gets height 0, width factor 1 and the font "txt".
                m_out.real(40, 0.0);
                m_out.real(41, 1.0);
                m_out.text(3, "txt");
            }
        }
        m_out.text(0, "ENDTAB");
    }
    writeLinetypes();
    writeLayers();
    // Dimension styles: the table has a subclass of its own.
    const Adesk::UInt64 dimStyles = newHandle();
    beginTable("DIMSTYLE", dimStyles, 1);
    m_out.text(100, "AcDbDimStyleTable");
    m_out.text(0, "DIMSTYLE");
    m_out.handle(105, newHandle());
    m_out.handle(330, dimStyles);
    m_out.text(100, "AcDbSymbolTableRecord");
    m_out.text(100, "AcDbDimStyleTableRecord");
    m_out.text(2, "Standard");
    m_out.integer(70, 0);
    m_out.text(0, "ENDTAB");
    // BLOCK_RECORD comes last in the section. It lists the same blocks, in the same order, as
    // BLOCKS.
    writeBlockRecords();
    endSection();
}

// Unlike the fixed tables, the linetype table and its records keep their database handles
// (handleOf). Erased records are left out of both the records and the count.
void DxfDrawingWriter::writeLinetypes()
{
    const auto* linetypes = AcDbLinetypeTable::cast(m_db.objectAt(m_db.linetypeTableId()));
    std::vector<const AcDbLinetypeTableRecord*> live;
    for (AcDbObjectId id : linetypes->recordIds())
        if (const auto* linetype = AcDbLinetypeTableRecord::cast(m_db.objectAt(id));
            linetype && !linetype->isErased())
            live.push_back(linetype);
    const Adesk::UInt64 table = handleOf(m_db.linetypeTableId());
    beginTable("LTYPE", table, live.size());
    for (const AcDbLinetypeTableRecord* linetype : live) {
        beginRecord("LTYPE", handleOf(linetype->objectId()), table, "AcDbLinetypeTableRecord",
                    linetype->name());
        const ACHAR* comments = L"";
        linetype->comments(comments);
        m_out.text(3, comments);
        m_out.integer(72, 65);
        m_out.integer(73, linetype->numDashes());
        m_out.real(40, linetype->patternLength());
        for (const AcDbLinetypeTableRecord::Dash& dash : linetype->dashes()) {
            m_out.real(49, dash.length);
            m_out.integer(74, dash.flags);
            // Only dashes flagged as text or shape carry groups 75 to 45. Plain dashes end after
            // their length and flags.
            if (!(dash.flags & (kLinetypeText | kLinetypeShape)))
                continue;
            // The host keeps no text styles of the file's: shapes and texts
            // refer to the standard one.
            m_out.integer(75, dash.flags & kLinetypeText ? 0 : dash.shapeNumber);
            m_out.handle(340, m_standardStyle);
            m_out.real(46, dash.scale);
            // The rotation is stored in radians and written in degrees.
            m_out.real(50, dash.rotation * kDegrees);
            m_out.real(44, dash.offset.x);
            m_out.real(45, dash.offset.y);
            if (dash.flags & kLinetypeText)
                m_out.text(9, dash.text);
        }
    }
    m_out.text(0, "ENDTAB");
}

// Returns an empty view when the id is not a linetype record. Callers treat empty as no linetype.
std::wstring_view DxfDrawingWriter::linetypeName(AcDbObjectId id) const
{
    const auto* linetype = AcDbLinetypeTableRecord::cast(m_db.objectAt(id));
    return linetype ? std::wstring_view(linetype->name()) : std::wstring_view();
}

void DxfDrawingWriter::writeLayers()
{
    const auto* layers = AcDbLayerTable::cast(m_db.objectAt(m_db.layerTableId()));
    std::vector<const AcDbLayerTableRecord*> live;
    for (AcDbObjectId id : layers->recordIds())
        if (const auto* layer = AcDbLayerTableRecord::cast(m_db.objectAt(id)); layer && !layer->isErased())
            live.push_back(layer);
    const Adesk::UInt64 table = handleOf(m_db.layerTableId());
    beginTable("LAYER", table, live.size());
    for (const AcDbLayerTableRecord* layer : live) {
        m_out.text(0, "LAYER");
        m_out.handle(5, handleOf(layer->objectId()));
        m_out.handle(330, table);
        m_out.text(100, "AcDbSymbolTableRecord");
        m_out.text(100, "AcDbLayerTableRecord");
        m_out.text(2, std::wstring_view(layer->name()));
        // Group 70 holds only the frozen and locked bits; off is carried by the sign of group 62.
        // For example, colour 5 on a layer that is off is written as -5.
        m_out.integer(70, (layer->isFrozen() ? kFrozen : 0) | (layer->isLocked() ? kLocked : 0));
        const AcCmColor color = layer->color();
        const int index = color.colorIndex();
        m_out.integer(62, layer->isOff() ? -index : index);
        if (color.isByColor())
            m_out.integer(420, trueColor(color));
        const std::wstring_view linetype = linetypeName(layer->linetypeObjectId());
        // A layer whose linetype cannot be found is written with Continuous.
        m_out.text(6, linetype.empty() ? std::wstring_view(L"Continuous") : linetype);
        m_out.integer(370, -3);
    }
    m_out.text(0, "ENDTAB");
}

void DxfDrawingWriter::writeBlockRecords()
{
    const Adesk::UInt64 table = handleOf(m_db.blockTableId());
    beginTable("BLOCK_RECORD", table, m_blocks.size());
    for (const Block& block : m_blocks) {
        m_out.text(0, "BLOCK_RECORD");
        m_out.handle(5, handleOf(block.record->objectId()));
        m_out.handle(330, table);
        m_out.text(100, "AcDbSymbolTableRecord");
        m_out.text(100, "AcDbBlockTableRecord");
        m_out.text(2, block.name);
        m_out.integer(70, 0);
        m_out.integer(280, 1);
        m_out.integer(281, 0);
    }
    m_out.text(0, "ENDTAB");
}

// Every block gets BLOCK and ENDBLK records with new handles on layer 0, including the two spaces,
// whose contents are written in ENTITIES.
void DxfDrawingWriter::writeBlocks()
{
    section("BLOCKS");
    for (const Block& block : m_blocks) {
        const Adesk::UInt64 owner = handleOf(block.record->objectId());
        const bool paperSpace = block.name == L"*Paper_Space";
        m_paperSpace = paperSpace;
        beginFileEntity("BLOCK", owner, "0");
        m_out.text(100, "AcDbBlockBegin");
        m_out.text(2, block.name);
        m_out.integer(70, 0);
        m_out.point(10, AcGePoint3d::kOrigin);
        m_out.text(3, block.name);
        m_out.text(1, "");
        // Model and paper space entities go to the ENTITIES section.
        if (!paperSpace && block.name != L"*Model_Space")
            writeEntitiesOf(*block.record, false);
        // This is set again because writeEntitiesOf clears m_paperSpace on its way out.
        m_paperSpace = paperSpace;
        beginFileEntity("ENDBLK", owner, "0");
        m_out.text(100, "AcDbBlockEnd");
    }
    m_paperSpace = false;
    endSection();
}

void DxfDrawingWriter::writeEntities()
{
    section("ENTITIES");
    // Only the two spaces are written here. Paper space entities carry group 67.
    for (const Block& block : m_blocks)
        if (block.name == L"*Model_Space" || block.name == L"*Paper_Space")
            writeEntitiesOf(*block.record, block.name == L"*Paper_Space");
    endSection();
}

// The root dictionary lists ACAD_GROUP and, when there are multiline styles, ACAD_MLINESTYLE. The
// group dictionary is written with no entries.
void DxfDrawingWriter::writeObjects()
{
    section("OBJECTS");
    m_out.text(0, "DICTIONARY");
    m_out.handle(5, m_rootDictionary);
    m_out.handle(330, 0);
    m_out.text(100, "AcDbDictionary");
    m_out.integer(281, 1);
    m_out.text(3, "ACAD_GROUP");
    m_out.handle(350, m_groupDictionary);
    if (m_mlineStyleDictionary) {
        m_out.text(3, "ACAD_MLINESTYLE");
        m_out.handle(350, m_mlineStyleDictionary);
    }
    m_out.text(0, "DICTIONARY");
    m_out.handle(5, m_groupDictionary);
    m_out.handle(330, m_rootDictionary);
    m_out.text(100, "AcDbDictionary");
    m_out.integer(281, 1);
    if (m_mlineStyleDictionary)
        writeMlineStyles();
    endSection();
}

// The dictionary first lists every style as a name (3) and handle (350) pair. Each style object
// then follows, with its kept groups written back as read.
void DxfDrawingWriter::writeMlineStyles()
{
    m_out.text(0, "DICTIONARY");
    m_out.handle(5, m_mlineStyleDictionary);
    m_out.handle(330, m_rootDictionary);
    m_out.text(100, "AcDbDictionary");
    m_out.integer(281, 1);
    for (const AcDbMlineStyle* style : m_mlineStyles) {
        m_out.text(3, style->name());
        m_out.handle(350, handleOf(style->objectId()));
    }
    for (const AcDbMlineStyle* style : m_mlineStyles) {
        m_out.text(0, "MLINESTYLE");
        m_out.handle(5, handleOf(style->objectId()));
        m_out.handle(330, m_mlineStyleDictionary);
        style->keptGroups().write(m_out);
    }
}

// Erased entities are skipped. m_paperSpace is cleared afterwards, so that records written later
// do not inherit group 67.
void DxfDrawingWriter::writeEntitiesOf(const AcDbBlockTableRecord& block, bool paperSpace)
{
    m_paperSpace = paperSpace;
    const Adesk::UInt64 owner = handleOf(block.objectId());
    for (AcDbObjectId id : block.entityIds())
        if (const auto* entity = AcDbEntity::cast(m_db.objectAt(id)); entity && !entity->isErased())
            writeEntity(*entity, owner);
    m_paperSpace = false;
}

// Lookup uses the exact runtime class, so a subclass with no writer of its own is skipped rather
// than written by its parent's writer.
void DxfDrawingWriter::writeEntity(const AcDbEntity& entity, Adesk::UInt64 owner)
{
    const auto found = entityWriters().find(entity.isA());
    if (found == entityWriters().end() || (found->second.canWrite && !found->second.canWrite(entity))) {
        const std::wstring_view kind = entity.isA()->name();
        // Skipped kinds are searched one by one and keep the order in which they were first met.
        for (auto& [name, count] : m_skipped)
            if (name == kind) {
                ++count;
                return;
            }
        m_skipped.emplace_back(std::wstring(kind), 1);
        return;
    }
    const auto* kept = ArxKeptEntity::cast(&entity);
    // A kept entity is written under the type it was read with. Any other entity is written under
    // its class's DXF name.
    beginEntity(entity, kept ? kept->type() : Utf8::Encode(entity.isA()->dxfName()), owner);
    found->second.write(entity, *this);
}

// Uses the entity's own database handle. A linetype is written only when it is not ByLayer and
// names a record. Colour 62 is written unless the colour is ByLayer, and 420 is added for a true
// colour.
void DxfDrawingWriter::beginEntity(const AcDbEntity& entity, std::string_view type, Adesk::UInt64 owner)
{
    m_out.text(0, type);
    m_out.handle(5, handleOf(entity.objectId()));
    m_out.handle(330, owner);
    m_out.text(100, "AcDbEntity");
    if (m_paperSpace)
        m_out.integer(67, 1);
    m_out.text(8, layerName(entity));
    if (const AcDbObjectId linetype = entity.linetypeId(); linetype != m_db.byLayerLinetype())
        if (const std::wstring_view name = linetypeName(linetype); !name.empty())
            m_out.text(6, name);
    const AcCmColor color = entity.color();
    if (!color.isByLayer())
        m_out.integer(62, color.colorIndex());
    if (color.isByColor())
        m_out.integer(420, trueColor(color));
}

// A record of a polyline is owned by the polyline and sits on the polyline's layer.
void DxfDrawingWriter::beginFileRecord(std::string_view type, const AcDbEntity& polyline)
{
    beginFileEntity(type, handleOf(polyline.objectId()), layerName(polyline));
}

std::string_view DxfDrawingWriter::layerName(const AcDbEntity& entity)
{
    // Entities come in runs on one layer: its name is encoded once per run.
    const auto* layer = AcDbLayerTableRecord::cast(m_db.objectAt(entity.layerId()));
    // An entity whose layer is not a layer record is written on layer 0.
    if (!layer)
        return "0";
    // The returned view refers to m_layerName, so it stays valid only until a call for an entity
    // on another layer.
    if (layer != m_layer) {
        m_layer = layer;
        m_layerName = Utf8::Encode(layer->name());
    }
    return m_layerName;
}

void DxfDrawingWriter::beginFileEntity(std::string_view type, Adesk::UInt64 owner, std::string_view layer)
{
    m_out.text(0, type);
    // Each call takes the next handle, so the order of these calls must be the same in both
    // passes.
    m_out.handle(5, newHandle());
    m_out.handle(330, owner);
    m_out.text(100, "AcDbEntity");
    if (m_paperSpace)
        m_out.integer(67, 1);
    m_out.text(8, layer);
}
