/*
 * Appends entities to a block record. Every overload ends in the handle-taking one, which checks
 * the entity and the record and gives a missing or foreign layer this database's layer 0. It then
 * adds the entity through the database with this record as owner and records the new id in drawing
 * order.
 */
#include "AcDbBlockTableRecord.h"

#include "AcDbDatabase.h"
#include "AcDbEntity.h"

ARX_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, L"BLOCK_RECORD")

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity)
{
    return appendAcDbEntity(id, entity, 0);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity,
                                                         Adesk::UInt64 handle)
{
    // The first failing check decides the status, so a null entity is reported before anything
    // about the record.
    if (!entity)
        return Acad::eNullEntityPointer;
    AcDbDatabase* db = database();
    if (!db)
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (!entity->objectId().isNull())
        return Acad::eAlreadyInDb;
    if (entity->layerId().database() != db) {
        // An entity made without a layer, or for another drawing, goes to layer "0".
        AcDbObjectId layerZero = db->layerZeroId();
        if (Acad::ErrorStatus es = entity->setLayer(layerZero); es != Acad::eOk)
            return es;
    }
    AcDbObjectId newId;
    if (Acad::ErrorStatus es = db->addObject(newId, entity, objectId(), handle); es != Acad::eOk)
        return es;
    // The id is recorded only after the database has accepted the entity.
    m_entities.push_back(newId);
    id = newId;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity)
{
    AcDbObjectId id;
    return appendAcDbEntity(id, entity);
}
