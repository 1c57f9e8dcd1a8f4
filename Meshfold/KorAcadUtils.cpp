/*
 * Wraps host API calls for a plug-in: it reads and writes system variables, resolves entity and
 * layer colours to packed RGB, finds or creates layers, appends entities and polyline records,
 * converts polygon meshes to polyface meshes, samples curves, writes SAT files, and runs selection
 * and keyword prompts. Colours travel as unsigned longs packed 0x00BBGGRR, with red in the low
 * byte; RGBToColor, GetEntityColor, ColorIndexToRGB and CreateLayer all use that layout. Each call
 * opens the database objects it needs and closes them before returning. Most getters come in
 * pairs: one fills an out parameter and the other returns the value and drops the status. The
 * prompt, sampling and export methods record a failure text in the static m_error, which GetError
 * reads.
 */
#include "KorAcadUtils.h"

#include "AcadColorTable.h"
#include "AcadVersionNames.h"
#include "ErrorStatusText.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Shared by every caller and never cleared on success, so it holds the most recent failure text,
// which may come from an earlier call.
CString KorAcadUtils::m_error;

namespace {

// Packed white, returned or kept whenever a colour cannot be resolved.
const unsigned long kWhite = 0x00FFFFFF;
// Upper bound on the number of parameter steps SampleCurve will walk.
const double kMaxCurveSamples = 1e7;
const wchar_t* const kNotSampled = L"Curve cannot be sampled";

// Reads a variable through a buffer of the given type. The host answers in
// the variable's own type, so the value is taken only when that type matches.
template <class Take> int ReadVar(const CString& name, short type, Take take)
{
    resbuf* rb = acutNewRb(type);
    const bool read = acedGetVar(name, rb) == RTNORM && rb->restype == type;
    if (read)
        take(rb->resval);
    // The buffer is released only after take has run, so take must copy out anything it keeps,
    // such as the string of an RTSTR answer.
    acutRelRb(rb);
    return read ? 1 : 0;
}

// Fills a fresh buffer of the given type and hands it to the host. It returns 1 when the host
// answers RTNORM, and the buffer, with any string filled into it, is released either way.
template <class Fill> int WriteVar(const CString& name, short type, Fill fill)
{
    resbuf* rb = acutNewRb(type);
    fill(rb->resval);
    const int result = acedSetVar(name, rb) == RTNORM ? 1 : 0;
    acutRelRb(rb);
    return result;
}

// Asks for a selection set: the host's standard prompt when the prompt is
// empty, otherwise that prompt while adding and "Remove objects" while
// removing.
int AskSelection(const CString& prompt, const resbuf* filter, ads_name set)
{
    if (prompt.IsEmpty())
        return acedSSGet(nullptr, nullptr, nullptr, filter, set);
    // In ":$" mode the host shows the first prompt while adding objects and the second while
    // removing them.
    const ACHAR* prompts[2] = {prompt, L"Remove objects"};
    return acedSSGet(L":$", prompts, nullptr, filter, set);
}

// Hands the id of every entity of the set to visit in selection order
// (names and ids that cannot be read are passed over), then frees the set.
template <class Visit> void VisitSelection(const ads_name set, Visit visit)
{
    Adesk::Int32 length = 0;
    // If the length cannot be read it stays 0, nothing is visited, and the set is still freed.
    acedSSLength(set, &length);
    for (Adesk::Int32 i = 0; i < length; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk)
            visit(id);
    }
    // The set is freed here, so callers must not touch it after VisitSelection returns.
    acedSSFree(set);
}

// Reads a keyword of the list into a buffer sized for its longest keyword;
// the host's status.
int AskKeyword(const CString& question, const CString& keywords, CString& reply)
{
    // Scans the space-separated list for its longest keyword. For "Yes No" the lengths are 3 and
    // 2, so longest is 3 and the buffer holds 4 characters with the terminator; an empty list
    // gives a buffer of 1.
    size_t longest = 0, length = 0;
    for (const wchar_t* c = keywords;; ++c) {
        if (*c != L' ' && *c != L'\0') {
            ++length;
            continue;
        }
        longest = std::max(longest, length);
        length = 0;
        if (*c == L'\0')
            break;
    }
    std::vector<ACHAR> buffer(longest + 1);
    const int status = acedGetKword(question, buffer.data(), buffer.size());
    // The reply is written only on RTNORM; a None or cancel status leaves it as it was.
    if (status == RTNORM)
        reply = buffer.data();
    return status;
}

} // namespace

CString KorAcadUtils::GetError()
{
    return m_error;
}

void KorAcadUtils::SetError(const CString& error)
{
    // Overwrites the shared message that the selection and sampling methods also write.
    m_error = error;
}

void KorAcadUtils::ShowMessage(const CString& caption, UINT type, const CString& text)
{
    // The box is modal and owned by the host's main window, so the call blocks until it is
    // dismissed.
    MessageBoxW(adsw_acadMainWnd(), text, caption, type);
}

int KorAcadUtils::GetVar(const CString& name, double& value)
{
    return ReadVar(name, RTREAL, [&value](const ads_u_val& v) { value = v.rreal; });
}

int KorAcadUtils::GetVar(const CString& name, int& value)
{
    // The host answers a short for RTSHORT, which is widened into value.
    return ReadVar(name, RTSHORT, [&value](const ads_u_val& v) { value = v.rint; });
}

