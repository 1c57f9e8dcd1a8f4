/*
 * Stores the four vertex numbers of a polyface mesh face; one can be set by an index from 0 to 3,
 * and any other index gives eInvalidIndex.
 */
#include "AcDbFaceRecord.h"

ARX_DEFINE_MEMBERS(AcDbFaceRecord, AcDbVertex, L"VERTEX")

AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3)
    : m_numbers{vtx0, vtx1, vtx2, vtx3}
{
}

Acad::ErrorStatus AcDbFaceRecord::setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vertexNumber)
{
    if (faceIndex > 3)
        return Acad::eInvalidIndex;
    return setMember(m_numbers[faceIndex], vertexNumber);
}
