// Selected entities as openNURBS meshes, one mesh per entity, each carrying
// the entity's colour as its single vertex colour. 3D faces, polyface and
// polygon meshes are read directly; 3D solids are written by the host as a
// binary STL file of the call's own ("KorTemp-XXXXXX.stl" in the temporary
// folder) and read back;
// bodies go through a temporary solid. Failures leave their reason in the
// class's error text.
#pragma once

#include "arx.h"
#include "mfc.h"
#include "opennurbs.h"

class MeshBuilder;

class KorAcadMesh
{
  public:
    // Replaces the meshes by those of the entities that can be read and
    // converted, in id order; the others are skipped (the error text then
    // tells the last reason). Always 1. A non-null facet resolution is the
    // FACETRES used while solids are written.
    static int EntitiesToMeshes(const AcDbObjectIdArray& ids, ON_ClassArray<ON_Mesh>& meshes,
                                double* facetRes);
    // The entity (open for read) as a mesh without colour; 1 converted, 0 not.
    static int EntityToMesh(AcDbEntity* entity, ON_Mesh& mesh, double* facetRes);
    // The entity of the id as a mesh with its colour; 1 converted, 0 not.
    static int EntityToMesh(const AcDbObjectId& id, ON_Mesh& mesh, double* facetRes);

    // A solid (open for read, or in no database) through the temporary STL
    // file. A solid reaching below 0 on an axis is written from a copy moved
    // into the positive octant, and the mesh is moved back. FACETRES is set
    // from a non-null resolution and put back on every path. The temporary
    // file is removed after a successful read and kept after a failed one.
    static int SolidToMesh(AcDb3dSolid* solid, ON_Mesh& mesh, double* facetRes);
    // A body (open for read) through a temporary solid; 0 without a new error
    // text when the solid comes out empty.
    static int BodyToMesh(AcDbBody* body, ON_Mesh& mesh, double* facetRes);
    // Gives the solid a copy of the body's modeler body; 1 when the solid then
    // holds one. No error text.
    static int BodyToSolid(AcDbBody* body, AcDb3dSolid* solid);
    // Fill a polyface mesh (in no database, or open for write) with the mesh
    // of a solid or body as SolidToMesh and BodyToMesh make it. A failed fill
    // gives the geometry helper's error text.
    static int SolidToPolyFaceMesh(AcDb3dSolid* solid, AcDbPolyFaceMesh* polyface, double* facetRes);
    static int BodyToPolyFaceMesh(AcDbBody* body, AcDbPolyFaceMesh* polyface, double* facetRes);

    static CString GetError();
    static void SetError(const CString& error);
    // How many entities of the kinds above the last EntitiesToMeshes left out
    // because they could not be read or converted (other kinds do not count),
    // with the error text of the last one.
    static int GetLeftOut(CString& lastReason);

  private:
    // As the public one; the mesh of a 3D face or a polyface mesh is left to
    // the builder when one is given, the entity's order in the selection
    // ranking a polyface mesh it cannot build.
    static int EntityToMesh(const AcDbObjectId& id, ON_Mesh& mesh, double* facetRes, MeshBuilder* builder,
                            int order);
    // The colour of the entity (open for read), as a mesh's vertex colour.
    static ON_Color EntityColor(const AcDbEntity& entity);
    // Writes the solid, or a copy of it moved by the shift, as the STL file.
    static int WriteSolid(AcDb3dSolid* solid, const AcGeVector3d& shift, const CString& path);

    static CString m_error;
    static int m_leftOut;
    static CString m_leftOutReason;
    // Set by EntityToMesh when the entity is of a kind that is never converted.
    static bool m_otherKind;
};