int KorAcadUtils::GetVar(const CString& name, CString& value)
{
    return ReadVar(name, RTSTR, [&value](const ads_u_val& v) { value = v.rstring; });
}

int KorAcadUtils::SetVar(const CString& name, double value)
{
    return WriteVar(name, RTREAL, [value](ads_u_val& v) { v.rreal = value; });
}

int KorAcadUtils::SetVar(const CString& name, int value)
{
    // The value is narrowed to 16 bits, so only values in that range reach the host unchanged.
    return WriteVar(name, RTSHORT, [value](ads_u_val& v) { v.rint = static_cast<Adesk::Int16>(value); });
}

int KorAcadUtils::SetVar(const CString& name, const CString& value)
{
    // acutNewString puts a host-allocated copy of value into the buffer, which WriteVar releases
    // with it.
    return WriteVar(name, RTSTR, [&value](ads_u_val& v) { acutNewString(value, v.rstring); });
}

int KorAcadUtils::GetAcadVersion()
{
    // The result is the position of _VERNUM's first character in this list, plus one. A value
    // starting with 'K' gives 3; an unlisted first letter gives 0.
    static const wchar_t kReleaseLetters[] = L"TUKVNZABCD";
    CString vernum;
    // The status is ignored: a failed read leaves vernum empty, and that returns 0.
    GetVar(L"_VERNUM", vernum);
    if (vernum.IsEmpty())
        return 0;
    for (int i = 0; kReleaseLetters[i]; ++i)
        if (vernum[0] == kReleaseLetters[i])
            return i + 1;
    return 0;
}

int KorAcadUtils::CheckAcadVersion(int version)
{
    if (GetAcadVersion() == version)
        return 1;
    // An index outside the table names the unknown release.
    const bool known = version >= 0 && version < kAcadVersionCount;
    // Shows a warning box naming the expected release and returns 0, whatever the user does with
    // the box.
    Message(L"Incompatible AutoCAD Version", MB_ICONWARNING,
            L"This plug-in is designed to work with %s based products only",
            AcadVersionNames[known ? version : 0]);
    return 0;
}

// Unpacks 0x00BBGGRR. For example, 0x000080FF gives red 255, green 128 and blue 0.
AcCmColor KorAcadUtils::RGBToColor(unsigned long color)
{
    AcCmColor result;
    result.setRGB(static_cast<Adesk::UInt8>(color & 0xFF), static_cast<Adesk::UInt8>((color >> 8) & 0xFF),
                  static_cast<Adesk::UInt8>((color >> 16) & 0xFF));
    return result;
}

Acad::ErrorStatus KorAcadUtils::GetEntityColor(const AcDbObjectId& id, unsigned long& color)
{
    // Preset so the out value is white on every failure path; the found colour is written only
    // after the entity closes cleanly.
    color = kWhite;
    AcDbEntity* entity = nullptr;
    if (Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead); es != Acad::eOk)
        return es;
    const unsigned long found = GetEntityColor(*entity);
    if (Acad::ErrorStatus es = entity->close(); es != Acad::eOk)
        return es;
    color = found;
    return Acad::eOk;
}

unsigned long KorAcadUtils::GetEntityColor(const AcDbEntity& entity)
{
    // ByLayer goes through the layer table, ByBlock through the owner, true colour is packed
    // directly, an index goes through the colour table, and any other method gives white.
    const AcCmColor entityColor = entity.color();
    if (entityColor.isByLayer()) {
        // layer() hands back a copy that must be freed with acutDelString once read.
        ACHAR* layer = entity.layer();
        const unsigned long color = GetLayerColor(layer ? layer : L"");
        acutDelString(layer);
        return color;
    }
    if (entityColor.isByBlock()) {
        // The owner of a drawing's entities is a block record, which is no
        // entity: those stay white.
        unsigned long color = kWhite;
        GetEntityColor(entity.blockId(), color);
        return color;
    }
    if (entityColor.isByColor())
        return entityColor.red() | (entityColor.green() << 8) | (entityColor.blue() << 16);
    if (entityColor.isByACI())
        return ColorIndexToRGB(entityColor.colorIndex());
    return kWhite;
}

unsigned long KorAcadUtils::GetLayerColor(const CString& layer)
{
    AcDbLayerTable* table = nullptr;
    // Only the record's colour index is used, mapped through the colour table; a missing table or
    // layer gives white.
    if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
        return kWhite;
    AcDbLayerTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(layer, record, AcDb::kForRead);
    // The table is closed as soon as the record is open; the record stays open until its colour
    // index is read.
    table->close();
    if (es != Acad::eOk)
        return kWhite;
    const Adesk::UInt16 index = record->color().colorIndex();
    record->close();
    return ColorIndexToRGB(index);
}

unsigned long KorAcadUtils::ColorIndexToRGB(int index)
{
    // Only indices 1 to 255 have a table row; 0 (ByBlock), 256 (ByLayer) and anything outside give
    // white.
    if (index < 1 || index > 255)
        return kWhite;
    const int* rgb = AcadColorTable[index - 1];
    // Row index - 1 holds red, green and blue, each masked to 8 bits; index 1 reads row 0.
    return (rgb[0] & 0xFFul) | ((rgb[1] & 0xFFul) << 8) | ((rgb[2] & 0xFFul) << 16);
}

