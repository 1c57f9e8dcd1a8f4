// DXF files holding an ENTITIES section, written from openNURBS geometry:
// step functions that add one section frame or entity to a file the caller
// opened, and one-call conversions of whole lists on layer "0" in white.
#pragma once

#include <cstdio>

#include "KorIOExport.h"
#include "KorErrorText.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

class KORIO_API KorDXF : public KorErrorText<KorDXF>
{
  public:
    KorDXF();
    ~KorDXF();
    KorDXF& operator=(const KorDXF&);

    // The AutoCAD Color Index number of a colour 0x00BBGGRR (the high byte is
    // ignored): the first of ACI 1 to 255 with exactly that colour, else 256.
    static int GetColorNumber(unsigned long color);

    // The section head; every entity writer follows it, WriteEnd ends it.
    static int WriteStart(FILE* file);
    // The section end and end-of-file mark; closes the file.
    static int WriteEnd(FILE* file);
    static int WritePoint(FILE* file, const ON_3dPoint& point, CString layer, const unsigned long& color);
    static int WriteLine(FILE* file, const ON_Line& line, CString layer, const unsigned long& color);
    // A closed polyline (last point equal to the first) is written with the
    // closed flag and without the repeated last point.
    static int WritePolyline(FILE* file, const ON_Polyline& polyline, CString layer,
                             const unsigned long& color);
    static int WriteArc(FILE* file, const ON_Arc& arc, CString layer, const unsigned long& color);
    static int WriteCircle(FILE* file, const ON_Circle& circle, CString layer, const unsigned long& color);
    // As a line, circle, arc or polyline, the first of these the curve is;
    // any other curve is left out (still 1).
    static int WriteNurbsCurve(FILE* file, const ON_NurbsCurve& curve, CString layer,
                               const unsigned long& color);
    static int Write3DFace(FILE* file, const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3,
                           const ON_3dPoint& p4, CString layer, const unsigned long& color);
    // A polyface mesh, or 3DFACEs when the mesh has 32,767 or more vertices
    // or faces. A mesh with exactly one vertex colour is written in that
    // colour. Faces naming a vertex the mesh does not have are left out.
    static int WriteMesh(FILE* file, const ON_Mesh& mesh, CString layer, const unsigned long& color);
    static int WriteMeshAs3DFaces(FILE* file, const ON_Mesh& mesh, CString layer, const unsigned long& color);

    // 1: written; 0: the file cannot be made or written ("Unable to write to
    // DXF file", and a partly written file is removed).
    static int PointsToDXF(const ON_3dPointArray& points, CString path);
    static int LinesToDXF(const ON_ClassArray<ON_Line>& lines, CString path);
    static int PolylinesToDXF(const ON_ClassArray<ON_Polyline>& polylines, CString path);
    static int NurbsCurvesToDXF(const ON_ClassArray<ON_NurbsCurve>& curves, CString path);
    // asFaces nonzero: 3DFACEs; zero: polyface meshes.
    static int MeshToDXF(const ON_Mesh& mesh, CString path, int asFaces);
    static int MeshToDXF(const ON_ClassArray<ON_Mesh>& meshes, CString path, int asFaces);
};

template <> CString KorErrorText<KorDXF>::m_error;
