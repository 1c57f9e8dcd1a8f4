// A layer: a name, a colour and a linetype.
#pragma once

#include "AcCmColor.h"
#include "AcDbSymbolTableRecord.h"

// A layer record; each setter returns the status that setMember gives for the change.
class AcDbLayerTableRecord : public AcDbSymbolTableRecord
{
    ARX_DECLARE_MEMBERS(AcDbLayerTableRecord)
    ARX_DECLARE_CLONE(AcDbLayerTableRecord)

  public:
    // A new layer has ACI 7 (white).
    AcDbLayerTableRecord();

    // Returns a copy, so altering it leaves the layer unchanged; use setColor to change the
    // colour.
    AcCmColor color() const { return m_color; }
    Acad::ErrorStatus setColor(const AcCmColor& color);

    // The layer's linetype; null stands for "Continuous".
    AcDbObjectId linetypeObjectId() const { return m_linetypeId; }
    Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id) { return setMember(m_linetypeId, id); }

    bool isOff() const { return m_off; }
    bool isFrozen() const { return m_frozen; }
    bool isLocked() const { return m_locked; }
    // Each flag setter passes its own member by reference to setFlag.
    Acad::ErrorStatus setIsOff(bool off) { return setFlag(m_off, off); }
    Acad::ErrorStatus setIsFrozen(bool frozen) { return setFlag(m_frozen, frozen); }
    Acad::ErrorStatus setIsLocked(bool locked) { return setFlag(m_locked, locked); }

  private:
    // The copy constructor is private, so code outside the class cannot copy a record directly.
    AcDbLayerTableRecord(const AcDbLayerTableRecord&) = default;

    Acad::ErrorStatus setFlag(bool& flag, bool value);

    AcCmColor m_color;
    AcDbObjectId m_linetypeId;
    // A new layer is on, thawed and unlocked.
    bool m_off = false;
    bool m_frozen = false;
    bool m_locked = false;
};