void KorAcadUtils::GetLayer(const AcDbObjectId& id, CString& name)
{
    AcDbEntity* entity = nullptr;
    // When the entity cannot be opened, name is left as it was.
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
        return;
    ACHAR* layer = entity->layer();
    // The entity can close before the copy because layer() returned a string the caller owns.
    entity->close();
    name = layer ? layer : L"";
    acutDelString(layer);
}

CString KorAcadUtils::GetLayer(const AcDbObjectId& id)
{
    CString name;
    GetLayer(id, name);
    return name;
}

// Erasing through an open for write never restores an entity that is
// already erased, as the command line's entity deletion would.
int KorAcadUtils::EraseEntity(const AcDbObjectId& id)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk)
        return 0;
    const Acad::ErrorStatus es = entity->erase();
    entity->close();
    // Returns 1 only when erase itself succeeded; a failed open or erase gives 0.
    return es == Acad::eOk ? 1 : 0;
}

Acad::ErrorStatus KorAcadUtils::AppendEntity(AcDbEntity* entity, AcDbObjectId& id,
                                             AcDbBlockTableRecord* record)
{
    // A given record must already be open for write; it is used as it is and left open for the
    // caller. Without one, the entity goes to the working drawing's model space.
    if (record)
        return record->appendAcDbEntity(id, entity);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return Acad::eNoDatabase;
    AcDbBlockTable* table = nullptr;
    if (Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForRead); es != Acad::eOk)
        return es;
    AcDbBlockTableRecord* modelSpace = nullptr;
    // The model space record is opened for write only for this append and is closed again below.
    const Acad::ErrorStatus opened = table->getAt(L"*Model_Space", modelSpace, AcDb::kForWrite);
    table->close();
    if (opened != Acad::eOk)
        return opened;
    const Acad::ErrorStatus es = modelSpace->appendAcDbEntity(id, entity);
    modelSpace->close();
    return es;
}

int KorAcadUtils::SelectObjects(const CString& prompt, int highlight, AcDbObjectIdArray& ids)
{
    ads_name set;
    // With an empty prompt the host's own prompt is used. Any status other than RTNORM, cancel
    // included, counts as nothing selected.
    if (AskSelection(prompt, nullptr, set) != RTNORM) {
        m_error = L"No entities selected";
        return 0;
    }
    // Ids are appended to whatever ids already held; the array is not cleared first.
    VisitSelection(set, [&](const AcDbObjectId& id) {
        ids.append(id);
        if (highlight)
            HighlightEntity(id);
    });
    // A set whose entries all fail to resolve still ends here, with 0 and the second message.
    if (!ids.isEmpty())
        return 1;
    m_error = L"No objects selected";
    return 0;
}

namespace {

// Opens the entity for read, hands it to read and closes it; false when it
// cannot be opened.
template <class Read> bool ReadEntity(const AcDbObjectId& id, Read read)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
        return false;
    read(*entity);
    entity->close();
    return true;
}

// Looks the name up in the working drawing's layer table, opened for write
// for this step alone.
Acad::ErrorStatus LookUpLayer(const CString& name, AcDbObjectId& id)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return Acad::eNoDatabase;
    AcDbLayerTable* table = nullptr;
    if (Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForWrite); es != Acad::eOk)
        return es;
    const Acad::ErrorStatus es = table->getAt(name, id);
    table->close();
    return es;
}

// Adds the new layer record to the working drawing's layer table; the
// record is closed on success and deleted when the table refuses it.
Acad::ErrorStatus AddLayer(AcDbLayerTableRecord* record, AcDbObjectId& id)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* table = nullptr;
    // With no working drawing the status is eNoDatabase, and the record is deleted below like any
    // refused record.
    Acad::ErrorStatus es = db ? db->getSymbolTable(table, AcDb::kForWrite) : Acad::eNoDatabase;
    if (es == Acad::eOk) {
        es = table->add(id, record);
        table->close();
    }
    if (es == Acad::eOk)
        record->close();
    else
        delete record;
    return es;
}

// Opens the named layer of the working drawing for read and hands it to read.
template <class Read> Acad::ErrorStatus ReadLayer(const CString& name, Read read)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return Acad::eNoDatabase;
    AcDbLayerTable* table = nullptr;
    if (Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForRead); es != Acad::eOk)
        return es;
    AcDbLayerTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(name, record, AcDb::kForRead);
    // read runs only when the record opened. The table is closed on both paths, after the record.
    if (es == Acad::eOk) {
        read(*record);
        record->close();
    }
    table->close();
    return es;
}

// Appends a new record to its polyline: a record the polyline takes is
// closed, one it refuses stays ours and is deleted.
Acad::ErrorStatus Append(AcDbPolyFaceMesh& mesh, AcDbPolyFaceMeshVertex* vertex)
{
    return mesh.appendVertex(vertex);
}

Acad::ErrorStatus Append(AcDbPolyFaceMesh& mesh, AcDbFaceRecord* face)
{
    return mesh.appendFaceRecord(face);
}

Acad::ErrorStatus Append(AcDb3dPolyline& polyline, AcDb3dPolylineVertex* vertex)
{
    return polyline.appendVertex(vertex);
}

