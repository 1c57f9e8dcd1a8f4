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

    // The colour of 3DM object attributes: by layer for colour from layer or
    // material, the attributes' colour for colour from object, otherwise the
    // default colour.
    static AcCmColor AttributesToAcadColor(const ON_3dmObjectAttributes& attributes);

    // Give an existing entity the geometry; always 1. An arc starts at the
    // angle of its start point about its normal, measured from the reference
    // axis of the arbitrary axis rule, and runs for its sweep.
    static int PointToAcadPoint(const ON_Point& point, AcDbPoint* acadPoint);
    static int LineToAcadLine(const ON_Line& line, AcDbLine* acadLine);
    static int ArcToAcadArc(const ON_Arc& arc, AcDbArc* acadArc);
    static int CircleToAcadCircle(const ON_Circle& circle, AcDbCircle* acadCircle);
    // Appends a vertex per point (a closed polyline without its repeated last
    // point, and then closed); always 1.
    static int PolylineToAcad3dPolyline(const ON_Polyline& polyline, AcDb3dPolyline* acadPolyline);

    // Appends the mesh's vertices and then its faces (1-based numbers, 0 as
    // the fourth of a triangle) to a polyface mesh. 0 at the first refused
    // append, with its status given out and its words in the error text.
    static int FillPolyFaceMesh(const ON_Mesh& mesh, AcDbPolyFaceMesh* polyface, Acad::ErrorStatus& status);
    static int FillPolyFaceMesh(const ON_Mesh& mesh, AcDbPolyFaceMesh* polyface);

    // The creators add new entities to model space on the layer (made when
    // missing; an empty name leaves the entity's layer alone) with the
    // colour, and return 1; an entity the drawing refuses is deleted.
    // A 3D face per mesh face (faces naming vertices the mesh lacks are left
    // out), a line per topological edge, a point per topological vertex.
    static int MeshToFaces(const ON_Mesh& mesh, const CString& layer, const AcCmColor& color);
    static int MeshesToFaces(const ON_ClassArray<ON_Mesh>& meshes, const CString& layer,
                             const AcCmColor& color);
    static int MeshToLines(const ON_Mesh& mesh, const CString& layer, const AcCmColor& color);
    static int MeshesToLines(const ON_ClassArray<ON_Mesh>& meshes, const CString& layer,
                             const AcCmColor& color);
    static int MeshToPoints(const ON_Mesh& mesh, const CString& layer, const AcCmColor& color);
    static int MeshesToPoints(const ON_ClassArray<ON_Mesh>& meshes, const CString& layer,
                              const AcCmColor& color);
    // A polyface mesh; a mesh the polyface refuses with eInvalidFaceVertexIndex
    // or eInvalidMeshVertexIndex (beyond 32,767 vertices or faces) becomes 3D
    // faces, after a message when message is nonzero. 0 with the status words
    // for any other refusal. The unfinished polyface never reaches the drawing.
    static int MeshToPolyFaceMesh(const ON_Mesh& mesh, int message, const CString& layer,
                                  const AcCmColor& color);
    static int MeshesToPolyFaceMeshes(const ON_ClassArray<ON_Mesh>& meshes, int message, const CString& layer,
                                      const AcCmColor& color);

    static int CreatePoint(const ON_3dPoint& point, const CString& layer, const AcCmColor& color);
    static int CreatePoints(const ON_3dPointArray& points, const CString& layer, const AcCmColor& color);
    static int CreateLine(const ON_Line& line, const CString& layer, const AcCmColor& color);
    static int CreateLine(const ON_3dPoint& start, const ON_3dPoint& end, const CString& layer,
                          const AcCmColor& color);
    static int CreateLines(const ON_ClassArray<ON_Line>& lines, const CString& layer, const AcCmColor& color);
    static int CreateCircle(const ON_Circle& circle, const CString& layer, const AcCmColor& color);
    static int CreateCircles(const ON_ClassArray<ON_Circle>& circles, const CString& layer,
                             const AcCmColor& color);
    // A full-turn arc becomes a circle.
    static int CreateArc(const ON_Arc& arc, const CString& layer, const AcCmColor& color);
    static int CreateArcs(const ON_ClassArray<ON_Arc>& arcs, const CString& layer, const AcCmColor& color);
    static int CreatePolyline(const ON_Polyline& polyline, const CString& layer, const AcCmColor& color);
    static int CreatePolylines(const ON_ClassArray<ON_Polyline>& polylines, const CString& layer,
                               const AcCmColor& color);

  private:
    // Cleans the mesh up and hands it out when valid.
    static int Deliver(ON_Mesh& built, ON_Mesh& mesh);

    static CString m_error;
};
