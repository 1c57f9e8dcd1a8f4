/*
 * Turns an ASCII DXF text into records of a drawing database. read() walks the sections: the
 * header gives the handle seed, and the tables give layers and linetypes. Blocks and entities go
 * through per-type readers kept in a map that others can extend, with polylines gathering their
 * VERTEX records up to SEQEND; objects go through object readers. Layer, linetype and block names
 * are mapped to ids once and reused. A DxfError thrown anywhere ends the read with its message.
 * Warnings are counted per kind, and cycles of block references are broken after a complete read.
 */
#include "DxfDrawingReader.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <algorithm>
#include <map>
#include <numbers>
#include <optional>

#include "AcDb2dPolyline.h"
#include "AcDb2dVertex.h"
#include "AcDb3dPolyline.h"
#include "AcDb3dPolylineVertex.h"
#include "AcDbArc.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTable.h"
#include "AcDbCircle.h"
#include "AcDbFace.h"
#include "AcDbFaceRecord.h"
#include "AcDbLayerTable.h"
#include "AcDbLine.h"
#include "AcDbLinetypeTable.h"
#include "AcDbOpen.h"
#include "AcDbPoint.h"
#include "AcDbPolyFaceMesh.h"
#include "AcDbPolyFaceMeshVertex.h"
#include "AcDbPolygonMesh.h"
#include "AcDbPolygonMeshVertex.h"
#include "AciPalette.h"
#include "ArxKeptEntity.h"
#include "DxfEntityMaker.h"
#include "DxfFileText.h"
#include "DxfFlags.h"

namespace {

using namespace DxfFlags;
using Kind = DxfMadeEntity::Kind;

// Each side of a polygon mesh must count 2 to 256 vertices, so a mesh expects at most 65536 frame
// records.
constexpr int kMaxMeshSize = 256;

// The fewest bytes of a drawing file per object, as a vertex record without
// a layer takes them ("0\nVERTEX\n10\n0\n20\n0\n30\n0\n70\n64\n" and a little).
constexpr std::size_t kBytesPerObject = 48;

// Texts of DXF files are UTF-8 from release 2007 on, a single-byte code page
// before; a byte that does not start a valid UTF-8 sequence is taken as Latin-1.
std::wstring toWide(std::string_view s)
{
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The count of continuation bytes follows from the lead byte: F0..F4 take 3, E0..EF take
        // 2, C2..DF take 1. ASCII, a stray continuation byte and C0, C1, F5..FF take 0 and are
        // copied as they are.
        const std::size_t extra = lead >= 0xF0 && lead < 0xF5   ? 3
                                  : lead >= 0xE0 && lead < 0xF0 ? 2
                                  : lead >= 0xC2 && lead < 0xE0 ? 1
                                                                : 0;
        // Keeps the payload bits of the lead: 0x1F for two-byte, 0x0F for three-byte and 0x07 for
        // four-byte sequences.
        char32_t cp = lead & (0x3F >> extra);
        // A sequence is tried only when all its continuation bytes lie inside the text.
        bool valid = extra > 0 && i + extra < s.size();
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Rejects values past 0x10FFFF, the surrogate range and overlong forms; E0 80 80 decodes
        // to 0, below 0x800, so it is refused byte by byte.
        valid = valid && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) &&
                cp >= (extra == 1   ? 0x80u
                       : extra == 2 ? 0x800u
                                    : 0x10000u);
        // Example: C3 A9 gives 0xE9 and moves on by 2. A lone E9 followed by 'x' fails the
        // continuation test, so 0xE9 is pushed for that byte alone and 'x' is read next.
        out.push_back(static_cast<wchar_t>(valid ? cp : lead));
        i += valid ? extra + 1 : 1;
    }
    return out;
}

// The maps are made on first use, so a reader registered from another file's static initialiser
// never finds them unbuilt.
std::unordered_map<std::string, DxfDrawingReader::EntityReader>& entityReaders()
{
    static std::unordered_map<std::string, DxfDrawingReader::EntityReader> readers;
    return readers;
}

std::unordered_map<std::string, DxfDrawingReader::ObjectReader>& objectReaders()
{
    static std::unordered_map<std::string, DxfDrawingReader::ObjectReader> readers;
    return readers;
}

// Only a radius below zero stops the read, reported at the line of its 40 group.
double radiusOf(const DxfEntityGroups& e)
{
    const double r = e.real(40);
    if (r < 0.0)
        throw DxfError(e.find(40)->line, "negative radius");
    return r;
}

// File angles are in degrees and the model takes radians: 90 becomes pi/2.
constexpr double kDegrees = std::numbers::pi / 180.0;

std::unique_ptr<AcDbEntity> readFace(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    auto face = reader.make<AcDbFace>();
    DxfEntityMaker::setCorners(*face, e);
    return face;
}

std::unique_ptr<AcDbEntity> readLine(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    return reader.make<AcDbLine>(e.point(10), e.point(11));
}

std::unique_ptr<AcDbEntity> readPoint(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    return reader.make<AcDbPoint>(e.point(10));
}

// The centre is given in the coordinates of the entity's own normal; toWorld moves it into world
// coordinates before the circle is made.
std::unique_ptr<AcDbEntity> readCircle(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    const AcGeVector3d normal = e.extrusion();
    return reader.make<AcDbCircle>(DxfEntityGroups::toWorld(e.point(10), normal), normal, radiusOf(e));
}

// Start and end angles come from 50 and 51 in degrees and go in as radians.
std::unique_ptr<AcDbEntity> readArc(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    const AcGeVector3d normal = e.extrusion();
    return reader.make<AcDbArc>(DxfEntityGroups::toWorld(e.point(10), normal), normal, radiusOf(e),
                                e.real(50) * kDegrees, e.real(51) * kDegrees);
}

