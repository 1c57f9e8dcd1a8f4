// A block: the owner of the entities appended to it, in drawing order.
#pragma once

#include <vector>

#include "AcDbSymbolTableRecord.h"
#include "AcGePoint3d.h"

class AcDbEntity;

class AcDbBlockTableRecord : public AcDbSymbolTableRecord
{
    ARX_DECLARE_MEMBERS(AcDbBlockTableRecord)

  public:
    AcDbBlockTableRecord() = default;

    // Adds a new entity (in no database) to the drawing and fills its id. The
    // record must be open for write; the entity stays open for write, and the
    // caller closes it.
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);

    // The base point: the point of the block that a reference puts at its position.
    AcGePoint3d origin() const { return m_origin; }
    Acad::ErrorStatus setOrigin(const AcGePoint3d& origin) { return setMember(m_origin, origin); }

    // Host side: appends with a given handle (0: the next free one), as a
    // drawing file that names its handles needs.
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity, Adesk::UInt64 handle);
    // Host side: the ids of the entities appended so far, erased ones included.
    const std::vector<AcDbObjectId>& entityIds() const { return m_entities; }

  private:
    std::vector<AcDbObjectId> m_entities;
    AcGePoint3d m_origin;
};
