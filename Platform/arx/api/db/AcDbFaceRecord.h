// A face of a polyface mesh: four 1-based vertex numbers. A negative number
// marks the edge that starts there as invisible; a fourth number 0 makes the
// face a triangle.
#pragma once

#include "AcDbVertex.h"

class AcDbFaceRecord : public AcDbVertex
{
    ARX_DECLARE_MEMBERS(AcDbFaceRecord)
    ARX_DECLARE_CLONE(AcDbFaceRecord)
    ARX_PLAIN_DATA(AcDbFaceRecord)

  public:
    AcDbFaceRecord() = default;
    AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3);

    // Number 0 to 3; eInvalidIndex for any other index (the output is untouched).
    Acad::ErrorStatus getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vertexNumber) const
    {
        if (faceIndex > 3)
            return Acad::eInvalidIndex;
        vertexNumber = m_numbers[faceIndex];
        return Acad::eOk;
    }
    Acad::ErrorStatus setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vertexNumber);

  private:
    AcDbFaceRecord(const AcDbFaceRecord&) = default;

    Adesk::Int16 m_numbers[4] = {0, 0, 0, 0};
};