// Runs during static initialisation; each registerEntityReader returns true, so every reader in
// the chain gets registered.
const bool kHostReadersRegistered = DxfDrawingReader::registerEntityReader("3DFACE", readFace) &&
                                    DxfDrawingReader::registerEntityReader("LINE", readLine) &&
                                    DxfDrawingReader::registerEntityReader("POINT", readPoint) &&
                                    DxfDrawingReader::registerEntityReader("CIRCLE", readCircle) &&
                                    DxfDrawingReader::registerEntityReader("ARC", readArc);

// The count kept for a name among a few, starting at 0.
std::size_t& countOf(std::vector<std::pair<std::string, std::size_t>>& counts, std::string_view name)
{
    for (auto& [each, count] : counts)
        if (each == name)
            return count;
    return counts.emplace_back(std::string(name), 0).second;
}

// Closes an opened object on every path.
template <class T> struct Closer
{
    // Closes only what was set, so a failed open leaves nothing to close.
    T* object = nullptr;
    ~Closer()
    {
        if (object)
            object->close();
    }
};

// The id of the record of that name in the drawing's table, added when
// missing; null when the table cannot be opened or takes no such name.
template <class Table, class Record> AcDbObjectId findOrAddRecord(AcDbDatabase& db, const std::wstring& name)
{
    Table* table = nullptr;
    // Opened for write because a missing name is added to the table.
    if (db.getSymbolTable(table, AcDb::kForWrite) != Acad::eOk)
        return AcDbObjectId();
    Closer<Table> tableCloser{table};
    AcDbObjectId id;
    // An existing record is returned untouched.
    if (table->getAt(name.c_str(), id) == Acad::eOk)
        return id;
    auto* record = new Record;
    Acad::ErrorStatus es = record->setName(name.c_str());
    if (es == Acad::eOk)
        es = table->add(id, record);
    // The table did not take the record, so it is still this function's to delete; a name the
    // record or table refuses ends here with a null id.
    if (es != Acad::eOk) {
        delete record;
        return AcDbObjectId();
    }
    // Once added, the record belongs to the database; here it is only closed.
    record->close();
    return id;
}

} // namespace

// A later registration for the same type replaces the earlier reader. The result is always true,
// so a registration can initialise a namespace-scope constant.
bool DxfDrawingReader::registerEntityReader(const std::string& type, EntityReader reader)
{
    entityReaders()[type] = reader;
    return true;
}

bool DxfDrawingReader::registerObjectReader(const std::string& type, ObjectReader reader)
{
    objectReaders()[type] = reader;
    return true;
}

DxfDrawingReader::Result DxfDrawingReader::readFile(AcDbDatabase& db, const std::string& path)
{
    DxfFileText file;
    Result result;
    // A file that cannot be opened returns at once, with the reason in the result's error.
    if (!file.open(path, result.error))
        return result;
    return read(db, file.text(), &file);
}

DxfDrawingReader::Result DxfDrawingReader::readText(AcDbDatabase& db, std::string_view text,
                                                    std::size_t windowSize)
{
    return read(db, text, nullptr, windowSize);
}

DxfDrawingReader::Result DxfDrawingReader::read(AcDbDatabase& db, std::string_view text, DxfFileText* file,
                                                std::size_t windowSize)
{
    // Only the ASCII form is read; the binary form is recognised by its leading text.
    if (text.starts_with("AutoCAD Binary DXF")) {
        Result result;
        result.error = "line 1: binary DXF files are not supported";
        return result;
    }
    // Room for the objects the text can hold at the least bytes an object
    // takes in a drawing file that has many (a short vertex record).
    db.reserve(text.size() / kBytesPerObject);
    DxfDrawingReader reader(db, text, file, windowSize);
    try {
        reader.read();
        // ok is set only when read() returns without throwing; a DxfError puts its message in
        // error instead.
        reader.m_result.ok = true;
    } catch (const DxfError& e) {
        reader.m_result.error = e.what();
    }
    // What was read of a file that changed meanwhile (zeros where it was
    // cut short) is no drawing, whatever the reader made of it.
    if (file && !file->intact()) {
        // Checked after the catch, so it overrides both a success and an earlier error.
        reader.m_result.ok = false;
        reader.m_result.error = "the file changed while it was read";
        return std::move(reader.m_result);
    }
    // Cycles are broken only in a drawing read to its end.
    if (reader.m_result.ok)
        reader.breakBlockCycles();
    // m_blocks holds every name blockId was asked for. Each such name never given its own BLOCK
    // record is reported once.
    for (const auto& [name, id] : reader.m_blocks)
        if (std::find(reader.m_definedBlocks.begin(), reader.m_definedBlocks.end(), name) ==
            reader.m_definedBlocks.end())
            reader.warnAbout("undefined blocks",
                             "block \"" + name + "\" is referenced but not defined (it stays empty)");
    std::vector<std::string>& warnings = reader.m_result.warnings;
    // Each kind warned about more than kWarningsListed times gets one closing line; with
    // kWarningsListed + 3 warnings of a kind, it reads "3 more warnings about ...".
    for (const auto& [kind, count] : reader.m_warnings)
        if (count > kWarningsListed)
            warnings.push_back(std::to_string(count - kWarningsListed) + " more warnings about " + kind +
                               " are not listed");
    // Example: two kept entities of one type give "kept 2 <type> entities as read (not modelled)";
    // one gives "entity".
    for (const auto& [kind, count] : reader.m_kept)
        warnings.push_back("kept " + std::to_string(count) + " " + kind + " entit" +
                           (count == 1 ? "y" : "ies") + " as read (not modelled)");
    return std::move(reader.m_result);
}

// m_hostFaces is true while 3DFACE is still read by this file's readFace. A reader registered in
// its place turns off taking the faces the maker builds ahead, so they go through that reader
// instead.
DxfDrawingReader::DxfDrawingReader(AcDbDatabase& db, std::string_view text, DxfFileText* file,
                                   std::size_t windowSize)
    : m_db(db), m_maker(db, file), m_in(text, windowSize, 2, &m_maker),
      m_hostFaces(entityReaders().at("3DFACE") == readFace)
{
}

