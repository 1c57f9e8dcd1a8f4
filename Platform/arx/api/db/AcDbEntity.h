// A graphical object with a layer, a colour and a highlight flag.
#pragma once

#include <string>

#include "AcArray.h"
#include "AcCmColor.h"
#include "AcDbFullSubentPath.h"
#include "AcDbObject.h"
#include "AcGeMatrix3d.h"
#include "AcGeVector3d.h"

class AcDbDatabase;

class AcDbEntity : public AcDbObject
{
    ARX_DECLARE_MEMBERS(AcDbEntity)

  public:
    AcDbEntity() = default;

    // The block table record that owns the entity.
    AcDbObjectId blockId() const { return ownerId(); }

    // The layer name as a new text that the caller frees with acutDelString,
    // or null when the entity has no layer yet.
    ACHAR* layer() const;
    AcDbObjectId layerId() const { return m_layerId; }
    // The layer is looked up in the entity's database, or in the working
    // database for an entity in none; eKeyNotFound when it does not exist.
    Acad::ErrorStatus setLayer(const ACHAR* name);
    Acad::ErrorStatus setLayer(AcDbObjectId layerId);
    // Host side: the layer without setLayer's checks, for a reader that
    // knows the id is a layer of the drawing the entity is made for.
    void setLayerUnchecked(AcDbObjectId layerId) { m_layerId = layerId; }

    // The linetype name as a new text that the caller frees with
    // acutDelString ("ByLayer" unless set).
    ACHAR* linetype() const;
    // The linetype record; "ByLayer" unless set (null while the entity is in
    // no database and has none set).
    AcDbObjectId linetypeId() const;
    // The linetype is looked up as setLayer looks a layer up: eKeyNotFound
    // when the drawing has no linetype of that name.
    Acad::ErrorStatus setLinetype(const ACHAR* name);
    // eInvalidInput unless the id is a linetype record.
    Acad::ErrorStatus setLinetype(AcDbObjectId linetypeId);

    AcCmColor color() const { return m_color; }
    Adesk::UInt16 colorIndex() const { return m_color.colorIndex(); }
    Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index, bool doSubents = true);

    // Highlights the entity; allowed while it is open for read. The host never
    // clears the flag by itself (it has no display to regenerate).
    Acad::ErrorStatus highlight(const AcDbFullSubentPath& subId = kNullSubent,
                                bool highlightAll = false) const;
    Acad::ErrorStatus unhighlight(const AcDbFullSubentPath& subId = kNullSubent,
                                  bool highlightAll = false) const;
    bool isHighlighted() const { return m_highlighted; }

    // Appends new entities in no database that together stand for this one;
    // the caller owns and deletes them. eCannotExplodeEntity for a class that
    // cannot be exploded (nothing is appended then).
    virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
    // Moves the entity by the matrix. Classes that keep circles and angles
    // take only rigid motions with one scale factor (else
    // eCannotScaleNonUniformly); eNotApplicable for a class that cannot be moved.
    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix);

  protected:
    // Looks a name up in a table (of the drawing's, by its id getter) of the
    // entity's database, or of the working database for an entity in none.
    Acad::ErrorStatus findRecord(const ACHAR* name, AcDbObjectId (AcDbDatabase::*table)() const,
                                 AcDbObjectId& id) const;
    // Gives a new piece of this entity (an explode result) its layer,
    // linetype and colour.
    void copyPropertiesTo(AcDbEntity& piece) const;
    // Sets a direction member to the vector scaled to unit length;
    // eInvalidInput (nothing changes) for a vector of no length.
    Acad::ErrorStatus setUnitVector(AcGeVector3d& member, const AcGeVector3d& vector);
    // eOk when the entity may be changed and the matrix is a rigid motion
    // with one scale factor.
    Acad::ErrorStatus checkConformal(const AcGeMatrix3d& matrix) const;
    // The unit normal of a plane moved by such a matrix, reversed by a
    // mirroring one so that counter-clockwise stays counter-clockwise.
    static AcGeVector3d movedNormal(const AcGeMatrix3d& matrix, const AcGeVector3d& normal);

    // A copy keeps layer and colour but is not highlighted.
    AcDbEntity(const AcDbEntity& other)
        : AcDbObject(other), m_layerId(other.m_layerId), m_linetypeId(other.m_linetypeId),
          m_color(other.m_color)
    {
    }

  private:
    AcDbObjectId m_layerId;
    AcDbObjectId m_linetypeId; // null for "ByLayer"
    AcCmColor m_color;
    mutable bool m_highlighted = false;
};
