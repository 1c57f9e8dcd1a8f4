#include "KorMesh.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

#include "KorSharedVertices.h"
#include "KorVertexHash.h"

namespace {

std::span<const ON_3fPoint> Vertices(const ON_Mesh& mesh)
{
    return {mesh.m_V.Array(), size_t(mesh.m_V.Count())};
}

// Unit normal of a face over its corners, +z when the face has no area.
ON_3fVector FaceNormal(const ON_3dPoint* corners, int count)
{
    ON_3dVector n = count == 4 ? ON_CrossProduct(corners[2] - corners[0], corners[3] - corners[1])
                               : ON_CrossProduct(corners[1] - corners[0], corners[2] - corners[0]);
    if (!n.Unitize())
        n = ON_3dVector(0.0, 0.0, 1.0);
    return ON_3fVector(float(n.x), float(n.y), float(n.z));
}

// Calls f with each optional per-vertex array of ON_Mesh other than colours.
template <class F> void ForEachVertexData(F&& f)
{
    f(&ON_Mesh::m_N);
    f(&ON_Mesh::m_T);
    f(&ON_Mesh::m_S);
    f(&ON_Mesh::m_K);
}

// Gives the vertices from firstNew on entries in the per-vertex arrays that
// held one entry per vertex before them.
void ExtendVertexData(ON_Mesh& mesh, int firstNew, const ON_3dPoint* corners, int count)
{
    const int added = mesh.m_V.Count() - firstNew;
    if (added == 0 || firstNew == 0)
        return;
    ForEachVertexData([&](auto member) {
        auto& data = mesh.*member;
        if (data.Count() != firstNew)
            return;
        std::remove_cvref_t<decltype(data[0])> value{};
        if constexpr (std::is_same_v<decltype(value), ON_3fVector>)
            value = FaceNormal(corners, count);
        for (int i = 0; i < added; ++i)
            data.Append(value);
    });
    // A single entry is the colour of the whole mesh, not of its one vertex.
    if (firstNew > 1 && mesh.m_C.Count() == firstNew) {
        const ON_Color last = mesh.m_C[firstNew - 1];
        for (int i = 0; i < added; ++i)
            mesh.m_C.Append(last);
    }
}

int AddFace(ON_Mesh& mesh, KorVertexHash& hash, const ON_3dPoint* corners, int count)
{
    const int firstNew = mesh.m_V.Count();
    ON_3fPoint points[4];
    for (int i = 0; i < count; ++i) {
        points[i] = ON_3fPoint(corners[i]);
        hash.Prefetch(points[i]);
    }
    int vi[4] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const ON_3fPoint& p = points[i];
        // The held position is checked against the mesh too, in case the
        // caller moved that vertex since it was added.
        const int held = hash.Find(Vertices(mesh), p);
        const bool same = held >= 0 && mesh.m_V[held] == p;
        if (same && std::find(vi, vi + i, held) == vi + i) {
            vi[i] = held;
            continue;
        }
        mesh.m_V.Append(p);
        vi[i] = mesh.m_V.Count() - 1;
        if (!same)
            hash.Insert(Vertices(mesh), vi[i]);
    }
    ExtendVertexData(mesh, firstNew, corners, count);
    ON_MeshFace& face = mesh.m_F.AppendNew();
    face.vi[0] = vi[0];
    face.vi[1] = vi[1];
    face.vi[2] = vi[2];
    face.vi[3] = count == 4 ? vi[3] : vi[2];
    mesh.DestroyTopology();
    return 1;
}

int AddSharedFace(ON_Mesh& mesh, const ON_3dPoint* corners, int count)
{
    AddFace(mesh, KorSharedVertices::HashOf(mesh), corners, count);
    KorSharedVertices::Remember(mesh);
    return 1;
}

bool FaceInRange(const ON_MeshFace& face, int vertexCount)
{
    return std::all_of(face.vi, face.vi + 4, [vertexCount](int v) { return v >= 0 && v < vertexCount; });
}