void DxfDrawingReader::warn(const std::string& message)
{
    // Warnings raised while a reader runs count under "<type> entities", all others under "the
    // drawing".
    warnAbout((m_reading.empty() ? std::string("the drawing") : std::string(m_reading) + " entities"),
              message);
}

void DxfDrawingReader::warnAbout(const std::string& kind, const std::string& message)
{
    // Every warning is counted, but only the first kWarningsListed of a kind are listed; the rest
    // surface in the totals read() adds.
    if (++countOf(m_warnings, kind) <= kWarningsListed)
        m_result.warnings.push_back(message);
}

void DxfDrawingReader::read()
{
    DxfGroup g;
    bool any = false;
    while (m_in.next(g)) {
        any = true;
        // EOF ends the read; a text that simply runs out after complete sections is accepted as
        // well.
        if (g.is(0, "EOF"))
            return;
        // Anything else at the top level is an error, quoting at most 40 characters of it.
        if (!g.is(0, "SECTION"))
            throw DxfError(g.line,
                           "expected SECTION or EOF, found \"" + std::string(g.value.substr(0, 40)) + "\"");
        const std::size_t sectionLine = g.line;
        // The group right after SECTION must be its name, code 2.
        if (!m_in.next(g) || g.code != 2)
            throw DxfError(sectionLine, "SECTION without a name");
        if (g.value == "HEADER")
            readHeader(sectionLine);
        else if (g.value == "TABLES")
            readTables(sectionLine);
        else if (g.value == "ENTITIES")
            readEntities(sectionLine);
        else if (g.value == "BLOCKS")
            readBlocks(sectionLine);
        else if (g.value == "OBJECTS" || g.value == "ACDSDATA")
            readObjects(sectionLine); // ACDSDATA holds records of solids' modeler data
        else
            skipSection(sectionLine);
    }
    if (!any)
        throw DxfError(1, "no DXF data");
}

// True at an entity's 0 group, false at ENDSEC; running out of input inside the section is an
// error naming the section's first line.
bool DxfDrawingReader::nextStart(DxfGroup& start, std::size_t sectionLine)
{
    // Groups other than 0 between two entities belong to nothing; they are passed over.
    while (m_in.next(start))
        if (start.code == 0)
            return !start.is(0, "ENDSEC");
    throw DxfError(m_in.line(),
                   "end of file inside the section that starts at line " + std::to_string(sectionLine));
}

void DxfDrawingReader::collect(DxfEntityGroups& groups, const DxfGroup& start)
{
    // Starts a new entity of this type and line before its groups are added.
    groups.start(start.value, start.line);
    // The groups are taken in runs where they lie; a run cut by the end of
    // the groups at hand is copied before the reader brings the next ones.
    for (;;) {
        groups.add(m_in.takeRun());
        if (!m_in.runOut())
            return; // at the next 0 group
        groups.keep();
        if (!m_in.loadMore())
            return;
    }
}

void DxfDrawingReader::skipSection(std::size_t sectionLine)
{
    DxfGroup g;
    // Every entity of an unknown section is passed over up to its ENDSEC.
    while (nextStart(g, sectionLine)) {
    }
}

void DxfDrawingReader::readHeader(std::size_t sectionLine)
{
    // $HANDSEED is above every handle of the file: new objects get handles from there on.
    DxfGroup g;
    // Only $HANDSEED is read; every other header variable goes by.
    while (m_in.next(g)) {
        if (g.is(0, "ENDSEC"))
            return;
        // The value is taken only from a 5 group; anything else is pushed back so the loop sees
        // it, as it must for an ENDSEC right after the name.
        if (g.is(9, "$HANDSEED") && m_in.next(g)) {
            if (g.code == 5)
                m_db.setHandseed(DxfEntityMaker::handleValue(g));
            else
                m_in.pushBack();
        }
    }
    throw DxfError(m_in.line(),
                   "end of file inside the section that starts at line " + std::to_string(sectionLine));
}

void DxfDrawingReader::readTables(std::size_t sectionLine)
{
    DxfGroup g;
    DxfEntityGroups entry;
    std::string table;
    while (nextStart(g, sectionLine)) {
        // The 2 group of the TABLE record names the table whose entries follow.
        if (g.value == "TABLE") {
            collect(entry, g);
            table = entry.text(2);
        } else if (g.value == "ENDTAB") {
            // Cleared at ENDTAB, so a LAYER or LTYPE record outside its own table is passed over,
            // and entries of other tables are always passed over.
            table.clear();
        } else if (table == "LAYER" && g.value == "LAYER") {
            collect(entry, g);
            readLayer(entry);
        } else if (table == "LTYPE" && g.value == "LTYPE") {
            collect(entry, g);
            readLinetype(entry);
        }
    }
}

