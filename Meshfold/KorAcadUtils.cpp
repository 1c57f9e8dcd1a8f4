#include "KorAcadUtils.h"

#include "AcadColorTable.h"
#include "AcadVersionNames.h"

CString KorAcadUtils::m_error;

namespace {

const unsigned long kWhite = 0x00FFFFFF;

// Reads a variable through a buffer of the given type. The host answers in
// the variable's own type, so the value is taken only when that type matches.
template <class Take> int ReadVar(const CString& name, short type, Take take)
{
    resbuf* rb = acutNewRb(type);
    const bool read = acedGetVar(name, rb) == RTNORM && rb->restype == type;
    if (read)
        take(rb->resval);
    acutRelRb(rb);
    return read ? 1 : 0;
}

template <class Fill> int WriteVar(const CString& name, short type, Fill fill)
{
    resbuf* rb = acutNewRb(type);
    fill(rb->resval);
    const int result = acedSetVar(name, rb) == RTNORM ? 1 : 0;
    acutRelRb(rb);
    return result;
}

} // namespace

CString KorAcadUtils::GetError()
{
    return m_error;
}

void KorAcadUtils::SetError(const CString& error)
{
    m_error = error;
}

void KorAcadUtils::ShowMessage(const CString& caption, UINT type, const CString& text)
{
    MessageBoxW(adsw_acadMainWnd(), text, caption, type);
}

int KorAcadUtils::GetVar(const CString& name, double& value)
{
    return ReadVar(name, RTREAL, [&value](const ads_u_val& v) { value = v.rreal; });
}

int KorAcadUtils::GetVar(const CString& name, int& value)
{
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
    return WriteVar(name, RTSHORT, [value](ads_u_val& v) { v.rint = static_cast<Adesk::Int16>(value); });
}

int KorAcadUtils::SetVar(const CString& name, const CString& value)
{
    return WriteVar(name, RTSTR, [&value](ads_u_val& v) { acutNewString(value, v.rstring); });
}

int KorAcadUtils::GetAcadVersion()
{
    static const wchar_t kReleaseLetters[] = L"TUKVNZABCD";
    CString vernum;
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
    Message(L"Incompatible AutoCAD Version", MB_ICONWARNING,
            L"This plug-in is designed to work with %s based products only",
            AcadVersionNames[known ? version : 0]);
    return 0;
}

AcCmColor KorAcadUtils::RGBToColor(unsigned long color)
{
    AcCmColor result;
    result.setRGB(static_cast<Adesk::UInt8>(color & 0xFF), static_cast<Adesk::UInt8>((color >> 8) & 0xFF),
                  static_cast<Adesk::UInt8>((color >> 16) & 0xFF));
    return result;
}

Acad::ErrorStatus KorAcadUtils::GetEntityColor(const AcDbObjectId& id, unsigned long& color)
{
    color = kWhite;
    AcDbEntity* entity = nullptr;
    if (Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead); es != Acad::eOk)
        return es;
    const AcCmColor entityColor = entity->color();
    if (Acad::ErrorStatus es = entity->close(); es != Acad::eOk)
        return es;

    if (entityColor.isByLayer()) {
        color = GetLayerColor(GetLayer(id));
    } else if (entityColor.isByBlock()) {
        // The owner of a drawing's entities is a block record, which is no
        // entity: those stay white.
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) == Acad::eOk) {
            const AcDbObjectId owner = entity->blockId();
            entity->close();
            GetEntityColor(owner, color);
        }
    } else if (entityColor.isByColor()) {
        color = entityColor.red() | (entityColor.green() << 8) | (entityColor.blue() << 16);
    } else if (entityColor.isByACI()) {
        color = ColorIndexToRGB(entityColor.colorIndex());
    }
    return Acad::eOk;
}

unsigned long KorAcadUtils::GetLayerColor(const CString& layer)
{
    AcDbLayerTable* table = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
        return kWhite;
    AcDbLayerTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(layer, record, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk)
        return kWhite;
    const Adesk::UInt16 index = record->color().colorIndex();
    record->close();
    return ColorIndexToRGB(index);
}

unsigned long KorAcadUtils::ColorIndexToRGB(int index)
{
    if (index < 1 || index > 255)
        return kWhite;
    const int* rgb = AcadColorTable[index - 1];
    return (rgb[0] & 0xFFul) | ((rgb[1] & 0xFFul) << 8) | ((rgb[2] & 0xFFul) << 16);
}

void KorAcadUtils::GetLayer(const AcDbObjectId& id, CString& name)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
        return;
    ACHAR* layer = entity->layer();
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
    return es == Acad::eOk ? 1 : 0;
}

Acad::ErrorStatus KorAcadUtils::AppendEntity(AcDbEntity* entity, AcDbObjectId& id,
                                             AcDbBlockTableRecord* record)
{
    if (record)
        return record->appendAcDbEntity(id, entity);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return Acad::eNoDatabase;
    AcDbBlockTable* table = nullptr;
    if (Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForRead); es != Acad::eOk)
        return es;
    AcDbBlockTableRecord* modelSpace = nullptr;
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
    int status;
    if (prompt.IsEmpty()) {
        status = acedSSGet(nullptr, nullptr, nullptr, nullptr, set);
    } else {
        const ACHAR* prompts[2] = {prompt, L"Remove objects"};
        status = acedSSGet(L":$", prompts, nullptr, nullptr, set);
    }
    if (status != RTNORM) {
        m_error = L"No entities selected";
        return 0;
    }
    Adesk::Int32 length = 0;
    acedSSLength(set, &length);
    for (Adesk::Int32 i = 0; i < length; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk)
            continue;
        ids.append(id);
        AcDbEntity* entity = nullptr;
        if (highlight && acdbOpenAcDbEntity(entity, id, AcDb::kForRead) == Acad::eOk) {
            entity->highlight(kNullSubent, false);
            entity->close();
        }
    }
    acedSSFree(set);
    if (!ids.isEmpty())
        return 1;
    m_error = L"No objects selected";
    return 0;
}
