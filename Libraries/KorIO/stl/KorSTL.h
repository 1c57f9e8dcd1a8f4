// STL files: ASCII and binary STL read into meshes (the type is told by the
// content), meshes written as either type, and the file-type dialog.
#pragma once

#include <cstdio>

#include "KorIOExport.h"
#include "KorErrorText.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

class KORIO_API KorSTL : public KorErrorText<KorSTL>
{
  public:
    KorSTL();
    ~KorSTL();
    KorSTL& operator=(const KorSTL&);

    // 1: the file was read (the array holds the solids found, maybe none);
    // 0: it cannot be opened or read (the array is then untouched), or its
    // content fails while it is read (the array is then empty).
    static int STLToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes);
    // As above, with every solid in one mesh; on 0 the mesh is untouched.
    static int STLToMesh(CString path, ON_Mesh& mesh);

    // binary nonzero: a binary STL file, else ASCII. 1: written; 0: failed.
    static int MeshToSTL(const ON_Mesh& mesh, CString path, int binary);
    // All meshes as one solid.
    static int MeshToSTL(const ON_ClassArray<ON_Mesh>& meshes, CString path, int binary);

    // Asks for the file type (0 ASCII, 1 binary); 1 on OK, 0 on Cancel.
    static int GetSTLExportOptions(int& fileType, HWND const* parent);

  protected:
    static void ReadBinarySTLFile(FILE* file, ON_Mesh& mesh);
    static void ReadASCIISTLFile(FILE* file, ON_ClassArray<ON_Mesh>& meshes);
    static void WriteFace(FILE* file, ON_3dPoint p1, ON_3dPoint p2, ON_3dPoint p3, int binary);
};

template <> CString KorErrorText<KorSTL>::m_error;