void DxfDrawingReader::readLinetype(const DxfEntityGroups& linetype)
{
    const std::string_view name = linetype.text(2);
    // An unnamed linetype stops the read.
    if (name.empty())
        throw DxfError(linetype.line(), "LTYPE without a name");
    // Each 49 group starts an element; the groups after it up to the next
    // one describe its shape or text.
    std::vector<AcDbLinetypeTableRecord::Dash> dashes;
    std::wstring comments;
    double patternLength = 0.0;
    for (const DxfGroup& g : linetype.groups()) {
        if (g.code == 49) {
            // Example: 49 groups of 0.5 and -0.25 make two elements of those lengths, and the
            // element groups after each apply to it.
            dashes.emplace_back().length = g.real();
            continue;
        }
        // Comments (3) and pattern length (40, kept positive) belong to the linetype, not to an
        // element, so they are read wherever they lie.
        if (g.code == 3)
            comments = toWide(g.value);
        else if (g.code == 40)
            patternLength = std::abs(g.real());
        // Element groups before the first 49 have no element to go to.
        if (dashes.empty())
            continue;
        AcDbLinetypeTableRecord::Dash& dash = dashes.back();
        switch (g.code) {
        case 74:
            // Only the rotation, text and shape bits are kept.
            dash.flags =
                static_cast<int>(g.integer() & (kLinetypeAbsoluteRotation | kLinetypeText | kLinetypeShape));
            break;
        case 75:
            // Clamped into the 16-bit signed range before the cast, so 40000 becomes 32767.
            dash.shapeNumber = static_cast<int>(std::clamp(g.integer(), -32768ll, 32767ll));
            break;
        case 46:
            dash.scale = g.real();
            break;
        case 50:
            // Degrees in the file, radians in the record.
            dash.rotation = g.real() * kDegrees;
            break;
        case 44:
            dash.offset.x = g.real();
            break;
        case 45:
            dash.offset.y = g.real();
            break;
        case 9:
            dash.text = toWide(g.value);
            break;
        default:
            break;
        }
    }
    AcDbLinetypeTableRecord* record = nullptr;
    // Found or added through the cache, so a linetype that a layer named earlier is this same
    // record, now filled in.
    const AcDbObjectId id = linetypeId(name, linetype.line());
    if (acdbOpenObject(record, id, AcDb::kForWrite) != Acad::eOk)
        throw DxfError(linetype.line(), "cannot update linetype \"" + std::string(name) + "\"");
    Closer<AcDbLinetypeTableRecord> closer{record};
    record->setComments(comments.c_str());
    record->setPatternLength(patternLength);
    record->setDashes(std::move(dashes));
}

AcDbObjectId DxfDrawingReader::linetypeId(std::string_view name, std::size_t line)
{
    std::string key(name);
    // A name met before costs one map lookup and no table access.
    if (auto found = m_linetypes.find(key); found != m_linetypes.end())
        return found->second;
    // A name the file uses before (or without) defining it is continuous until defined.
    const AcDbObjectId id = findOrAddRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(m_db, toWide(name));
    // A name the table will not take stops the read.
    if (id.isNull())
        throw DxfError(line, "invalid linetype name \"" + key + "\"");
    return m_linetypes.emplace(std::move(key), id).first->second;
}

void DxfDrawingReader::readLayer(const DxfEntityGroups& layer)
{
    const std::string_view name = layer.text(2);
    if (name.empty())
        throw DxfError(layer.line(), "LAYER without a name");
    // The colour defaults to 7 and must lie in -255..255, with a negative value meaning the layer
    // is off: -3 gives colour 3 on a layer turned off.
    const long long aci = layer.integerIn(62, 7, -255, 255);
    // 0 passes the range check but is no layer colour.
    if (aci == 0)
        throw DxfError(layer.find(62)->line, "layer colour 0 (a layer colour lies in 1..255)");
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(std::abs(aci)));
    // A 420 group adds a true colour packed as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue
    // 0, as each cast keeps the low eight bits of its shift.
    if (const DxfGroup* rgb = layer.find(420)) {
        const long long v = rgb->integer();
        color.setRGB(static_cast<Adesk::UInt8>(v >> 16), static_cast<Adesk::UInt8>(v >> 8),
                     static_cast<Adesk::UInt8>(v));
    }
    // Flags default to 0: neither frozen nor locked.
    const long long flags = layer.integer(70, 0);

    AcDbLayerTableRecord* record = nullptr;
    const AcDbObjectId id = layerId(name, layer.line());
    // Without a 6 group the record keeps the linetype it has.
    const AcDbObjectId linetype =
        layer.find(6) ? linetypeId(layer.text(6), layer.find(6)->line) : AcDbObjectId();
    if (acdbOpenObject(record, id, AcDb::kForWrite) != Acad::eOk)
        throw DxfError(layer.line(), "cannot update layer \"" + std::string(name) + "\"");
    Closer<AcDbLayerTableRecord> closer{record};
    record->setColor(color);
    if (!linetype.isNull())
        record->setLinetypeObjectId(linetype);
    // Off comes from the sign of the colour, not from the flags.
    record->setIsOff(aci < 0);
    record->setIsFrozen((flags & kFrozen) != 0);
    record->setIsLocked((flags & kLocked) != 0);
}

AcDbObjectId DxfDrawingReader::layerId(std::string_view name, std::size_t line)
{
    // Entities come in runs on one layer: the last answer is kept at hand.
    if (!m_lastLayer.isNull() && name == m_lastLayerName)
        return m_lastLayer;
    // Otherwise the name map is searched, and a hit becomes the new last answer.
    std::string key(name);
    if (auto found = m_layers.find(key); found != m_layers.end()) {
        m_lastLayerName = found->first;
        return m_lastLayer = found->second;
    }
    // A name not seen before adds a layer record to the drawing.
    const AcDbObjectId id = findOrAddRecord<AcDbLayerTable, AcDbLayerTableRecord>(m_db, toWide(name));
    if (id.isNull())
        throw DxfError(line, "invalid layer name \"" + key + "\"");
    m_lastLayerName = m_layers.emplace(std::move(key), id).first->first;
    // The maker is told of each new layer together with its id.
    m_maker.knowLayer(name, id);
    return m_lastLayer = id;
}

void DxfDrawingReader::readEntities(std::size_t sectionLine)
{
    DxfGroup g;
    DxfEntityGroups entity;
    for (;;) {
        // Faces the maker built ahead go in first, without their groups being collected.
        if (appendMade())
            continue;
        // ENDSEC ends the section.
        if (!nextStart(g, sectionLine))
            return;
        collect(entity, g);
        readAny(entity);
    }
}

