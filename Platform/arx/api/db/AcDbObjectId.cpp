/*
 * Defines the null id and the slower id lookups: finding a database by serial number and checking
 * an object's erased flag.
 */
#include "AcDbObjectId.h"

#include "AcDbDatabase.h"
#include "AcDbObject.h"

const AcDbObjectId AcDbObjectId::kNull;

AcDbDatabase* AcDbObjectId::findDatabase() const
{
    return isNull() ? nullptr : AcDbDatabase::fromSerial(m_database);
}

bool AcDbObjectId::isErased() const
{
    const AcDbDatabase* db = database();
    const AcDbObject* object = db ? db->objectAt(*this) : nullptr;
    // False when the database is gone or holds no object at this id.
    return object && object->isErased();
}
