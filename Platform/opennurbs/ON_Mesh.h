#pragma once

#include "ON_2dPoint.h"
#include "ON_2fPoint.h"
#include "ON_3fPoint.h"
#include "ON_3fVector.h"
#include "ON_Color.h"
#include "ON_Geometry.h"
#include "ON_Interval.h"
#include "ON_MeshFace.h"
#include "ON_SimpleArray.h"
#include "ON_SurfaceCurvature.h"

#include <memory>

class ON_MeshTopology;

// A polygon mesh of triangles and quads with single-precision vertices.
// Per-vertex arrays (m_N, m_T, m_S, m_K, m_C) are either empty or hold one
// entry per vertex; m_C may also hold a single colour for the whole mesh,
// which the operations below keep but never treat as per-vertex data.
class ON_Mesh : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_Mesh);

  public:
    ON_SimpleArray<ON_3fPoint> m_V;
    ON_SimpleArray<ON_MeshFace> m_F;
    ON_SimpleArray<ON_3fVector> m_N; // vertex normals
    ON_SimpleArray<ON_2fPoint> m_T;  // texture coordinates
    ON_SimpleArray<ON_2dPoint> m_S;  // surface parameters
    ON_SimpleArray<ON_SurfaceCurvature> m_K;
    ON_SimpleArray<ON_Color> m_C;
    ON_Interval m_packed_tex_domain[2];
    ON_Interval m_srf_domain[2];
    double m_srf_scale[2];
    bool m_packed_tex_rotate = false;

    ON_Mesh();
    // Reserves room only; the counts stay zero.
    ON_Mesh(int initial_face_array_capacity, int initial_vertex_array_capacity, bool has_vertex_normals,
            bool has_texture_coordinates);
    ON_Mesh(const ON_Mesh& src);
    ON_Mesh& operator=(const ON_Mesh& src);
    // Moves take the arrays; the cached topology is not carried over.
    ON_Mesh(ON_Mesh&& src) noexcept;
    ON_Mesh& operator=(ON_Mesh&& src) noexcept;
    ~ON_Mesh() override;

    // Empties every array, colours included, and releases the storage.
    void Destroy();

    ON::object_type ObjectType() const override { return ON::mesh_object; }
    // At least one face and three vertices; m_N, m_T, m_S empty or one per
    // vertex; normals of unit length; finite vertices; every face valid by
    // its indices (ON_MeshFace::IsValid). Faces collapsed in space stay valid.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    // Vertices by xform; normals by its inverse transpose.
    bool Transform(const ON_Xform& xform) override;

    int VertexCount() const { return m_V.Count(); }
    int FaceCount() const { return m_F.Count(); }
    int QuadCount() const;
    bool HasVertexNormals() const { return HasPerVertex(m_N.Count()); }

    // Index i < count overwrites, i == count appends, anything else fails.
    bool SetVertex(int i, const ON_3dPoint& p);
    bool SetVertex(int i, const ON_3fPoint& p)
    {
        if (!SetAt(m_V, i, p))
            return false;
        ForgetTopology();
        return true;
    }
    bool SetVertexNormal(int i, const ON_3dVector& n);
    // Same indexing; a triangle is stored as (a, b, c, c). The result says
    // whether the face is valid by its indices.
    bool SetTriangle(int i, int a, int b, int c) { return SetFace(i, ON_MeshFace{{a, b, c, c}}); }
    bool SetQuad(int i, int a, int b, int c, int d) { return SetFace(i, ON_MeshFace{{a, b, c, d}}); }

    // Splits each valid quad along its shorter diagonal (0-2 unless 1-3 is
    // strictly shorter): the first triangle, (0,1,2) or (0,1,3), replaces the
    // quad, the second, (0,2,3) or (1,2,3), is appended after all faces. A
    // quad with two coincident adjacent corners becomes one triangle in place.
    bool ConvertQuadsToTriangles();
    // Appends vertices and faces (indices offset by the old vertex count).
    // A per-vertex array survives only when both meshes have it in full.
    void Append(const ON_Mesh& mesh);
    // Removes vertices no face uses (and faces with out-of-range indices),
    // renumbering faces and per-vertex arrays. Returns the vertices removed.
    int CullUnusedVertices();
    // Removes faces with out-of-range indices or fewer than three distinct
    // corner positions; a quad with one collapsed side becomes a triangle.
    // Returns the faces removed.
    int CullDegenerateFaces();
    // Drops degenerate faces and unused vertices, then trims capacity.
    bool Compact();

    // Built on first use and cached until the mesh changes through its own
    // members (or its vertex or face count changes).
    const ON_MeshTopology& Topology() const;
    void DestroyTopology();

  private:
    bool HasPerVertex(int count) const { return count > 0 && count == m_V.Count(); }
    // Drops the cached topology, when there is one: the setters called for
    // every vertex and face of a new mesh find none.
    void ForgetTopology()
    {
        if (m_top)
            DestroyTopology();
    }
    bool SetFace(int i, const ON_MeshFace& f)
    {
        if (!SetAt(m_F, i, f))
            return false;
        ForgetTopology();
        return f.IsValid(m_V.Count());
    }
    // The setters' indexing: i < count overwrites, i == count appends,
    // anything else fails.
    template <class T> static bool SetAt(ON_SimpleArray<T>& array, int i, const T& value)
    {
        if (i < 0 || i > array.Count())
            return false;
        if (i == array.Count())
            array.Append(value);
        else
            array[i] = value;
        return true;
    }
    // Copies (or moves) every array and the domain fields.
    template <class Mesh> void TakeData(Mesh&& src);
    // Keeps the entries of every per-vertex array whose map entry is >= 0.
    void RemapVertexArrays(const ON_SimpleArray<int>& map, int new_count);

    mutable std::unique_ptr<ON_MeshTopology> m_top;
};
