/*
 * Keeps a table's record ids in the order they were added and finds records by comparing names one
 * character at a time after lowering case. Lookups run through the table's database, so a table in
 * no database finds nothing. add checks every precondition before the database takes the record,
 * and it files the new id only once the record is in the database. openRecord combines a name
 * lookup with an open of the found id. It is built here for block and layer records only.
 */
#include "AcDbSymbolTable.h"

#include <cwctype>

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbLayerTableRecord.h"
#include "AcDbOpen.h"

ARX_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject, L"")

namespace {

// Two names match only when they also end together, so "Layer" against "LAYER1" stops with *a at
// the terminator and *b at '1', and the result is false.
bool SameName(const ACHAR* a, const ACHAR* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b)))
            return false;
    return *a == *b;
}

} // namespace

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord) const
{
    if (!name)
        return Acad::eInvalidInput;
    const AcDbDatabase* db = database();
    if (!db)
        return Acad::eNoDatabase;
    // A linear scan in the order of addition that returns the first match. Ids whose object is
    // missing or is not a symbol table record are passed over.
    for (const AcDbObjectId& recordId : m_records) {
        const auto* record = AcDbSymbolTableRecord::cast(db->objectAt(recordId));
        if (record && (getErasedRecord || !record->isErased()) && SameName(record->name(), name)) {
            id = recordId;
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

bool AcDbSymbolTable::has(const ACHAR* name) const
{
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const
{
    for (const AcDbObjectId& recordId : m_records)
        if (recordId == id)
            return !id.isErased();
    return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record)
{
    if (!record)
        return Acad::eNullObjectPointer;
    AcDbDatabase* db = database();
    if (!db)
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    // A record that already has an id belongs to some database and must not be filed twice.
    if (!record->objectId().isNull())
        return Acad::eAlreadyInDb;
    if (!*record->name())
        return Acad::eInvalidSymbolTableName;
    // has() ignores erased records, so a name held only by an erased record can be given to a new
    // one.
    if (has(record->name()))
        return Acad::eDuplicateRecordName;
    AcDbObjectId newId;
    if (Acad::ErrorStatus es = db->addObject(newId, record, objectId()); es != Acad::eOk)
        return es;
    m_records.push_back(newId);
    id = newId;
    return Acad::eOk;
}

template <class RECORD>
Acad::ErrorStatus AcDbSymbolTable::openRecord(const ACHAR* name, RECORD*& record, AcDb::OpenMode mode,
                                              bool openErased) const
{
    AcDbObjectId id;
    if (Acad::ErrorStatus es = getAt(name, id, openErased); es != Acad::eOk)
        return es;
    // openErased goes to both the lookup and the open, so an erased record found by name can also
    // be opened.
    return acdbOpenObject(record, id, mode, openErased);
}

// The template is defined in this file, so only these instantiations can be linked by other files.
template Acad::ErrorStatus AcDbSymbolTable::openRecord(const ACHAR*, AcDbBlockTableRecord*&, AcDb::OpenMode,
                                                       bool) const;
template Acad::ErrorStatus AcDbSymbolTable::openRecord(const ACHAR*, AcDbLayerTableRecord*&, AcDb::OpenMode,
                                                       bool) const;
