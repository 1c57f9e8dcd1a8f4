// The VTK writer: every mesh of an array as one legacy VTK poly-data set.
#pragma once

#include "CString.h"
#include "ON_ClassArray.h"
#include "ON_Mesh.h"

#include "GridletExport.h"

class GRIDLET_API KorGridlet
{
  public:
    // Writes the meshes to path as one legacy VTK file: fileType 0 is ASCII,
    // 1 binary; the last argument is reserved and ignored. Points are the
    // meshes' vertices in array order, cells their triangles and quads; each
    // cell carries its mesh's colour ("Colors", the mesh's single vertex
    // colour, else white) and its mesh's array index ("MeshIndex").
    // 1 when the file was written; 0, with GetError's text, when it was not,
    // and then no file was made or replaced at path.
    static int MeshToVTK(const ON_ClassArray<ON_Mesh>& meshes, CString path, int fileType, int reserved);

    // The text of the last failure (a success leaves it as it was).
    static CString GetError();

  private:
    static void SetError(const CString& error);

    static CString m_error;
};
