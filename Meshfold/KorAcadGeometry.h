// Conversions between the host's entities and openNURBS geometry. Failures
// leave their reason in the class's error text.
#pragma once

#include "arx.h"
#include "mfc.h"
#include "opennurbs.h"

class KorAcadGeometry
{
  public:
    static CString GetError();
    static void SetError(const CString& error);

    // A 3D face as one triangle (third and fourth corners equal) or one quad.
    // Corners that cannot be read count as (0, 0, 0). Always 1.
    static int FaceToMesh(AcDbFace* face, ON_Mesh& mesh);

    // A polyface mesh; faces whose vertex numbers lie outside the mesh's
    // vertices are left out. 0 with "Invalid mesh" when a record cannot be
    // opened or the result is not a valid mesh; the output is then untouched.
    static int PolyFaceMeshToMesh(AcDbPolyFaceMesh* polyface, ON_Mesh& mesh);

    // A polygon mesh of M rows of N vertices as quads, with the closing rows
    // and columns of a closed mesh. 0 with "Invalid mesh" when M or N is below
    // 2, the mesh does not hold exactly M x N vertex records, a record cannot
    // be opened, or the result is not a valid mesh; the output is then untouched.
    static int PolygonMeshToMesh(AcDbPolygonMesh* polygon, ON_Mesh& mesh);

  private:
    // Cleans the mesh up and hands it out when valid.
    static int Deliver(ON_Mesh& built, ON_Mesh& mesh);

    static CString m_error;
};
