#pragma once

#include "ON_BoundingBox.h"
#include "ON_BrepEdge.h"
#include "ON_BrepFace.h"
#include "ON_BrepLoop.h"
#include "ON_BrepTrim.h"
#include "ON_BrepVertex.h"
#include "ON_CurveArray.h"
#include "ON_Geometry.h"
#include "ON_ObjectArray.h"
#include "ON_SurfaceArray.h"

// A boundary representation held as data: the curves and surfaces it uses
// and the topology that ties them together (vertices, edges, trims, loops,
// faces), referring to each other by index. Copies are deep. It offers no
// modelling operations.
class ON_Brep : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_Brep);

  public:
    // Numbering as in 3DM files.
    enum SOLID { solid_unknown = 0, solid_outward = 1, solid_inward = 2, not_solid = 3 };

    ON::object_type ObjectType() const override { return ON::brep_object; }
    // At least one face; every index refers to an existing element or
    // geometry, and every element's own test passes. The text log, if any,
    // gets the first fault found.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    // Box of the vertices and the faces' surfaces.
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    // Moves the 3-D curves, surfaces, vertices and cached face meshes.
    bool Transform(const ON_Xform& xform) override;

    void Destroy();

    // 2-D trimming curves, 3-D edge curves, surfaces.
    ON_CurveArray m_C2;
    ON_CurveArray m_C3;
    ON_SurfaceArray m_S;
    ON_ObjectArray<ON_BrepVertex> m_V;
    ON_ObjectArray<ON_BrepEdge> m_E;
    ON_ObjectArray<ON_BrepTrim> m_T;
    ON_ObjectArray<ON_BrepLoop> m_L;
    ON_ObjectArray<ON_BrepFace> m_F;
    ON_BoundingBox m_bbox;
    SOLID m_is_solid = solid_unknown;

  private:
    // Version 1 archives hold the same legacy topology in another layout.
    friend class ON_3dmV1BrepReader;
    // The trimmed-surface layout of the oldest files (record major version 2).
    bool ReadLegacy(ON_BinaryArchive& archive, int minor);
    bool ReadLegacyFaces(ON_BinaryArchive& archive);
    // Trim types, domains and the vertices the legacy layout leaves out.
    bool CompleteLegacyTopology();
};