template <class Array> bool OnePerVertex(const Array& data, const ON_Mesh& mesh)
{
    return data.Count() == mesh.m_V.Count();
}

// How Combine treats colours.
enum class CombinedColours { None, Shared, PerVertex };

CombinedColours ColoursOf(const ON_ClassArray<ON_Mesh>& meshes)
{
    const int count = meshes.Count();
    if (count == 0)
        return CombinedColours::None;
    bool shared = true;
    bool perVertex = true;
    for (int i = 0; i < count; ++i) {
        const ON_Mesh& mesh = meshes[i];
        shared = shared && mesh.m_C.Count() == 1 && mesh.m_C[0] == meshes[0].m_C[0];
        perVertex = perVertex && (mesh.m_V.Count() == 0 || OnePerVertex(mesh.m_C, mesh));
    }
    if (shared)
        return CombinedColours::Shared;
    return perVertex ? CombinedColours::PerVertex : CombinedColours::None;
}

// Disjoint sets over vertex indices, with path halving.
int Root(std::vector<int>& parent, int v)
{
    while (parent[v] != v) {
        parent[v] = parent[parent[v]];
        v = parent[v];
    }
    return v;
}

void Join(std::vector<int>& parent, int a, int b)
{
    a = Root(parent, a);
    b = Root(parent, b);
    if (a != b)
        parent[std::max(a, b)] = std::min(a, b);
}

} // namespace

int KorMesh::AddTriangle(ON_Mesh& mesh, const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3)
{
    const ON_3dPoint corners[3] = {p1, p2, p3};
    return AddSharedFace(mesh, corners, 3);
}

int KorMesh::AddTriangle(ON_Mesh& mesh, KorVertexHash& hash, const ON_3dPoint corners[3])
{
    return AddFace(mesh, hash, corners, 3);
}

int KorMesh::AddQuad(ON_Mesh& mesh, const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3,
                     const ON_3dPoint& p4)
{
    const ON_3dPoint corners[4] = {p1, p2, p3, p4};
    return AddSharedFace(mesh, corners, 4);
}

void KorMesh::Combine(const ON_ClassArray<ON_Mesh>& meshes, ON_Mesh& combined)
{
    combined.Destroy();
    const int count = meshes.Count();
    size_t vertexTotal = 0;
    size_t faceTotal = 0;
    for (int i = 0; i < count; ++i) {
        vertexTotal += size_t(meshes[i].m_V.Count());
        faceTotal += size_t(meshes[i].m_F.Count());
    }
    combined.m_V.Reserve(vertexTotal);
    combined.m_F.Reserve(faceTotal);
    for (int i = 0; i < count; ++i)
        combined.m_V.Append(meshes[i].m_V.Count(), meshes[i].m_V.Array());

    // Optional per-vertex data only where every mesh has it.
    const auto appendAll = [&](auto member) {
        for (int i = 0; i < count; ++i)
            if (!OnePerVertex(meshes[i].*member, meshes[i]))
                return;
        for (int i = 0; i < count; ++i)
            (combined.*member).Append((meshes[i].*member).Count(), (meshes[i].*member).Array());
    };
    ForEachVertexData(appendAll);
    switch (ColoursOf(meshes)) {
    case CombinedColours::Shared:
        combined.m_C.Append(meshes[0].m_C[0]);
        break;
    case CombinedColours::PerVertex:
        appendAll(&ON_Mesh::m_C);
        break;
    case CombinedColours::None:
        break;
    }

    int offset = 0;
    for (int i = 0; i < count; ++i) {
        const ON_Mesh& mesh = meshes[i];
        for (int f = 0; f < mesh.m_F.Count(); ++f) {
            const ON_MeshFace& face = mesh.m_F[f];
            if (!FaceInRange(face, mesh.m_V.Count()))
                continue;
            ON_MeshFace& moved = combined.m_F.AppendNew();
            for (int k = 0; k < 4; ++k)
                moved.vi[k] = face.vi[k] + offset;
        }
        offset += mesh.m_V.Count();
    }
}