void DxfDrawingReader::readAny(DxfEntityGroups& entity)
{
    // A POLYLINE reads its VERTEX and SEQEND records itself, so either met on its own is an error.
    if (entity.type() == "POLYLINE") {
        entity.keep(); // its records are read before it is added
        readPolyline(entity);
    } else if (entity.type() == "VERTEX" || entity.type() == "SEQEND")
        throw DxfError(entity.line(), std::string(entity.type()) + " outside a POLYLINE");
    else
        readEntity(entity);
}

void DxfDrawingReader::readBlocks(std::size_t sectionLine)
{
    // Model and paper space are blocks of the file too; their entities are
    // read from ENTITIES, so what they hold here is passed over.
    DxfGroup g;
    DxfEntityGroups entity;
    for (;;) {
        // Faces made ahead are taken only inside a block that is being read.
        if (!m_block.isNull() && appendMade())
            continue;
        if (!nextStart(g, sectionLine))
            break;
        collect(entity, g);
        if (entity.type() == "BLOCK") {
            const std::string_view name = entity.text(2);
            // Both spellings of the two space blocks match by prefix, so "*Paper_Space0" counts as
            // paper space too.
            const bool space = name.starts_with("*Model_Space") || name.starts_with("*Paper_Space") ||
                               name.starts_with("*MODEL_SPACE") || name.starts_with("*PAPER_SPACE");
            m_blockName = space ? std::string() : std::string(name);
            // Spaces get a null id, as does a name the block table refuses; either way the block's
            // entities are then passed over.
            m_block = space ? AcDbObjectId() : blockId(name);
            if (m_block.isNull())
                continue;
            // Marks the name defined, for the undefined-blocks check in read().
            m_definedBlocks.push_back(m_blockName);
            // Read before the open: a malformed point must not leave the record open.
            const AcGePoint3d origin = entity.point(10);
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, m_block, AcDb::kForWrite) != Acad::eOk)
                throw DxfError(entity.line(), "block \"" + m_blockName + "\" cannot be opened");
            // Group 10 gives the block's base point.
            record->setOrigin(origin);
            record->close();
        } else if (entity.type() == "ENDBLK") {
            // ENDBLK ends the block; entities after it and before the next BLOCK are passed over.
            m_blockName.clear();
            m_block = AcDbObjectId();
        } else if (!m_block.isNull()) {
            readAny(entity);
        } else {
            // Passed over with its followers, if it has any.
            skipFollowers(entity);
        }
    }
    // Cleared at the end so a block left open by a missing ENDBLK cannot catch the entities read
    // later, since place() puts entities into m_block whenever it is set.
    m_blockName.clear();
    m_block = AcDbObjectId();
}

AcDbObjectId DxfDrawingReader::blockId(std::string_view name)
{
    std::string key(name);
    // Known names come from the map. Unlike layers and linetypes, a refused name gives a null id
    // and no error.
    if (auto found = m_blocks.find(key); found != m_blocks.end())
        return found->second;
    const AcDbObjectId id = findOrAddRecord<AcDbBlockTable, AcDbBlockTableRecord>(m_db, toWide(name));
    if (id.isNull())
        return id;
    m_blocks.emplace(std::move(key), id);
    return id;
}

void DxfDrawingReader::breakBlockCycles()
{
    // Every block a reference names is among m_blocks, so every cycle runs
    // through them. They are walked depth first in the order they were made;
    // a reference to a block on the current path closes a cycle.
    std::map<AcDbObjectId, const std::string*> named; // one name of each block (names may differ in case)
    // Keyed by id, so two names of one record make a single entry.
    for (const auto& [name, id] : m_blocks)
        named.emplace(id, &name);
    std::map<AcDbObjectId, std::size_t> indexOf;
    std::vector<const std::string*> names;
    std::vector<const AcDbBlockTableRecord*> records;
    for (const auto& [id, name] : named) {
        indexOf.emplace(id, records.size());
        // A record that is not a block table record is kept as null and counts as having no
        // entities.
        records.push_back(AcDbBlockTableRecord::cast(m_db.objectAt(id)));
        names.push_back(name);
    }

    enum class State : char { Unseen, OnPath, Done };
    // Unseen: not reached yet. OnPath: on the current chain of references. Done: all its
    // references followed, so reaching it again closes no cycle.
    std::vector<State> state(records.size(), State::Unseen);
    // One frame of an explicit stack used in place of recursion, so the depth of nested blocks
    // grows the vector rather than the call stack.
    struct Step
    {
        std::size_t block;
        std::size_t next = 0; // the next of its entities to follow
    };
    std::vector<Step> path;
    for (std::size_t root = 0; root < records.size(); ++root) {
        if (state[root] != State::Unseen)
            continue;
        state[root] = State::OnPath;
        path.push_back({root});
        while (!path.empty()) {
            Step& step = path.back();
            const AcDbBlockTableRecord* record = records[step.block];
            // A block with no entities left to follow is finished and leaves the path.
            if (!record || step.next == record->entityIds().size()) {
                state[step.block] = State::Done;
                path.pop_back();
                continue;
            }
            const AcDbObjectId entityId = record->entityIds()[step.next++];
            const auto* insert = AcDbBlockReference::cast(m_db.objectAt(entityId));
            // Only live references count, so an INSERT erased to break one cycle does not close
            // another.
            if (!insert || insert->isErased())
                continue;
            const auto target = indexOf.find(insert->blockTableRecord());
            // A reference to a block outside m_blocks is not followed.
            if (target == indexOf.end())
                continue;
            const std::size_t to = target->second;
            // Going down: the referenced block joins the path and is walked before this one goes
            // on.
            if (state[to] == State::Unseen) {
                state[to] = State::OnPath;
                path.push_back({to});
            } else if (state[to] == State::OnPath) {
                std::string cycle;
                for (auto at = std::find_if(path.begin(), path.end(),
                                            [to](const Step& s) { return s.block == to; });
                     at != path.end(); ++at)
                    cycle += "\"" + *names[at->block] + "\" -> ";
                // The handle prints as hex without leading zeros; 24 bytes hold any 64-bit value.
                char handle[24];
                std::snprintf(handle, sizeof handle, "%llX",
                              static_cast<unsigned long long>(m_db.handleOf(entityId)));
                AcDbEntity* entity = nullptr;
                // An entity that cannot be opened stays, but the warning is still given.
                if (acdbOpenObject(entity, entityId, AcDb::kForWrite) == Acad::eOk) {
                    entity->erase();
                    entity->close();
                }
                warnAbout("cycles of blocks", "INSERT " + std::string(handle) +
                                                  " closes a cycle of blocks (" + cycle + "\"" + *names[to] +
                                                  "\"); removed");
            }
        }
    }
}