// The Append overload is picked by the record type, so one template serves vertices and face
// records.
template <class Polyline, class Record> Acad::ErrorStatus AppendRecord(Polyline& polyline, Record* record)
{
    const Acad::ErrorStatus es = Append(polyline, record);
    if (es == Acad::eOk)
        record->close();
    else
        delete record;
    return es;
}

AcCmColor ColorFromRGB(unsigned int red, unsigned int green, unsigned int blue)
{
    // Each component keeps only its low byte; 0x1FF becomes 255.
    AcCmColor color;
    color.setRGB(static_cast<Adesk::UInt8>(red), static_cast<Adesk::UInt8>(green),
                 static_cast<Adesk::UInt8>(blue));
    return color;
}

} // namespace

void KorAcadUtils::GetLinetype(const AcDbObjectId& id, CString& linetype)
{
    // As with the other getters of this group, the out value is left untouched when the entity
    // cannot be opened, and the value-returning twin then gives a default: an empty string, a null
    // id or a default colour.
    ReadEntity(id, [&linetype](const AcDbEntity& e) {
        ACHAR* name = e.linetype();
        linetype = name ? name : L"";
        acutDelString(name);
    });
}

CString KorAcadUtils::GetLinetype(const AcDbObjectId& id)
{
    CString linetype;
    GetLinetype(id, linetype);
    return linetype;
}

void KorAcadUtils::GetLinetypeId(const AcDbObjectId& id, AcDbObjectId& linetypeId)
{
    ReadEntity(id, [&linetypeId](const AcDbEntity& e) { linetypeId = e.linetypeId(); });
}

AcDbObjectId KorAcadUtils::GetLinetypeId(const AcDbObjectId& id)
{
    AcDbObjectId linetypeId;
    GetLinetypeId(id, linetypeId);
    return linetypeId;
}

void KorAcadUtils::GetColor(const AcDbObjectId& id, AcCmColor& color)
{
    ReadEntity(id, [&color](const AcDbEntity& e) { color = e.color(); });
}

AcCmColor KorAcadUtils::GetColor(const AcDbObjectId& id)
{
    AcCmColor color;
    GetColor(id, color);
    return color;
}

void KorAcadUtils::GetLayerAndColor(const AcDbObjectId& id, CString& layer, AcCmColor& color)
{
    ReadEntity(id, [&](const AcDbEntity& e) {
        ACHAR* name = e.layer();
        layer = name ? name : L"";
        acutDelString(name);
        color = e.color();
    });
}

void KorAcadUtils::GetLayerId(const AcDbObjectId& id, AcDbObjectId& layerId)
{
    ReadEntity(id, [&layerId](const AcDbEntity& e) { layerId = e.layerId(); });
}

AcDbObjectId KorAcadUtils::GetLayerId(const AcDbObjectId& id)
{
    AcDbObjectId layerId;
    GetLayerId(id, layerId);
    return layerId;
}

void KorAcadUtils::GetBlockId(const AcDbObjectId& id, AcDbObjectId& blockId)
{
    ReadEntity(id, [&blockId](const AcDbEntity& e) { blockId = e.blockId(); });
}

AcDbObjectId KorAcadUtils::GetBlockId(const AcDbObjectId& id)
{
    AcDbObjectId blockId;
    GetBlockId(id, blockId);
    return blockId;
}

CString KorAcadUtils::GetClassName(const AcDbObjectId& id)
{
    CString name;
    // isA()->name() gives the runtime class name, the same string PickObject and
    // SelectFilteredObjects compare against their class lists.
    ReadEntity(id, [&name](const AcDbEntity& e) { name = e.isA()->name(); });
    return name;
}

unsigned long KorAcadUtils::GetEntityColor(const AcDbObjectId& id)
{
    // White whenever the entity or its colour cannot be read.
    unsigned long color = kWhite;
    GetEntityColor(id, color);
    return color;
}

Acad::ErrorStatus KorAcadUtils::GetBlockName(const AcDbObjectId& id, CString& name)
{
    AcDbBlockTableRecord* record = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(record, id, AcDb::kForRead); es != Acad::eOk)
        return es;
    ACHAR* text = nullptr;
    const Acad::ErrorStatus es = record->getName(text);
    record->close();
    // name is changed only when getName succeeded; the status is returned either way.
    if (es == Acad::eOk)
        name = text;
    acutDelString(text);
    return es;
}

CString KorAcadUtils::GetBlockName(const AcDbObjectId& id)
{
    CString name;
    GetBlockName(id, name);
    return name;
}

Acad::ErrorStatus KorAcadUtils::GetOwnerBlockName(const AcDbObjectId& id, CString& name)
{
    AcDbEntity* entity = nullptr;
    if (Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead); es != Acad::eOk)
        return es;
    // blockId is the record that owns the entity, so for an entity in model space the name
    // returned is that record's name.
    const AcDbObjectId owner = entity->blockId();
    if (Acad::ErrorStatus es = entity->close(); es != Acad::eOk)
        return es;
    return GetBlockName(owner, name);
}

CString KorAcadUtils::GetOwnerBlockName(const AcDbObjectId& id)
{
    CString name;
    GetOwnerBlockName(id, name);
    return name;
}

