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
    // FaceToMesh in two steps, so that the mesh can be built away from the
    // drawing: the corners the mesh takes (the number returned, 3 or 4), and
    // the mesh made of them.
    static int FaceCorners(const AcDbFace& face, ON_3fPoint corner[4]);
    static void CornersToMesh(const ON_3fPoint* corner, int count, ON_Mesh& mesh);

    // A polyface mesh; faces whose vertex numbers lie outside the mesh's
    // vertices are left out. 0 with "Invalid mesh" when a record cannot be
    // opened or the result is not a valid mesh; the output is then untouched.
    static int PolyFaceMeshToMesh(AcDbPolyFaceMesh* polyface, ON_Mesh& mesh);
    // PolyFaceMeshToMesh in two steps, so that the mesh can be finished away
    // from the drawing: the records read into a mesh (0 with "Invalid mesh"
    // when one cannot be opened), and that mesh cleaned up into the output
    // when it is valid. FinishMesh sets no error text: it may run on any
    // thread. A mesh it refuses is what "Invalid mesh" names.
    static int PolyFaceRecords(AcDbPolyFaceMesh* polyface, ON_Mesh& records);
    static bool FinishMesh(ON_Mesh& records, ON_Mesh& mesh);
    static const wchar_t* const kInvalidMesh;

    // A polygon mesh of M rows of N vertices as quads, with the closing rows
    // and columns of a closed mesh. 0 with "Invalid mesh" when M or N is below
    // 2, the mesh does not hold exactly M x N vertex records, a record cannot
    // be opened, or the result is not a valid mesh; the output is then untouched.
    static int PolygonMeshToMesh(AcDbPolygonMesh* polygon, ON_Mesh& mesh);

    // Host values as openNURBS values, component by component; a matrix
    // entry by entry in row order.
    static ON_3dPoint Point3dTo3dPoint(const AcGePoint3d& point);
    static ON_3dVector Vector3dTo3dVector(const AcGeVector3d& vector);
    static ON_Xform Matrix3dToXform(const AcGeMatrix3d& matrix);
    static ON_3dPointArray Point3dArrayTo3dPointArray(const AcGePoint3dArray& points);

    // Single entities; the output is replaced (the poly curve's segments are
    // appended). Always 1 unless said otherwise.
    static int AcadPointToPoint(AcDbPoint* point, ON_Point& onPoint);
    static int AcadLineToLineCurve(AcDbLine* line, ON_LineCurve& curve);
    // From the base point to one unit along the ray.
    static int RayToLineCurve(AcDbRay* ray, ON_LineCurve& curve);
    // From one unit along the line to one unit against it, through the base point.
    static int XlineToLineCurve(AcDbXline* xline, ON_LineCurve& curve);
    // On the plane of the centre and normal (openNURBS picks its x axis).
    static int AcadCircleToArcCurve(AcDbCircle* circle, ON_ArcCurve& curve);
    // From the start point to the end point, counter-clockwise about the normal.
    static int AcadArcToArcCurve(AcDbArc* arc, ON_ArcCurve& curve);
    // The rational form of the ellipse on the plane of its axes. An open
    // ellipse is cut to its arc, and its domain is the arc's ellipse
    // parameters (paramAtAngle of the start and end angle); 0 when the arc
    // cannot be cut.
    static int EllipseToNurbsCurve(AcDbEllipse* ellipse, ON_NurbsCurve& curve);
    // A line or arc per segment; coincident, point and empty segments add nothing.
    static int AcadPolylineToPolyCurve(AcDbPolyline* polyline, ON_PolyCurve& curve);
    // The vertices, bulges ignored, the first again at the end when closed.
    static int AcadPolylineToPolylineCurve(AcDbPolyline* polyline, ON_PolylineCurve& curve);
    // The vertex records' positions (a 2D polyline's x and y at its
    // elevation), the first again at the end when closed. 0 when a vertex
    // record cannot be opened (the output is then untouched).
    static int Polyline2dToPolylineCurve(AcDb2dPolyline* polyline, ON_PolylineCurve& curve);
    static int Polyline3dToPolylineCurve(AcDb3dPolyline* polyline, ON_PolylineCurve& curve);
    // The NURBS data with its knots less the first and the last; a rational
    // spline keeps its weights. 0 for a null spline (the output is untouched).
    static int SplineToNurbsCurve(AcDbSpline* spline, ON_NurbsCurve& curve);
    // The triangle p0 p1 p2 when the third and fourth corners meet, else the
    // quad p0 p1 p3 p2; the result is KorGeo's.
    static int Solid2dToNurbsSurface(AcDbSolid* solid, ON_NurbsSurface& surface);
    static int Solid2dToMesh(AcDbSolid* solid, ON_Mesh& mesh);
    // The block transform, and the id of the first definition named exactly
    // as the block: 1 when one is found, 0 otherwise (the transform is then
    // set) or when the block's name cannot be read (the output is untouched).
    static int BlockReferenceToInstanceRef(AcDbBlockReference* reference, ON_InstanceRef& instance,
                                           const ON_ClassArray<ON_InstanceDefinition>& definitions);

    // Explosions: each piece goes through EntityToGeometry (without
    // definitions) and is then deleted. 0 when the entity cannot be
    // exploded, with nothing appended.
    static int Solid3dToGeometry(AcDb3dSolid* solid, ON_SimpleArray<ON_Geometry*>& objects);
    static int BodyToGeometry(AcDbBody* body, ON_SimpleArray<ON_Geometry*>& objects);
    static int RegionToGeometry(AcDbRegion* region, ON_SimpleArray<ON_Geometry*>& objects);
    // The line pieces of the explosion, appended as line curves; every piece
    // is deleted, whatever its class. 0 when the entity cannot be exploded
    // (the multiline form then says "Unable to explode MLINE object").
    static int MlineToLineCurves(AcDbMline* mline, ON_ClassArray<ON_LineCurve>& curves);
    static int HatchToLineCurves(AcDbHatch* hatch, ON_ClassArray<ON_LineCurve>& curves);

    // Appends new objects (the caller owns them) for an entity of one of 21
    // classes, found by exact class name; 0 for any other class or a failed
    // conversion, with nothing appended for the entity. A lightweight
    // polyline with an arc segment comes as its line and arc segments, one
    // without as the chain of its vertices.
    static int EntityToGeometry(AcDbEntity* entity, ON_SimpleArray<ON_Geometry*>& objects,
                                const ON_ClassArray<ON_InstanceDefinition>& definitions);
    // A 3D face, 2D solid, polyface mesh or polygon mesh as one mesh; 0 with
    // "Entity is not a 3D Face, 2D Solid, PolyFace Mesh or Polygon Mesh" for
    // any other class.
    static int EntityToMesh(AcDbEntity* entity, ON_Mesh& mesh);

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

    // Mesh picks. SelectMeshes asks for a selection of 3D faces, polyface
    // and polygon meshes (KorAcadUtils::SelectFilteredObjects, whose text a
    // failure takes over), then replaces the meshes with one mesh for each
    // id of the array that converts: 3D faces, 2D solids, polyface and
    // polygon meshes, ids the array held before the call included; ids that
    // cannot be opened are passed over. 1 when at least one mesh was made,
    // otherwise 0 with "Meshes not selected".
    static int SelectMeshes(const CString& prompt, int highlight, ON_ClassArray<ON_Mesh>& meshes,
                            AcDbObjectIdArray& ids);
    static int SelectMeshes(const CString& prompt, int highlight, ON_ClassArray<ON_Mesh>& meshes);
    // The pick of one 3D face, polyface or polygon mesh, converted into the
    // mesh by EntityToMesh; 0 when the user cancels (with the pick's text)
    // or the entity cannot be opened or converted.
    static int SelectMesh(const CString& prompt, int highlight, ON_Mesh& mesh, AcDbObjectId& id);
    static int SelectMesh(const CString& prompt, int highlight, ON_Mesh& mesh);

    // Gives the spline the curve's degree, flags, control points, weights and
    // knots (openNURBS keeps two fewer: the end knots are repeated once
    // more). 0 with "Enable to create Spline" when the spline takes no curve
    // from the data and is null.
    static int NurbsCurveToSpline(const ON_NurbsCurve& curve, AcDbSpline* spline);
    // A line, circle, arc or 3D polyline when the curve is one (in that order
    // of tests), otherwise a spline. A curve no spline takes gives 0 with
    // "Enable to create Spline" and adds nothing.
    static int CreateCurve(const ON_NurbsCurve& curve, const CString& layer, const AcCmColor& color);
    static int CreateCurves(const ON_ClassArray<ON_NurbsCurve>& curves, const CString& layer,
                            const AcCmColor& color);
    // A spline through the fit points (order 4, fit tolerance 0). Fewer than
    // two points make no spline: 0 with "Enable to create Spline".
    static int CreateFitSpline(const ON_3dPointArray& points, const CString& layer, const AcCmColor& color);

  private:
    // Cleans the mesh up and hands it out when valid.
    static int Deliver(ON_Mesh& built, ON_Mesh& mesh);

    static CString m_error;
};
