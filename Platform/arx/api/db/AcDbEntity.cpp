/*
 * Implements the entity base: layer and linetype lookup by name or id, colour, a highlight flag,
 * and helpers that derived entities use to give exploded pieces their properties, to set unit
 * vectors, and to check and apply similarity matrices. A lookup by name goes through findRecord,
 * which picks the entity's database or else the working one and searches the table named by a
 * member-function pointer. It then hands the id to the id-based setter, which does the remaining
 * checks. A null linetype id stands for ByLayer, so the linetype readers fill ByLayer in.
 */
#include "AcDbEntity.h"

#include <cmath>

#include "AcDbDatabase.h"
#include "AcDbHostApplicationServices.h"
#include "AcDbLayerTable.h"
#include "AcDbLinetypeTableRecord.h"
#include "AcDbSymbolTable.h"
#include "AcDbSymbolTableRecord.h"
#include "AdsResbuf.h"

#include <string_view>

ARX_DEFINE_MEMBERS(AcDbEntity, AcDbObject, L"")

ACHAR* AcDbEntity::layer() const
{
    // The database comes from the id itself, so an id with none, or one that is not a symbol table
    // record, yields null instead of a name.
    const AcDbDatabase* db = m_layerId.database();
    const auto* record = db ? AcDbSymbolTableRecord::cast(db->objectAt(m_layerId)) : nullptr;
    if (!record)
        return nullptr;
    ACHAR* copy = nullptr;
    // acutNewString allocates the copy that the caller must free.
    acutNewString(record->name(), copy);
    return copy;
}

ACHAR* AcDbEntity::linetype() const
{
    const AcDbDatabase* db = m_linetypeId.database();
    const auto* record = db ? AcDbSymbolTableRecord::cast(db->objectAt(m_linetypeId)) : nullptr;
    ACHAR* copy = nullptr;
    // A null or unresolvable linetype id reads as ByLayer, matching the null that setLinetype
    // stores for it.
    acutNewString(record ? record->name() : L"ByLayer", copy);
    return copy;
}

AcDbObjectId AcDbEntity::linetypeId() const
{
    // The stored id is returned when it is set, or when there is no database to supply a ByLayer
    // record; in that case it is null.
    if (!m_linetypeId.isNull() || !database())
        return m_linetypeId;
    return database()->byLayerLinetype();
}

Acad::ErrorStatus AcDbEntity::findRecord(const ACHAR* name, AcDbObjectId (AcDbDatabase::*table)() const,
                                         AcDbObjectId& id) const
{
    // The member pointer (db->*table)() yields the table's id. eNoDatabase covers both no database
    // at all and an id that is not a symbol table; otherwise getAt's status is passed through.
    AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
    const auto* records = db ? AcDbSymbolTable::cast(db->objectAt((db->*table)())) : nullptr;
    if (!records)
        return Acad::eNoDatabase;
    return records->getAt(name, id);
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* name)
{
    // An empty linetype name is rejected here, whereas setLayer only rejects null.
    if (!name || !*name)
        return Acad::eInvalidInput;
    AcDbObjectId id;
    if (Acad::ErrorStatus es = findRecord(name, &AcDbDatabase::linetypeTableId, id); es != Acad::eOk)
        return es;
    return setLinetype(id);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetypeId)
{
    const AcDbDatabase* db = linetypeId.database();
    if (!db || !AcDbLinetypeTableRecord::cast(db->objectAt(linetypeId)))
        return Acad::eInvalidInput;
    // The database's ByLayer record is stored as a null id, so an entity set to it explicitly
    // reports ByLayer in the same way as one never set.
    return setMember(m_linetypeId, linetypeId == db->byLayerLinetype() ? AcDbObjectId() : linetypeId);
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* name)
{
    if (!name)
        return Acad::eInvalidInput;
    AcDbObjectId id;
    if (Acad::ErrorStatus es = findRecord(name, &AcDbDatabase::layerTableId, id); es != Acad::eOk)
        return es;
    return setLayer(id);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId)
{
    // Checks run in this order: write access, then whether the id is a layer record
    // (eInvalidLayer), then the database match. The match is tested only when the entity already
    // has a database.
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    const AcDbDatabase* db = layerId.database();
    if (!db || !AcDbLayerTableRecord::cast(db->objectAt(layerId)))
        return Acad::eInvalidLayer;
    if (database() && db != database())
        return Acad::eWrongDatabase;
    m_layerId = layerId;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool)
{
    // The subentity flag is ignored; the colour is stored whole.
    return setMember(m_color, color);
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 index, bool)
{
    AcCmColor color;
    // AcCmColor validates the index, and its error is returned with nothing stored.
    if (Acad::ErrorStatus es = color.setColorIndex(index); es != Acad::eOk)
        return es;
    return setColor(color);
}

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath&, bool) const
{
    // These are const yet change the mutable flag, which is why highlighting works on an entity
    // open for read; the subentity path is ignored.
    m_highlighted = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath&, bool) const
{
    m_highlighted = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const
{
    return Acad::eCannotExplodeEntity;
}

void AcDbEntity::copyPropertiesTo(AcDbEntity& piece) const
{
    // The ids are copied as they are, so the pieces refer to records of this entity's database.
    // The highlight flag is not passed on.
    piece.m_layerId = m_layerId;
    piece.m_linetypeId = m_linetypeId;
    piece.m_color = m_color;
}

Acad::ErrorStatus AcDbEntity::setUnitVector(AcGeVector3d& member, const AcGeVector3d& vector)
{
    const double length = vector.length();
    // Non-finite lengths and lengths at or below the vector tolerance are refused before dividing
    // by the length.
    if (!std::isfinite(length) || length <= AcGeContext::gTol.equalVector())
        return Acad::eInvalidInput;
    return setMember(member, vector * (1.0 / length));
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&)
{
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::checkConformal(const AcGeMatrix3d& matrix) const
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // The write check comes first, so a read-only entity reports that rather than the matrix
    // result.
    return matrix.isUniScaledOrtho() ? Acad::eOk : Acad::eCannotScaleNonUniformly;
}

AcGeVector3d AcDbEntity::movedNormal(const AcGeMatrix3d& matrix, const AcGeVector3d& normal)
{
    // A uniform scale changes the normal's length, hence the normalize. Mirroring flips the
    // handedness, which the reversal undoes.
    AcGeVector3d moved = matrix * normal;
    moved.normalize();
    return matrix.isMirroring() ? -moved : moved;
}