Acad::ErrorStatus KorAcadUtils::FindLayer(const CString& name, int create, AcDbObjectId& id)
{
    AcDbObjectId found;
    // Any failed lookup, including a missing drawing, is treated as layer not found.
    if (LookUpLayer(name, found) == Acad::eOk) {
        id = found;
        return Acad::eOk;
    }
    // Without create, a missing layer gives eNullObjectId and id is left as it was.
    if (!create)
        return Acad::eNullObjectId;
    // The new layer keeps the record's default properties apart from its name; AddLayer closes it
    // or deletes it.
    auto* record = new AcDbLayerTableRecord;
    if (Acad::ErrorStatus es = record->setName(name); es != Acad::eOk) {
        delete record;
        return es;
    }
    return AddLayer(record, id);
}

AcDbObjectId KorAcadUtils::FindLayer(const CString& name, int create)
{
    AcDbObjectId id;
    FindLayer(name, create, id);
    return id;
}

Acad::ErrorStatus KorAcadUtils::CreateLayer(const CString& name, AcDbObjectId& id, unsigned long color,
                                            int frozen, int locked, int off)
{
    AcDbObjectId found;
    // An existing layer is returned as it is; its colour and flags are not changed to the
    // requested ones.
    if (LookUpLayer(name, found) == Acad::eOk) {
        id = found;
        return Acad::eOk;
    }
    auto* record = new AcDbLayerTableRecord;
    Acad::ErrorStatus es = record->setName(name);
    // Each setter runs only while the previous ones succeeded, and any failure deletes the record
    // before it reaches the table.
    if (es == Acad::eOk)
        es = record->setColor(ColorFromRGB(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    if (es == Acad::eOk)
        es = record->setIsFrozen(frozen != 0);
    if (es == Acad::eOk)
        es = record->setIsLocked(locked != 0);
    if (es == Acad::eOk)
        es = record->setIsOff(off != 0);
    if (es != Acad::eOk) {
        delete record;
        return es;
    }
    return AddLayer(record, id);
}

Acad::ErrorStatus KorAcadUtils::CreateLayer(const CString& name, unsigned long color, int frozen, int locked,
                                            int off)
{
    AcDbObjectId id;
    return CreateLayer(name, id, color, frozen, locked, off);
}

Acad::ErrorStatus KorAcadUtils::GetLayerColorIndex(const CString& layer, int& index)
{
    return ReadLayer(layer, [&index](const AcDbLayerTableRecord& r) { index = r.color().colorIndex(); });
}

int KorAcadUtils::GetLayerColorIndex(const CString& layer)
{
    // -1 marks a layer that could not be read, since GetLayerColorIndex leaves index untouched on
    // failure.
    int index = -1;
    GetLayerColorIndex(layer, index);
    return index;
}

Acad::ErrorStatus KorAcadUtils::GetLayerColor(const CString& layer, unsigned long& color)
{
    // White when the layer cannot be read; otherwise the colour index is mapped through the colour
    // table.
    color = kWhite;
    return ReadLayer(
        layer, [&color](const AcDbLayerTableRecord& r) { color = ColorIndexToRGB(r.color().colorIndex()); });
}

Acad::ErrorStatus KorAcadUtils::SetColor(AcDbEntity* entity, const ON_Color& color)
{
    // A colour whose packed value is zero is set as colour index 7 instead of as an RGB colour.
    if (static_cast<unsigned int>(color) == 0)
        return entity->setColorIndex(7);
    return entity->setColor(ColorFromRGB(color.Red(), color.Green(), color.Blue()));
}

Acad::ErrorStatus KorAcadUtils::SetLayer(AcDbEntity* entity, const CString& layer)
{
    // An empty name leaves the entity on its current layer and succeeds. Any other name is created
    // when missing, because create is 1.
    if (layer.IsEmpty())
        return Acad::eOk;
    AcDbObjectId id;
    if (Acad::ErrorStatus es = FindLayer(layer, 1, id); es != Acad::eOk)
        return es;
    return entity->setLayer(id);
}

Acad::ErrorStatus KorAcadUtils::SetLayerAndColor(AcDbEntity* entity, const CString& layer,
                                                 const ON_Color& color)
{
    // The colour is set only once the layer was set; a layer failure returns before the colour is
    // touched.
    if (Acad::ErrorStatus es = SetLayer(entity, layer); es != Acad::eOk)
        return es;
    return SetColor(entity, color);
}

Acad::ErrorStatus KorAcadUtils::SetLayerAndColor(AcDbEntity* entity, const CString& layer,
                                                 const AcCmColor& color)
{
    if (Acad::ErrorStatus es = SetLayer(entity, layer); es != Acad::eOk)
        return es;
    return entity->setColor(color);
}

Acad::ErrorStatus KorAcadUtils::AppendEntity(AcDbEntity* entity, AcDbBlockTableRecord* owner)
{
    AcDbObjectId id;
    return AppendEntity(entity, id, owner);
}

Acad::ErrorStatus KorAcadUtils::AppendEntityOnLayer(AcDbEntity* entity, const CString& layer,
                                                    const ON_Color& color, AcDbObjectId& id,
                                                    AcDbBlockTableRecord* owner)
{
    // Layer and colour are set before appending, so a failure here leaves the entity unappended
    // and still with the caller.
    if (Acad::ErrorStatus es = SetLayerAndColor(entity, layer, color); es != Acad::eOk)
        return es;
    return AppendEntity(entity, id, owner);
}

Acad::ErrorStatus KorAcadUtils::AppendEntityOnLayer(AcDbEntity* entity, const CString& layer,
                                                    const ON_Color& color, AcDbBlockTableRecord* owner)
{
    AcDbObjectId id;
    return AppendEntityOnLayer(entity, layer, color, id, owner);
}

Acad::ErrorStatus KorAcadUtils::AppendEntityOnLayer(AcDbEntity* entity, const CString& layer,
                                                    const AcCmColor& color, AcDbBlockTableRecord* owner)
{
    AcDbObjectId id;
    return AppendEntityOnLayer(entity, layer, color, id, owner);
}

Acad::ErrorStatus KorAcadUtils::AppendEntityOnLayer(AcDbEntity* entity, const CString& layer,
                                                    const AcCmColor& color, AcDbObjectId& id,
                                                    AcDbBlockTableRecord* owner)
{
    if (Acad::ErrorStatus es = SetLayerAndColor(entity, layer, color); es != Acad::eOk)
        return es;
    return AppendEntity(entity, id, owner);
}

Acad::ErrorStatus KorAcadUtils::AppendVertex(AcDbPolyFaceMesh* mesh, const AcGePoint3d& point)
{
    // Polyface vertices are numbered from 1 in append order, and face records refer to them by
    // those numbers.
    return AppendRecord(*mesh, new AcDbPolyFaceMeshVertex(point));
}

Acad::ErrorStatus KorAcadUtils::AppendVertex(AcDb3dPolyline* polyline, const AcGePoint3d& point)
{
    return AppendRecord(*polyline, new AcDb3dPolylineVertex(point));
}

Acad::ErrorStatus KorAcadUtils::AppendFaceRecord(AcDbPolyFaceMesh* mesh, Adesk::Int16 vtx0, Adesk::Int16 vtx1,
                                                 Adesk::Int16 vtx2, Adesk::Int16 vtx3)
{
    return AppendRecord(*mesh, new AcDbFaceRecord(vtx0, vtx1, vtx2, vtx3));
}

// Erasing through an open for write skips an id that is already erased (a
// repeated id included), where the entity deletion would restore it.
int KorAcadUtils::EraseEntities(const AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i)
        EraseEntity(ids[i]);
    // Returns 1 even when some ids could not be erased.
    return 1;
}

void KorAcadUtils::HighlightEntity(const AcDbObjectId& id)
{
    // Highlighting only changes the display, so opening for read is enough; kNullSubent highlights
    // the whole entity.
    ReadEntity(id, [](const AcDbEntity& e) { e.highlight(kNullSubent, false); });
}

// Vertex k of the grid (0-based, row k / N, column k mod N) becomes polyface
// vertex k + 1. A grid that does not fit the polyface's 16-bit vertex
// numbers, or is not full, is refused rather than given wrapped numbers.
int KorAcadUtils::PolygonMeshToPolyFaceMesh(AcDbPolygonMesh* polygon, AcDbPolyFaceMesh* polyface)
{
    const int m = polygon->mSize();
    const int n = polygon->nSize();
    const bool mClosed = polygon->isMClosed() == 1;
    const bool nClosed = polygon->isNClosed() == 1;
    // Grids smaller than 2 by 2, or with more vertices than a polyface can number, are refused
    // before anything is appended.
    if (m < 2 || n < 2 || m * n > AcDbPolyFaceMesh::kMaxRecords)
        return 0;

    std::vector<AcGePoint3d> points;
    points.reserve(static_cast<size_t>(m * n));
    AcDbObjectIterator* it = polygon->vertexIterator();
    // Reading may go one vertex past m * n, so a mesh holding extra vertices gives a count that
    // differs and is refused below.
    for (; !it->done() && points.size() <= static_cast<size_t>(m * n); it->step()) {
        AcDbPolygonMeshVertex* vertex = nullptr;
        // A vertex that cannot be opened ends the read; the count then falls short and the mesh is
        // refused.
        if (acdbOpenObject(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk)
            break;
        points.push_back(vertex->position());
        vertex->close();
    }
    // The iterator belongs to the caller of vertexIterator and is deleted here.
    delete it;
    if (points.size() != static_cast<size_t>(m * n))
        return 0;

    // After the first failed append the remaining appends are skipped; the polyface keeps what was
    // already appended, and the result is 0.
    Acad::ErrorStatus es = Acad::eOk;
    for (const AcGePoint3d& p : points)
        if (es == Acad::eOk)
            es = AppendVertex(polyface, p);
    auto face = [&](int a, int b, int c, int d) {
        if (es == Acad::eOk)
            es = AppendFaceRecord(polyface, static_cast<Adesk::Int16>(a), static_cast<Adesk::Int16>(b),
                                  static_cast<Adesk::Int16>(c), static_cast<Adesk::Int16>(d));
    };
    const int lastRow = (m - 1) * n;
    for (int i = 0; i < m * n; ++i) {
        // For m = 3 and n = 4, lastRow is 8. i = 0 gives face 1,2,6,5. When n is closed, row end i
        // = 3 wraps to face 4,1,5,8. When m is closed, last-row i = 8 wraps to face 9,10,2,1.
        if ((i + 1) % n != 0 && i < lastRow)
            face(i + 1, i + 2, i + n + 2, i + n + 1);
        else if ((i + 1) % n == 0 && nClosed && i < lastRow)
            face(i + 1, i - n + 2, i + 2, i + n + 1);
        else if (i >= lastRow && mClosed && i != m * n - 1)
            face(i + 1, i + 2, i - lastRow + 2, i - lastRow + 1);
    }
    // With both directions closed, this fills the quad that joins the four corners: for m = 3 and
    // n = 4, that is 4,12,9,1.
    if (nClosed && mClosed)
        face(n, m * n, lastRow + 1, 1);
    return es == Acad::eOk ? 1 : 0;
}

int KorAcadUtils::SampleCurve(AcDbCurve* curve, double step, AcGePoint3dArray& points)
{
    double start = 0.0;
    double end = 0.0;
    double length = 0.0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    // dp is the parameter span that step takes up, in proportion to the whole length. For start 0,
    // end 2, length 10 and step 2.5, dp is 0.5, which gives samples at 0, 0.5, 1, 1.5 and then end
    // 2.
    const double dp = step / length * (end - start);
    // A step or length that is not positive, or a step so small that the
    // walk would not end in reasonable time, gives no samples at all: the
    // end point alone is no sampling of the curve. So does a point the curve
    // cannot give; the array then holds what it held before.
    const int held = points.length();
    const auto sample = [&](double p) {
        AcGePoint3d point;
        if (curve->getPointAtParam(p, point) != Acad::eOk)
            return false;
        points.append(point);
        return true;
    };
    // (end - start) / dp is the number of steps, 4 in the example above. Above kMaxCurveSamples
    // the walk is not started.
    bool sampled = dp > 0.0 && (end - start) / dp <= kMaxCurveSamples;
    for (double p = start; sampled && p < end; p += dp)
        sampled = sample(p);
    // The end parameter is always sampled last, so a successful walk ends exactly at the curve's
    // end point.
    if (sampled && sample(end))
        return 1;
    // Rolls the array back to its length on entry, dropping any points this call appended.
    points.setLogicalLength(held);
    m_error = kNotSampled;
    return 0;
}

int KorAcadUtils::EntitiesToSAT(const AcDbObjectIdArray& ids, const CString& path)
{
    AcDbVoidPtrArray entities;
    Acad::ErrorStatus es = Acad::eOk;
    // Opening stops at the first entity that fails; the entities opened so far are still closed
    // below.
    for (int i = 0; i < ids.length() && es == Acad::eOk; ++i) {
        AcDbEntity* entity = nullptr;
        es = acdbOpenAcDbEntity(entity, ids[i], AcDb::kForRead);
        if (es == Acad::eOk)
            entities.append(entity);
    }
    if (es == Acad::eOk)
        es = AcDbBody::acisOut(path, entities);
    // Every opened entity is closed, whether or not the SAT file was written.
    for (int i = 0; i < entities.length(); ++i)
        static_cast<AcDbEntity*>(entities[i])->close();
    if (es != Acad::eOk) {
        // ErrorStatusText turns the first failing status, from an open or from acisOut, into the
        // stored message.
        m_error = ErrorStatusText(es);
        return 0;
    }
    return 1;
}

int KorAcadUtils::PickObject(const CString& prompt, int highlight, const CStringArray* classNames,
                             AcDbObjectId& id, AcGePoint3d& point)
{
    const CString shown = prompt.IsEmpty() ? CString(L"Select an object:") : prompt;
    for (;;) {
        ads_name name;
        ads_point at;
        // at receives the point where the user picked; the prompt repeats until a pick names an
        // entity that passes the filter, or until cancel.
        const int status = acedEntSel(shown, name, at);
        if (status == RTCAN) {
            m_error = L"Object selection cancelled";
            return 0;
        }
        // Only a pick that names an entity counts; anything else asks again.
        AcDbObjectId picked;
        if (status != RTNORM || acdbGetObjectId(picked, name) != Acad::eOk) {
            acutPrintf(L"\nObject not selected\n");
            continue;
        }
        // id and point are written before the class check, so after a cancel they may hold the
        // last refused pick.
        id = picked;
        point = AcGePoint3d(at[0], at[1], at[2]);
        // Class names are compared case-sensitively against the runtime class name.
        if (classNames && FindString(*classNames, GetClassName(picked)) < 0) {
            acutPrintf(L"\nObject was filtered out\n");
            continue;
        }
        // Unlike the set selections, only exactly 1 turns highlighting on here.
        if (highlight == 1)
            HighlightEntity(picked);
        return 1;
    }
}

int KorAcadUtils::SelectObject(const CString& prompt, int highlight, AcDbObjectId& id, AcGePoint3d& point)
{
    return PickObject(prompt, highlight, nullptr, id, point);
}

int KorAcadUtils::SelectObject(const CString& prompt, int highlight, AcDbObjectId& id)
{
    AcGePoint3d point;
    return PickObject(prompt, highlight, nullptr, id, point);
}

int KorAcadUtils::SelectFilteredObject(const CString& prompt, int highlight, const CStringArray& classNames,
                                       AcDbObjectId& id, AcGePoint3d& point)
{
    return PickObject(prompt, highlight, &classNames, id, point);
}

int KorAcadUtils::SelectFilteredObject(const CString& prompt, int highlight, const CStringArray& classNames,
                                       AcDbObjectId& id)
{
    AcGePoint3d point;
    return PickObject(prompt, highlight, &classNames, id, point);
}

int KorAcadUtils::SelectFilteredObject(const CString& prompt, int highlight, const CString& className,
                                       AcDbObjectId& id, AcGePoint3d& point)
{
    CStringArray classNames;
    // A single class name is wrapped in a one-entry list so PickObject's filter can be reused.
    classNames.Add(className);
    return PickObject(prompt, highlight, &classNames, id, point);
}

int KorAcadUtils::SelectFilteredObject(const CString& prompt, int highlight, const CString& className,
                                       AcDbObjectId& id)
{
    AcGePoint3d point;
    return SelectFilteredObject(prompt, highlight, className, id, point);
}

int KorAcadUtils::SelectFilteredObjects(const CString& prompt, int highlight, const CStringArray& classNames,
                                        AcDbObjectIdArray& ids)
{
    ads_name set;
    if (AskSelection(prompt, nullptr, set) != RTNORM) {
        m_error = L"No entities selected";
        return 0;
    }
    int refused = 0;
    VisitSelection(set, [&](const AcDbObjectId& id) {
        // Each entity is opened once, both to test its class and to highlight it. An entity that
        // cannot be opened is neither kept nor counted as refused.
        ReadEntity(id, [&](const AcDbEntity& entity) {
            if (FindString(classNames, entity.isA()->name()) < 0) {
                ++refused;
                return;
            }
            ids.append(id);
            if (highlight)
                entity.highlight(kNullSubent, false);
        });
    });
    if (refused > 0)
        acutPrintf(L"%d object(s) were filtered out\n", refused);
    if (!ids.isEmpty())
        return 1;
    m_error = L"No valid objects selected";
    return 0;
}

int KorAcadUtils::SelectAll(AcDbObjectIdArray& ids)
{
    ads_name set;
    // Mode "A" selects every entity of the drawing without prompting.
    if (acedSSGet(L"A", nullptr, nullptr, nullptr, set) != RTNORM) {
        m_error = L"Drawing empty";
        return 0;
    }
    // The only selection method that clears ids before filling it.
    ids.setLogicalLength(0);
    VisitSelection(set, [&](const AcDbObjectId& id) { ids.append(id); });
    // Returns 1 even if no id in the set could be resolved.
    return 1;
}

int KorAcadUtils::SelectPoints(AcGePoint3dArray& points)
{
    resbuf filter{};
    // Group code 0 filters by entity type, so only POINT entities can be picked.
    filter.restype = 0;
    filter.resval.rstring = const_cast<ACHAR*>(L"POINT");
    ads_name set;
    if (AskSelection(L"Select points: ", &filter, set) != RTNORM) {
        m_error = L"No entities selected";
        return 0;
    }
    VisitSelection(set, [&](const AcDbObjectId& id) {
        ReadEntity(id, [&](const AcDbEntity& entity) {
            // The class is checked again before the cast; positions are appended to what points
            // already held.
            if (CString(entity.isA()->name()) == L"AcDbPoint")
                points.append(AcDbPoint::cast(&entity)->position());
        });
    });
    // Returns 1 even when no point was appended.
    return 1;
}

int KorAcadUtils::GetYesNo(const CString& prompt, int& value)
{
    if (acedInitGet(0, L"Yes No") != RTNORM)
        return 0;
    CString question;
    // value is the default shown and kept on a bare Enter. For prompt "Continue" and value 1, the
    // question reads "Continue [Yes/No] <Yes>: ".
    question.Format(L"%s [Yes/No] <%s>: ", prompt, value ? L"Yes" : L"No");
    CString reply;
    const int status = AskKeyword(question, L"Yes No", reply);
    if (status == RTNONE)
        return 1;
    if (status != RTNORM)
        return 0;
    // Only these spellings are accepted; any other reply gives 0 and leaves value unchanged.
    if (reply == L"Yes" || reply == L"YES" || reply == L"Y") {
        value = 1;
        return 1;
    }
    if (reply == L"No" || reply == L"NO" || reply == L"N") {
        value = 0;
        return 1;
    }
    return 0;
}

int KorAcadUtils::GetKeyword(const CString& prompt, const CString& keywords, CString& result,
                             const CString& defaultKeyword)
{
    if (acedInitGet(0, keywords) != RTNORM)
        return 0;
    CString choices = keywords;
    choices.Replace(L' ', L'/');
    CString question;
    // For prompt "Mode", keywords "Fast Slow" and default "Fast", the question becomes "Mode
    // [Fast/Slow] <Fast>: ".
    question.Format(L"%s [%s] ", prompt, choices);
    if (!defaultKeyword.IsEmpty())
        question.Format(L"%s<%s>", CString(question), defaultKeyword);
    question += L": ";
    CString reply;
    const int status = AskKeyword(question, keywords, reply);
    // A bare Enter returns the default; with no default, the RTNONE status falls through to return
    // 0.
    if (status == RTNONE && !defaultKeyword.IsEmpty()) {
        result = defaultKeyword;
        return 1;
    }
    if (status != RTNORM)
        return 0;
    result = reply;
    return 1;
}

int KorAcadUtils::FindString(const CStringArray& strings, const CString& text)
{
    // The comparison is case-sensitive; the result is the index of the first match, or -1 when
    // nothing matches.
    for (int i = 0; i < strings.GetSize(); ++i)
        if (strings[i].Compare(text) == 0)
            return i;
    return -1;
}