void DxfDrawingReader::readObjects(std::size_t sectionLine)
{
    DxfGroup g;
    DxfEntityGroups object;
    while (nextStart(g, sectionLine)) {
        // Types without a registered reader are passed over without collecting their groups.
        const auto found = objectReaders().find(std::string(g.value));
        if (found == objectReaders().end())
            continue;
        collect(object, g);
        // Names the type for warnings raised inside the reader call only.
        m_reading = object.type();
        std::unique_ptr<AcDbObject> made = found->second(object, *this);
        m_reading = {};
        // A reader returns null to drop the object without a word.
        if (!made)
            continue;
        // A handle already in use (or none) gets a new one.
        const DxfGroup* handleGroup = object.find(5);
        Adesk::UInt64 handle = handleGroup ? DxfEntityMaker::handleValue(*handleGroup) : 0;
        if (handle != 0 && !m_db.idFromHandle(handle).isNull())
            handle = 0;
        AcDbObjectId id;
        // Added with no owner; a refusal stops the read.
        if (m_db.addObject(id, made.get(), AcDbObjectId::kNull, handle) != Acad::eOk)
            throw DxfError(object.line(), std::string(object.type()) + " cannot be added to the drawing");
        // The database now owns the object: release hands it over and close ends the open.
        made.release()->close();
    }
}

void DxfDrawingReader::readEntity(DxfEntityGroups& entity)
{
    const auto found = entityReaders().find(std::string(entity.type()));
    if (found == entityReaders().end()) {
        // Kept as read, to be written back in its place.
        noteKept(entity.type());
        // Built from the groups before skipFollowers, which reads on past them.
        std::unique_ptr<AcDbEntity> kept = make<ArxKeptEntity>(entity);
        skipFollowers(entity);
        append(std::move(kept), entity);
        return;
    }
    m_reading = entity.type();
    std::unique_ptr<AcDbEntity> made = found->second(entity, *this);
    m_reading = {};
    // Followers are passed over whether or not the reader made an entity.
    skipFollowers(entity);
    // A null result drops the entity.
    if (made)
        append(std::move(made), entity);
}

void DxfDrawingReader::skipFollowers(DxfEntityGroups& entity)
{
    // An entity flagged with followers (66 = 1), such as a block reference
    // with attributes, owns the entities up to its SEQEND.
    if (entity.integer(66, 0) != 1)
        return;
    entity.keep(); // the caller may still need it

    DxfGroup g;
    DxfEntityGroups follower;
    // Everything up to SEQEND is passed over unread; ENDSEC or the end of input before it is an
    // error.
    while (m_in.next(g)) {
        if (g.code != 0)
            continue;
        if (g.is(0, "SEQEND")) {
            // SEQEND's own groups are consumed, so the next entity starts at its 0 group.
            collect(follower, g);
            return;
        }
        if (g.is(0, "ENDSEC"))
            break;
    }
    throw DxfError(entity.line(), std::string(entity.type()) + " without SEQEND");
}

void DxfDrawingReader::noteKept(std::string_view kind)
{
    ++countOf(m_kept, kind);
}

void DxfDrawingReader::setProperties(AcDbEntity& entity, const DxfEntityGroups& groups,
                                     std::string_view layer)
{
    // Layer from group 8, else the layer the caller gives.
    entity.setLayer(layerId(groups.text(8, layer), groups.line()));
    DxfEntityMaker::setColor(entity, groups);
}

void DxfDrawingReader::append(std::unique_ptr<AcDbEntity> entity, const DxfEntityGroups& groups)
{
    // Entities without an 8 group go on layer 0.
    setProperties(*entity, groups, "0");
    if (const DxfGroup* linetype = groups.find(6))
        entity->setLinetype(linetypeId(linetype->value, linetype->line));
    // 67 = 1 asks for paper space; inside a block it has no effect, since place() takes the block
    // first.
    const bool paperSpace = groups.integer(67, 0) == 1;
    const DxfGroup* handle = groups.find(5);
    place(std::move(entity), paperSpace, handle ? DxfEntityMaker::handleValue(*handle) : 0, handle,
          groups.type(), groups.line());
}

bool DxfDrawingReader::appendMade()
{
    const DxfMadeEntity* made = m_in.madeNext();
    // Only faces are taken this way, and only while the host's own face reader is registered.
    if (!made || made->kind != Kind::Face || !m_hostFaces)
        return false;
    // Moves the reader past the face's groups before the entity is placed.
    m_in.skip(*made);
    // Owned from here on, so a throw while placing deletes it.
    std::unique_ptr<AcDbEntity> entity(made->object);
    giveLayer(*entity, *made, "0");
    place(std::move(entity), made->paperSpace, made->handleValue, made->handle, "3DFACE", made->line);
    return true;
}

void DxfDrawingReader::giveLayer(AcDbEntity& entity, const DxfMadeEntity& made, std::string_view absent)
{
    // Nothing is done when the maker has already set a layer; otherwise the entity's layer name,
    // or the default, is resolved.
    if (!made.layerSet)
        entity.setLayer(layerId(made.hasLayer ? made.layer() : absent, made.line));
}

