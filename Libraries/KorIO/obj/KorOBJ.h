// Wavefront OBJ files read into meshes, and meshes written as OBJ with MTL materials.
#pragma once

#include "KorIOExport.h"
#include "KorErrorText.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

class KORIO_API KorOBJ : public KorErrorText<KorOBJ>
{
  public:
    KorOBJ();
    ~KorOBJ();
    KorOBJ& operator=(const KorOBJ&);

    // Every triangle and quad of the file in one mesh; the mesh is replaced
    // only when the result is 1.
    static int OBJToMesh(CString path, ON_Mesh& mesh);
    // One mesh per group name, then one for the faces outside any group;
    // meshes without valid geometry are left out. Once the file has been
    // read the array is emptied and refilled.
    static int OBJToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes);

    // One object; with materials nonzero, an MTL file beside it first.
    static int MeshToOBJ(const ON_Mesh& mesh, CString path, int materials);
    // One object per mesh, or one for all of them when combining.
    static int MeshToOBJ(ON_ClassArray<ON_Mesh>& meshes, CString path, int materials, int combine);
    // Writes "<OBJ base name>.mtl" (blanks as '-') beside the OBJ file, one
    // material per colour, and returns that name in mtlName.
    static int WriteMTLFile(CString path, const ON_SimpleArray<ON_Color>& colours, CString& mtlName);

  protected:
    // The names of a group line, in order (repeats kept).
    static void GetLineGroupNames(const wchar_t* line, CStringArray& names);
    // Appends each name that allNames does not hold yet.
    static void AddToGroupNames(const CStringArray& names, CStringArray& allNames);
    // 1 when the face line names a triangle or quad of vertices 1..vertexCount
    // (v4 is -1 for a triangle), else 0.
    static int GetVertexNumbers(const wchar_t* line, int vertexCount, int& v1, int& v2, int& v3, int& v4);
};

template <> CString KorErrorText<KorOBJ>::m_error;