int KorMesh::ExtractShells(const ON_Mesh& mesh, ON_ClassArray<ON_Mesh>& shells)
{
    const int vertexCount = mesh.m_V.Count();
    const int faceCount = mesh.m_F.Count();
    const std::span<const ON_3fPoint> vertices = Vertices(mesh);

    // Vertices at one position start in one set: the first vertex there.
    std::vector<int> parent(static_cast<size_t>(vertexCount));
    {
        KorVertexHash positions;
        // Room for a triangle soup (a binary STL's mesh), whose corners meet
        // about six at a position: room for every vertex would make the
        // table several times larger, and slower to fill. A mesh with fewer
        // corners at each position grows the table as it goes.
        positions.Reserve(vertices.size() / 4);
        for (int v = 0; v < vertexCount; ++v)
            parent[v] = positions.Insert(vertices, v);
    }
    for (int f = 0; f < faceCount; ++f) {
        const ON_MeshFace& face = mesh.m_F[f];
        if (FaceInRange(face, vertexCount))
            for (int k = 1; k < 4; ++k)
                Join(parent, face.vi[0], face.vi[k]);
    }

    // Number the shells in the order of their first face; a vertex belongs
    // to the shell of the faces that use it (-1: used by none).
    std::vector<int> shellOfRoot(size_t(vertexCount), -1);
    std::vector<int> shellOfVertex(size_t(vertexCount), -1);
    std::vector<int> shellFaces;
    for (int f = 0; f < faceCount; ++f) {
        const ON_MeshFace& face = mesh.m_F[f];
        if (!FaceInRange(face, vertexCount))
            continue;
        int& shell = shellOfRoot[Root(parent, face.vi[0])];
        if (shell < 0) {
            shell = int(shellFaces.size());
            shellFaces.push_back(0);
        }
        ++shellFaces[shell];
        for (const int v : face.vi)
            shellOfVertex[v] = shell;
    }
    const int shellCount = int(shellFaces.size());
    std::vector<int> shellVertices(size_t(shellCount), 0);
    std::vector<int> newIndex(size_t(vertexCount), -1);
    for (int v = 0; v < vertexCount; ++v)
        if (shellOfVertex[v] >= 0)
            newIndex[v] = shellVertices[shellOfVertex[v]]++;

    const int first = shells.Count();
    shells.Reserve(size_t(first) + size_t(shellCount));
    for (int s = 0; s < shellCount; ++s) {
        ON_Mesh& shell = shells.AppendNew();
        shell.m_V.Reserve(size_t(shellVertices[s]));
        shell.m_F.Reserve(size_t(shellFaces[s]));
    }
    ON_Mesh* out = shells.Array() + first;

    // Vertices and whatever per-vertex data the mesh has, in vertex order.
    const auto split = [&](auto member) {
        const auto& data = mesh.*member;
        if (vertexCount == 0 || data.Count() != vertexCount)
            return;
        for (int v = 0; v < vertexCount; ++v)
            if (shellOfVertex[v] >= 0)
                (out[shellOfVertex[v]].*member).Append(data[v]);
    };
    split(&ON_Mesh::m_V);
    ForEachVertexData(split);
    split(&ON_Mesh::m_C);
    if (mesh.m_C.Count() == 1 && vertexCount != 1)
        for (int s = 0; s < shellCount; ++s)
            out[s].m_C.Append(mesh.m_C[0]);

    for (int f = 0; f < faceCount; ++f) {
        const ON_MeshFace& face = mesh.m_F[f];
        if (!FaceInRange(face, vertexCount))
            continue;
        ON_MeshFace& moved = out[shellOfVertex[face.vi[0]]].m_F.AppendNew();
        for (int k = 0; k < 4; ++k)
            moved.vi[k] = newIndex[face.vi[k]];
    }
    return shellCount;
}