void DxfDrawingReader::place(std::unique_ptr<AcDbEntity> entity, bool paperSpace, Adesk::UInt64 handle,
                             const DxfGroup* handleGroup, std::string_view type, std::size_t line)
{
    AcDbBlockTableRecord* block = nullptr;
    // The target: the block being read, else paper space when flagged, else model space.
    if (!m_block.isNull()) {
        acdbOpenObject(block, m_block, AcDb::kForWrite);
    } else if (paperSpace) {
        AcDbBlockTable* blocks = nullptr;
        if (m_db.getSymbolTable(blocks, AcDb::kForRead) == Acad::eOk) {
            blocks->getAt(L"*Paper_Space", block, AcDb::kForWrite);
            blocks->close();
        }
    } else {
        acdbOpenObject(block, m_db.modelSpaceId(), AcDb::kForWrite);
    }
    // Any open that failed leaves block null and stops the read.
    if (!block)
        throw DxfError(line, "the block of the entity cannot be opened");
    Closer<AcDbBlockTableRecord> blockCloser{block};

    // A handle already taken in the drawing is dropped with a warning, and 0 lets the entity get a
    // new one.
    if (handle != 0 && !m_db.idFromHandle(handle).isNull()) {
        warnAbout("handles used twice", "line " + std::to_string(handleGroup->line) + ": handle " +
                                            std::string(handleGroup->value) + " is used twice; the " +
                                            std::string(type) + " gets a new one");
        handle = 0;
    }
    AcDbObjectId id;
    if (Acad::ErrorStatus es = block->appendAcDbEntity(id, entity.get(), handle); es != Acad::eOk)
        throw DxfError(line, std::string(type) + " cannot be added to the drawing (status " +
                                 std::to_string(static_cast<int>(es)) + ")");
    // Once appended, the entity belongs to the block; here it is only closed.
    entity.release()->close();
}

void DxfDrawingReader::readPolyline(const DxfEntityGroups& polyline)
{
    const long long flags = polyline.integer(70, 0);
    // Vertices without an 8 group take the polyline's layer, or 0.
    const std::string_view layer = polyline.text(8, "0");
    // Polyface comes before polygon mesh, and either before 3D, when several flags are set; none
    // of them gives a 2D polyline.
    if (flags & kPolyfaceMesh) {
        auto mesh = make<AcDbPolyFaceMesh>();
        // The vertex and face counts files give make room for its records;
        // they are not checked, so one that is no number is passed over.
        const auto count = [&polyline](int code) {
            const DxfGroup* group = polyline.find(code);
            try {
                return group ? group->integer() : 0;
            } catch (const DxfError&) {
                return 0ll;
            }
        };
        mesh->reserveRecords(count(71), count(72));
        const auto add = [&](Kind kind, AcDbVertex* record) {
            // Each record goes to the vertex list or the face list by kind; the mesh's status
            // comes back for checkRecord.
            return kind == Kind::PolyfaceVertex
                       ? mesh->appendVertex(static_cast<AcDbPolyFaceMeshVertex*>(record))
                       : mesh->appendFaceRecord(static_cast<AcDbFaceRecord*>(record));
        };
        readVertices(
            polyline, layer,
            [](const DxfEntityGroups& v) {
                const long long vertexFlags = v.integer(70, 0);
                // A polyface VERTEX must carry flag 64 or 128; with both set it is taken as a
                // vertex.
                if (!(vertexFlags & (kMeshVertex | kFaceRecord)))
                    throw DxfError(
                        v.line(),
                        "VERTEX of a polyface mesh is neither a vertex (flag 64) nor a face (flag 128)");
                return vertexFlags & kMeshVertex ? Kind::PolyfaceVertex : Kind::FaceRecord;
            },
            [](Kind kind) { return kind == Kind::PolyfaceVertex || kind == Kind::FaceRecord; }, add);
        append(std::move(mesh), polyline);
    } else if (flags & kPolygonMesh) {
        const long long m = polyline.integer(71, 0);
        const long long n = polyline.integer(72, 0);
        // M comes from 71 and N from 72, each bounded to 2..kMaxMeshSize, so 1 x 5 or 300 x 2 stop
        // the read.
        if (m < 2 || m > kMaxMeshSize || n < 2 || n > kMaxMeshSize)
            throw DxfError(polyline.line(), "polygon mesh of " + std::to_string(m) + " x " +
                                                std::to_string(n) + " vertices (each size must lie in 2.." +
                                                std::to_string(kMaxMeshSize) + ")");
        auto mesh = make<AcDbPolygonMesh>();
        // The casts stay within range after the check above.
        mesh->setMSize(static_cast<Adesk::Int16>(m));
        mesh->setNSize(static_cast<Adesk::Int16>(n));
        // kClosed closes the mesh in M and kClosedInN closes it in N.
        if (flags & kClosed)
            mesh->makeMClosed();
        if (flags & kClosedInN)
            mesh->makeNClosed();
        // A smoothed mesh's records are its frame; the vertices of its fitted
        // surface are kept apart, for writing back.
        // A type that is none of the surfaces leaves the mesh plain.
        const auto small = [&polyline](int code) {
            // Clamped into 0..32767, so a negative or huge value cannot wrap in the cast.
            return static_cast<Adesk::Int16>(std::clamp(polyline.integer(code, 0), 0ll, 32767ll));
        };
        if (const int type = small(75); type == AcDb::kQuadSurfaceMesh || type == AcDb::kCubicSurfaceMesh ||
                                        type == AcDb::kBezierSurfaceMesh)
            mesh->setPolyMeshType(static_cast<AcDb::PolyMeshType>(type));
        // Surface densities 73 and 74 are kept as given, after clamping.
        mesh->setMSurfaceDensity(small(73));
        mesh->setNSurfaceDensity(small(74));
        std::vector<AcGePoint3d> surface;
        bool surfaceFirst = false;
        long long count = 0;
        readVertices(
            polyline, layer,
            [&](const DxfEntityGroups& v) -> std::optional<Kind> {
                // A vertex without the spline-vertex flag is a frame record; one with it is only a
                // point of the fitted surface.
                if (!(v.integer(70, 0) & kSplineVertex))
                    return Kind::PolygonMeshVertex;
                // Set when a surface point comes before any frame record, and stays set: frame
                // then surface gives false, surface then frame gives true.
                surfaceFirst = surfaceFirst || (count == 0 && surface.empty());
                surface.push_back(v.point(10));
                return std::nullopt;
            },
            [](Kind kind) { return kind == Kind::PolygonMeshVertex; },
            [&](Kind, AcDbVertex* record) {
                // count tallies frame records only, for the size check below.
                ++count;
                return mesh->appendVertex(static_cast<AcDbPolygonMeshVertex*>(record));
            });
        mesh->setSurfaceVertices(std::move(surface), surfaceFirst);
        // Example: a 3 x 4 mesh with 11 frame records is kept but warned about, since 12 were
        // expected.
        if (count != m * n)
            warnAbout("POLYLINE entities", "line " + std::to_string(polyline.line()) + ": polygon mesh of " +
                                               std::to_string(m) + " x " + std::to_string(n) + " has " +
                                               std::to_string(count) + " vertices");
        append(std::move(mesh), polyline);
    } else if (flags & kPolyline3d) {
        auto line = make<AcDb3dPolyline>();
        readPolylineVertices<AcDb3dPolylineVertex>(Kind::Vertex3d, polyline, *line, layer);
        append(std::move(line), polyline);
    } else {
        // A 2D polyline lies at the elevation (30) of its POLYLINE, in the
        // object coordinate system of its normal.
        auto line = make<AcDb2dPolyline>();
        // Elevation from group 30, normal from the extrusion.
        line->setElevation(polyline.real(30));
        line->setNormal(polyline.extrusion());
        readPolylineVertices<AcDb2dVertex>(Kind::Vertex2d, polyline, *line, layer);
        append(std::move(line), polyline);
    }
}

template <class Vertex, class Polyline>
void DxfDrawingReader::readPolylineVertices(Kind kind, const DxfEntityGroups& polyline, Polyline& line,
                                            std::string_view layer)
{
    // Closed by flag 1; the frame points of a splined polyline (flag 16) are not vertices of its path.
    if (polyline.integer(70, 0) & kClosed)
        line.makeClosed();
    // Each VERTEX that is kept becomes a record of the one kind this polyline takes.
    readVertices(
        polyline, layer,
        [kind](const DxfEntityGroups& v) {
            return v.integer(70, 0) & kSplineFrame ? std::nullopt : std::optional<Kind>(kind);
        },
        [kind](Kind made) { return made == kind; },
        [&](Kind, AcDbVertex* record) { return line.appendVertex(static_cast<Vertex*>(record)); });
}

template <class RecordOf, class Takes, class Add>
void DxfDrawingReader::readVertices(const DxfEntityGroups& polyline, std::string_view layer,
                                    RecordOf recordOf, Takes takes, Add add)
{
    DxfGroup g;
    for (;;) {
        // A VERTEX made ahead with its colour needs its layer; it is taken
        // without reading its groups.
        if (const DxfMadeEntity* made = m_in.madeNext(); made && takes(made->kind)) {
            // The maker's object becomes a record owned here until the polyline takes it.
            std::unique_ptr<AcDbVertex> record(static_cast<AcDbVertex*>(made->object));
            // Moves the reader past the vertex's groups.
            m_in.skip(*made);
            giveLayer(*record, *made, layer);
            // checkRecord throws on a refusal, so the record is released only once the polyline
            // holds it; on a throw the unique_ptr deletes it.
            checkRecord(add(made->kind, record.get()), made->line);
            record.release();
            continue;
        }
        // The end of input before SEQEND falls through to the error below.
        if (!m_in.next(g))
            break;
        if (g.is(0, "VERTEX")) {
            collect(m_vertex, g);
            // A kind makes a record; no kind means the vertex is read but not added.
            const std::optional<Kind> kind = recordOf(m_vertex);
            if (!kind)
                continue;
            // Built from the vertex's groups in the database's storage.
            std::unique_ptr<AcDbVertex> record(DxfEntityMaker::makeRecord(*kind, m_vertex, m_db.storage()));
            setProperties(*record, m_vertex, layer);
            checkRecord(add(*kind, record.get()), g.line);
            record.release();
        } else if (g.is(0, "SEQEND")) {
            collect(m_vertex, g);
            return;
        } else {
            // Any entity other than VERTEX or SEQEND ends the polyline early, which is an error.
            break;
        }
    }
    throw DxfError(polyline.line(), "POLYLINE without SEQEND");
}

void DxfDrawingReader::checkRecord(Acad::ErrorStatus es, std::size_t line)
{
    // Turns each refusal from the mesh or polyline into a message naming the line of the VERTEX
    // that caused it.
    switch (es) {
    case Acad::eOk:
        return;
    case Acad::eVertexAfterFace:
        throw DxfError(line, "mesh vertex after a face record");
    case Acad::eInvalidMeshVertexIndex:
        throw DxfError(line, "more than " + std::to_string(AcDbPolyFaceMesh::kMaxRecords) + " mesh vertices");
    case Acad::eInvalidFaceVertexIndex:
        throw DxfError(line, "face record with a vertex number outside the mesh's vertices, or more than " +
                                 std::to_string(AcDbPolyFaceMesh::kMaxRecords) + " faces");
    default:
        throw DxfError(line, "VERTEX cannot be added (status " + std::to_string(static_cast<int>(es)) + ")");
    }
}
